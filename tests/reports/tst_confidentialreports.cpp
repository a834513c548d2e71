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
#include "SourcePaths.h"
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "platform/db/Transaction.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "reports/ReportSources.h"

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

private:
    QSqlDatabase db() const { return m_db->db(); }
    report::Document prepared(const QString& report, const QVariantList& params) const;
    std::unique_ptr<TestDb> m_db;
    QString m_secretID, m_secretHospNum;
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
    seed::company(d, QStringLiteral("HMO1"), QStringLiteral("MAXICARE"));
    db::exec(d, QStringLiteral("UPDATE Build_File.tbCoCompany SET AccountType = 'I' WHERE AccountNum = 'HMO1'"));

    struct People {
        QString cardHolder, cardNumber, informant, relation, guarantor, otherGuarantor;
        seed::Watcher watcher;
    };
    const auto admit = [&](const seed::Patient& p, int day, bool confidential, const People& people) {
        const QString hospNum = seed::patient(d, p);
        const QString idNum = seed::admit(d, hospNum, QStringLiteral("101"),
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
        seed::watcher(d, idNum, QStringLiteral("101"), people.watcher);
        return std::pair{hospNum, idNum};
    };
    std::tie(m_secretHospNum, m_secretID) =
        admit({.lastName = "AGUILAR", .firstName = "RAMON", .middleName = "VERA"}, 10, true,
              {"AGUILAR, ELENA SISON", "MX-7", "AGUILAR, MARIA", "SISTER", "DE GUZMAN, ELENA P.", "AGUILAR, PEDRO",
               {.lastName = "AGUILAR", .firstName = "LUIS", .middleName = "SISON", .sex = "M", .admDate = at(10, 10)}});
    admit({.lastName = "SANTOS", .firstName = "JUAN", .middleName = "CRUZ"}, 11, false,
          {"SANTOS, ANA", "MX-8", "SANTOS, ANA", "WIFE", "REYES, BEN", "REYES, CORA",
           {.lastName = "SANTOS", .firstName = "ANA", .admDate = at(11, 10)}});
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

QTEST_MAIN(tst_confidentialreports)
#include "tst_confidentialreports.moc"
