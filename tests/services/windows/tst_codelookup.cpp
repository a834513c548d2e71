// The code look-up: its procedures, clsSearch's three outcomes, and the pick window driven by objectName.
#include "TestDb.h"
#include "platform/classlib/DoctorSearch.h"
#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/user/clsWenlocke.h"
#include "services/DemoDatabase.h"
#include "services/clsSearch.h"
#include "services/modAdmitPatient.h"
#include "services/windows/frmSearcher.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace testsupport;
using namespace modAdmitPatient;

namespace {
using Member = bool (clsSearch::*)(const QString&);

// The rows a look-up gives for a text, as "description|code".
QStringList rowsOf(Patient_Data::LookupProcedure procedure, const QString& text)
{
    // Column 0 of the query is the description and column 1 the code, so a row reads "CESAREAN
    // SECTION PACKAGE|CS". The tests build the same form from clsSearch's Description() and code()
    // to compare a pick with a row.
    QSqlQuery q = procedure(ActiveUser->sqlconnection(), text, 0);
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u'|' + q.value(1).toString();
    return rows;
}

// The rows the pick window shows, in the same form.
QStringList gridRows(const frmSearcher& w)
{
    // The window's description and code sit in columns 1 and 2, one further right than in the
    // query. Both helpers give the same text form, so their lists can be compared directly.
    QStringList rows;
    for (int r = 0; r < w.rowCount(); ++r)
        rows << w.cellText(r, 1) + u'|' + w.cellText(r, 2);
    return rows;
}

// Finds a control of the one shared pick window by its objectName and type. findChild gives null
// when either does not fit, and the tests use the result unchecked, so the names here must match
// the window's own.
template <typename T> T* control(const QString& name)
{
    return frmSearcher::instance().findChild<T*>(name);
}

// Runs work once the pick window is showing; the window is cancelled afterwards if work left it open.
void whenPickerShows(std::function<void(frmSearcher&)> work, bool* shown)
{
    *shown = false;
    // Must be called before the look-up. The look-up blocks while the window is open, and the zero
    // timer fires from the event loop running at that time, so work acts as the clerk inside the
    // call. If no window opens, the timer stays pending until the test processes events; shown and
    // whatever work refers to must live until then.
    QTimer::singleShot(0, [work, shown] {
        frmSearcher& w = frmSearcher::instance();
        *shown = w.isVisible();
        // When the window is not showing, work is skipped together with its checks. A test that
        // expects the window must therefore verify shown afterwards, or it could pass without
        // having checked anything.
        if (*shown)
            work(w);
        // A failed QCOMPARE inside work returns from work only, leaving the window open. Rejecting
        // it here lets the blocked look-up return, so the test ends instead of hanging.
        if (w.isVisible())
            w.reject();
    });
}
} // namespace

// Lets a pointer to a clsSearch member travel through a QTest data column and QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Member)

class tst_codelookup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Runs once for the whole class, so the two registrations of the pick window hold for
        // every test; init() does not repeat them.
        initTestEnvironment();
        frmSearcher::registerAsPickWindow();
        frmSearcher::registerAsListingPickWindow();
    }
    void init();
    void cleanup();

    void proceduresByTextCodeOrDescription_data();
    void proceduresByTextCodeOrDescription();
    void oneMatchIsTakenWithoutAWindow_data();
    void oneMatchIsTakenWithoutAWindow();
    void noMatchTellsTheClerk_data();
    void noMatchTellsTheClerk();
    void aCodeTheDatabaseCannotLookForIsRefused_data();
    void aCodeTheDatabaseCannotLookForIsRefused();
    void severalMatchesOpenThePickWindow();
    void windowMadeAheadListsAsOneMadeAtFirstUse_data();
    void windowMadeAheadListsAsOneMadeAtFirstUse();
    void typingNarrowsTheList();
    void typedTextIsUpperCaseWithoutApostrophes();
    void enterInTheSearchBoxPicksTheTopVisibleRow();
    void emptyListOffersNoPick();
    void nothingToListSaysSo();
    void downInTheSearchBoxMovesIntoTheList();
    void doubleClickPicksTheRow();
    void doubleClickBelowTheRowsPicksTheCurrentRow();
    void closingWithoutAPickReturnsFalse_data();
    void closingWithoutAPickReturnsFalse();
    void noticeOfAdmissionListsAtOnceWhenEmpty();
    void errorsReachTheCaller();
    void unknownLookUpIsRefused();

private:
    // Made anew by init() for each test and each data row, so a test may drop tables or change a
    // Status without touching the next one.
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
};

void tst_codelookup::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    // Needs the database made above. rowsOf() and the refusal test reach the connection and the
    // class library through ActiveUser, so this comes before any look-up.
    signIn(*m_db);
    // severalMatchesOpenThePickWindow compares the window's lblHospital with this value.
    HospitalCompany = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
}

// Takes down in a fixed order: the window first, then the shared state, the scripted boxes and,
// last, the database that the others may still refer to.
void tst_codelookup::cleanup()
{
    // The pick window is one instance shared by the tests, so one left open by a failed check
    // would still be showing when the next test starts.
    if (frmSearcher::instance().isVisible())
        frmSearcher::instance().reject();
    ResetSharedState();
    m_boxes.reset();
    m_db.reset();
}

// Each row gives a procedure name without its prefix, the text looked for and the outcome. A row
// that lists its rows has them compared in order too, which is why the two MEMORIAL hospitals
// stand with JOSE before QUIRINO.
void tst_codelookup::proceduresByTextCodeOrDescription_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows"); // empty with count > 0: only the count is checked
    QTest::addColumn<int>("count");
    QTest::newRow("empty text lists all in use") << "sp_Adm_SearchMedicare"
                                                 << "" << QStringList{} << 10;
    // Three blanks count as no text at all: the whole list of five comes back, not a search for
    // blanks.
    QTest::newRow("blank text lists all") << "sp_Adm_StayType"
                                          << "   " << QStringList{} << 5;
    // " er " has to be trimmed and raised to "ER" before it equals the stored code.
    QTest::newRow("code in small letters with blanks") << "sp_Adm_SearchAdmissionType"
                                                       << " er " << QStringList{"EMERGENCY|ER"} << 1;
    // A text equal to a code ends the search there. "CS" gives the one package with that code and
    // leaves out those that merely contain the letters.
    QTest::newRow("a code settles even when others contain it")
        << "sp_Adm_SearchPackage"
        << "CS" << QStringList{"CESAREAN SECTION PACKAGE|CS"} << 1;
    QTest::newRow("part of a description")
        << "sp_Adm_SearchReferredFrom"
        << "memorial"
        << QStringList{"JOSE R. REYES MEMORIAL MEDICAL CENTER|JRRMMC", "QUIRINO MEMORIAL MEDICAL CENTER|QMMC"} << 2;
    // Inside quoted SQL text an apostrophe would end the literal; here it has to arrive as part of
    // the text and match the one stored in the description.
    QTest::newRow("apostrophe in the text") << "sp_Adm_SearchReferredFrom"
                                            << "st. luke's" << QStringList{"ST. LUKE'S MEDICAL CENTER|SLMC"} << 1;
    // As a LIKE wildcard "%" would match every description. A count of 0 shows that it is looked
    // for as the character itself.
    QTest::newRow("wildcards are plain characters") << "sp_Adm_PatientClass"
                                                    << "%" << QStringList{} << 0;
    // Even the exact code finds nothing once the entry is out of use, so the filter holds for a
    // match by code as well as for the full list.
    QTest::newRow("out of use is not offered") << "sp_Adm_SearchMedicare"
                                               << "OWWA" << QStringList{} << 0;
    QTest::newRow("employees by name, all of them") << "sp_Adm_SearchUser"
                                                    << "mendoza" << QStringList{"MENDOZA, LIZA T|2005"} << 1;
    QTest::newRow("employee by code") << "sp_Adm_SearchUser"
                                      << "1001" << QStringList{"SANTOS, MARIA|1001"} << 1;
    QTest::newRow("notice by code") << "sp_Adm_NoticeOfAdm"
                                    << "phone" << QStringList{"BY TELEPHONE|PHONE"} << 1;
}

void tst_codelookup::proceduresByTextCodeOrDescription()
{
    QFETCH(QString, procedure);
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QFETCH(int, count);
    // The look-ups are registered under their full names, such as
    // "Patient_Data..sp_Adm_SearchPackage". The check that follows keeps rowsOf() from calling an
    // empty procedure when a name is not known.
    const auto p = Patient_Data::findLookupProcedure(QStringLiteral("Patient_Data..") + procedure);
    QVERIFY(p);
    const QStringList got = rowsOf(p, text);
    QCOMPARE(got.size(), count);
    if (!rows.isEmpty())
        QCOMPARE(got, rows);
    QStringList descriptions;
    // Keeps the part before the first bar, so "EMERGENCY|ER" gives "EMERGENCY". Only descriptions
    // are compared for order; two rows with the same description may come in either order.
    for (const QString& r : got)
        descriptions << r.section(u'|', 0, 0);
    QStringList sorted = descriptions;
    // QString's own comparison goes by character value, not by the rules of a language, so the
    // procedure's ordering has to agree with that for the data used here.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(descriptions, sorted); // by description
}

// The text looked for and the code found are separate columns because they may differ: "ofw" comes
// back as the stored "OFW", and "ST. LUKE'S", part of a description, comes back as "SLMC".
void tst_codelookup::oneMatchIsTakenWithoutAWindow_data()
{
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("foundCode");
    QTest::addColumn<QString>("description");
    QTest::newRow("membership") << &clsSearch::SearchMedicare << "ofw"
                                << "OFW"
                                << "OVERSEAS FILIPINO WORKER";
    QTest::newRow("referred from, apostrophe") << &clsSearch::SearchReferredFrom << "ST. LUKE'S"
                                               << "SLMC"
                                               << "ST. LUKE'S MEDICAL CENTER";
    QTest::newRow("package") << &clsSearch::SearchPackage << "ADMKIT"
                             << "ADMKIT"
                             << "ADMISSION KIT";
    QTest::newRow("admission type") << &clsSearch::SearchAdmissionType << "ER"
                                    << "ER"
                                    << "EMERGENCY";
    QTest::newRow("employee") << &clsSearch::SearchUser << "1002"
                              << "1002"
                              << "REYES, JOSE";
    QTest::newRow("notice of admission") << &clsSearch::SearchNoticeOfAdm << "WALK"
                                         << "WALK"
                                         << "WALK-IN";
    QTest::newRow("patient class") << &clsSearch::SearchPatientClass << "PHIC"
                                   << "PHIC"
                                   << "PHILHEALTH MEMBER";
    QTest::newRow("type of stay") << &clsSearch::SearchStayType << "obs"
                                  << "OBS"
                                  << "OBSERVATION (LESS THAN 24 HOURS)";
}

void tst_codelookup::oneMatchIsTakenWithoutAWindow()
{
    QFETCH(Member, member);
    QFETCH(QString, code);
    QFETCH(QString, foundCode);
    QFETCH(QString, description);
    clsSearch s;
    QCOMPARE(s.code(), QString());
    bool shown = false;
    // The work is empty because no window is expected; only shown matters here.
    whenPickerShows([](frmSearcher&) {}, &shown);
    // Calls the look-up named by the data row. With exactly one match it returns true by itself,
    // having filled code() and Description().
    QVERIFY((s.*member)(code));
    QCOMPARE(s.code(), foundCode);
    QCOMPARE(s.Description(), description);
    QVERIFY(m_boxes->boxes.shown.empty());
    // No window means no inner event loop, so the timer is still pending. Running it now, while
    // shown is in scope, makes the check below meaningful and keeps the timer from writing to a
    // variable that is gone.
    QCoreApplication::processEvents();
    QVERIFY(!shown);
}

void tst_codelookup::noMatchTellsTheClerk_data()
{
    QTest::addColumn<Member>("member");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("membership") << &clsSearch::SearchMedicare << "ZZ"
                                << "Invalid Code!";
    QTest::newRow("employee with an apostrophe") << &clsSearch::SearchUser << "O'BRIEN"
                                                 << "Invalid Code!";
    // This look-up words its own message around the code, while the other kinds listed here say
    // just "Invalid Code!".
    QTest::newRow("admission type names the code") << &clsSearch::SearchAdmissionType << "XYZ"
                                                   << "Invalid AdmissionType Code XYZ.";
    // The message carries the code untrimmed and in small letters. The blank before q'x joins the
    // one after "Code", hence two blanks there and one before the full stop.
    QTest::newRow("admission type, code kept as typed") << &clsSearch::SearchAdmissionType << " q'x "
                                                        << "Invalid AdmissionType Code  q'x .";
    QTest::newRow("type of stay") << &clsSearch::SearchStayType << "NONE"
                                  << "Invalid Code!";
}

void tst_codelookup::noMatchTellsTheClerk()
{
    QFETCH(Member, member);
    QFETCH(QString, code);
    QFETCH(QString, message);
    clsSearch s;
    QVERIFY(s.SearchPackage(QStringLiteral("NSD"))); // an earlier success stays
    // The failed look-up runs on the same object as the successful one, so the last two checks can
    // show that a miss leaves the earlier code and description in place.
    QVERIFY(!(s.*member)(code));
    // Comparing the whole list proves that exactly one box was shown, which also makes front()
    // below valid.
    QCOMPARE(m_boxes->boxes.texts(), QStringList{message});
    QCOMPARE(m_boxes->boxes.shown.front().icon, ui::Icon::Critical);
    QCOMPARE(m_boxes->boxes.shown.front().title, ui::programTitle());
    QCOMPARE(s.code(), QStringLiteral("NSD"));
    QCOMPARE(s.Description(), QStringLiteral("NORMAL SPONTANEOUS DELIVERY PACKAGE"));
}

void tst_codelookup::aCodeTheDatabaseCannotLookForIsRefused_data()
{
    QTest::addColumn<QString>("lookup"); // the program's look-up by member, or the class library's by list
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // Each pair holds the name the test branches on and the caption that opens the refusal
    // message. Ten look-ups with five texts each give 50 data rows.
    const QList<std::pair<QString, QString>> lookups{
        {"SearchMedicare", "Membership"},   {"SearchAdmissionType", "Admission Types"},   {"SearchUser", "Employee"},
        {"SearchStayType", "Type Of Stay"}, {"SearchNoticeOfAdm", "Notice of Admission"}, {"doctors", "Doctors"},
        {"religions", "Religion"},          {"towns by zip code", "Town / Province"},     {"companies", "Company"},
        {"sub-services", "Sub-Service"}};
    const QString unsearchable = QStringLiteral(" holds a character that cannot be searched for.");
    // The first three texts contain a NUL or a Unicode noncharacter; the fourth starts with U+FEFF
    // and has its own message. The last is 20,000 characters of three UTF-8 bytes each, 60,000
    // bytes, where SQLite's default limit for a LIKE pattern is 50,000.
    for (const auto& [lookup, caption] : lookups) {
        QTest::addRow("%s: a NUL", qPrintable(lookup))
            << lookup << QStringLiteral("E") + QChar(0) << caption + unsearchable;
        QTest::addRow("%s: U+FFFF", qPrintable(lookup))
            << lookup << QStringLiteral("E") + QChar(0xFFFF) << caption + unsearchable;
        QTest::addRow("%s: U+FFFE", qPrintable(lookup))
            << lookup << QChar(0xFFFE) + QStringLiteral("E") << caption + unsearchable;
        QTest::addRow("%s: U+FEFF first", qPrintable(lookup))
            << lookup << QChar(0xFEFF) + QStringLiteral("E")
            << caption + QStringLiteral(" begins with an invisible character that cannot be searched for.");
        // Longer than any code or description, and than SQLite takes in a LIKE pattern.
        QTest::addRow("%s: 20,000 ideographs", qPrintable(lookup))
            << lookup << QString(20000, QChar(0x4E2D))
            << caption + QStringLiteral(" holds at most 200 characters; this text has 20000.");
    }
}

// Every code box's look-up, given a code the database cannot look for as it is or one longer than any
// code or description: said once under the look-up's caption, no pick window, nothing taken, and never
// the database's own answer.
void tst_codelookup::aCodeTheDatabaseCannotLookForIsRefused()
{
    QFETCH(QString, lookup);
    QFETCH(QString, code);
    QFETCH(QString, message);
    bool shown = false;
    whenPickerShows([](frmSearcher&) {}, &shown);
    // Starts as true so that a name in the data which matches no branch below fails the test
    // instead of passing unnoticed.
    bool found = true;
    clsSearch s;
    classlib::TAVRENClasses& library = ActiveUser->TAVRENClasses();
    if (lookup == u"SearchMedicare")
        found = s.SearchMedicare(code);
    else if (lookup == u"SearchAdmissionType")
        found = s.SearchAdmissionType(code);
    else if (lookup == u"SearchUser")
        found = s.SearchUser(code);
    else if (lookup == u"SearchStayType")
        found = s.SearchStayType(code);
    else if (lookup == u"SearchNoticeOfAdm")
        found = s.SearchNoticeOfAdm(code);
    else if (lookup == u"doctors")
        found = library.clsSearcher.SearchListing(code, int(classlib::ListingKind::Doctor));
    else if (lookup == u"religions")
        found = library.clsSearcher.SearchListing(code, int(classlib::ListingKind::Religion));
    else if (lookup == u"towns by zip code")
        found = library.clsSearcher.SearchListing(code, int(classlib::ListingKind::Address));
    else if (lookup == u"companies") {
        // SearchCompany gets copies of its own and answers with a text, not a bool; an empty one
        // means that nothing was taken.
        QString text = code;
        QString accountType;
        found = !library.SearchCompany(text, accountType).isEmpty();
    } else if (lookup == u"sub-services") {
        // The code under test goes in as the sub-service only. Doctor and service stay empty, so
        // the refusal can come from no other argument.
        QString doctor;
        QString service;
        QString subService = code;
        bool button = false;
        found = library.clsSearch.SearchDoctorService(doctor, service, subService, button);
    }
    QVERIFY(!found);
    // Fires the pending timer, since a refused code opens no window whose event loop would have
    // done so.
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(m_boxes->boxes.texts(), QStringList{message});
}

void tst_codelookup::severalMatchesOpenThePickWindow()
{
    clsSearch s;
    bool shown = false;
    // Read from the same procedure the look-up uses, so the window is compared with the query's
    // own answer and not with a fixed list. More than two rows make sure that the window opens and
    // that a second row exists to pick.
    QStringList expected = rowsOf(&Patient_Data::sp_Adm_SearchAdmissionType, QStringLiteral("E"));
    QVERIFY(expected.size() > 2);
    // Everything in this work runs inside the SearchAdmissionType call further down, after the
    // window has listed its rows and before the call returns.
    whenPickerShows(
        [&](frmSearcher& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Admission Types"));
            QCOMPARE(control<QLabel>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Admission Types   "));
            QCOMPARE(control<QLabel>(QStringLiteral("lblHospital"))->text(), HospitalCompany);
            // The list is already narrowed by "E", yet the search box starts empty: the code typed
            // outside is not copied into it.
            QCOMPARE(control<QLineEdit>(QStringLiteral("txtSearchStr"))->text(), QString());
            auto* grid = control<QTableView>(QStringLiteral("grdDispWindow"));
            QCOMPARE(gridRows(w), expected);
            QCOMPARE(grid->currentIndex().row(), 0);
            QCOMPARE(grid->currentIndex().column(), 1);
            QVERIFY(grid->horizontalHeader()->font().bold());
            QVERIFY(control<QPushButton>(QStringLiteral("cmdSelect"))->isEnabled());
            // Row 1 is chosen because the window opens on row 0. A pick that ignored the current
            // row would give expected.at(0) and fail the comparison below.
            w.setCurrentCell(1, 1);
            QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdSelect")), Qt::LeftButton);
        },
        &shown);
    QVERIFY(s.SearchAdmissionType(QStringLiteral("E")));
    QVERIFY(shown);
    QCOMPARE(s.Description() + u'|' + s.code(), expected.at(1));
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_codelookup::windowMadeAheadListsAsOneMadeAtFirstUse_data()
{
    QTest::addColumn<bool>("madeBefore");
    QTest::newRow("none made yet: made hidden, off the screen") << false;
    QTest::newRow("one made already: kept as it is") << true;
}

// The program makes the pick window ahead, a moment after its main window opens; the clerk's first
// "..." list then opens that window, as the window made at its first use would open.
void tst_codelookup::windowMadeAheadListsAsOneMadeAtFirstUse()
{
    QFETCH(bool, madeBefore);
    // Removes the instance left by earlier tests so that both data rows start from none;
    // instance() makes a new one when next called.
    delete &frmSearcher::instance();
    // A QPointer turns null if its window is deleted. The identity check below would then fail
    // even if a replacement happened to be made at the same address.
    const QPointer<frmSearcher> before = madeBefore ? &frmSearcher::instance() : nullptr;
    // Taken after the line above so that a window made beforehand is already counted.
    const QWidgetList topLevelsBefore = QApplication::topLevelWidgets();
    // With a delay of 0 the window is made as soon as events are processed, which the next line
    // does.
    frmSearcher::prepareAhead(0);
    QCoreApplication::processEvents();
    // Has to come before the next call of instance(), which would make the window itself and hide
    // that nothing had been prepared. One more top-level window is expected if none existed,
    // otherwise the same number.
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevelsBefore.size() + (madeBefore ? 0 : 1));
    frmSearcher& ahead = frmSearcher::instance();
    QVERIFY(!madeBefore || &ahead == before.data());
    QVERIFY(!ahead.isVisible());
    QVERIFY(m_boxes->boxes.shown.empty());

    clsSearch s;
    bool shown = false;
    const QStringList expected = rowsOf(&Patient_Data::sp_Adm_SearchAdmissionType, QString());
    QVERIFY(expected.size() > 2);
    whenPickerShows(
        [&](frmSearcher& w) {
            // The look-up must open the very window made ahead, not a second one.
            QCOMPARE(&w, &ahead);
            QCOMPARE(w.windowTitle(), QStringLiteral("Admission Types"));
            QCOMPARE(gridRows(w), expected);
            // The third row differs from the one current at opening, and the size check above
            // guarantees that it exists.
            w.setCurrentCell(2, 1);
            QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdSelect")), Qt::LeftButton);
        },
        &shown);
    QVERIFY(s.SearchAdmissionType(QString()));
    QVERIFY(shown);
    QCOMPARE(s.Description() + u'|' + s.code(), expected.at(2));
}

void tst_codelookup::typingNarrowsTheList()
{
    clsSearch s;
    bool shown = false;
    const auto proc = &Patient_Data::sp_Adm_SearchMedicare;
    whenPickerShows(
        [&](frmSearcher& w) {
            auto* box = control<QLineEdit>(QStringLiteral("txtSearchStr"));
            QCOMPARE(gridRows(w), rowsOf(proc, QString()));
            // The grid is read straight after each key, so the list has to be renewed at once,
            // without a delay. The steps E, EM, E and empty show that it widens again as text is
            // taken away.
            QTest::keyClick(box, Qt::Key_E);
            QCOMPARE(gridRows(w), rowsOf(proc, QStringLiteral("E")));
            QTest::keyClick(box, Qt::Key_M);
            QCOMPARE(gridRows(w), rowsOf(proc, QStringLiteral("EM")));
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(gridRows(w), rowsOf(proc, QStringLiteral("E")));
            QTest::keyClick(box, Qt::Key_Backspace);
            QCOMPARE(gridRows(w), rowsOf(proc, QString()));
            // Guards the test itself: if "E" and "EM" gave equally many rows, the comparisons
            // above could pass without any narrowing.
            QVERIFY(rowsOf(proc, QStringLiteral("EM")).size() < rowsOf(proc, QStringLiteral("E")).size());
            // Blanks around the text are not searched for.
            box->setText(QStringLiteral("  OFW "));
            // "  OFW " is looked for as "OFW", which is a code and therefore settles on one row.
            QCOMPARE(gridRows(w), QStringList{QStringLiteral("OVERSEAS FILIPINO WORKER|OFW")});
        },
        &shown);
    QVERIFY(!s.SearchMedicare(QString())); // cancelled in the end
    QVERIFY(shown);
}

void tst_codelookup::typedTextIsUpperCaseWithoutApostrophes()
{
    clsSearch s;
    bool shown = false;
    whenPickerShows(
        [&](frmSearcher&) {
            auto* box = control<QLineEdit>(QStringLiteral("txtSearchStr"));
            QTest::keyClicks(box, QStringLiteral("st. luke's"));
            // The filter works on keys as they are typed: letters are raised and the apostrophe is
            // dropped, so the ten typed characters leave nine in the box.
            QCOMPARE(box->text(), QStringLiteral("ST. LUKES"));
            // A pasted apostrophe is searched for like any other character.
            box->setText(QStringLiteral("LUKE'S"));
            // setText goes round the key handling, so the apostrophe stays. Without it "LUKES"
            // would not be found in "ST. LUKE'S MEDICAL CENTER".
            QCOMPARE(gridRows(frmSearcher::instance()), QStringList{QStringLiteral("ST. LUKE'S MEDICAL CENTER|SLMC")});
            QVERIFY(m_boxes->boxes.shown.empty());
        },
        &shown);
    // The result is not checked because the work picks nothing and the helper cancels the window;
    // shown proves that the checks ran.
    s.SearchReferredFrom(QString());
    QVERIFY(shown);
}

void tst_codelookup::enterInTheSearchBoxPicksTheTopVisibleRow()
{
    clsSearch s;
    bool shown = false;
    QString top;
    whenPickerShows(
        [&](frmSearcher& w) {
            top = gridRows(w).first();
            // Needs at least four packages. Enter in the search box must take row 0 although row 3
            // is current, unlike cmdSelect, which takes the current row.
            w.setCurrentCell(3, 1); // highlighted, not picked
            QCOMPARE(control<QTableView>(QStringLiteral("grdDispWindow"))->currentIndex().row(), 3);
            QTest::keyClick(control<QLineEdit>(QStringLiteral("txtSearchStr")), Qt::Key_Return);
            QVERIFY(!w.isVisible());
        },
        &shown);
    QVERIFY(s.SearchPackage(QString()));
    QVERIFY(shown);
    QCOMPARE(s.Description() + u'|' + s.code(), top);
}

void tst_codelookup::emptyListOffersNoPick()
{
    clsSearch s;
    bool shown = false;
    whenPickerShows(
        [&](frmSearcher& w) {
            auto* box = control<QLineEdit>(QStringLiteral("txtSearchStr"));
            auto* grid = control<QTableView>(QStringLiteral("grdDispWindow"));
            QTest::keyClicks(box, QStringLiteral("QQQ"));
            // With no rows there is nothing a pick could return, so the button, Enter in either
            // control and a double-click must all leave the window open.
            QCOMPARE(w.rowCount(), 0);
            QVERIFY(!control<QPushButton>(QStringLiteral("cmdSelect"))->isEnabled());
            QTest::keyClick(box, Qt::Key_Return); // only moves on
            QVERIFY(w.isVisible());
            QTest::keyClick(grid, Qt::Key_Return);
            // The point (10, 10) of the viewport would lie on the first row if there were one;
            // here it hits empty space.
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
            QVERIFY(w.isVisible());
            QTest::keyClick(box, Qt::Key_Down); // only moves the focus
            QVERIFY(w.isVisible());
        },
        &shown);
    // The window is still open when the work ends, so the helper's cancel is what gives false.
    // Narrowing to nothing inside the window shows no message box, unlike a look-up that has
    // nothing to list from the start.
    QVERIFY(!s.SearchUser(QString()));
    QVERIFY(shown);
    QVERIFY(m_boxes->boxes.shown.empty());
}

// A look-up whose list is empty says so; no empty window opens.
void tst_codelookup::nothingToListSaysSo()
{
    // Takes every notice out of use, so even the empty text, which otherwise lists all, finds no
    // row.
    db::exec(m_db->db(), QStringLiteral("UPDATE Build_File.tbCoNoticeOfAdm SET Status = 'I'"));
    clsSearch s;
    bool shown = false;
    whenPickerShows([](frmSearcher&) {}, &shown);
    QVERIFY(!s.SearchNoticeOfAdm(QString()));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    // The expected wording comes from the program's own NothingToListText, so only its use and its
    // caption are checked here.
    QCOMPARE(m_boxes->boxes.texts(), QStringList{NothingToListText(QStringLiteral("Notice of Admission"))});
}

// Down in the search box moves into the list; Down again and Enter take the row the clerk chose.
void tst_codelookup::downInTheSearchBoxMovesIntoTheList()
{
    clsSearch s;
    bool shown = false;
    QString second;
    whenPickerShows(
        [&](frmSearcher& w) {
            second = gridRows(w).at(1);
            auto* box = control<QLineEdit>(QStringLiteral("txtSearchStr"));
            auto* grid = control<QTableView>(QStringLiteral("grdDispWindow"));
            // hasFocus() is true only in the active window, so activation and focus have to be set
            // before the key is sent.
            w.activateWindow();
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(box, Qt::Key_Down);
            QVERIFY(grid->hasFocus());
            // The first Down only hands over the focus and stays on row 0. The second, sent to the
            // grid, moves to row 1, which Enter then takes.
            QCOMPARE(grid->currentIndex().row(), 0);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
            QVERIFY(!w.isVisible());
        },
        &shown);
    QVERIFY(s.SearchPackage(QString()));
    QVERIFY(shown);
    QCOMPARE(s.Description() + u'|' + s.code(), second);
}

void tst_codelookup::doubleClickPicksTheRow()
{
    clsSearch s;
    bool shown = false;
    QString third;
    whenPickerShows(
        [&](frmSearcher& w) {
            auto* grid = control<QTableView>(QStringLiteral("grdDispWindow"));
            third = gridRows(w).at(2);
            // visualRect answers in viewport coordinates, so the mouse events go to the viewport
            // and not to the grid, whose headers would shift them.
            const QRect cell = grid->visualRect(grid->model()->index(2, 1));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        },
        &shown);
    QVERIFY(s.SearchPatientClass(QString()));
    QVERIFY(shown);
    QCOMPARE(s.Description() + u'|' + s.code(), third);
}

void tst_codelookup::doubleClickBelowTheRowsPicksTheCurrentRow()
{
    clsSearch s;
    bool shown = false;
    QString second;
    whenPickerShows(
        [&](frmSearcher& w) {
            auto* grid = control<QTableView>(QStringLiteral("grdDispWindow"));
            second = gridRows(w).at(1);
            // Row 1 is made current so that the pick can be told from both the first row and the
            // last, which is the one nearest to the click.
            w.setCurrentCell(1, 1);
            const QRect last = grid->visualRect(grid->model()->index(w.rowCount() - 1, 1));
            // A precondition of the test: the list must be short enough to leave 20 pixels of
            // empty viewport below its last row, or the double-click would not land in empty
            // space.
            QVERIFY(last.bottom() + 20 < grid->viewport()->height());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
        },
        &shown);
    QVERIFY(s.SearchPatientClass(QString()));
    QVERIFY(shown);
    QCOMPARE(s.Description() + u'|' + s.code(), second);
}

void tst_codelookup::closingWithoutAPickReturnsFalse_data()
{
    QTest::addColumn<int>("how"); // 0 Cancel, 1 Esc, 2 close box
    QTest::newRow("cancel") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("close box") << 2;
}

void tst_codelookup::closingWithoutAPickReturnsFalse()
{
    QFETCH(int, how);
    clsSearch s;
    bool shown = false;
    // First a pick, then a showing that ends without one.
    whenPickerShows(
        [](frmSearcher&) { QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdSelect")), Qt::LeftButton); },
        &shown);
    QVERIFY(s.SearchStayType(QString()));
    // Kept to show that a later showing without a pick leaves the result of the earlier one in the
    // object.
    const QString picked = s.code();
    whenPickerShows(
        [how](frmSearcher& w) {
            // The window is reused, so Valid from the earlier pick must be cleared by the time it
            // opens again; otherwise a cancel could pass for a pick.
            QVERIFY(!w.Valid);
            if (how == 0)
                QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            else if (how == 1)
                QTest::keyClick(control<QLineEdit>(QStringLiteral("txtSearchStr")), Qt::Key_Escape);
            else
                w.close();
            // Checked inside the work, before the helper's own cancel could close the window and
            // hide that the chosen way did not.
            QVERIFY(!w.isVisible());
        },
        &shown);
    QVERIFY(!s.SearchStayType(QString()));
    QVERIFY(shown);
    QCOMPARE(s.code(), picked);
    QVERIFY(!frmSearcher::instance().Valid);
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_codelookup::noticeOfAdmissionListsAtOnceWhenEmpty()
{
    // With a single notice in use an empty code would settle at once; the notice look-up lists instead.
    db::exec(m_db->db(),
             QStringLiteral("UPDATE Build_File.tbCoNoticeOfAdm SET Status = 'I' WHERE NoticeOfAdmID <> 'ERE'"));
    // Leaves one type of stay in use as well, so the second half can compare another kind under
    // the same conditions.
    db::exec(m_db->db(), QStringLiteral("UPDATE Build_File.tbCoStayType SET Status = 'I' WHERE StayTypeID <> 'REG'"));
    clsSearch s;
    bool shown = false;
    whenPickerShows(
        [](frmSearcher& w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Notice of Admission"));
            QCOMPARE(gridRows(w), QStringList{QStringLiteral("EMERGENCY ROOM ENDORSEMENT|ERE")});
            // The single listed row still waits for the clerk; Enter takes it as the top row.
            QTest::keyClick(control<QLineEdit>(QStringLiteral("txtSearchStr")), Qt::Key_Return);
        },
        &shown);
    QVERIFY(s.SearchNoticeOfAdm(QString()));
    QVERIFY(shown);
    QCOMPARE(s.code(), QStringLiteral("ERE"));

    // Every other kind checks the single row first.
    whenPickerShows([](frmSearcher&) {}, &shown);
    // The same empty code with one row in use settles on "REG" without a window, where the notice
    // look-up opened one for "ERE".
    QVERIFY(s.SearchStayType(QString()));
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(s.code(), QStringLiteral("REG"));
}

void tst_codelookup::errorsReachTheCaller()
{
    // With their tables gone both look-ups fail in the database. SearchStayType turns that into
    // its own ComponentFailure, while SearchPatientClass lets the DbError through, so callers have
    // to expect either.
    db::exec(m_db->db(), QStringLiteral("DROP TABLE Build_File.tbCoStayType"));
    db::exec(m_db->db(), QStringLiteral("DROP TABLE Build_File.tbCoPatientClass"));
    clsSearch s;
    try {
        s.SearchStayType(QStringLiteral("REG"));
        QFAIL("no error");
    } catch (const clsSearch::ComponentFailure& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("clsSearch component failure"));
        QCOMPARE(e.description(), QStringLiteral("clsSearch component failure"));
        // The source names the member that failed, which tells a caller more than the fixed
        // description does.
        QCOMPARE(e.source(), QStringLiteral("Quorvande.clsSearch.SearchStayType"));
        // 0x80040064 is above the largest signed 32-bit value, so where long has 32 bits the cast
        // gives a negative number.
        QCOMPARE(clsSearch::ComponentFailure::Number, static_cast<long>(0x80040064));
    }
    QVERIFY_THROWS_EXCEPTION(db::DbError, s.SearchPatientClass(QStringLiteral("PHIC")));
    QVERIFY(m_boxes->boxes.shown.empty());
}

void tst_codelookup::unknownLookUpIsRefused()
{
    // Drives the window's query directly, without showing it. The text handed to RunSearchQuery
    // takes the place of the ## in Query.
    frmSearcher& w = frmSearcher::instance();
    // A table name has the same shape but is not a known look-up, so it is refused with a DbError.
    w.Query = QStringLiteral("Patient_Data..tbMaster '##'");
    QVERIFY_THROWS_EXCEPTION(db::DbError, w.RunSearchQuery(QStringLiteral("A")));
    // The start names a valid procedure, but the text after the closing quote makes the whole
    // query refused; it is not cut off and run.
    w.Query = QStringLiteral("Patient_Data..sp_Adm_SearchPackage '##'; DROP TABLE x");
    QVERIFY_THROWS_EXCEPTION(db::DbError, w.RunSearchQuery(QStringLiteral("A")));
    // The plain form still works after the two refusals, so they leave the window usable.
    w.Query = QStringLiteral("Patient_Data..sp_Adm_SearchPackage '##'");
    w.RunSearchQuery(QStringLiteral("NSD"));
    QCOMPARE(gridRows(w), QStringList{QStringLiteral("NORMAL SPONTANEOUS DELIVERY PACKAGE|NSD")});
}

// Supplies main() with the application object the widgets need and runs the private slots. The
// .moc include below is required because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(tst_codelookup)
#include "tst_codelookup.moc"
