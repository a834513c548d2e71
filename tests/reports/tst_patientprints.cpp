// The three documents the main window prints for one admission, prepared from their definitions on a
// small hospital and drawn as pages: the name tag (4 x 2.5 in, no header, the name masked for a
// confidential admission, the room the patient is in now), the discharge summary (the real name, the
// admission room, the doctors with their roles, the diagnosis, a death or a transfer, "NOT YET
// DISCHARGED"), the certification (its sentences for a patient discharged, still confined or dead),
// and "No admission found" for an empty or unknown number.
#include "SourcePaths.h"
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/Barcodes.h"
#include "platform/db/Transaction.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "reports/PatientPrintSources.h"
#include "reports/ReportSources.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

// This moment feeds both the clock override and PrepareInput::now, so the two cannot disagree.
// Expected texts hang on it: "as of 12/14/2026", "14th day of December 2026" and the ages of 45
// and 76. Changing it means changing those rows too.
const QDateTime kNow(QDate(2026, 12, 14), QTime(16, 0));
// Written to the database by the seed and also passed to prepare() as the hospital name, so the
// tag finds the same text whichever of the two it prints.
const QString kCompany = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
// prepare() passes this as the printing user, and the certification is expected to be signed with
// it. The summary tests spell out the same name for clerk 1001, so a change here has to be matched
// there.
const QString kClerkName = QStringLiteral("SANTOS, MARIA");

// Every text of the document in print order: block headings, "label: value" of the fields, table
// lines (cells joined by "|"), paragraphs.
QStringList documentTexts(const report::Document& doc)
{
    // Within one block the order is fixed as heading, fields, table lines, paragraphs. The tests
    // search forward through this list, so reordering these loops would break their expected
    // sequences.
    QStringList out;
    for (const report::Block& b : doc.blocks) {
        // A block without a heading adds nothing here, whereas empty paragraphs further down are
        // kept as empty strings.
        if (!b.heading.isEmpty())
            out << b.heading;
        for (const auto& [label, value] : b.fields)
            out << label + QStringLiteral(": ") + value;
        // Detail and total lines carry their content in cells, other kinds in text. An empty last
        // cell still leaves its separator, which is why a doctor without a role reads "Attending
        // 1|DR009|".
        for (const report::TableLine& l : b.lines)
            out << (l.kind == report::TableLine::Detail || l.kind == report::TableLine::Total ? l.cells.join(u'|')
                                                                                              : l.text);
        for (const report::Paragraph& p : b.paragraphs)
            out << p.text;
    }
    return out;
}

} // namespace

// QtTest runs initTestCase() first and cleanupTestCase() last, with the other slots in between on
// this one object. The tests therefore share the database and the admission numbers kept in the
// fields below, and must not write to either.
class tst_patientprints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // QtTest pairs a slot with its rows by name: nameTag_data() fills the table, then nameTag()
    // runs once per row. Renaming one without the other breaks the pair.
    void nameTag_data();
    void nameTag();
    void nameTagIsOneSmallPageWithoutHeader_data();
    void nameTagIsOneSmallPageWithoutHeader();
    void noAdmissionFound_data();
    void noAdmissionFound();
    void summaryOfADeath();
    void summaryOfATransfer();
    void summaryNotYetDischarged();
    void certification_data();
    void certification();
    void ordinalDays_data();
    void ordinalDays();

private:
    // Dereferences m_db, so it is valid from its creation in initTestCase() until
    // cleanupTestCase(). If initTestCase() fails or skips, QtTest runs no test function, and the
    // null pointer is not reached from there.
    QSqlDatabase db() const { return m_db->db(); }
    report::Document prepare(const QString& reportFile, const QString& idNum) const;

    // Owns the test database. It is a pointer because it can be created only once initTestCase()
    // has set up the environment, and it is released explicitly in cleanupTestCase().
    std::unique_ptr<TestDb> m_db;
    QString m_confined; // REYES, ANA CRUZ: confidential, admitted to 312, now in 208
    QString m_died;     // LIM, TOMAS UY: three doctors with roles, died
    QString m_moved;    // GARCIA, PEDRO: transferred to another hospital
    QString m_longName; // a name that takes two lines on the tag
    // The hospital numbers come from seed::patient() at run time and are kept because the tag and
    // the summary print them. The other two patients' numbers are not compared, so they are not
    // stored.
    QString m_confinedHospNum;
    QString m_diedHospNum;
};

// The documents only read: the hospital is written once and every test reads it.
void tst_patientprints::initTestCase()
{
    initTestEnvironment();
    // The source registry is emptied before the sources are registered, so the test starts from a
    // known set.
    report::clearSources();
    reports::registerSources();
    // Has to come before the first prepare(), which looks up its .rpt file through
    // findReportFile().
    report::setProgramFolder(sourcepaths::sourceFolder());
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    // Set before the seeding, so code that asks the database clock during seeding or printing gets
    // kNow and not the real date.
    db::setClockOverride([] { return kNow; });

    // One transaction spans the whole seeding and ends with the commit at the bottom of this
    // function. New seed data belongs before that commit.
    db::Transaction tx(db());
    seed::hospital(db(), {.company = kCompany});
    seed::clerk(db(), QStringLiteral("1001"), QStringLiteral("admit2026"));
    // The two rooms have different stations, so a document that picks the wrong room for the moved
    // patient shows it in both the room and the station.
    seed::room(db(), QStringLiteral("312"), QStringLiteral("NS3"), QStringLiteral("PRV"), 2,
               {.stationName = "NURSE STATION 3", .accommodationName = "PRIVATE"});
    seed::room(db(), QStringLiteral("208"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4,
               {.stationName = "NURSE STATION 2"});
    // DR002 has a middle name and the others have none, which covers both forms: "SANTOS, LIZA
    // MORALES" and "TAN, ERIC". Code DR009, used further down, is deliberately absent from this
    // list.
    seed::doctor(db(), QStringLiteral("DR001"), {.lastName = "VILLANUEVA", .firstName = "RAMON"});
    seed::doctor(db(), QStringLiteral("DR002"), {.lastName = "SANTOS", .firstName = "LIZA", .middleName = "MORALES"});
    seed::doctor(db(), QStringLiteral("DR003"), {.lastName = "TAN", .firstName = "ERIC"});
    seed::service(db(), QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    // The discharges below refer to these rows by ID, and the documents are expected to print the
    // words: result 4 as "Died", result 1 as "Recovered".
    for (const auto& [id, result] : {std::pair{"1", "Recovered"}, std::pair{"4", "Died"}})
        db::execute(db(), QStringLiteral("INSERT INTO Patient_Data.tbAdmResult (ResultID, Result) VALUES (?, ?)"),
                    {QString::fromLatin1(id), QString::fromLatin1(result)});
    for (const auto& [id, disposition] : {std::pair{"1", "Sent Home"}, std::pair{"2", "Transferred"}})
        db::execute(
            db(),
            QStringLiteral("INSERT INTO Patient_Data.tbAdmDisposition (DispositionID, Disposition) VALUES (?, ?)"),
            {QString::fromLatin1(id), QString::fromLatin1(disposition)});

    // A confidential admission in room 312, moved to 208 since.
    m_confinedHospNum = seed::patient(db(), {.lastName = "REYES",
                                             .firstName = "ANA",
                                             .middleName = "CRUZ",
                                             .birthDate = QDate(1981, 3, 2),
                                             .sex = "F",
                                             .houseStreet = "12 MABINI ST.",
                                             .barangay = "BRGY. 5"});
    // The admission clerk is given here because this stay has no discharge to supply one, and the
    // summary still expects "Clerk: SANTOS, MARIA".
    m_confined = seed::admit(db(), m_confinedHospNum, QStringLiteral("312"),
                             {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5)),
                              .doctor = QStringLiteral("DR001"),
                              .service = QStringLiteral("MED"),
                              .admitClerk = QStringLiteral("1001"),
                              .confidential = true});
    // The move takes two writes: the transfer record with the old and new room, and the patient's
    // row changed to 208 by the update that follows. The tag must then show 208 while the summary
    // stays with 312, so dropping either write would no longer describe a real move.
    seed::roomTransfer(db(), m_confined,
                       {.oldRoom = QStringLiteral("312"),
                        .newRoom = QStringLiteral("208"),
                        .transferDate = QDateTime(QDate(2026, 12, 5), QTime(11, 0))});
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET RoomID = ? WHERE IDNum = ?"),
                {QStringLiteral("208"), m_confined});

    // A patient with three doctors and their roles, who died.
    m_diedHospNum = seed::patient(
        db(),
        {.lastName = "LIM", .firstName = "TOMAS", .middleName = "UY", .birthDate = QDate(1950, 6, 15), .sex = "M"});
    m_died = seed::admit(db(), m_diedHospNum, QStringLiteral("312"),
                         {.admDate = QDateTime(QDate(2026, 11, 20), QTime(8, 0)),
                          .doctor = QStringLiteral("DR002"),
                          .service = QStringLiteral("MED"),
                          .admDiagnosis = QStringLiteral("ACUTE MYOCARDIAL INFARCTION")});
    // The admission was seeded with DR002 alone, so the other doctor slots are filled by this
    // update. DR003 takes two of them, second attending and referring, to show that one doctor can
    // be listed twice with the same role.
    db::execute(db(),
                QStringLiteral("UPDATE Patient_Data.tbPatient SET AttendingDr2 = ?, AdmittingDr = ?, ReferringDr = ?, "
                               "Used_PHICMemberNumber = ? WHERE IDNum = ?"),
                {QStringLiteral("DR003"), QStringLiteral("DR001"), QStringLiteral("DR003"),
                 QStringLiteral("19-000965737-1"), m_died});
    // Roles are stored per doctor and not per slot. The summary is expected to turn P into
    // "Attending", S into "Surgeon" and U into "Adm. DR.".
    seed::doctorRole(db(), m_died, QStringLiteral("DR002"), QStringLiteral("P"));
    seed::doctorRole(db(), m_died, QStringLiteral("DR003"), QStringLiteral("S"));
    seed::doctorRole(db(), m_died, QStringLiteral("DR001"), QStringLiteral("U"));
    // Supplies the chief complaint and the impression that the summary prints beside the admitting
    // diagnosis.
    db::execute(db(),
                QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, ChiefComplaint, "
                               "AdmImpression) VALUES (?, ?, ?, ?)"),
                {m_died, QStringLiteral("ACUTE MYOCARDIAL INFARCTION"), QStringLiteral("CHEST PAIN"),
                 QStringLiteral("STEMI, ANTERIOR WALL")});
    // The discharge at 14:30 and the death at 13:10 differ on purpose, so a document that prints
    // one in place of the other fails.
    const QDateTime diedDischarge(QDate(2026, 11, 25), QTime(14, 30));
    seed::discharge(
        db(), m_died, diedDischarge,
        {.clerk = QStringLiteral("1001"), .disposition = QStringLiteral("1"), .result = QStringLiteral("4")});
    // The placeholders are positional, so the values must keep the order of the column list. This
    // row carries the remarks and the time of death that the summary and the certification print.
    db::execute(db(),
                QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, DcrDate, ResultID, "
                               "DispositionID, HowDischargeID, Remarks, userid, Dateofdeath) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {m_diedHospNum, m_died, db::toDb(diedDischarge), QStringLiteral("4"), QStringLiteral("1"),
                 QStringLiteral("2"), QStringLiteral("EXPIRED IN THE WARD"), QStringLiteral("1001"),
                 db::toDb(QDateTime(QDate(2026, 11, 25), QTime(13, 10)))});

    // A patient sent on to another hospital.
    const QString movedHospNum =
        seed::patient(db(), {.lastName = "GARCIA", .firstName = "PEDRO", .birthDate = QDate(2026, 9, 1)});
    // Born on 1 September and admitted on 26 November, the infant is 2 months and 25 days old,
    // printed as 25D2M0Y. The age is therefore the one at admission: on the day of printing it
    // would be 3 months and 13 days.
    m_moved =
        seed::admit(db(), movedHospNum, QStringLiteral("208"),
                    {.admDate = QDateTime(QDate(2026, 11, 26), QTime(22, 15)), .doctor = QStringLiteral("DR009")});
    // From 26 November 22:15 to 28 November 10:00 is less than 48 hours, yet the summary expects
    // "LOS: 2". The stay is counted in calendar dates, not in full days.
    const QDateTime movedDischarge(QDate(2026, 11, 28), QTime(10, 0));
    seed::discharge(db(), m_moved, movedDischarge, {.disposition = QStringLiteral("2"), .result = QStringLiteral("1")});
    // The summary joins the name and the reason into one value, "PHILIPPINE HEART CENTER (reason:
    // FOR ANGIOPLASTY)". The hospital code is stored as well, but the test expects the name.
    db::execute(
        db(),
        QStringLiteral("UPDATE Patient_Data.tbPatient SET HospID = ?, ReferredTo = ?, ReasonReferredTo = ? "
                       "WHERE IDNum = ?"),
        {QStringLiteral("PHC"), QStringLiteral("PHILIPPINE HEART CENTER"), QStringLiteral("FOR ANGIOPLASTY"), m_moved});

    m_longName =
        seed::admit(db(),
                    seed::patient(db(), {.lastName = "DELA CRUZ-VILLANUEVA",
                                         .firstName = "MARIA CONCEPCION ESPERANZA",
                                         .middleName = "SANTIAGO"}),
                    QStringLiteral("208"),
                    {.admDate = QDateTime(QDate(2026, 12, 10), QTime(7, 30)), .doctor = QStringLiteral("DR002")});
    tx.commit();
}

void tst_patientprints::cleanupTestCase()
{
    // The clock and the program folder are set through free functions and would outlive this
    // object, so both are put back before the database is released. Resetting m_db is harmless
    // even if it was not created.
    db::setClockOverride({});
    report::setProgramFolder({});
    m_db.reset();
}

report::Document tst_patientprints::prepare(const QString& reportFile, const QString& idNum) const
{
    // The definition is loaded afresh on each call, so one test cannot affect the next through it.
    const report::Definition def = report::Definition::load(report::findReportFile(reportFile));
    report::PrepareInput in;
    in.db = db();
    in.database = QStringLiteral("Patient_Data");
    in.reportName = reportFile;
    // The admission number is the one parameter of these reports. It is passed on unchanged,
    // including the empty and blank values of noAdmissionFound().
    in.params = {idNum};
    in.hospitalName = kCompany;
    in.hospitalAddress = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    in.userName = kClerkName;
    in.now = kNow;
    return report::prepare(def, in);
}

// ---------------------------------------------------------------- the name tag

void tst_patientprints::nameTag_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("shown");    // texts on the tag, in drawing order
    QTest::addColumn<QStringList>("notShown"); // texts that must not be on it
    // Masking keeps the first letter of each name part and replaces the others one for one: REYES
    // becomes R****, ANA becomes A** and CRUZ becomes C***. The "<id>" and "<hosp>" marks are
    // replaced by the real numbers in nameTag().
    QTest::newRow("confidential: masked, in the room it is in now")
        << "confined" << QStringList{kCompany,        "R****, A** C***",
                                     "Age/Sex",       "45/F",
                                     "Room",          "208",
                                     "Adm.#",         "<id>",
                                     "Hosp.#",        "<hosp>",
                                     "Adm. Date",     "12/01/2026",
                                     "Attending Dr.", "VILLANUEVA, RAMON"}
        << QStringList{"REYES, ANA CRUZ", "312"};
    // The labels are left out here, because the check accepts other texts between the expected
    // ones.
    QTest::newRow("not confidential: the real name")
        << "died" << QStringList{kCompany, "LIM, TOMAS UY", "76/M", "312", "11/20/2026", "SANTOS, LIZA MORALES"}
        << QStringList{"L**, T**** U*"};
}

void tst_patientprints::nameTag()
{
    QFETCH(QString, which);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    const QString idNum = which == u"confined" ? m_confined : m_died;
    const QString hospNum = which == u"confined" ? m_confinedHospNum : m_diedHospNum;
    const report::Document doc = prepare(QStringLiteral("rptNameTag.rpt"), idNum);
    const report::PageRenderer pages(doc);
    // The texts are taken from the laid-out page and not from the document's blocks, so a text
    // that is prepared but not drawn on the first page fails.
    const QStringList drawn = pages.pageTexts(0);
    // Each search starts just after the previous match, so the texts must appear in this order and
    // a repeated text needs a second occurrence. A match is a whole drawn text, not a part of one.
    qsizetype from = 0;
    for (QString t : shown) {
        t.replace(QStringLiteral("<id>"), idNum).replace(QStringLiteral("<hosp>"), hospNum);
        const qsizetype at = drawn.indexOf(t, from);
        QVERIFY2(at >= 0, qPrintable(t + QStringLiteral("\n  on the tag: ") + drawn.join(QStringLiteral(" / "))));
        from = at + 1;
    }
    // Here a substring is enough to fail, so a real name inside a longer text is caught too. The
    // newline keeps two neighbouring texts from forming a false match.
    for (const QString& t : notShown)
        QVERIFY2(!drawn.join(u'\n').contains(t), qPrintable(t));
}

void tst_patientprints::nameTagIsOneSmallPageWithoutHeader_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("a short name") << "confined";
    QTest::newRow("a name of two lines") << "long name";
}

void tst_patientprints::nameTagIsOneSmallPageWithoutHeader()
{
    QFETCH(QString, which);
    const QString idNum = which == u"confined" ? m_confined : m_longName;
    const report::Document doc = prepare(QStringLiteral("rptNameTag.rpt"), idNum);
    QVERIFY(!doc.standardHeader);
    QVERIFY(!doc.standardFooter);
    const report::PageRenderer pages(doc);
    // For the long name this is the real check: its second line must not push the rest of the tag
    // onto another page.
    QCOMPARE(pages.pageCount(), 1);
    // Page sizes are in points, 72 to the inch, so 4 x 2.5 in is 288 x 180.
    QCOMPARE(pages.pageSizePoints(), QSizeF(4.0 * 72, 2.5 * 72));
    // The admission number's barcode (not the hospital number's), drawn below the texts on the tag.
    const report::Block& barcode = doc.blocks.last();
    QCOMPARE(barcode.kind, report::Block::Picture);
    QCOMPARE(barcode.picture, admission::BarcodePicture(idNum));
    // Decoding the bytes shows that they are a readable image, and the width check that the bars
    // lie across the tag.
    const QImage image = QImage::fromData(barcode.picture);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > image.height());
    // The barcode is the last block, so its index is the block count less one. It has to land on
    // the first page with the texts.
    QCOMPARE(pages.pageOf(int(doc.blocks.size()) - 1, 0), 0);
    // No "Printed by", no page number: only the tag.
    for (const QString& t : pages.pageTexts(0))
        QVERIFY2(!t.startsWith(QStringLiteral("Printed by")) && !t.startsWith(QStringLiteral("Page ")), qPrintable(t));
    // It prints: the pages go to PDF as to a printer.
    QTemporaryDir dir;
    // Success is checked twice: by the writer's own result, with its message shown on failure, and
    // by a file that is not empty. The temporary folder removes itself at the end of the test.
    QString error;
    QVERIFY2(report::writePdf(doc, dir.filePath(QStringLiteral("tag.pdf")), &error), qPrintable(error));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("tag.pdf"))).size() > 0);
}

void tst_patientprints::noAdmissionFound_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("idNum");
    // Three reports with three kinds of number give nine rows. The report name goes into each row
    // name to keep them distinct in the output.
    for (const char* file : {"rptNameTag.rpt", "PatientDischargeSummary.rpt", "Certification.rpt"}) {
        QTest::addRow("%s, unknown number", file) << file << "99999999";
        QTest::addRow("%s, no number", file) << file << "";
        QTest::addRow("%s, blanks", file) << file << "   ";
    }
}

void tst_patientprints::noAdmissionFound()
{
    QFETCH(QString, file);
    QFETCH(QString, idNum);
    const report::Document doc = prepare(file, idNum);
    // The whole list is compared, so a leftover heading, an empty field label or even an empty
    // paragraph would fail along with a missing message.
    QCOMPARE(documentTexts(doc), QStringList{QStringLiteral("No admission found")});
    const report::PageRenderer pages(doc);
    QVERIFY(pages.pageTexts(0).contains(QStringLiteral("No admission found")));
}

// ---------------------------------------------------------------- the discharge summary

void tst_patientprints::summaryOfADeath()
{
    const report::Document doc = prepare(QStringLiteral("PatientDischargeSummary.rpt"), m_died);
    QCOMPARE(doc.title, QStringLiteral("PATIENT DISCHARGE SUMMARY"));
    QVERIFY(doc.standardHeader);
    const QStringList texts = documentTexts(doc);
    // Looked up in order, with other texts allowed in between. The stay from 20 to 25 November
    // gives "LOS: 5", and the clerk's code 1001 must come out as a name.
    const QStringList expected{"Patient", "Patient Name: LIM, TOMAS UY", "Hosp.#: " + m_diedHospNum, "Adm.#: " + m_died,
                               "Age/Sex: 76/M", "Birth Date: 06/15/1950", "PhilHealth No.: 19-000965737-1", "Admission",
                               "Adm. Date: 11/20/2026 08:00 AM", "Room: 312", "Station: NURSE STATION 3",
                               "Service: MEDICINE", "Source: DIRECT", "Doctors",
                               // Slot order, each with the role stored for that doctor.
                               "Attending 1|SANTOS, LIZA MORALES|Attending", "Attending 2|TAN, ERIC|Surgeon",
                               "Admitting|VILLANUEVA, RAMON|Adm. DR.", "Referring 1|TAN, ERIC|Surgeon", "Diagnosis",
                               "Chief Complaint: CHEST PAIN", "Admitting Diagnosis: ACUTE MYOCARDIAL INFARCTION",
                               "Impression: STEMI, ANTERIOR WALL", "Discharge", "Dcr. Date: 11/25/2026 02:30 PM",
                               "LOS: 5", "Result: Died", "Disposition: Sent Home", "How Discharged: Strecher",
                               "Clerk: SANTOS, MARIA", "Time of Death: 11/25/2026 01:10 PM",
                               "Remarks: EXPIRED IN THE WARD", "Prepared by: SANTOS, MARIA", "Attending Physician"};
    qsizetype from = 0;
    for (const QString& t : expected) {
        const qsizetype at = texts.indexOf(t, from);
        QVERIFY2(at >= 0, qPrintable(t + QStringLiteral("\n  in: ") + texts.join(QStringLiteral("\n       "))));
        from = at + 1;
    }
    QVERIFY(!texts.contains(QStringLiteral("NOT YET DISCHARGED")));
    QVERIFY(!texts.join(u'\n').contains(QStringLiteral("Transferred To")));
}

void tst_patientprints::summaryOfATransfer()
{
    const QStringList texts = documentTexts(prepare(QStringLiteral("PatientDischargeSummary.rpt"), m_moved));
    QVERIFY2(texts.contains(QStringLiteral("Transferred To: PHILIPPINE HEART CENTER (reason: FOR ANGIOPLASTY)")),
             qPrintable(texts.join(u'\n')));
    QVERIFY(texts.contains(QStringLiteral("Disposition: Transferred")));
    QVERIFY(texts.contains(QStringLiteral("Result: Recovered")));
    QVERIFY(texts.contains(QStringLiteral("LOS: 2")));
    // A doctor code not on file is printed as the code; no role is stored for it.
    QVERIFY(texts.contains(QStringLiteral("Attending 1|DR009|")));
    // This patient left alive, so the label itself must be absent, not merely its value.
    QVERIFY(!texts.join(u'\n').contains(QStringLiteral("Time of Death")));
}

void tst_patientprints::summaryNotYetDischarged()
{
    const QStringList texts = documentTexts(prepare(QStringLiteral("PatientDischargeSummary.rpt"), m_confined));
    // A single-patient document: the real name, even for a confidential admission.
    QVERIFY(texts.contains(QStringLiteral("Patient Name: REYES, ANA CRUZ")));
    // The admission room, not the room the patient was moved to.
    QVERIFY(texts.contains(QStringLiteral("Room: 312")));
    QVERIFY(texts.contains(QStringLiteral("Station: NURSE STATION 3")));
    QVERIFY(texts.contains(QStringLiteral("Clerk: SANTOS, MARIA")));
    // The match is on the whole text "Discharge", the block's heading, and the last one is taken.
    // value() returns an empty string past the end, so a heading with nothing after it fails the
    // comparison without reading out of range.
    const qsizetype discharge = texts.lastIndexOf(QStringLiteral("Discharge"));
    QVERIFY(discharge >= 0);
    QCOMPARE(texts.value(discharge + 1), QStringLiteral("NOT YET DISCHARGED"));
    // The labels are searched as substrings with their colon, so a field printed with an empty
    // value is caught as well.
    for (const char* label : {"Dcr. Date: ", "LOS: ", "Result: ", "Remarks: "})
        QVERIFY2(!texts.join(u'\n').contains(QLatin1String(label)), label);
}

// ---------------------------------------------------------------- the certification

void tst_patientprints::certification_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("paragraphs");
    // Taken from the constant in the reports code, so its wording can change without touching
    // these rows.
    const QString request = reports::PrintText::IssuedUponRequest;
    // Both halves of the address are joined into the sentence, and the open stay ends with "is
    // still confined as of" the printing date in place of a discharge date.
    QTest::newRow("still confined: as of today, the real name")
        << "confined"
        << QStringList{"TO WHOM IT MAY CONCERN:",
                       "This is to certify that REYES, ANA CRUZ, 45 years old, female, of 12 MABINI ST., BRGY. 5, was "
                       "confined in this hospital "
                       "from 12/01/2026 and is still confined as of 12/14/2026, under the care of Dr. VILLANUEVA, "
                       "RAMON.",
                       request,
                       "Issued this 14th day of December 2026.",
                       kClerkName,
                       "Admitting Section"};
    // No address was seeded for this patient, so the "of ..." part has to vanish with its comma.
    // The death gets a sentence of its own between the stay and the request.
    QTest::newRow("died: the time of death")
        << "died"
        << QStringList{"TO WHOM IT MAY CONCERN:",
                       "This is to certify that LIM, TOMAS UY, 76 years old, male, was confined in this hospital from "
                       "11/20/2026 to 11/25/2026, under the care of Dr. SANTOS, LIZA MORALES.",
                       "The patient died on 11/25/2026 01:10 PM.",
                       request,
                       "Issued this 14th day of December 2026.",
                       kClerkName,
                       "Admitting Section"};
    // A doctor's code without a record stands in for the name, as on the summary. The list ends at
    // the date line because the other two rows already cover the signature.
    QTest::newRow("discharged alive, an infant, a doctor not on file")
        << "moved"
        << QStringList{"TO WHOM IT MAY CONCERN:",
                       "This is to certify that GARCIA, PEDRO, 25D2M0Y, male, was confined in this hospital from "
                       "11/26/2026 to 11/28/2026, under the care of Dr. DR009.",
                       request, "Issued this 14th day of December 2026."};
}

void tst_patientprints::certification()
{
    QFETCH(QString, which);
    QFETCH(QStringList, paragraphs);
    const QString idNum = which == u"confined" ? m_confined : which == u"died" ? m_died : m_moved;
    const report::Document doc = prepare(QStringLiteral("Certification.rpt"), idNum);
    QCOMPARE(doc.title, QStringLiteral("CERTIFICATION"));
    QStringList texts = documentTexts(doc);
    // Empty paragraphs do not affect the search below. Removing them keeps the list in a failure
    // message readable.
    texts.removeAll(QString());
    qsizetype from = 0;
    for (const QString& t : paragraphs) {
        const qsizetype at = texts.indexOf(t, from);
        QVERIFY2(at >= 0, qPrintable(t + QStringLiteral("\n  in: ") + texts.join(QStringLiteral("\n       "))));
        from = at + 1;
    }
    // The sentence about a death must appear for the dead patient alone; the other two rows check
    // that the word is absent.
    if (which != u"died")
        QVERIFY(!texts.join(u'\n').contains(QStringLiteral("died")));
}

// The last digit picks the suffix, except for 11 to 13. The rows pair 1, 2 and 3 with 11, 12 and
// 13 and with 21, 22 and 23 to show both sides of that rule, and 30 and 31 cover the end of a
// month.
void tst_patientprints::ordinalDays_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "1st";
    QTest::newRow("2") << 2 << "2nd";
    QTest::newRow("3") << 3 << "3rd";
    QTest::newRow("4") << 4 << "4th";
    QTest::newRow("11: teens take th") << 11 << "11th";
    QTest::newRow("12") << 12 << "12th";
    QTest::newRow("13") << 13 << "13th";
    QTest::newRow("21") << 21 << "21st";
    QTest::newRow("22") << 22 << "22nd";
    QTest::newRow("23") << 23 << "23rd";
    QTest::newRow("30") << 30 << "30th";
    QTest::newRow("31") << 31 << "31st";
}

// The certification rows print just the 14th, so the other suffixes are checked here by calling
// the function directly.
void tst_patientprints::ordinalDays()
{
    QFETCH(int, day);
    QFETCH(QString, text);
    QCOMPARE(reports::ordinalDay(day), text);
}

// The Q_OBJECT class is defined in this .cpp, so moc's output has to be included at the end. The
// included name follows the file's name and must change with it.
QTEST_MAIN(tst_patientprints)
#include "tst_patientprints.moc"
