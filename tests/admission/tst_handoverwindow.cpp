// The admission form's clinical history, master-record versions, photo, newborn frame and hand-over
// closing, as the clerk works them in the window: an edited admission shows its history and first
// vital signs and saves them back; the version toggle shows and saves the admission's own version;
// "Select Image" and the delete button; the newborn frame following the service; a hand-over request
// admitted from the window is closed once.
#include "AdmissionFormFixture.h"
#include "Counts.h"
#include "PressButton.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/PhotoChooser.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/FormLookups.h"
#include "admission/rules/HandOverClosing.h"
#include "admission/rules/PatientPhoto.h"
#include "admission/rules/SaveCommand.h"
#include "platform/db/Transaction.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;
using admission::SaveText::Saved;

namespace {

const QString kPassword = QStringLiteral("admit2026");
const QString kLoadHistorical = QStringLiteral("Load Master Data Historical Version");
const QString kUseCurrent = QStringLiteral("Use current version.");
const QString kDeleteQuestion = QStringLiteral("Do you want to permanently delete Image?");
const QString kDeleted = QStringLiteral("Patient image deleted!");
// The number in the trailing note packs the colour with red in the lowest byte: 12640511 is
// &HC0E0FF, so red is FF, green E0 and blue C0. QColor takes red first, which is why the bytes
// stand here in reverse.
const QColor kHistoricalColour(0xFF, 0xE0, 0xC0); // 12640511 (&HC0E0FF)

QString text(const QSqlDatabase& d, const QString& sql, const QVariantList& values = {})
{
    const QVariant v = db::scalar(d, sql, values);
    return !v.isValid() ? QStringLiteral("<none>") : v.isNull() ? QStringLiteral("<null>") : v.toString();
}

// Reads a box without the caller knowing whether it is a one-line or a multi-line edit. A null
// pointer fails both casts, so a missing box ends as "<no box>" and a failed comparison instead of
// a crash.
QString boxText(const QWidget* w)
{
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        return p->toPlainText();
    if (const auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    return QStringLiteral("<no box>");
}

// The counterpart of boxText for typing. Setting text this way does not emit editingFinished, so
// code that waits for the clerk to leave the box needs that signal sent separately. A null or
// other kind of widget is passed over silently.
void setBoxText(QWidget* w, const QString& value)
{
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(value);
    else if (auto* l = qobject_cast<QLineEdit*>(w))
        l->setText(value);
}

// A small picture file of the given format.
QByteArray writePicture(const QString& path, const char* format)
{
    // The size of 4 by 3 is relied on later: chosenPhotoIsStoredWithTheSave recognises the stored
    // photo in the form by exactly these dimensions.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path, format))
        return {};
    // The bytes are read back from disk because the encoded file, not the pixels, is what the
    // tests compare with the stored photo. An empty array means the file could not be written or
    // read, and callers check for it where the content matters.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hands back the given bytes if the whole of them was accepted for writing, otherwise an empty
// array, so callers test for failure in the same way as with writePicture.
QByteArray writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return bytes;
}

} // namespace

// QObject has to be the first base, as the meta-object compiler demands. Qt Test runs the private
// slots as tests and feeds a slot from the one of the same name ending in _data; init and cleanup
// run around each data row, so a row starts with its own form and its own seeded admission.
class tst_handoverwindow : public QObject, public testsupport::AdmissionFormFixture {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    // Clinical history and first vital signs
    void historyShownAndSavedBack_data();
    void historyShownAndSavedBack();

    // Master-record versions
    void versionToggle_data();
    void versionToggle();
    void editedVersionIsSavedIntoTheVersionOnly();

    // The photo
    void chosenPhotoIsStoredWithTheSave_data();
    void chosenPhotoIsStoredWithTheSave();
    void photoOfANewAdmissionIsStoredWithItsSave();
    void deletePhoto_data();
    void deletePhoto();

    // The newborn frame
    void newbornFrameFollowsTheService_data();
    void newbornFrameFollowsTheService();

    // Hand-over requests
    void handOverRequestIsClosedOnce_data();
    void handOverRequestIsClosedOnce();
    void handOverTakesTheVisitIntoTheAdmission_data();
    void handOverTakesTheVisitIntoTheAdmission();
    void detectOPDLinksTheVisitTheClerkTakes_data();
    void detectOPDLinksTheVisitTheClerkTakes();

private:
    // Looks a box up as a plain QWidget, since boxText and setBoxText find out the concrete type
    // themselves.
    QWidget* box(const char* name) const { return child<QWidget>(QString::fromLatin1(name)); }
    // A new admission of a patient on file who has none yet (a new patient's tabs stay locked until
    // the duplicate check).
    frmAdmitPatient* openNewAdmission();
    // Opens the stored admission for editing and saves it once as it stands, so that later saves
    // change only what a test types.
    frmAdmitPatient* openEdit(const QString& hospNum, const QString& idNum);
    frmAdmitPatient* reopen(const QString& hospNum, const QString& idNum);
    // The clerk presses Save, types the password and confirms an edit's changes.
    void save();

    // The patient and admission that init seeds anew for each data row. Tests that need another
    // patient seed one beside them, and some count or filter on the difference.
    QString m_hospNum;
    QString m_idNum;
    // One directory for the life of the test object, not per row. File names recur between rows,
    // which works because writing a file replaces its earlier content.
    QTemporaryDir m_files;
};

// Puts REYES, ANA LUNA on file with one admission before each row. The version tests compare
// against these very names, so a change here has to be carried over to them.
void tst_handoverwindow::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    setUpForm(kPassword);
    m_hospNum = seed::patient(db(), {.lastName = "REYES", .firstName = "ANA", .middleName = "LUNA"});
    m_idNum = seed::admit(db(), m_hospNum);
}

void tst_handoverwindow::cleanup()
{
    // The choosers set by the photo tests capture local variables by reference. Dropping the
    // chooser here, even after a failed test, keeps a later click from reaching variables that no
    // longer exist.
    admission::setPhotoChooser({});
    tearDownForm();
}

// Seeds a second patient beside the one from init, so the admission saved from this form can be
// told apart by its hospital number. The start-up boxes are cleared, which leaves callers with
// just the boxes they provoke themselves.
frmAdmitPatient* tst_handoverwindow::openNewAdmission()
{
    const QString hospNum = seed::patient(db(), {.lastName = "CRUZ", .firstName = "ANA"});
    m_form = frmAdmitPatient::open(AdmissionOpening::knownPatient(hospNum, true));
    if (m_form)
        m_form->Timer1_Timer();
    clearBoxes();
    return m_form;
}

// Closes whatever admission form is current and opens the stored admission afresh, so that what
// the boxes show comes from the database and not from earlier typing. Returns null if the form
// does not open or its state does not report the admission row as shown; callers wrap the call in
// QVERIFY.
frmAdmitPatient* tst_handoverwindow::reopen(const QString& hospNum, const QString& idNum)
{
    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    // Objects given to deleteLater are destroyed only when their DeferredDelete event is
    // delivered. The test function does not return to an event loop here, so the events are
    // delivered by hand before the next form opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_form = frmAdmitPatient::open(AdmissionOpening::edit(hospNum, idNum));
    if (!m_form)
        return nullptr;
    m_form->Timer1_Timer();
    if (!frmAdmitPatient::state().AdmissionRowShown)
        return nullptr;
    clearBoxes();
    return m_form;
}

frmAdmitPatient* tst_handoverwindow::openEdit(const QString& hospNum, const QString& idNum)
{
    if (!reopen(hospNum, idNum))
        return nullptr;
    save();
    // The outcome has to be read before clearBoxes empties the list. Only the last box counts,
    // because a question may or may not have come before it.
    const bool settled = boxes().endsWith(Saved);
    clearBoxes();
    return settled && m_form ? m_form.data() : nullptr;
}

// Scripts the answers first and presses the button afterwards, since the boxes take their answers
// from the queue while the save is running. A failing QVERIFY in here returns from this helper
// alone and the caller carries on, so callers look at boxes() after each save.
void tst_handoverwindow::save()
{
    m_boxes->boxes.passwords.push_back(kPassword);
    if (!frmAdmitPatient::state().NewAdmission)
        m_boxes->boxes.answers.push_back(ui::Answer::Yes); // "Save Data?" when something changed
    QVERIFY(pressButton(m_form, QStringLiteral("cmdOptions_0")));
    // Lets deletions queued by the save happen now, so that m_form shows its true state to the
    // code that follows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // If nothing had changed, the question was not asked and the Yes is still queued. Left there,
    // it would answer the next question of the test, whatever that is.
    m_boxes->boxes.answers.clear();
}

// ---------------------------------------------------------------- clinical history

void tst_handoverwindow::historyShownAndSavedBack_data()
{
    QTest::addColumn<bool>("stored");       // a clinical header and dated vital-sign entries before the edit
    QTest::addColumn<QStringList>("shown"); // diagnosis, complaint, medico-legal, pulse, date box
    // The strings in "shown" are addressed by position, 0 to 4, in the test. The pulse of 88 and
    // the 10:00 time belong to the same entry, which ties both boxes to one row.
    QTest::newRow("stored history: the first dated entry")
        << true << QStringList{"PNEUMONIA", "COUGH", "Y", "88", "12/13/2026 10:00:00 AM"};
    QTest::newRow("nothing stored: the boxes stay empty") << false << QStringList{"", "", "N", "", ""};
}

void tst_handoverwindow::historyShownAndSavedBack()
{
    QFETCH(bool, stored);
    QFETCH(QStringList, shown);
    const QSqlDatabase d = db();
    if (stored) {
        db::execute(d,
                    "INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, AdmImpression, "
                    "Precautions, MedicoLegal, Height, Weight, AlertTags) VALUES (?, 'PNEUMONIA', 'COUGH', 'CAP', "
                    "'FALL', 'Y', '160', '55', 'ALLERGY')",
                    {m_idNum});
        // The nursing station's later entry, an undated one and the first entry (inserted last).
        db::execute(d,
                    "INSERT INTO Station.tbNurseVitalSigns (IDNum, TransDate, NInitial, PulseRate) VALUES "
                    "(?, '2026-12-13 14:00:00', 'NS', '80')",
                    {m_idNum});
        db::execute(d, "INSERT INTO Station.tbNurseVitalSigns (IDNum, NInitial, PulseRate) VALUES (?, 'UD', '70')",
                    {m_idNum});
        // The three entries separate the possible ways of choosing: taking the first row inserted
        // would show a pulse of 80, taking the undated row 70, and only the earliest dated entry
        // gives 88. That is why the 10:00 entry goes in last.
        db::execute(d,
                    "INSERT INTO Station.tbNurseVitalSigns (IDNum, TransDate, NInitial, RespRate, PulseRate, "
                    "Temperature, BP, O2Sat) VALUES (?, '2026-12-13 10:00:00', 'AB', '20', '88', '37.5', "
                    "'120/80', '98')",
                    {m_idNum});
    }
    // Three in the stored row of the data and none in the other; the count at the end of the test
    // is measured against it.
    const int entriesBefore = count(d, "SELECT COUNT(*) FROM Station.tbNurseVitalSigns WHERE IDNum = ?", {m_idNum});
    QVERIFY(reopen(m_hospNum, m_idNum));

    // What the edit shows.
    QCOMPARE(boxText(box("txtDiagnosis")), shown[0]);
    QCOMPARE(boxText(box("txtChiefComplaint")), shown[1]);
    QCOMPARE(child<QCheckBox>("chkMedicoLegal")->isChecked(), shown[2] == u"Y");
    QCOMPARE(boxText(box("txtPulse")), shown[3]);
    QCOMPARE(boxText(box("txtTransDate")), shown[4]);
    if (stored) {
        QCOMPARE(boxText(box("txtImpression")), QStringLiteral("CAP"));
        QCOMPARE(boxText(box("txtPrecautions")), QStringLiteral("FALL"));
        QCOMPARE(boxText(box("txtHeight")), QStringLiteral("160"));
        QCOMPARE(boxText(box("txtWeight")), QStringLiteral("55"));
        QCOMPARE(boxText(box("txtAlertTags")), QStringLiteral("ALLERGY"));
        QCOMPARE(boxText(box("txtBP")), QStringLiteral("120/80"));
        QCOMPARE(boxText(box("txtO2Stat")), QStringLiteral("98"));
        QCOMPARE(boxText(box("txtNInitial")), QStringLiteral("AB"));
    }

    // The clerk corrects the diagnosis and the pulse and saves; the change text names both.
    setBoxText(box("txtDiagnosis"), QStringLiteral(" PNEUMONIA, O'BRIEN "));
    setBoxText(box("txtPulse"), QStringLiteral("96"));
    save();
    // The question and the confirmation, in that order. The position check further down also fixes
    // the order within the question: the history change is listed before the vital-sign change.
    QCOMPARE(boxes().size(), 2);
    QVERIFY2(boxes()[0].startsWith(u"Save Data?"), qPrintable(boxes()[0]));
    QVERIFY(boxes()[0].indexOf(u"AdmDiagnosis") >= 0);
    QVERIFY(boxes()[0].indexOf(u"PulseRate") >= 0);
    QVERIFY(boxes()[0].indexOf(u"AdmDiagnosis") < boxes()[0].indexOf(u"PulseRate"));
    QCOMPARE(boxes()[1], Saved);
    QCOMPARE(text(d, "SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?", {m_idNum}),
             QStringLiteral("PNEUMONIA, O`BRIEN"));
    // Neither row touches the medico-legal tick, so it has to come back as it was shown. With
    // nothing stored before, this save creates the history row and the unticked box is written as
    // "N".
    QCOMPARE(text(d, "SELECT MedicoLegal FROM Patient_Data.tbPatientHistory WHERE IDNum = ?", {m_idNum}), shown[2]);
    if (stored) {
        // The entry shown is the one written; the station's entries are left alone.
        QCOMPARE(
            text(d, "SELECT PulseRate FROM Station.tbNurseVitalSigns WHERE IDNum = ? AND NInitial = 'AB'", {m_idNum}),
            QStringLiteral("96"));
        QCOMPARE(text(d, "SELECT PulseRate FROM Station.tbNurseVitalSigns WHERE NInitial = 'NS'"), "80");
        QCOMPARE(text(d, "SELECT PulseRate FROM Station.tbNurseVitalSigns WHERE NInitial = 'UD'"), "70");
    }
    // Saving again, and again after a fresh opening, never adds a further first entry.
    save();
    QCOMPARE(boxes().last(), Saved);
    QVERIFY(reopen(m_hospNum, m_idNum));
    QCOMPARE(boxText(box("txtDiagnosis")), QStringLiteral("PNEUMONIA, O`BRIEN"));
    QCOMPARE(boxText(box("txtPulse")), QStringLiteral("96"));
    setBoxText(box("txtTemp"), QStringLiteral("38.1"));
    save();
    QCOMPARE(boxes().last(), Saved);
    const int entriesAfter = count(d, "SELECT COUNT(*) FROM Station.tbNurseVitalSigns WHERE IDNum = ?", {m_idNum});
    // With entries on file the number stays at 3, because the shown entry is updated in place.
    // With none, the first save adds one and the two later saves reuse it, so 0 becomes 1.
    QCOMPARE(entriesAfter, stored ? entriesBefore : 1);
    // Pulse and temperature were typed in different openings of the form. Finding both in a single
    // row proves that the reopened form went back to the entry it had written earlier.
    QCOMPARE(count(d,
                   "SELECT COUNT(*) FROM Station.tbNurseVitalSigns WHERE IDNum = ? AND PulseRate = '96' AND "
                   "Temperature = '38.1'",
                   {m_idNum}),
             1);
    QCOMPARE(count(d, "SELECT COUNT(*) FROM Patient_Data.tbPatientHistory WHERE IDNum = ?", {m_idNum}), 1);
}

// ---------------------------------------------------------------- master-record versions

void tst_handoverwindow::versionToggle_data()
{
    QTest::addColumn<bool>("versionStored");
    QTest::addColumn<QString>("lastNameShown"); // in historical mode
    QTest::addColumn<QStringList>("boxesShown");
    QTest::newRow("the admission's version") << true << "SANTOS" << QStringList{};
    QTest::newRow("no version: the current record stays")
        << false << "REYES" << QStringList{QStringLiteral("Record not found.")};
}

void tst_handoverwindow::versionToggle()
{
    QFETCH(bool, versionStored);
    QFETCH(QString, lastNameShown);
    QFETCH(QStringList, boxesShown);
    QVERIFY(openEdit(m_hospNum, m_idNum)); // the save keeps the admission's version
    // VER holds the admission number, so a patient's versions are told apart by admission and this
    // one has exactly one row after the save.
    QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Data.tbMasterHist WHERE HospNum = ? AND VER = ?",
                   {m_hospNum, m_idNum}),
             1);
    // Right after the save the version equals the current record, and the toggle would show the
    // same name either way. Changing LastName in the version alone makes the two distinguishable:
    // SANTOS is the version, REYES the current record.
    if (versionStored)
        db::execute(db(), "UPDATE Patient_Data.tbMasterHist SET LastName = 'SANTOS' WHERE HospNum = ? AND VER = ?",
                    {m_hospNum, m_idNum});
    else {
        db::execute(db(), "DELETE FROM Patient_Data.tbMasterHist WHERE HospNum = ?", {m_hospNum});
        db::execute(db(), "DELETE FROM Patient_Data.tbMaster2Hist WHERE HospNum = ?", {m_hospNum});
    }
    auto* toggle = child<QPushButton>("cmdLoadHistorical");
    auto* label = child<QLabel>("lblHistorical");
    // isHidden() reports the widget's own state. isVisible() would also be false whenever a parent
    // or the surrounding tab is not on screen, which says nothing about the toggle.
    QVERIFY(!toggle->isHidden());
    QCOMPARE(toggle->text(), kLoadHistorical);
    QVERIFY(label->isHidden());

    toggle->click();
    // The mode changes whether or not a version exists: button text, label and "Hist" are the same
    // for both rows. What differs is the last name, the box colour and the "Record not found."
    // message.
    QCOMPARE(toggle->text(), kUseCurrent);
    QVERIFY(!label->isHidden());
    QCOMPARE(m_form->IsHistorical(), QStringLiteral("Hist"));
    QCOMPARE(m_form->txtPatientName[0]->text(), lastNameShown);
    // Compares two truth values, so it also proves the negative: without a stored version the box
    // must not carry the historical colour.
    QCOMPARE(m_form->txtPatientName[0]->palette().color(QPalette::Base) == kHistoricalColour, versionStored);
    QCOMPARE(boxes(), boxesShown);

    clearBoxes();
    toggle->click();
    QCOMPARE(toggle->text(), kLoadHistorical);
    QVERIFY(label->isHidden());
    QCOMPARE(m_form->IsHistorical(), QString());
    QCOMPARE(m_form->txtPatientName[0]->text(), QStringLiteral("REYES"));
    QVERIFY(boxes().isEmpty());
}

// In historical mode the save corrects the admission's version and leaves the current record; back
// in the normal mode a save copies the current record over the version again.
void tst_handoverwindow::editedVersionIsSavedIntoTheVersionOnly()
{
    QVERIFY(openEdit(m_hospNum, m_idNum));
    const QSqlDatabase d = db();
    // Column names cannot be bound as query parameters, hence the arg() call; the two keys are
    // bound as usual. The lambdas receive literals from this test only.
    const auto hist = [&](const char* column) {
        return text(d,
                    QStringLiteral("SELECT %1 FROM Patient_Data.tbMasterHist WHERE HospNum = ? AND VER = ?")
                        .arg(QLatin1String(column)),
                    {m_hospNum, m_idNum});
    };
    const auto current = [&](const char* column) {
        return text(d,
                    QStringLiteral("SELECT %1 FROM Patient_Data.tbMaster WHERE HospNum = ?").arg(QLatin1String(column)),
                    {m_hospNum});
    };
    // Plants a last name that exists nowhere but in the version. If the save in historical mode
    // copied the current record across, SANTOS would turn into REYES and the check below would
    // fail.
    db::execute(d, "UPDATE Patient_Data.tbMasterHist SET LastName = 'SANTOS' WHERE HospNum = ? AND VER = ?",
                {m_hospNum, m_idNum});
    child<QPushButton>("cmdLoadHistorical")->click();
    // The name boxes form an array in which index 0 is the last name and index 2 the middle name.
    m_form->txtPatientName[2]->setText(QStringLiteral("SOL"));
    save();
    QCOMPARE(boxes().last(), Saved);
    QCOMPARE(hist("MiddleName"), QStringLiteral("SOL"));
    QCOMPARE(hist("LastName"), QStringLiteral("SANTOS")); // not overwritten by the current record
    QCOMPARE(current("MiddleName"), QStringLiteral("LUNA"));
    QCOMPARE(current("LastName"), QStringLiteral("REYES"));

    // Leaving historical mode has to bring the current record back into the boxes: the SOL typed
    // for the version gives way to LUNA. Otherwise the next save would carry it into the current
    // record.
    child<QPushButton>("cmdLoadHistorical")->click();
    QCOMPARE(m_form->txtPatientName[2]->text(), QStringLiteral("LUNA"));
    clearBoxes();
    save();
    QCOMPARE(boxes().last(), Saved);
    QCOMPARE(hist("LastName"), QStringLiteral("REYES"));
    QCOMPARE(hist("MiddleName"), QStringLiteral("LUNA"));
}

// ---------------------------------------------------------------- the photo

void tst_handoverwindow::chosenPhotoIsStoredWithTheSave_data()
{
    QTest::addColumn<QString>("file"); // what the clerk picks in the file dialog
    QTest::addColumn<bool>("taken");
    // The first column is a keyword, not a file name; the test builds the matching file from it,
    // and "cancel" builds none.
    QTest::newRow("a PNG picture") << "png" << true;
    QTest::newRow("a BMP picture") << "bmp" << true;
    QTest::newRow("a text file named like a picture") << "text" << false;
    QTest::newRow("a picture larger than the limit") << "large" << false;
    QTest::newRow("the dialog cancelled") << "cancel" << false;
}

void tst_handoverwindow::chosenPhotoIsStoredWithTheSave()
{
    QFETCH(QString, file);
    QFETCH(bool, taken);
    QVERIFY(m_files.isValid());
    const QSqlDatabase d = db();
    // The admission has a photo already.
    const QByteArray earlier = writePicture(m_files.filePath("earlier.jpg"), "JPG");
    QVERIFY(!earlier.isEmpty());
    {
        // The photo is committed before the form opens, so the form finds it as stored data, just
        // as it would after an earlier save.
        db::Transaction tx(d);
        admission::StorePhoto(d, m_idNum, earlier, QDateTime(QDate(2026, 12, 1), QTime(8, 5)));
        tx.commit();
    }
    QVERIFY(openEdit(m_hospNum, m_idNum));
    QVERIFY(child<QLabel>("PicFile")->pixmap().toImage().size() == QSize(4, 3)); // the stored photo shown

    // Stays empty for "cancel", and an empty path is what the chooser then returns to the form in
    // place of a picked file.
    QString path;
    QByteArray bytes;
    if (file == u"png" || file == u"bmp") {
        path = m_files.filePath("chosen." + file);
        bytes = writePicture(path, file == u"png" ? "PNG" : "BMP");
    } else if (file == u"text") {
        path = m_files.filePath("notes.png");
        bytes = writeBytes(path, "not a picture at all\n");
    } else if (file == u"large") {
        path = m_files.filePath("huge.png");
        // The file begins as a genuine PNG and is padded with as many zero bytes as the limit
        // allows in total. It is therefore over the limit by the size of the small picture, and
        // its size rather than its content is what has to get it refused.
        QByteArray big = writePicture(m_files.filePath("small.png"), "PNG");
        big.append(QByteArray(int(admission::kMaxPhotoBytes), '\0'));
        bytes = writeBytes(path, big);
    }
    QVERIFY(file == u"cancel" || !bytes.isEmpty());
    // The label still shows the earlier photo. Emptying it first means that a picture found there
    // after the click can only be the chosen one, and that a refused file leaves it empty.
    child<QLabel>("PicFile")->clear();
    int asked = 0;
    // Stands in for the file dialog and counts its calls, so the test can prove that one click
    // asks exactly once.
    admission::setPhotoChooser([&](QWidget*) {
        ++asked;
        return path;
    });
    child<QPushButton>("cmdOpenFile")->click();
    QCOMPARE(asked, 1);
    QCOMPARE(m_form->PhotoFileName(), taken ? path : QString());
    QCOMPARE(child<QLabel>("PicFile")->pixmap().isNull(), !taken);
    if (file == u"cancel" || taken)
        QVERIFY(boxes().isEmpty());
    else {
        // One warning that says why, the reason the store gives for the file.
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(m_boxes->boxes.shown[0].icon, ui::Icon::Warning);
        // The expected text is asked from the same function the store offers, so a change of
        // wording there does not break this test; the next check makes sure that the reason is not
        // blank.
        QCOMPARE(boxes()[0], admission::PhotoFileProblem(path));
        QVERIFY(!boxes()[0].isEmpty());
    }

    clearBoxes();
    save();
    QCOMPARE(boxes().last(), Saved);
    // Exactly one photo row for the admission: the chosen file's bytes, or the earlier photo.
    QSqlQuery q = db::exec(d,
                           "SELECT DbImage, FileSize, FileType FROM Patient_Files.tbdbimage WHERE TableName = "
                           "'tbMaster' AND FieldName = 'PatientImages' AND IDKEY = ?",
                           {m_idNum});
    // One successful next() here and one failing next() after the comparisons together prove that
    // exactly one row exists, so a new photo has replaced the earlier one and not joined it.
    QVERIFY(q.next());
    const QByteArray expected = taken ? bytes : earlier;
    QCOMPARE(q.value(0).toByteArray(), expected);
    QCOMPARE(q.value(1).toString(), QString::number(expected.size()));
    // The stored type is ".jpeg" even when the bytes are those of a PNG or BMP file, so it cannot
    // be used to tell the real format.
    QCOMPARE(q.value(2).toString(), QStringLiteral(".jpeg"));
    QVERIFY(!q.next());
    QCOMPARE(m_form->PhotoFileName(), QString()); // stored: the next save does not store it again
}

void tst_handoverwindow::photoOfANewAdmissionIsStoredWithItsSave()
{
    QVERIFY(m_files.isValid());
    const QString path = m_files.filePath("new.png");
    const QByteArray bytes = writePicture(path, "PNG");
    QVERIFY(!bytes.isEmpty());
    QVERIFY(openNewAdmission());
    admission::setPhotoChooser([&](QWidget*) { return path; });
    child<QPushButton>("cmdOpenFile")->click();
    save();
    QCOMPARE(boxes(), QStringList{Saved});
    // The admission got its number during the save, so it has to be looked up. Two admissions
    // exist by now, the one from init and the new one; excluding the first patient leaves the new
    // one.
    const QString idNum = text(db(), "SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum <> ?", {m_hospNum});
    QCOMPARE(text(db(), "SELECT IDKEY FROM Patient_Files.tbdbimage"), idNum);
    QCOMPARE(db::scalar(db(), "SELECT DbImage FROM Patient_Files.tbdbimage WHERE IDKEY = ?", {idNum}).toByteArray(),
             bytes);
    QCOMPARE(count(db(), "SELECT COUNT(*) FROM Patient_Files.tbdbimage"), 1);
}

void tst_handoverwindow::deletePhoto_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("boxesShown");
    QTest::addColumn<int>("rowsLeft");
    const QString none = QStringLiteral("No image is stored for this admission; nothing was deleted.");
    QTest::newRow("stored, deleted") << true << true << QStringList{kDeleteQuestion, kDeleted} << 0;
    QTest::newRow("stored, the clerk says No") << true << false << QStringList{kDeleteQuestion} << 1;
    // The question comes before the form reports that there is nothing to delete, so the clerk
    // sees two boxes here as well.
    QTest::newRow("none stored") << false << true << QStringList{kDeleteQuestion, none} << 0;
}

void tst_handoverwindow::deletePhoto()
{
    QFETCH(bool, stored);
    QFETCH(bool, yes);
    QFETCH(QStringList, boxesShown);
    QFETCH(int, rowsLeft);
    QVERIFY(m_files.isValid());
    const QSqlDatabase d = db();
    // Another admission's photo is never touched.
    const QByteArray picture = writePicture(m_files.filePath("p.png"), "PNG");
    {
        db::Transaction tx(d);
        // The second admission's row would disappear if the delete were not limited to the
        // admission's key; the count near the end of the test guards against that.
        admission::StorePhoto(d, QStringLiteral("OTHER-1"), picture, QDateTime::currentDateTime());
        if (stored)
            admission::StorePhoto(d, m_idNum, picture, QDateTime::currentDateTime());
        tx.commit();
    }
    QVERIFY(reopen(m_hospNum, m_idNum));
    QCOMPARE(child<QLabel>("PicFile")->pixmap().isNull(), !stored);
    // The delete button is clicked directly and not through save(), so the answer has to be queued
    // here.
    m_boxes->boxes.answers = {yes ? ui::Answer::Yes : ui::Answer::No};
    child<QPushButton>("cmdDeleteImage")->click();
    QCOMPARE(boxes(), boxesShown);
    QCOMPARE(m_boxes->boxes.shown[0].buttons, ui::Buttons::YesNo);
    QCOMPARE(m_boxes->boxes.shown[0].icon, ui::Icon::Question);
    if (boxesShown.size() > 1)
        QCOMPARE(m_boxes->boxes.shown[1].icon, ui::Icon::Information);
    QCOMPARE(count(d, "SELECT COUNT(*) FROM Patient_Files.tbdbimage WHERE IDKEY = ?", {m_idNum}), rowsLeft);
    QCOMPARE(count(d, "SELECT COUNT(*) FROM Patient_Files.tbdbimage WHERE IDKEY = 'OTHER-1'"), 1);
    // After a No the picture must still be on show, and after a deletion it must be gone. The
    // label and the table have to agree in the three cases.
    QCOMPARE(child<QLabel>("PicFile")->pixmap().isNull(), rowsLeft == 0);
}

// ---------------------------------------------------------------- the newborn frame

void tst_handoverwindow::newbornFrameFollowsTheService_data()
{
    QTest::addColumn<QStringList>("services"); // typed one after the other, leaving the box each time
    QTest::addColumn<bool>("wellBabyChosen");
    QTest::addColumn<bool>("frameOn");
    QTest::newRow("newborn service") << QStringList{"13"} << false << true;
    QTest::newRow("newborn service, tagged") << QStringList{"13"} << true << true;
    QTest::newRow("newborn, then another service") << QStringList{"13", "MED"} << false << false;
    // The spaces around the code check that it is trimmed before it is compared. Together with the
    // row above, this shows that the last service entered decides, not an earlier one.
    QTest::newRow("another service, then newborn") << QStringList{"MED", " 13 "} << false << true;
    QTest::newRow("another service") << QStringList{"MED"} << false << false;
}

void tst_handoverwindow::newbornFrameFollowsTheService()
{
    QFETCH(QStringList, services);
    QFETCH(bool, wellBabyChosen);
    QFETCH(bool, frameOn);
    QVERIFY(openNewAdmission());
    auto* frame = child<QWidget>("fraNewBornBaby");
    // isEnabledTo() looks at the frame and its parents below the form but not at the form itself,
    // so the result does not depend on whether the form as a whole is enabled. A new admission
    // starts with the frame switched off.
    QVERIFY(!frame->isEnabledTo(m_form));
    for (const QString& service : services) {
        m_form->txtService[0]->setText(service);
        // setText() does not emit editingFinished, so leaving the box is played by emitting the
        // signal; the frame follows the service from there.
        Q_EMIT m_form->txtService[0]->editingFinished();
    }
    if (wellBabyChosen)
        m_form->optWellBaby[0]->setChecked(true);
    QCOMPARE(frame->isEnabledTo(m_form), frameOn);
    QCOMPARE(child<QWidget>("BirthTime")->isEnabledTo(m_form), frameOn);
    const QColor label = child<QLabel>("lblNewBorn1")->palette().color(QPalette::WindowText);
    QCOMPARE(label == QColor(0x80, 0x80, 0x80), !frameOn);
    // Fills ValidationList without showing a box, as the last check of the test confirms. The
    // tagging is asked for only with the frame on and no choice made: service 13 untagged asks, 13
    // tagged does not, and MED does not.
    m_form->ValidateData(false);
    const bool asks = frmAdmitPatient::state().ValidationList.contains(u"Tagging of well baby.");
    QCOMPARE(asks, frameOn && !wellBabyChosen);
    QVERIFY(boxes().isEmpty());
}

// ---------------------------------------------------------------- hand-over requests

void tst_handoverwindow::handOverRequestIsClosedOnce_data()
{
    QTest::addColumn<QString>("meanwhile"); // the request's status set at another workstation after the opening
    QTest::newRow("waiting") << QString();
    QTest::newRow("admitted at another workstation") << "S";
    QTest::newRow("revoked at another workstation") << "R";
}

void tst_handoverwindow::handOverRequestIsClosedOnce()
{
    QFETCH(QString, meanwhile);
    const QSqlDatabase d = db();
    const QString visit = QStringLiteral("ER-1");
    const QString hospNum = seed::patient(d, {.lastName = "DIZON", .firstName = "LEA"});
    seed::outPatientVisit(d, visit, hospNum);
    seed::admissionRequest(d, hospNum, {.opdIdNum = visit});
    // Already includes the admission from init, which is why the refusals are measured against
    // this count and not against zero.
    const int admissionsBefore = count(d, "SELECT COUNT(*) FROM Patient_Data.tbPatient");
    const QString taken = admission::HandOverTakenText(visit);
    // Used twice for the same request: the second opening plays another workstation. It succeeds
    // only if the form regards itself as coming from the request; otherwise the save would follow
    // a different path and prove nothing.
    const auto openHandOver = [&] {
        m_form = frmAdmitPatient::open(AdmissionOpening::handOver(hospNum, visit, true));
        if (m_form)
            m_form->Timer1_Timer();
        clearBoxes();
        return m_form && m_form->IsFromERCommunication();
    };
    // Two boxes, the reason and then the failure message, and no further admission. For "S" and
    // "R" the count stays at the starting value; in the waiting case the first save has rightly
    // added one, so the second save must leave it at one more.
    const auto refused = [&] {
        // The clerk reads why and cancels the retry; nothing of the save is kept.
        return boxes().size() == 2 && boxes()[0].contains(taken) && boxes()[1] == admission::SaveText::UnableToSave &&
               count(d, "SELECT COUNT(*) FROM Patient_Data.tbPatient") ==
                   admissionsBefore + (meanwhile.isEmpty() ? 1 : 0);
    };

    QVERIFY(openHandOver());
    // The status changes only after the form has opened, so the form still holds the request as
    // waiting. The refusal therefore proves that the save reads the status again instead of
    // trusting what it loaded.
    if (!meanwhile.isEmpty())
        db::execute(d, "UPDATE Patient_Data.tbEr_Admitting_Communication SET RecordStatus = ? WHERE OPDIDNum = ?",
                    {meanwhile, visit});
    save();
    if (!meanwhile.isEmpty()) {
        QVERIFY2(refused(), qPrintable(boxes().join(u" | ")));
        QVERIFY(m_form); // the form stays with the clerk's entries
        QCOMPARE(
            text(d, "SELECT RecordStatus FROM Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = ?", {visit}),
            meanwhile);
        // A refused save must not leave its admission number on the request either, which would
        // link the request to an admission that was rolled back.
        QCOMPARE(text(d, "SELECT IDNum FROM Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = ?", {visit}),
                 QStringLiteral("<null>"));
        return;
    }
    QCOMPARE(boxes(), (QStringList{admission::SaveText::BillConsolidated, Saved}));
    const QString idNum = text(d, "SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ?", {hospNum});
    QSqlQuery q = db::exec(d,
                           "SELECT RecordStatus, IDNum, AdmittedBy FROM Patient_Data.tbEr_Admitting_Communication "
                           "WHERE OPDIDNum = ?",
                           {visit});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("S"));
    QCOMPARE(q.value(1).toString(), idNum);
    QCOMPARE(q.value(2).toString(), modAdmitPatient::UserEmployeeCode);
    // Releases the open result before the form is opened and saved again.
    q.finish();

    // A second workstation's form on the same request cannot admit it again.
    QVERIFY(openHandOver());
    save();
    QVERIFY2(refused(), qPrintable(boxes().join(u" | ")));
    // The request keeps the number of the first admission; the refused second save has not
    // replaced it.
    QCOMPARE(text(d, "SELECT IDNum FROM Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = ?", {visit}), idNum);
}

void tst_handoverwindow::handOverTakesTheVisitIntoTheAdmission_data()
{
    QTest::addColumn<bool>("billTakenElsewhere"); // by another admission after the form opened
    QTest::newRow("the visit taken whole") << false;
    QTest::newRow("its bill taken by another admission meanwhile") << true;
}

// The save of a hand-over discharges the visit, moves its bill and CF4 into the admission and sends
// the request's diet order once; the clerk hears of the bill only once it is committed. A bill that
// cannot be moved fails the whole save.
void tst_handoverwindow::handOverTakesTheVisitIntoTheAdmission()
{
    QFETCH(bool, billTakenElsewhere);
    const QSqlDatabase d = db();
    const QString visit = QStringLiteral("OPD-5");
    const QString hospNum = seed::patient(d, {.lastName = "DIZON", .firstName = "LEA"});
    seed::outPatientVisit(d, visit, hospNum);
    const QDateTime requested(QDate(2026, 12, 13), QTime(8, 15));
    seed::admissionRequest(d, hospNum, {.opdIdNum = visit, .requestDate = requested});
    db::execute(d,
                "UPDATE Patient_Data.tbEr_Admitting_Communication SET DietID = 'SOFT', DietRemarks = 'SMALL MEALS' "
                "WHERE OPDIDNum = ?",
                {visit});
    // The request's diet is one the kitchen lists.
    db::execute(d, "INSERT INTO Build_File.tbCoDiet (DietID, Diet, Status) VALUES ('SOFT', 'SOFT DIET', 'A')");
    // A debit of 1500.50 and a credit of 500 give the balance of 1000.5 checked at the end, and
    // their number gives the 2 lines expected under the new admission. Changing either line means
    // changing both checks.
    seed::billingLine(d, visit, "D", "1500.50", {.revenueId = "LB"});
    seed::billingLine(d, visit, "C", "-500", {.revenueId = "PY"});
    seed::cf4(d, visit);
    const int admissionsBefore = count(d, "SELECT COUNT(*) FROM Patient_Data.tbPatient");

    m_form = frmAdmitPatient::open(AdmissionOpening::handOver(hospNum, visit, true));
    QVERIFY(m_form);
    m_form->Timer1_Timer();
    clearBoxes();
    // Moves the visit's bill to the admission from init after the form has opened, so the save
    // meets a bill that is already taken.
    if (billTakenElsewhere)
        seed::consolidate(d, m_idNum, visit, m_hospNum);
    save();

    if (billTakenElsewhere) {
        QCOMPARE(boxes().size(), 2);
        QCOMPARE(boxes()[0],
                 QStringLiteral("The bill of visit %1 is consolidated into admission %2 already.").arg(visit, m_idNum));
        QCOMPARE(boxes()[1], admission::SaveText::UnableToSave);
        QCOMPARE(count(d, "SELECT COUNT(*) FROM Patient_Data.tbPatient"), admissionsBefore);
        // The request counts as still waiting whether its status is NULL or an empty text, so both
        // are accepted.
        QVERIFY(text(d, "SELECT RecordStatus FROM Patient_Data.tbEr_Admitting_Communication").isEmpty() ||
                text(d, "SELECT RecordStatus FROM Patient_Data.tbEr_Admitting_Communication") == u"<null>");
        // The remaining checks of this branch cover the other things the save does along the way:
        // no discharge date on the visit, no diet order sent, and still a single CF4. One missing
        // rollback would show up here.
        QCOMPARE(text(d, "SELECT DcrDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?", {visit}),
                 QStringLiteral("<null>"));
        QCOMPARE(count(d, "SELECT COUNT(*) FROM Station.tbDietCommunication"), 0);
        QCOMPARE(count(d, "SELECT COUNT(*) FROM MEDICARE.tbCF4"), 1);
        return;
    }
    QCOMPARE(boxes(), (QStringList{admission::SaveText::BillConsolidated, Saved}));
    const QString idNum = text(d, "SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ?", {hospNum});
    QVERIFY(text(d, "SELECT DcrDate FROM Patient_Data.tbOutPatient WHERE IDNum = ?", {visit}) != u"<null>");
    // The moved lines are found under the admission's number, with the visit they came from in
    // ConsolidatedFrom.
    QCOMPARE(count(d, "SELECT COUNT(*) FROM Billing.BillingOthersSOA WHERE IDNum = ? AND ConsolidatedFrom = ?",
                   {idNum, visit}),
             2);
    QCOMPARE(text(d, "SELECT Balance FROM Billing.tbConsolidatedAccount WHERE IDNum = ?", {idNum}).toDouble(), 1000.5);
    QCOMPARE(text(d, "SELECT ChiefComplaint FROM MEDICARE.tbCF4 WHERE IDNum = ?", {idNum}),
             QStringLiteral("FEVER AND COUGH FOR 3 DAYS"));
    // One diet order: the request's, dated with the request.
    QCOMPARE(count(d, "SELECT COUNT(*) FROM Station.tbDietCommunication WHERE IDNum = ?", {idNum}), 1);
    QCOMPARE(count(d, "SELECT COUNT(*) FROM Station.tbDietHistory WHERE IDNum = ?", {idNum}), 1);
    QCOMPARE(text(d, "SELECT DietID FROM Station.tbDietCommunication"), QStringLiteral("SOFT"));
    QCOMPARE(text(d, "SELECT DietRemarks FROM Patient_Data.tbPatient2 WHERE IDNum = ?", {idNum}),
             QStringLiteral("SMALL MEALS"));
    // The order carries the request's time of 08:15 on 13 December 2026, not the time of the save.
    QCOMPARE(db::fromDb(db::scalar(d, "SELECT RequestDate FROM Station.tbDietCommunication")), requested);
}

void tst_handoverwindow::detectOPDLinksTheVisitTheClerkTakes_data()
{
    QTest::addColumn<QList<int>>("visitDaysBefore"); // the patient's visits, days before the admission date
    QTest::addColumn<int>("yesAt");                  // the question answered Yes (-1: none)
    QTest::addColumn<QString>("linked");
    // The rows mark out the period: a visit 9 days back is not offered, one 7 days back still is.
    QTest::newRow("no visit near") << QList<int>{9} << -1 << QString();
    QTest::newRow("No to the newest, Yes to the second") << QList<int>{1, 2, 3} << 1 << "V-2";
    QTest::newRow("No to all") << QList<int>{0, 7} << -1 << QString();
}

// An admission without a visit number may be linked to a visit around its date, once per opening.
void tst_handoverwindow::detectOPDLinksTheVisitTheClerkTakes()
{
    QFETCH(QList<int>, visitDaysBefore);
    QFETCH(int, yesAt);
    QFETCH(QString, linked);
    QVERIFY(reopen(m_hospNum, m_idNum));
    auto* detect = child<QPushButton>(QStringLiteral("cmdDetectOPD"));
    QVERIFY(detect && !detect->isHidden());
    // The date comes from the form, so the visits are placed relative to the admission as it is
    // shown and the test does not depend on the day it runs.
    const QDate admitted = child<QDateEdit>(QStringLiteral("dtpAdmDate"))->date();
    QStringList offered;
    for (int days : visitDaysBefore) {
        seed::outPatientVisit(db(), QStringLiteral("V-%1").arg(days), m_hospNum,
                              {.admDate = QDateTime(admitted.addDays(-days), QTime(10, 0))});
        // The days are given in ascending order, so this list runs from the newest visit to the
        // oldest, which is also the order in which the questions are expected.
        if (days <= 7)
            offered << QStringLiteral("V-%1").arg(days);
    }
    for (int i = 0; i < offered.size(); ++i)
        m_boxes->boxes.answers.push_back(i == yesAt ? ui::Answer::Yes : ui::Answer::No);
    detect->click();
    // The questions stop at the first Yes. With visits 1, 2 and 3 days back and yesAt 1, the
    // answers queued are No, Yes, No but only two questions come; with -1 each offered visit is
    // asked about, which is none in the first row and two in the last.
    const int asked = yesAt >= 0 ? yesAt + 1 : int(offered.size());
    QCOMPARE(boxes().size(), asked);
    for (int i = 0; i < asked; ++i)
        QVERIFY2(boxes()[i].startsWith(QStringLiteral("Use ") + offered[i] + QStringLiteral(" from OPD Date ")),
                 qPrintable(boxes()[i]));
    // Answers queued for visits after the accepted one were not used and would otherwise reach the
    // questions of the save below.
    m_boxes->boxes.answers.clear();
    // The button goes away after one use, even when no visit was near or the clerk declined them
    // all.
    QVERIFY(detect->isHidden());
    QCOMPARE(child<QLineEdit>(QStringLiteral("txtOPDIDNum"))->text(), linked);
    QCOMPARE(frmAdmitPatient::state().OPDVisitLinked, !linked.isEmpty());
    if (linked.isEmpty())
        return;
    // The edit's save keeps the link.
    clearBoxes();
    save();
    QCOMPARE(boxes().last(), Saved);
    QCOMPARE(text(db(), "SELECT OPDIDNum FROM Patient_Data.tbPatient WHERE IDNum = ?", {m_idNum}), linked);
}

// Supplies main() with the application object the widgets need. The moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_handoverwindow)
#include "tst_handoverwindow.moc"
