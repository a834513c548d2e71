// A list of several patients masks a confidential admission for every clerk, and with him every name
// that names him: his informant and guarantor in the logbooks, his card holder in the HMO lists, his
// guarantors in the guarantors' list, his watchers in the watchers' list, each as his own name is
// masked. A plain admission beside him keeps every name whole, and a document on the one admission
// (the data sheet) prints them whole. What the pages draw is read back from the page renderer.
//
// On 12/14/2026 09:00, both in room 101, both on the HMO MAXICARE:
//   confidential AGUILAR, RAMON VERA (12/10 09:00): card holder AGUILAR, ELENA SISON (MX-7); informant
//     AGUILAR, MARIA, his sister; guarantor DE GUZMAN, ELENA P., other guarantor AGUILAR, PEDRO; watcher
//     AGUILAR, LUIS SISON;
//   plain SANTOS, JUAN CRUZ (12/11 09:00): card holder SANTOS, ANA (MX-8); informant SANTOS, ANA, his
//     wife; guarantor REYES, BEN, other guarantor REYES, CORA; watcher SANTOS, ANA.
//
// And a patient confidential now by her latest admission whose earlier stays were plain: every list
// masks her on every row, whichever of her stays a row is (the program's one patient rule), and the
// names of those her plain stay names with her.
//   BAUTISTA, LEONORA QUIMPO, in room 102, on the same HMO: a plain stay from 12/01 09:00, moved on
//     12/02 10:00, its discharge of 12/02 16:00 revoked, discharged 12/03 15:00 (card holder BAUTISTA,
//     ROMEO (MX-9); informant BAUTISTA, ROMEO, her husband; guarantor BAUTISTA, ROMEO, other guarantor
//     QUIMPO, ROSA; watcher BAUTISTA, ROMEO, left staying); a plain admission of 12/05 revoked that day;
//     a confidential admission of 12/12 09:00, confined.
#include "DemoReportCodes.h"
#include "DrawnWhole.h"
#include "ReportRows.h"
#include "Seed.h"
#include "SourcePaths.h"
#include "TestDb.h"

#include "mainwindow/rules/DirectReports.h"
#include "mainwindow/rules/PatientList.h"
#include "platform/db/Transaction.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "reports/DateReports.h"
#include "reports/MonthReports.h"
#include "reports/MonthlyStatistics.h"
#include "reports/PeriodReports.h"
#include "reports/RangeReports.h"
#include "reports/ReportSources.h"
#include "reports/YearReports.h"

#include <QtTest>

using namespace reportrows;
using namespace testsupport;

namespace {

QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0));
}

const QDateTime kNow = at(14, 9);

// The names of and around the confidential admission, whole: none may be printed by a list.
const QStringList kWholeNames{"AGUILAR", "RAMON", "VERA", "ELENA", "SISON", "MARIA", "DE GUZMAN", "PEDRO", "LUIS"};

// The names of the patient confidential now and of those her plain stay names, whole: none may be
// printed by a list, on any row of hers.
const QStringList kHerWholeNames{"BAUTISTA", "LEONORA", "QUIMPO", "ROMEO", "ROSA"};

const reports::HospitalTexts kHospital{QStringLiteral("SIGH"), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"),
                                       QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila")};

// The days of her plain stay the date dialog's reports are run on: admitted, moved, discharged.
const QList<int> kHerDays{1, 2, 3};

// Every line a reader sees: the detail lines, the other lines and the fields ("label: value").
QStringList everyLine(const report::Document& doc)
{
    QStringList out = detailLines(doc) + printedTexts(doc);
    for (const report::Block& b : doc.blocks)
        for (const auto& [label, value] : b.fields)
            out << label + QStringLiteral(": ") + value;
    return out;
}

// Every text the pages draw, page after page.
QStringList drawnTexts(const report::PageRenderer& pages)
{
    QStringList out;
    for (int p = 0; p < pages.pageCount(); ++p)
        out << pages.pageTexts(p);
    return out;
}

} // namespace

class tst_confidentialreports : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void aListMasksWhatNamesAConfidentialAdmission_data();
    void aListMasksWhatNamesAConfidentialAdmission();
    void theDataSheetPrintsThemWhole();
    void aConfidentialPatientPrintsOnlyMasked_data();
    void aConfidentialPatientPrintsOnlyMasked();
    void theStatisticsListMasksHerOnEveryRow();
    void aPrintoutMasksANameAsTheListDoes_data();
    void aPrintoutMasksANameAsTheListDoes();

private:
    QSqlDatabase db() const { return m_db->db(); }
    report::Document prepared(const QString& report, const QVariantList& params) const;
    report::Document prepared(const reports::ReportCall& call) const;
    std::unique_ptr<TestDb> m_db;
    QString m_secretID, m_secretHospNum;
    QString m_herHospNum, m_herPlainID, m_herSecretID;
    QString m_plainID, m_plainHospNum;
};

void tst_confidentialreports::initTestCase()
{
    initTestEnvironment();
    report::clearSources();
    reports::registerSources();
    report::setProgramFolder(sourcepaths::sourceFolder());
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    const QSqlDatabase d = db();
    db::setClockOverride([] { return kNow; });
    db::Transaction tx(d);
    seed::hospital(d);
    seed::clerk(d, QStringLiteral("1001"), QStringLiteral("admit2026"));
    seed::service(d, QStringLiteral("MED"), QStringLiteral("MEDICINE"));
    seed::doctor(d, QStringLiteral("DR1"), {.lastName = "VILLANUEVA", .firstName = "JOSE"});
    seed::room(d, QStringLiteral("101"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4);
    seed::room(d, QStringLiteral("102"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4);
    seed::room(d, QStringLiteral("103"), QStringLiteral("NS1"), QStringLiteral("WRD"), 4);
    seed::company(d, QStringLiteral("HMO1"), QStringLiteral("MAXICARE"));
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoCompany SET AccountType = 'I' WHERE AccountNum = 'HMO1'"));

    struct People {
        QString cardHolder, cardNumber, informant, relation, guarantor, otherGuarantor;
        seed::Watcher watcher;
    };
    const auto stay = [&](const QString& hospNum, const QString& room, int day, bool confidential,
                          const People& people) {
        const QString idNum = seed::admit(d, hospNum, room,
                                          {.admDate = at(day, 9),
                                           .doctor = "DR1",
                                           .service = "MED",
                                           .accountNumII = "HMO1",
                                           .confidential = confidential});
        db::exec(d,
                 QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = 'I', HMONum = 'LOA-1', "
                                "PrincipalCardHolderName = ?, PrincipalCardHolderNumber = ? WHERE IDNum = ?"),
                 {people.cardHolder, people.cardNumber, idNum});
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, InformantRelation) "
                                "VALUES (?, ?, ?)"),
                 {idNum, people.informant, people.relation});
        for (const auto& [table, name] : {std::pair{"tbPatientGuarantor", people.guarantor},
                                          std::pair{"tbPatientOtherGuarantor", people.otherGuarantor}})
            db::exec(d,
                     QStringLiteral("INSERT INTO Patient_Data.") + QLatin1String(table) +
                         QStringLiteral(" (IDNum, GuarantorName, GuarantorRelation) VALUES (?, ?, 'KIN')"),
                     {idNum, name});
        seed::watcher(d, idNum, room, people.watcher);
        return idNum;
    };
    const auto admit = [&](const seed::Patient& p, int day, bool confidential, const People& people) {
        const QString hospNum = seed::patient(d, p);
        return std::pair{hospNum, stay(hospNum, QStringLiteral("101"), day, confidential, people)};
    };
    std::tie(m_secretHospNum, m_secretID) =
        admit({.lastName = "AGUILAR", .firstName = "RAMON", .middleName = "VERA"}, 10, true,
              {"AGUILAR, ELENA SISON", "MX-7", "AGUILAR, MARIA", "SISTER", "DE GUZMAN, ELENA P.", "AGUILAR, PEDRO",
               {.lastName = "AGUILAR", .firstName = "LUIS", .middleName = "SISON", .sex = "M", .admDate = at(10, 10)}});
    std::tie(m_plainHospNum, m_plainID) =
        admit({.lastName = "SANTOS", .firstName = "JUAN", .middleName = "CRUZ"}, 11, false,
              {"SANTOS, ANA",
               "MX-8",
               "SANTOS, ANA",
               "WIFE",
               "REYES, BEN",
               "REYES, CORA",
               {.lastName = "SANTOS", .firstName = "ANA", .admDate = at(11, 10)}});

    // Hers: the plain stay, moved, its discharge revoked once, discharged with her watcher left
    // staying; a plain admission revoked; the confidential admission, confined.
    m_herHospNum =
        seed::patient(d, {.lastName = "BAUTISTA", .firstName = "LEONORA", .middleName = "QUIMPO", .sex = "F"});
    const People hers{"BAUTISTA, ROMEO",
                      "MX-9",
                      "BAUTISTA, ROMEO",
                      "HUSBAND",
                      "BAUTISTA, ROMEO",
                      "QUIMPO, ROSA",
                      {.lastName = "BAUTISTA", .firstName = "ROMEO", .sex = "M", .admDate = at(1, 10)}};
    m_herPlainID = stay(m_herHospNum, QStringLiteral("102"), 1, false, hers);
    seed::roomTransfer(d, m_herPlainID,
                       {.oldRoom = "103", .newRoom = "102", .transferDate = at(2, 10), .reason = "NEARER THE STATION"});
    db::exec(d,
             QStringLiteral("INSERT INTO Patient_Data.tbPatient_RevokeDischarge (IDNum, HospNum, RoomID, DcrDate, "
                            "RevokeDate, RevokedBy) VALUES (?, ?, '102', ?, ?, '1001')"),
             {m_herPlainID, m_herHospNum, db::toDb(at(2, 16)), db::toDb(at(2, 17))});
    seed::discharge(d, m_herPlainID, at(3, 15));
    db::exec(d,
             QStringLiteral("INSERT INTO Patient_Data.tbPatient_Revoke (IDNum, HospNum, AdmDate, RoomID, ServiceID, "
                            "AttendingDr1, AdmittingClerk, RevokeDate, RevokedBy) "
                            "VALUES ('REV-0001', ?, ?, '102', 'MED', 'DR1', '1001', ?, '1001')"),
             {m_herHospNum, db::toDb(at(5, 9)), db::toDb(at(5, 11))});
    db::exec(d,
             QStringLiteral("INSERT INTO Patient_Data.tbPatient2_Revoke (IDNum, Confidential, RevokeDate, RevokedBy) "
                            "VALUES ('REV-0001', 0, ?, '1001')"),
             {db::toDb(at(5, 11))});
    People watcherNow = hers;
    watcherNow.watcher.firstName = QStringLiteral("ROSA");
    watcherNow.watcher.admDate = at(12, 10);
    m_herSecretID = stay(m_herHospNum, QStringLiteral("102"), 12, true, watcherNow);
    tx.commit();
}

void tst_confidentialreports::cleanupTestCase()
{
    db::setClockOverride({});
    m_db.reset();
}

report::Document tst_confidentialreports::prepared(const QString& report, const QVariantList& params) const
{
    const report::Definition def = report::Definition::load(report::findReportFile(report));
    report::PrepareInput in;
    in.db = db();
    in.reportName = report;
    in.params = params;
    in.hospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    in.hospitalAddress = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    in.userName = QStringLiteral("CRUZ, LINA");
    in.now = kNow;
    return report::prepare(def, in);
}

void tst_confidentialreports::aListMasksWhatNamesAConfidentialAdmission_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QStringList>("printed"); // texts some line holds, in print order ("|" between cells)
    const QString masked = QStringLiteral("A******, R**** V***");
    const QString plain = QStringLiteral("SANTOS, JUAN CRUZ");
    // The logbooks: the patient, his informant (with the relation) and his guarantor.
    const QStringList logbook{masked, "A******, M**** / SISTER", "D* ******, E**** P.",
                              plain,  "SANTOS, ANA / WIFE",      "REYES, BEN"};
    QTest::newRow("daily admission logbook")
        << "DailyAdmissionLogbook.rpt" << QVariantList{"12/10/2026", "Manila"} << logbook.mid(0, 3);
    QTest::newRow("monthly admission logbook")
        << "MonthlyAdmissionLogbook.rpt" << QVariantList{"12/01/2026", "Manila"} << logbook;
    QTest::newRow("admission logbook by period")
        << "AdmissionLogbookbyPeriod.rpt" << QVariantList{"12/01/2026", "12/31/2026", "Manila"} << logbook;
    // The HMO lists: the card holder, with his card's number.
    const QStringList cardHolders{masked, "A******, E**** S**** (MX-7)", plain, "SANTOS, ANA (MX-8)"};
    QTest::newRow("HMO admissions")
        << "HMOAdmission.rpt" << QVariantList{"12/01/2026", "12/31/2026", "Manila", "SIGH", "12", "2026"}
        << cardHolders;
    QTest::newRow("HMO LOA monitoring")
        << "HMOLOAMonitoringSummary.rpt" << QVariantList{"12/01/2026", "12/31/2026"} << cardHolders;
    QTest::newRow("guarantors")
        << "GuarantorsList.rpt" << QVariantList{"Manila"}
        << QStringList{masked, "D* ******, E**** P.", "Other guarantor: A******, P**** (KIN)", plain, "REYES, BEN",
                       "Other guarantor: REYES, CORA (KIN)"};
    QTest::newRow("watchers") << "WatchersList.rpt" << QVariantList{"Manila"}
                              << QStringList{masked + "|" + m_secretID + "|", "|A******, L*** S****|M|", plain,
                                             "|SANTOS, ANA|F|"};
}

void tst_confidentialreports::aListMasksWhatNamesAConfidentialAdmission()
{
    QFETCH(QString, report);
    QFETCH(QVariantList, params);
    QFETCH(QStringList, printed);
    const report::Document doc = prepared(report, params);
    const QStringList lines = everyLine(doc);
    const QString all = lines.join(u'\n');
    const report::PageRenderer pages(doc);
    const QString drawn = drawnTexts(pages).join(u'\n');
    for (const QString& whole : kWholeNames) {
        QVERIFY2(!all.contains(whole), qPrintable(whole + QStringLiteral(" printed in:\n") + all));
        QVERIFY2(!drawn.contains(whole), qPrintable(whole + QStringLiteral(" drawn in:\n") + drawn));
    }
    // Each value drawn (a text "a|b|" holds the values of neighbouring cells).
    for (const QString& text : printed)
        for (const QString& value : text.split(u'|', Qt::SkipEmptyParts))
            QVERIFY2(pages.findText(value, 0) >= 0, qPrintable(value + QStringLiteral(" not drawn in:\n") + drawn));
    // Each text in a line of its own, in print order.
    qsizetype from = 0;
    for (const QString& text : printed) {
        qsizetype line = from;
        while (line < lines.size() && !lines.at(line).contains(text))
            ++line;
        QVERIFY2(line < lines.size(), qPrintable(text + QStringLiteral(" not printed in:\n") + all));
        from = line;
    }
}

// A document on one admission is printed only for a clerk who may see him: whole.
void tst_confidentialreports::theDataSheetPrintsThemWhole()
{
    const report::Document doc = prepared(QStringLiteral("DataSheet.rpt"), {m_secretID, m_secretHospNum});
    const QStringList lines = everyLine(doc);
    for (const QString& field : {QStringLiteral("Name: AGUILAR, RAMON VERA"),
                                 QStringLiteral("Informant: AGUILAR, MARIA / SISTER"),
                                 QStringLiteral("Guarantor: DE GUZMAN, ELENA P.")})
        QVERIFY2(lines.contains(field), qPrintable(field + QStringLiteral(" not in:\n") + lines.join(u'\n')));
    const report::PageRenderer pages(doc);
    for (const QString& value : {QStringLiteral("AGUILAR, RAMON VERA"), QStringLiteral("AGUILAR, MARIA / SISTER"),
                                 QStringLiteral("DE GUZMAN, ELENA P.")})
        QVERIFY2(pages.findText(value, 0) >= 0, qPrintable(value));
}

report::Document tst_confidentialreports::prepared(const reports::ReportCall& call) const
{
    const report::Definition def = report::Definition::load(report::findReportFile(call.reportFile));
    report::PrepareInput in;
    in.db = db();
    in.reportName = call.reportFile;
    in.params = call.params;
    in.hospitalName = kHospital.company;
    in.hospitalAddress = kHospital.address;
    in.userName = QStringLiteral("CRUZ, LINA");
    in.now = kNow;
    report::Document doc = report::prepare(def, in);
    for (const reports::SubreportCall& sub : call.subreports)
        report::prepareSubreport(doc, def, sub.name, sub.params, in);
    return doc;
}

// Every report of the dialogs and of the main window that lists patients: her plain stay's rows are
// masked as her confidential admission's are, and so are the names her plain stay names. Those that
// list her plain stay (listed) draw her masked name.
void tst_confidentialreports::aConfidentialPatientPrintsOnlyMasked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caseType");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("listed");
    // Her plain stay's rows: admitted (the admission list, the logbook), confined at a midnight (the
    // censuses), moved (the room transfers), discharged (the discharge list), its discharge revoked, her
    // revoked admission, the logbooks and HMO lists of the period and the month, her watcher left
    // staying and her guarantor.
    const QSet<QString> listing{"date A, 12/01",
                                "date I, 12/01",
                                "date C, 12/02",
                                "date D, 12/02",
                                "date G, 12/02",
                                "date B, 12/03",
                                "period D",
                                "period U",
                                "period I",
                                "period L",
                                "month Monthly Admission Logbook",
                                "month HMOAdm",
                                "direct mnuDailyGuarantorsList",
                                "direct mnuWatchersList"};
    const auto add = [&listing](const QString& tag, const QString& kind, const QString& code, const QString& caseType,
                                const QDate& day) {
        QTest::newRow(qPrintable(tag)) << kind << code << caseType << day << listing.contains(tag);
    };
    const QDate december(2026, 12, 1);
    for (const int day : kHerDays) {
        const QDate on(2026, 12, day);
        const QString dayTag = on.toString(QStringLiteral("MM/dd"));
        for (const char* code : demoreports::kDateCodes)
            add(QStringLiteral("date %1, %2").arg(QLatin1String(code), dayTag), "date", code, {}, on);
        for (const char* caseType : {"H", "P", "S"})
            add(QStringLiteral("date M, case %1, %2").arg(QLatin1String(caseType), dayTag), "date", "M", caseType, on);
    }
    for (const char* code : demoreports::kPeriodCodes)
        add(QStringLiteral("period ") + QLatin1String(code), "period", code, {}, december);
    for (const char* name : demoreports::kMonthNames)
        add(QStringLiteral("month ") + QLatin1String(name), "month", name, {}, december);
    for (const char* caseType : {"H", "P", "S", "W"})
        add(QStringLiteral("month patient type, case ") + QLatin1String(caseType), "month",
            demoreports::kMonthPatientType, caseType, december);
    for (const char* code : demoreports::kYearCodes)
        add(QStringLiteral("year ") + QLatin1String(code), "year", code, {}, december);
    add(QStringLiteral("range every user"), "range", {}, {}, december);
    // The main window's lists (not its summary of one admission's transfers, a document on one patient).
    for (const QString& item : directreports::items())
        if (!directreports::readsSelectedRow(item))
            add(QStringLiteral("direct ") + item, "direct", item, {}, kNow.date());
}

void tst_confidentialreports::aConfidentialPatientPrintsOnlyMasked()
{
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, caseType);
    QFETCH(QDate, day);
    QFETCH(bool, listed);
    const QDate last = kNow.date();
    std::optional<reports::ReportCall> call;
    if (kind == u"date") {
        call = reports::dateReportCall(code, caseType, day, kHospital);
    } else if (kind == u"period") {
        call = reports::periodReportCall(code, day, last, kHospital);
    } else if (kind == u"month") {
        call = reports::monthReportCall(code, caseType, day, kHospital);
    } else if (kind == u"year") {
        call = reports::yearReportCall(code, day, kHospital);
    } else if (kind == u"range") {
        call = reports::userStatisticsReportCall(1, day, last, reports::userParameter(false, code));
    } else if (const auto direct =
                   directreports::directReport(code, {kHospital.company, kHospital.address, kNow, m_herPlainID})) {
        if (!direct->procedure.isEmpty())
            directreports::runProcedure(db(), direct->procedure, direct->procedureArguments);
        call = reports::ReportCall{};
        call->reportFile = direct->reportFile;
        call->params = direct->params;
    }
    QVERIFY(call);
    if (kind == u"year")
        reports::runSourceProcedures(db(), *call);
    const report::Document doc = prepared(*call);
    const QString all = everyLine(doc).join(u'\n');
    const report::PageRenderer pages(doc);
    const QString drawn = drawnTexts(pages).join(u'\n');
    for (const QString& whole : kHerWholeNames) {
        QVERIFY2(!all.contains(whole), qPrintable(whole + QStringLiteral(" printed in:\n") + all));
        QVERIFY2(!drawn.contains(whole), qPrintable(whole + QStringLiteral(" drawn in:\n") + drawn));
    }
    if (listed)
        QVERIFY2(drawn.contains(u"B*******"), qPrintable(QStringLiteral("her rows not drawn in:\n") + drawn));
}

// The statistics window's list of the patients admitted in a period: both her admissions masked.
void tst_confidentialreports::theStatisticsListMasksHerOnEveryRow()
{
    statistics::Options options;
    options.period = {QDate(2026, 12, 1), kNow.date()};
    const statistics::PatientListRun run = statistics::patientList(db(), options, {}, {});
    QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
    QStringList names;
    for (const statistics::PatientRow& row : run.rows)
        names << row.patientName;
    const QString her = QStringLiteral("B******* L******");
    QCOMPARE(names, (QStringList{her, "A****** R****", "SANTOS JUAN", her}));
}

void tst_confidentialreports::aPrintoutMasksANameAsTheListDoes_data()
{
    // Both patients are given these names; the confidential one is masked, the other printed whole.
    QTest::addColumn<QString>("lastName");
    QTest::addColumn<QString>("firstName");
    // The heading of the census's group each is filed under: its printed name's first character.
    QTest::addColumn<QString>("maskedHeading");
    QTest::addColumn<QString>("wholeHeading");
    QTest::newRow("ASCII only") << "SORIANO"
                                << "RAMON"
                                << "S"
                                << "S";
    QTest::newRow("an ideographic space first") << "\u3000SORIANO"
                                                << "RAMON"
                                                << "\u3000"
                                                << "\u3000";
    QTest::newRow("a no-break space first") << "\u00A0SORIANO"
                                            << "\u00A0RAMON"
                                            << "\u00A0"
                                            << "\u00A0";
    QTest::newRow("a line separator first") << "\u2028SORIANO"
                                            << "RAMON"
                                            << "\u2028"
                                            << "\u2028";
    QTest::newRow("a paragraph separator first") << "\u2029SORIANO"
                                                 << "RAMON"
                                                 << "\u2029"
                                                 << "\u2029";
    QTest::newRow("blanks beyond ASCII after the names") << "SORIANO\u3000"
                                                         << "RAMON\u00A0"
                                                         << "S"
                                                         << "S";
    QTest::newRow("blanks of another program's fixed width around them") << "  SORIANO   "
                                                                         << " RAMON  "
                                                                         << "S"
                                                                         << "S";
    QTest::newRow("an emoji first") << "\U0001F600SORIANO"
                                    << "RAMON"
                                    << "\U0001F600"
                                    << "\U0001F600";
    QTest::newRow("a flag first (two characters)") << "\U0001F1F5\U0001F1EDSORIANO"
                                                   << "RAMON"
                                                   << "\U0001F1F5"
                                                   << "\U0001F1F5\U0001F1ED";
    QTest::newRow("a combining mark on the first letter") << "E\u0301SPINOSA"
                                                          << "JOSE\u0301"
                                                          << "E"
                                                          << "E\u0301";
    QTest::newRow("small letters, a mark on the first") << "e\u0301spinosa"
                                                        << "jose"
                                                        << "E"
                                                        << "E\u0301";
    QTest::newRow("a combining mark first") << "\u0301ABAD"
                                            << "RAMON"
                                            << "\u0301"
                                            << "\u0301";
}

// A printout of several patients shows a confidential patient's name masked exactly as the main list
// shows it, part by part, and a plain patient's as the list shows it too (the blanks of ASCII around
// each part left out, as every printed name leaves them). The census of all patients files each
// under the first whole character of the name it prints, never half of one. What the pages draw is
// read back from the page renderer.
void tst_confidentialreports::aPrintoutMasksANameAsTheListDoes()
{
    QFETCH(QString, lastName);
    QFETCH(QString, firstName);
    QFETCH(QString, maskedHeading);
    QFETCH(QString, wholeHeading);
    db::Transaction tx(db()); // never committed: the names go with it
    db::exec(db(),
             QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = ?, FirstName = ? WHERE HospNum IN (?, ?)"),
             {lastName, firstName, m_secretHospNum, m_plainHospNum});

    // The main list, as it shows the two rows.
    patientlist::ListInput in;
    in.category = QStringLiteral("A");
    in.engine = db::engineOf(db());
    in.now = kNow;
    in.mayViewConfidential = true;
    const patientlist::ResultRows list = patientlist::runListRequest(db(), patientlist::buildListRequest(in));
    const auto listed = [&list](const QString& idNum) {
        for (const patientlist::PatientRow& r : list.patients)
            if (r.idNum == idNum) {
                QStringList parts;
                for (int c : {patientlist::colLastName, patientlist::colFirstName, patientlist::colMiddleName})
                    parts << db::trimBlanks(patientlist::patientCellText(r, c));
                return parts.at(0) + QStringLiteral(", ") + parts.at(1) + QLatin1Char(' ') + parts.at(2);
            }
        return QString();
    };
    const QString masked = listed(m_secretID);
    const QString whole = listed(m_plainID);
    QVERIFY(!masked.isEmpty() && !whole.isEmpty());
    QVERIFY2(!masked.contains(QStringLiteral("SORIANO")) &&
                 !masked.contains(QStringLiteral("SPINOSA"), Qt::CaseInsensitive),
             qPrintable(masked));

    struct Printout {
        const char* report;
        QVariantList params;
        bool printsBoth; // else the confidential admission alone
    };
    const QList<Printout> printouts{
        {"CensusAllPatient.rpt", {"12/14/2026", ""}, true},
        {"CensusByStation.rpt", {"12/14/2026"}, true},
        {"CensusByRoomStatus.rpt", {"12/14/2026"}, true},
        {"GuarantorsList.rpt", {"Manila"}, true},
        {"WatchersList.rpt", {"Manila"}, true},
        {"DailyAdmissionLogbook.rpt", {"12/10/2026", "Manila"}, false},
        {"MonthlyAdmissionLogbook.rpt", {"12/01/2026", "Manila"}, true},
        {"AdmissionLogbookbyPeriod.rpt", {"12/01/2026", "12/31/2026", "Manila"}, true},
        {"HMOAdmission.rpt", {"12/01/2026", "12/31/2026", "Manila", "SIGH", "12", "2026"}, true},
        {"HMOLOAMonitoringSummary.rpt", {"12/01/2026", "12/31/2026"}, true},
        {"rptNameTag.rpt", {m_secretID}, false},
    };
    for (const Printout& p : printouts) {
        const QString report = QString::fromLatin1(p.report);
        const report::Document doc = prepared(report, p.params);
        const report::PageRenderer pages(doc);
        // Each value drawn: the lines it is drawn on, in order (a long value wraps onto several).
        struct Drawn {
            report::DrawnText first;
            QString value;
            QStringList lines;
        };
        QList<Drawn> drawn;
        QStringList texts;
        for (int page = 0; page < pages.pageCount(); ++page)
            for (const report::DrawnText& t : pages.drawnTexts(page)) {
                texts << t.text;
                QVERIFY2(t.text.isValidUtf16(),
                         qPrintable(report + QStringLiteral(" draws half a character: ") + t.text));
                const bool sameValue = !drawn.isEmpty() && drawn.last().first.part == t.part &&
                                       drawn.last().first.block == t.block && drawn.last().first.line == t.line &&
                                       drawn.last().first.column == t.column;
                if (sameValue)
                    drawn.last().lines << t.text;
                else
                    drawn.append({t, drawing::valueOf(doc, t, page, pages.pageCount()), {t.text}});
            }
        const QString all = report + QStringLiteral(":\n") + texts.join(u'\n');
        // The name printed as a value of its own, or as the first of a value ("{PatientName} {Newborn}"),
        // and drawn: a cell of one line as it is; a wrapped value, and a paragraph (laid out as
        // wrapped), on lines that make it, each without the blanks around it.
        const auto drawnAt = [&drawn](const QString& name) -> const Drawn* {
            for (const Drawn& d : drawn)
                if (d.value == name || d.value.startsWith(name + QLatin1Char(' ')))
                    return &d;
            return nullptr;
        };
        for (const QString& name : p.printsBoth ? QStringList{masked, whole} : QStringList{masked}) {
            const Drawn* at = drawnAt(name);
            QVERIFY2(at, qPrintable(name + QStringLiteral(" not printed by ") + all));
            const bool oneLine = at->first.part == report::DrawnText::Cell && at->lines.size() == 1;
            QVERIFY2(oneLine ? at->lines.at(0) == at->value : drawing::makes(at->lines, at->value),
                     qPrintable(name + QStringLiteral(" not drawn whole by ") + all));
        }
        if (report != u"CensusAllPatient.rpt")
            continue;
        // The group a drawn name's line stands in: the heading of the closest group header above it.
        const auto headingOf = [&doc](const QString& name) {
            for (const report::Block& b : doc.blocks)
                for (int k = 0; k < b.lines.size(); ++k)
                    if (b.lines.at(k).kind == report::TableLine::Detail && b.lines.at(k).cells.value(0) == name)
                        for (int h = k; h >= 0; --h)
                            if (b.lines.at(h).kind == report::TableLine::GroupHeader)
                                return b.lines.at(h).text;
            return QStringLiteral("(none)");
        };
        QCOMPARE(headingOf(masked), maskedHeading);
        QCOMPARE(headingOf(whole), wholeHeading);
    }
}

QTEST_MAIN(tst_confidentialreports)
#include "tst_confidentialreports.moc"
