// The printouts of one patient (data sheet, wrist band, room barcode, patient card) as the engine
// prepares them, and the main window's commands that print them: each shows its own patient's
// names and numbers, its barcode is the picture of its own number (never the last patient's), a
// patient or admission that cannot be found stops the print with its reason, and the data sheet's
// steps, failures and second attempt are told as the clerk needs them.
#include "MainWindowFixture.h"
#include "ReportRows.h"
#include "Seed.h"
#include "TestDb.h"

#include "admission/rules/Barcodes.h"
#include "mainwindow/frmMainNew.h"
#include "platform/classlib/Printouts.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/report/ReportFiles.h"
#include "reports/ReportSources.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_Reports.h"

#include <QAction>
#include <QPointer>
#include <QtTest>

using namespace testsupport;

namespace {

const QString kClerk = QStringLiteral("1001");
const QString kPassword = QStringLiteral("admit2026");

// The texts a printout shows: its fields ("label: value"), paragraphs and title lines.
QStringList shown(const report::Document& doc)
{
    QStringList out = reportrows::printedTexts(doc);
    out << doc.title << doc.headerLines;
    for (const report::Block& b : doc.blocks)
        for (const auto& f : b.fields)
            out << f.first + QStringLiteral(": ") + f.second;
    return out;
}

QList<QByteArray> pictures(const report::Document& doc)
{
    QList<QByteArray> out;
    for (const report::Block& b : doc.blocks)
        if (b.kind == report::Block::Picture)
            out << b.picture;
    return out;
}

} // namespace

class tst_printouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init();
    void cleanup();

    void eachPrintoutShowsItsPatient_data();
    void eachPrintoutShowsItsPatient();
    void dataSheetBarcodeIsItsOwnPatients();
    void patientOrAdmissionNotFoundStopsThePrint_data();
    void patientOrAdmissionNotFoundStopsThePrint();
    void dataSheetCommandTracesAndTellsFailures_data();
    void dataSheetCommandTracesAndTellsFailures();
    void bandRoomBarcodeAndCardCommands();

private:
    QSqlDatabase db() const { return m_db->db(); }
    report::Document prepared(const QString& file, const QVariantList& params);
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<ui::ScopedScriptedBoxes> m_boxes;
    QString m_hospA, m_idA, m_hospB, m_idB;
    struct Printed {
        QString file;
        QVariantList params;
    };
    QList<Printed> m_printed;
    QString m_printFailure;
};

void tst_printouts::init()
{
    QUORVANDE_REQUIRE_ENGINE();
    m_db = std::make_unique<TestDb>(TestDb::SchemaOnly);
    m_db->useForLogins();
    m_boxes = std::make_unique<ui::ScopedScriptedBoxes>();
    reports::registerSources();
    report::setProgramFolder(QStringLiteral(QUORVANDE_SOURCE_DIR));
    const QSqlDatabase d = db();
    seed::clerk(d, kClerk, kPassword);
    Patient_Data::sp_Adm_SaveUserRights(d, kClerk, QStringLiteral("|1|3|9"), kClerk); // 9: the data sheet
    m_hospA = seed::patient(d, {.lastName = "REYES", .firstName = "ANA", .middleName = "LIM", .sex = "F"});
    m_idA = seed::admit(d, m_hospA, {}, {.admDate = QDateTime(QDate(2026, 12, 1), QTime(9, 5))});
    m_hospB = seed::patient(d, {.lastName = "SANTOS", .firstName = "PEDRO", .birthDate = QDate(2020, 3, 2)});
    m_idB = seed::admit(d, m_hospB, {}, {.admDate = QDateTime(QDate(2026, 12, 2), QTime(14, 0)), .confidential = true});
    modAdmitPatient::isAllowBarcode = true;
    m_printed.clear();
    m_printFailure.clear();
    // The printer the program registers prepares and prints; here it prepares and keeps what it was
    // asked, or fails as told.
    classlib::setLayoutPrinter([this](const QString& file, const QVariantList& params) {
        modAdmitPatient::PrepareReport(file, params);
        if (!m_printFailure.isEmpty())
            throw std::runtime_error(m_printFailure.toStdString());
        m_printed.append({file, params});
    });
    modAdmitPatient::SetDataSheetPrinter([](const QString& idNum, const QString& hospNum) {
        modAdmitPatient::ActiveUser->TAVRENClasses().clsAdmission.PrintDataSheet(idNum, hospNum);
    });
}

void tst_printouts::cleanup()
{
    classlib::setLayoutPrinter({});
    modAdmitPatient::SetDataSheetPrinter({});
    modAdmitPatient::isAllowBarcode = false;
    report::setProgramFolder({});
    modAdmitPatient::ActiveUser.reset();
    m_boxes.reset();
    m_db.reset();
}

report::Document tst_printouts::prepared(const QString& file, const QVariantList& params)
{
    if (!modAdmitPatient::ActiveUser)
        modAdmitPatient::ActiveUser = signIn(*m_db, kClerk, kPassword);
    return modAdmitPatient::PrepareReport(file, params)->document;
}

void tst_printouts::eachPrintoutShowsItsPatient_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ofB"); // the second patient (confidential: a single patient's document shows the name)
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("data sheet") << "DataSheet.rpt" << false
                                << QStringList{"ADMISSION DATA SHEET", "Name: REYES, ANA LIM", "Age/Sex: 46 / FEMALE",
                                               "Date and time: 12/01/2026 09:05 AM"};
    QTest::newRow("wrist band") << "WristBand.rpt" << true << QStringList{"SANTOS, PEDRO", "Sex: MALE"};
    QTest::newRow("room barcode") << "RoomBarcode.rpt" << false << QStringList{"REYES, ANA LIM"};
    QTest::newRow("patient card") << "PatientCard.rpt" << true
                                  << QStringList{"SANTOS, PEDRO", "Born 03/02/2020   MALE", "PATIENT CARD"};
}

void tst_printouts::eachPrintoutShowsItsPatient()
{
    QFETCH(QString, file);
    QFETCH(bool, ofB);
    QFETCH(QStringList, texts);
    const QString hosp = ofB ? m_hospB : m_hospA;
    const QString id = ofB ? m_idB : m_idA;
    QVariantList params{hosp, id};
    if (file == u"DataSheet.rpt")
        params = {id, hosp};
    else if (file == u"RoomBarcode.rpt")
        params << id;
    else if (file == u"PatientCard.rpt")
        params = {hosp};
    const report::Document doc = prepared(file, params);
    const QStringList seen = shown(doc);
    for (const QString& t : texts)
        QVERIFY2(seen.contains(t), qPrintable(t + QStringLiteral(" not in: ") + seen.join(u'|')));
    // Its number, and its barcode: the picture of that very number.
    const QString number = file == u"PatientCard.rpt" ? hosp : id;
    QVERIFY2(seen.join(u'|').contains(number), qPrintable(seen.join(u'|')));
    QVERIFY(pictures(doc).contains(admission::BarcodePicture(number)));
}

void tst_printouts::dataSheetBarcodeIsItsOwnPatients()
{
    // One patient's sheet, then another's: the second carries its own numbers' pictures only.
    const report::Document first = prepared(QStringLiteral("DataSheet.rpt"), {m_idA, m_hospA});
    QCOMPARE(pictures(first),
             (QList<QByteArray>{admission::BarcodePicture(m_idA), admission::BarcodePicture(m_hospA)}));
    const report::Document second = prepared(QStringLiteral("DataSheet.rpt"), {m_idB, m_hospB});
    QCOMPARE(pictures(second),
             (QList<QByteArray>{admission::BarcodePicture(m_idB), admission::BarcodePicture(m_hospB)}));
    // Without barcodes the sheet has none.
    modAdmitPatient::isAllowBarcode = false;
    QVERIFY(pictures(prepared(QStringLiteral("DataSheet.rpt"), {m_idA, m_hospA})).isEmpty());
}

void tst_printouts::patientOrAdmissionNotFoundStopsThePrint_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown admission") << "DataSheet.rpt" << QStringList{"99999999", ""} << "was not found";
    QTest::newRow("admission of another patient") << "WristBand.rpt" << QStringList{"999999", "@A"}
                                                  << "is not of patient 999999";
    QTest::newRow("no admission selected") << "RoomBarcode.rpt" << QStringList{"", "", ""} << "No admission";
    QTest::newRow("unknown patient's card") << "PatientCard.rpt" << QStringList{"999999"} << "was not found";
}

void tst_printouts::patientOrAdmissionNotFoundStopsThePrint()
{
    QFETCH(QString, file);
    QFETCH(QStringList, params);
    QFETCH(QString, reason);
    QVariantList values;
    for (const QString& p : params)
        values << (p == u"@A" ? m_idA : p);
    try {
        prepared(file, values);
        QFAIL("printed");
    } catch (const std::exception& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(reason), e.what());
    }
}

void tst_printouts::dataSheetCommandTracesAndTellsFailures_data()
{
    QTest::addColumn<bool>("trace");
    QTest::addColumn<bool>("barcodes");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("printed");
    QTest::newRow("printed") << false << true << QString() << QStringList{} << 1;
    QTest::newRow("traced, with barcodes")
        << true << true << QString()
        << QStringList{"GetRowData", "blnAllowBarcode", "PrintDataSheet", "PrintDataSheet_Tavrenclasses"} << 1;
    QTest::newRow("traced, without barcodes")
        << true << false << QString() << QStringList{"GetRowData", "PrintDataSheet", "PrintDataSheet_Tavrenclasses"}
        << 1;
    QTest::newRow("both attempts fail: told")
        << false << true << "paper jam"
        << QStringList{"Update tavrenclasses.", "The data sheet was not printed: paper jam"} << 0;
}

void tst_printouts::dataSheetCommandTracesAndTellsFailures()
{
    QFETCH(bool, trace);
    QFETCH(bool, barcodes);
    QFETCH(QString, failure);
    QFETCH(QStringList, boxes);
    QFETCH(int, printed);
    QPointer<frmMainNew> w = openMainWindow(*m_db, kClerk, kPassword);
    const auto closeWindow = qScopeGuard([&] { delete w.data(); });
    modAdmitPatient::isAllowBarcode = barcodes;
    m_printFailure = failure;
    w->findChild<QAction*>(QStringLiteral("mTest"))->setChecked(trace);
    QVERIFY(selectAdmission(w, m_idA));
    QAction* sheet = w->findChild<QAction*>(QStringLiteral("mnuAdmissionDataSheet"));
    QCOMPARE(sheet->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    sheet->trigger();
    QCOMPARE(m_boxes->boxes.texts(), boxes);
    QCOMPARE(m_printed.size(), printed);
    if (printed) {
        QCOMPARE(m_printed[0].file, QStringLiteral("DataSheet.rpt"));
        QCOMPARE(m_printed[0].params, (QVariantList{m_idA, m_hospA}));
    }
}

void tst_printouts::bandRoomBarcodeAndCardCommands()
{
    QPointer<frmMainNew> w = openMainWindow(*m_db, kClerk, kPassword);
    const auto closeWindow = qScopeGuard([&] { delete w.data(); });
    QVERIFY(selectAdmission(w, m_idB));
    for (const char* name : {"mnuPrintWristBand", "mnuPrintRoomBarcode", "mnuPrintSmartCard"}) {
        QAction* a = w->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(a->isEnabled(), name);
        a->trigger();
    }
    QVERIFY2(m_boxes->boxes.shown.empty(), qPrintable(m_boxes->boxes.texts().join(u'\n')));
    QCOMPARE(m_printed.size(), 3);
    QCOMPARE(m_printed[0].file, QStringLiteral("WristBand.rpt"));
    QCOMPARE(m_printed[0].params, (QVariantList{m_hospB, m_idB}));
    QCOMPARE(m_printed[1].file, QStringLiteral("RoomBarcode.rpt"));
    QCOMPARE(m_printed[1].params, (QVariantList{m_hospB, m_idB, m_idB}));
    QCOMPARE(m_printed[2].file, QStringLiteral("PatientCard.rpt"));
    QCOMPARE(m_printed[2].params, QVariantList{m_hospB});
    // A card for an admission whose patient cannot be found says so and prints nothing.
    db::execute(db(), QStringLiteral("UPDATE Patient_Data.tbPatient SET IDNum = 'GONE' WHERE IDNum = ?"), {m_idB});
    w->findChild<QAction*>(QStringLiteral("mnuPrintSmartCard"))->trigger();
    QCOMPARE(m_printed.size(), 3);
    QVERIFY2(m_boxes->boxes.texts().join(u'\n').contains(QStringLiteral("hospital number was not found")),
             qPrintable(m_boxes->boxes.texts().join(u'\n')));
}

QTEST_MAIN(tst_printouts)
#include "tst_printouts.moc"
