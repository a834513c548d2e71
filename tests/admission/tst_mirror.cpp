// The patient's mirror of the admission form: the mirror timer follows the two boxes once the form
// is ready; a refresh prints the patient's entries on the verification window at their places (and
// leaves out what is not there); "Mirror Form" goes through the class library's mirror; the
// verification window's life beside the form, and its background picture.
#include "Seed.h"
#include "TestDb.h"
#include "AdmissionFormFixture.h"

#include "admission/FormMirror.h"
#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/frmAdmitVerify.h"
#include "admission/rules/FormLookups.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

const QString kPassword = QStringLiteral("admit2026");
using Line = std::tuple<int, int, QString>; // x, y, text
// The lines of a refresh for a patient whose sex is chosen ("Male" and "Female" exclude each other).
constexpr int kLinesWithASex = 24;

// Copies the lines in the order they were printed, so comparing two lists checks order, place and
// text together. The copy also stays valid after the window prints anew or goes away.
QList<Line> linesOf(const frmAdmitVerify* w)
{
    QList<Line> lines;
    for (const frmAdmitVerify::PrintedLine& l : w->printed())
        lines << Line{l.at.x(), l.at.y(), l.text};
    return lines;
}

// Puts the lines into one readable row for the failure message, where a bare comparison of two
// lists would not tell which line differs.
QString describe(const QList<Line>& lines)
{
    QStringList t;
    for (const auto& [x, y, s] : lines)
        t << QStringLiteral("(%1,%2,'%3')").arg(x).arg(y).arg(s);
    return t.join(QLatin1Char(' '));
}

// A box's stored value as its state: 1 ticked, 2 greyed, else not ticked.
Qt::CheckState checkStateOf(int value)
{
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// Makes a plain one-colour picture under the file name the window looks for, so the tests need no
// picture of their own on disk. Returns false if it cannot be saved.
bool writeBackground(const QString& folder)
{
    QImage picture(1040, 465, QImage::Format_RGB32);
    picture.fill(QColor(0x20, 0x60, 0x90));
    return picture.save(folder + QStringLiteral("/") + frmAdmitVerify::kBackgroundFile, "BMP");
}

} // namespace

// Much of what is tested is static: the current verification window, the current FormMirror, the
// library's mirror function, the picture folder and the form's state. Whatever a test changes
// there would reach the next one, so cleanup puts the windows, the function and the folder back.
class tst_mirror : public QObject, public testsupport::AdmissionFormFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void timerFollowsTheBoxesOnceTheFormIsReady_data();
    void timerFollowsTheBoxesOnceTheFormIsReady();
    void refreshPrintsTheEntriesAtTheirPlaces_data();
    void refreshPrintsTheEntriesAtTheirPlaces();
    void mirrorFormGoesThroughTheClassLibrary_data();
    void mirrorFormGoesThroughTheClassLibrary();
    void libraryMirrorShowsAPictureOfTheForm();
    void verificationWindowOutlivesTheFormOnlyWhenUnticked_data();
    void verificationWindowOutlivesTheFormOnlyWhenUnticked();
    void windowClosedByHandComesBackAtItsPlace();
    void backgroundPicture_data();
    void backgroundPicture();

private:
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QCheckBox* mirrorBox() const { return child<QCheckBox>("chkMirrorForm"); }
    QCheckBox* mirrorBoxV2() const { return child<QCheckBox>("chkMirrorFormV2"); }
    frmAdmitPatient* openEdit();
    static void closeVerification();

    QString m_hospNum;
    QString m_idNum;
    // Lives as long as the test object, so the background picture is written once and then reused
    // by the later tests.
    QTemporaryDir m_pictures;
};

void tst_mirror::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    setUpForm(kPassword);
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
    m_idNum = seed::admit(db(), m_hospNum);
    QVERIFY(m_pictures.isValid());
    // The file is written only if it is not there yet; a failed write stops the test here and not
    // later as a missing background.
    QVERIFY(QFile::exists(m_pictures.filePath(frmAdmitVerify::kBackgroundFile)) || writeBackground(m_pictures.path()));
    // Set anew each time, because cleanup empties the folder setting.
    frmAdmitVerify::setPictureFolder(m_pictures.path());
}

void tst_mirror::cleanup()
{
    // The form goes first: its timer is what opens the mirror windows, and while it lives a
    // refresh could bring back one that was just closed.
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    closeVerification();
    // A test may have installed a function that refers to its own local list. That list is gone by
    // now, so the function has to be taken out before anything can call it.
    classlib::TAVRENClasses::setMirrorWindow({});
    if (FormMirror* m = FormMirror::current())
        m->close();
    // Carries out the deletions that the closes above only scheduled, so that no window of this
    // test is still the current one in the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitVerify::setPictureFolder({});
    tearDownForm();
}

// Closing only schedules the window's deletion. The flush finishes it, so that a QPointer to the
// window is null once this returns and the next refresh has to make a new one.
void tst_mirror::closeVerification()
{
    if (frmAdmitVerify* v = frmAdmitVerify::current())
        v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens the seeded admission ready for a refresh, with both mirror boxes left to the test. The
// messages of the opening are forgotten, so that later checks count just the test's own.
frmAdmitPatient* tst_mirror::openEdit()
{
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(m_hospNum, m_idNum));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer();
    // With a sex chosen, a refresh prints one sex line, which is what kLinesWithASex counts on.
    m_form->optSex[0]->setChecked(true);
    m_boxes->boxes.shown.clear();
    return m_form;
}

// ---------------------------------------------------------------- the timer

void tst_mirror::timerFollowsTheBoxesOnceTheFormIsReady_data()
{
    QTest::addColumn<int>("mirror"); // the box's value: 0, 1 ticked, 2 greyed
    QTest::addColumn<int>("mirrorV2");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("running");
    QTest::newRow("neither ticked") << 0 << 0 << true << false;
    QTest::newRow("Mirror Form") << 1 << 0 << true << true;
    QTest::newRow("Mirror Form v2") << 0 << 1 << true << true;
    QTest::newRow("both") << 1 << 1 << true << true;
    // A greyed box has the value 2, and the timer runs for the value 1 alone. A test for "not
    // zero" would wrongly start it.
    QTest::newRow("greyed counts as not ticked") << 2 << 2 << true << false;
    // Both boxes are ticked, but the handlers leave the timer as it is until the form is ready,
    // and it was not running.
    QTest::newRow("ticked before the form is ready: the timer stays") << 1 << 1 << false << false;
}

void tst_mirror::timerFollowsTheBoxesOnceTheFormIsReady()
{
    QFETCH(int, mirror);
    QFETCH(int, mirrorV2);
    QFETCH(bool, ready);
    QFETCH(bool, running);
    QVERIFY(openEdit());
    // The starting point matters: the timer must be off after opening, or the rows that expect it
    // to run would prove nothing.
    QVERIFY(!m_form->tmrMirror->isActive());
    QCOMPARE(m_form->tmrMirror->interval(), 2000);
    // Set before the boxes change, because the box handlers look at it at the moment of the
    // change.
    frmAdmitPatient::state().isFormReady = ready;
    mirrorBox()->setCheckState(checkStateOf(mirror));
    mirrorBoxV2()->setCheckState(checkStateOf(mirrorV2));
    QCOMPARE(m_form->tmrMirror->isActive(), running);
    // Each box's value (0, 1 or 2) is kept for the next opening, ready or not.
    QSettings settings;
    QCOMPARE(settings.value("Settings/chkMirrorForm", "0").toString(), QString::number(mirror));
    // This key ends in a small v2 although the box is named chkMirrorFormV2. QSettings tells upper
    // from lower case on some platforms, so the spelling has to stay exactly as stored.
    QCOMPARE(settings.value("Settings/chkMirrorFormv2", "0").toString(), QString::number(mirrorV2));
    // Unticking is handled like ticking, so the form has to count as ready for the stop below to
    // be tested. It also leaves the shared state as a finished opening would.
    frmAdmitPatient::state().isFormReady = true;
    // Unticking both stops it.
    mirrorBox()->setCheckState(Qt::Unchecked);
    mirrorBoxV2()->setCheckState(Qt::Unchecked);
    QVERIFY(!m_form->tmrMirror->isActive());
    // Ticking a box starts the timer and nothing more. No refresh has run in this test, so there
    // must be no verification window.
    QVERIFY(!frmAdmitVerify::current());
}

// ---------------------------------------------------------------- one refresh

void tst_mirror::refreshPrintsTheEntriesAtTheirPlaces_data()
{
    QTest::addColumn<QString>("sex");       // "M", "F" or "" (neither option)
    QTest::addColumn<int>("plan");          // the plan option chosen, -1 none
    QTest::addColumn<QString>("birthDate"); // as typed into the masked box
    QTest::addColumn<QString>("account");   // the first account's name
    QTest::addColumn<QString>("accountII"); // the second account's name
    QTest::addColumn<QStringList>("shown"); // sex line ("" none), birth date, plan, account line
    QTest::newRow("male, self-pay") << "M" << 0 << "03141958"
                                    << ""
                                    << "" << QStringList{"Male", "03/14/1958", "Personal", ""};
    QTest::newRow("female, company, first account")
        << "F" << 1 << "03141958"
        << "ACME CORP."
        << "MAXICARE" << QStringList{"Female", "03/14/1958", "Company", "ACME CORP."};
    // The empty first entry means that no sex line is printed at all, not that an empty one is.
    // Each later line of the left column then stands 28 higher.
    QTest::newRow("no sex: the later lines move up") << "" << 0 << "03141958"
                                                     << ""
                                                     << "" << QStringList{"", "03/14/1958", "Personal", ""};
    QTest::newRow("insurance, first account empty: the second account")
        << "M" << 2 << "03141958"
        << ""
        << "MAXICARE" << QStringList{"Male", "03/14/1958", "Company", "MAXICARE"};
    // Only the first option gives "Personal"; the company, the insurance and no option at all give
    // "Company".
    QTest::newRow("no plan chosen reads as a company") << "M" << -1 << "03141958"
                                                       << ""
                                                       << "" << QStringList{"Male", "03/14/1958", "Company", ""};
    // Of the empty mask the separators and the blanks between them remain. The outer blanks are
    // trimmed away, which leaves a slash, two blanks and a slash.
    QTest::newRow("empty birth date: the mask's separators") << "M" << 0 << ""
                                                             << ""
                                                             << "" << QStringList{"Male", "/  /", "Personal", ""};
}

void tst_mirror::refreshPrintsTheEntriesAtTheirPlaces()
{
    QFETCH(QString, sex);
    QFETCH(int, plan);
    QFETCH(QString, birthDate);
    QFETCH(QString, account);
    QFETCH(QString, accountII);
    QFETCH(QStringList, shown);
    QVERIFY(openEdit());
    // Needed for the row with plan -1, which has to reach the refresh with none of the options
    // chosen.
    clearOptions(m_form->optHospPlan);
    if (plan >= 0)
        m_form->optHospPlan[plan]->setChecked(true);
    // openEdit has chosen the first option, so it must be cleared for the row without a sex.
    clearOptions(m_form->optSex);
    if (!sex.isEmpty())
        m_form->optSex[sex == u"M" ? 0 : 1]->setChecked(true);
    // The digits fall into the mask's places: "03141958" is printed as "03/14/1958".
    edit("txtBirthDate")->setText(birthDate);
    // The keys are pointers, so the map is ordered by address and the boxes are filled in no fixed
    // order. No entry here may depend on another being set first. The blanks around " REYES " show
    // that the printed text is trimmed.
    const QMap<const char*, QString> values{{"txtPatientName_0", " REYES "}, {"txtPatientName_1", "ANA"},
                                            {"txtPatientName_2", "LUNA"},    {"txtAge", "68"},
                                            {"txtPersonal_0", "MANILA"},     {"txtPersonal_7", "ROMAN CATHOLIC"},
                                            {"txtPersonal_6", "FILIPINO"},   {"txtPersonal_1", "12 LUNA ST."},
                                            {"txtPersonal_3", "BRGY. 310"},  {"txtPersonal_4", "QUEZON CITY"},
                                            {"txtZipcode", "1100"},          {"txtCellNumber", "09171234567"},
                                            {"txtemail", "ana@example.org"}};
    for (auto it = values.begin(); it != values.end(); ++it)
        edit(it.key())->setText(it.value());
    child<QComboBox>("cboCivilStatus")->setCurrentText(QStringLiteral("SINGLE"));
    m_form->txtAccount[1]->setText(account);
    m_form->txtAccountII[1]->setText(accountII);
    auto* contact = child<ctlContact>("ctlContactE");
    contact->ContactName(QStringLiteral("REYES, PEDRO"));
    contact->Address(QStringLiteral("12 LUNA ST., QUEZON CITY"));
    contact->Tel(QStringLiteral("8123456"));
    // The test sets no relationship, so whatever the control holds is read back and expected in
    // print.
    const QString relation = contact->Relationship();

    mirrorBoxV2()->setCheckState(Qt::Checked);
    // The tick alone opens nothing; the refresh on the next line does.
    QVERIFY(!frmAdmitVerify::current());
    m_form->tmrMirror_Timer();
    frmAdmitVerify* verify = frmAdmitVerify::current();
    QVERIFY(verify);
    QVERIFY(verify->isVisible());
    QVERIFY(!verify->txtVer()->isVisible());

    QStringList first{"REYES", "ANA", "LUNA"};
    if (!shown[0].isEmpty())
        first << shown[0];
    // The last, empty entry is not an omission: it stands for a line that is printed without text
    // and still takes up its place.
    first << "68" << shown[1] << "MANILA"
          << "SINGLE"
          << "ROMAN CATHOLIC"
          << "FILIPINO" << shown[2] << "";
    QList<Line> expected;
    // The left column starts at 220 and goes down 28 a line. With a sex there are twelve lines,
    // the last at 528, and the account line follows at 220 + 12 * 28 = 556. Without a sex there
    // are eleven and the account line moves up to 528.
    int y = 220;
    for (const QString& s : first) {
        expected << Line{300, y, s};
        y += 28;
    }
    // The account line continues the left column's count but begins further left, at 100 and not
    // at 300.
    expected << Line{100, y, shown[3]};
    // The right column has fixed places, so a missing sex line does not move it. Its first line is
    // printed empty, and the street starts further left than the rest.
    expected << Line{940, 220, ""} << Line{720, 248, "12 LUNA ST."} << Line{940, 276, "BRGY. 310"}
             << Line{940, 304, "QUEZON CITY"} << Line{940, 332, "1100"} << Line{940, 360, "09171234567"}
             << Line{940, 388, "ana@example.org"};
    // The contact person is a block of its own from 480 down, again 28 apart.
    expected << Line{940, 480, "REYES, PEDRO"} << Line{940, 508, relation.trimmed()}
             << Line{940, 536, "12 LUNA ST., QUEZON CITY"} << Line{940, 564, "8123456"};
    // The order of printing is compared too: left column, account line, right column, contact
    // person. The message shows what was printed above what was expected.
    QVERIFY2(linesOf(verify) == expected, qPrintable(describe(linesOf(verify)) + "\n" + describe(expected)));
    // The position after the last line: the contact's number stands at 564, and 564 + 28 = 592. It
    // is the same for all rows because the contact block does not move.
    QCOMPARE(m_form->MirrorY(), 592);

    // The next refresh prints anew: nothing of the last refresh stays.
    edit("txtPatientName_0")->setText(QStringLiteral("REYES-CRUZ"));
    m_form->tmrMirror_Timer();
    QCOMPARE(frmAdmitVerify::current(), verify);
    // An equal count shows that the second refresh replaced the lines; adding to them would have
    // doubled the list.
    QCOMPARE(linesOf(verify).size(), expected.size());
    QCOMPARE(std::get<2>(linesOf(verify).first()), QStringLiteral("REYES-CRUZ"));
    QVERIFY(m_boxes->boxes.shown.empty());
}

// ---------------------------------------------------------------- "Mirror Form"

void tst_mirror::mirrorFormGoesThroughTheClassLibrary_data()
{
    QTest::addColumn<bool>("mirror");
    QTest::addColumn<bool>("mirrorV2");
    QTest::newRow("Mirror Form only") << true << false;
    QTest::newRow("both: the library's mirror and the verification window") << true << true;
    QTest::newRow("Mirror Form v2 only") << false << true;
}

void tst_mirror::mirrorFormGoesThroughTheClassLibrary()
{
    QFETCH(bool, mirror);
    QFETCH(bool, mirrorV2);
    QList<QObject*> mirrored;
    // Stands in for the library's mirror window and notes each form it is given. It refers to the
    // local list above, which is why cleanup has to remove it again.
    classlib::TAVRENClasses::setMirrorWindow([&](QObject* form) { mirrored << form; });
    QVERIFY(openEdit());
    mirrorBox()->setCheckState(mirror ? Qt::Checked : Qt::Unchecked);
    mirrorBoxV2()->setCheckState(mirrorV2 ? Qt::Checked : Qt::Unchecked);
    m_form->tmrMirror_Timer();
    // The second call shows that each refresh passes the form on once more, so two entries are
    // expected, and that the verification window still has one set of lines.
    m_form->tmrMirror_Timer();
    QCOMPARE(mirrored, mirror ? (QList<QObject*>{m_form.data(), m_form.data()}) : QList<QObject*>{});
    // The two boxes work independently: the verification window depends on the second box alone,
    // whatever the first one says.
    QCOMPARE(frmAdmitVerify::current() != nullptr, mirrorV2);
    if (mirrorV2)
        QCOMPARE(linesOf(frmAdmitVerify::current()).size(), kLinesWithASex);
}

void tst_mirror::libraryMirrorShowsAPictureOfTheForm()
{
    // Installs the real mirror window in the library. Without this call the refresh would have no
    // FormMirror to open.
    FormMirror::registerMirrorWindow();
    QVERIFY(openEdit());
    mirrorBox()->setCheckState(Qt::Checked);
    QVERIFY(!FormMirror::current());
    m_form->tmrMirror_Timer();
    QPointer<FormMirror> mirror = FormMirror::current();
    QVERIFY(mirror);
    QVERIFY(mirror->isVisible());
    QVERIFY(!mirror->pixmap().isNull());
    // Each refresh takes a new picture into the same window; closed by hand, the next one opens it again.
    const qint64 first = mirror->pixmap().cacheKey();
    m_form->tmrMirror_Timer();
    QCOMPARE(FormMirror::current(), mirror.data());
    // Each newly made pixmap has its own cacheKey, so a different key proves a new picture even
    // when the form looks the same.
    QVERIFY(mirror->pixmap().cacheKey() != first);
    mirror->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing by hand deletes the window, so the one found after the next refresh is a new object.
    QVERIFY(mirror.isNull());
    m_form->tmrMirror_Timer();
    QVERIFY(FormMirror::current());
    QVERIFY(!frmAdmitVerify::current());
}

// ---------------------------------------------------------------- the verification window

void tst_mirror::verificationWindowOutlivesTheFormOnlyWhenUnticked_data()
{
    QTest::addColumn<bool>("untick");
    QTest::newRow("still ticked: the form's unload closes it") << false;
    QTest::newRow("unticked: it stays with its last text") << true;
}

void tst_mirror::verificationWindowOutlivesTheFormOnlyWhenUnticked()
{
    QFETCH(bool, untick);
    QVERIFY(openEdit());
    mirrorBoxV2()->setCheckState(Qt::Checked);
    QVERIFY(m_form->tmrMirror->isActive());
    m_form->tmrMirror_Timer();
    QPointer<frmAdmitVerify> verify = frmAdmitVerify::current();
    QVERIFY(verify);
    // Taken before the unload, so that the text left on the window can be compared with what the
    // patient last saw.
    const QList<Line> last = linesOf(verify);
    if (untick) {
        // Unticking stops the timer but does not close the window, and it is the box's state at
        // the unload that decides whether the window goes.
        mirrorBoxV2()->setCheckState(Qt::Unchecked);
        QVERIFY(!m_form->tmrMirror->isActive());
    }
    m_form->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With the box still ticked the pointer must be null after the unload; with it unticked the
    // window must still be there.
    QCOMPARE(!verify.isNull(), untick);
    if (untick) {
        QVERIFY(verify->isVisible());
        QCOMPARE(linesOf(verify), last);
    }
}

void tst_mirror::windowClosedByHandComesBackAtItsPlace()
{
    QVERIFY(openEdit());
    mirrorBoxV2()->setCheckState(Qt::Checked);
    m_form->tmrMirror_Timer();
    QPointer<frmAdmitVerify> verify = frmAdmitVerify::current();
    QVERIFY(verify);
    const QRect placed(40, 30, 900, 420);
    // Moves and resizes the window as someone would by hand, to a place the window would hardly
    // take by itself.
    verify->setGeometry(placed);
    closeVerification();
    // Makes sure the old window is really gone. Otherwise the check of the place below would pass
    // simply because it never closed.
    QVERIFY(verify.isNull());
    // The next refresh opens it again, where the patient's screen had it.
    m_form->tmrMirror_Timer();
    verify = frmAdmitVerify::current();
    QVERIFY(verify);
    QVERIFY(verify->isVisible());
    QCOMPARE(verify->geometry().size(), placed.size());
    QCOMPARE(verify->geometry().topLeft(), placed.topLeft());
    // The reopened window is printed in full by the same refresh that opens it.
    QCOMPARE(linesOf(verify).size(), kLinesWithASex);
}

void tst_mirror::backgroundPicture_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("picture in the folder") << true;
    QTest::newRow("picture missing: said once, the mirror goes on") << false;
}

void tst_mirror::backgroundPicture()
{
    QFETCH(bool, present);
    // A folder of its own, because the shared one always holds the picture after init and could
    // not show the missing case.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (present)
        QVERIFY(writeBackground(folder.path()));
    // Set before the first refresh, since the window is first made there and must find this
    // folder.
    frmAdmitVerify::setPictureFolder(folder.path());
    QVERIFY(openEdit());
    mirrorBoxV2()->setCheckState(Qt::Checked);
    m_form->tmrMirror_Timer();
    frmAdmitVerify* verify = frmAdmitVerify::current();
    QVERIFY(verify);
    QVERIFY(verify->isVisible());
    QCOMPARE(verify->hasBackground(), present);
    // The lines are printed in full with or without the picture, so a missing file costs the
    // background and nothing else.
    QCOMPARE(linesOf(verify).size(), kLinesWithASex);
    const QStringList said = m_boxes->boxes.texts();
    QCOMPARE(said.size(), present ? 0 : 1);
    if (!present)
        QVERIFY2(said[0].contains(frmAdmitVerify::kBackgroundFile), qPrintable(said[0]));
    // Closed by hand and opened again by the next refresh: nothing more is said.
    closeVerification();
    m_form->tmrMirror_Timer();
    QVERIFY(frmAdmitVerify::current());
    // The window made by this refresh is a new one, and still the messages are the same as before.
    // That the picture is missing must therefore be remembered outside the window.
    QCOMPARE(m_boxes->boxes.texts(), said);
}

QTEST_MAIN(tst_mirror)
#include "tst_mirror.moc"
