// The printouts of one patient (data sheet, wrist band, room barcode, patient card) as the engine
// prepares them, and the main window's commands that print them: each shows its own patient's
// names and numbers, its barcode is the picture of its own number (never the last patient's), a
// patient or admission that cannot be found stops the print with its reason, and the data sheet's
// steps, failures and second attempt are told as the clerk needs them.
#include "SourcePaths.h"
#include "Code128.h"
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
#include "platform/report/qt/PageRenderer.h"
#include "reports/ReportSources.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/windows/ReportWindows.h"
#include "platform/report/Progress.h"
#include "platform/report/qt/Printing.h"

#include <QAction>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QPainter>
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

// A barcode as a page shows it, in device pixels on its middle row: the picture it lies in (what
// is not the page's colour around the bars) and its first and last bar.
struct DrawnBarcode {
    int pictureLeft = 0;
    int firstBar = 0;
    int lastBar = 0;
    int pictureRight = 0;
};

// The barcodes of every page of the printout, from the top, painted at 300 dpi onto blue: the
// pictures' white shows where the layout put them.
QVector<DrawnBarcode> drawnBarcodes(const report::Document& doc)
{
    const report::PageRenderer pages(doc);
    const QSizeF size = pages.pageSizePoints() * (300.0 / 72);
    QVector<DrawnBarcode> found;
    for (int page = 0; page < pages.pageCount(); ++page) {
        QImage image(size.toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(300 / 0.0254));
        image.setDotsPerMeterY(qRound(300 / 0.0254));
        image.fill(QColor(0, 0, 255));
        {
            QPainter p(&image);
            pages.paintPage(p, page, QRectF(QPointF(0, 0), size));
        }
        const auto neutral = [](QRgb px) { return qBlue(px) - std::max(qRed(px), qGreen(px)) < 60; };
        const auto dark = [](QRgb px) { return qGray(px) < 128; };
        // Rows whose stretch of picture holds many bars; one barcode is a run of such rows.
        QVector<std::pair<int, DrawnBarcode>> rows;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width();) {
                if (!neutral(line[x])) {
                    ++x;
                    continue;
                }
                DrawnBarcode b{x, -1, -1, x};
                int bars = 0;
                for (; x < image.width() && neutral(line[x]); ++x) {
                    if (dark(line[x]) && (x == b.pictureLeft || !dark(line[x - 1]))) {
                        ++bars;
                        if (b.firstBar < 0)
                            b.firstBar = x;
                    }
                    if (dark(line[x]))
                        b.lastBar = x;
                }
                b.pictureRight = x - 1;
                if (bars >= 10)
                    rows.append({y, b});
            }
        }
        for (int i = 0; i < rows.size();) {
            int j = i;
            while (j + 1 < rows.size() && rows[j + 1].first == rows[j].first + 1 &&
                   qAbs(rows[j + 1].second.pictureLeft - rows[i].second.pictureLeft) <= 1)
                ++j;
            found.append(rows[(i + j) / 2].second);
            i = j + 1;
        }
    }
    return found;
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
    void printedToAFileSaysWhereItWent_data();
    void printedToAFileSaysWhereItWent();
    void everyBarcodeHasItsQuietZone_data();
    void everyBarcodeHasItsQuietZone();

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
    report::setProgramFolder(sourcepaths::sourceFolder());
    const QSqlDatabase d = db();
    seed::clerk(d, kClerk, kPassword);
    Patient_Data::sp_Adm_SaveUserRights(d, kClerk, QStringLiteral("|1|3|8|9"), kClerk); // 8: View Patient Info (B is confidential), 9: the data sheet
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

void tst_printouts::printedToAFileSaysWhereItWent_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("offered"); // the document's name the print dialog offers for the file
    QTest::newRow("data sheet") << "mnuAdmissionDataSheet" << "ADMISSION DATA SHEET";
    QTest::newRow("wrist band") << "mnuPrintWristBand" << "Wrist Band";
    QTest::newRow("room barcode") << "mnuPrintRoomBarcode" << "Room Barcode";
}

// The program's own printer of the class library's printouts: the clerk prints to a PDF file from
// the print dialog, and is told where the file went, as the report viewer tells it on its status line.
void tst_printouts::printedToAFileSaysWhereItWent()
{
    QFETCH(QString, command);
    QFETCH(QString, offered);
    modAdmitPatient::isAllowBarcode = false;
    modAdmitPatient::RegisterReportWindows();
    const auto unregister = qScopeGuard([] {
        modAdmitPatient::SetReportViewerWindow({});
        classlib::TAVRENClasses::setReportCaller({});
        classlib::TAVRENClasses::setGridPrinter({});
        classlib::TAVRENClasses::setDiagramViewer({});
        report::setProgressFactory({});
        report::setPrinterChoice({});
    });
    QTemporaryDir folder;
    QStringList asked;
    QString written;
    report::setPrinterChoice([&](QPrinter& printer, QWidget*) {
        asked << printer.docName();
        written = folder.filePath(printer.docName() + QStringLiteral(".pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(written);
        return true;
    });
    QPointer<frmMainNew> w = openMainWindow(*m_db, kClerk, kPassword);
    const auto closeWindow = qScopeGuard([&] { delete w.data(); });
    QVERIFY(selectAdmission(w, m_idA));
    QAction* a = w->findChild<QAction*>(command);
    QVERIFY2(a && a->isEnabled(), qPrintable(command));
    a->trigger();
    QCOMPARE(asked, QStringList{offered});
    QVERIFY2(QFileInfo(written).size() > 0, qPrintable(written));
    QCOMPARE(m_boxes->boxes.texts(), QStringList{QStringLiteral("Printed to file: ") + QDir::toNativeSeparators(written)});
    QCOMPARE(m_boxes->boxes.shown.front().icon, ui::Icon::Information);
}

// Every printed barcode, painted as the printer gets it (300 dpi), keeps more than Code 128's ten
// modules of white on each side of its bars inside the picture the layout placed, with modules of
// at least one dot: for the numbers of the seeded admissions, and for the longest numbers the
// columns hold (20 characters, letters and digits mixed, the widest Code 128).
void tst_printouts::everyBarcodeHasItsQuietZone_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("longest");
    for (const bool longest : {false, true})
        for (const char* file : {"DataSheet.rpt", "WristBand.rpt", "RoomBarcode.rpt", "PatientCard.rpt", "rptNameTag.rpt"})
            QTest::addRow("%s, %s", file, longest ? "the longest numbers" : "the seeded numbers") << file << longest;
}

void tst_printouts::everyBarcodeHasItsQuietZone()
{
    QFETCH(QString, file);
    QFETCH(bool, longest);
    QString hosp = m_hospA, id = m_idA;
    if (longest) {
        hosp = seed::patient(db(), {.lastName = "VILLANUEVA", .firstName = "ROSARIO", .hospNum = "A1B2C3D4E5F6G7H8J9K0"});
        id = seed::admit(db(), hosp, {}, {.admDate = QDateTime(QDate(2026, 12, 3), QTime(8, 0)),
                                          .idNum = "Z9Y8X7W6V5U4T3S2R1Q0"});
    }
    QVariantList params{hosp, id};
    QStringList values{id}; // from the top of the printout
    if (file == u"DataSheet.rpt") {
        params = {id, hosp};
        values = {id, hosp};
    } else if (file == u"RoomBarcode.rpt") {
        params << id;
    } else if (file == u"PatientCard.rpt") {
        params = {hosp};
        values = {hosp};
    } else if (file == u"rptNameTag.rpt") {
        params = {id};
    }
    const QVector<DrawnBarcode> drawn = drawnBarcodes(prepared(file, params));
    QCOMPARE(drawn.size(), values.size());
    for (int i = 0; i < drawn.size(); ++i) {
        const DrawnBarcode& b = drawn[i];
        const double module = double(b.lastBar - b.firstBar + 1) / code128Modules(values[i]);
        const double left = (b.firstBar - b.pictureLeft) / module;
        const double right = (b.pictureRight - b.lastBar) / module;
        const QString seen = QStringLiteral("%1: module %2 dots, %3 and %4 modules of white")
                                 .arg(values[i]).arg(module).arg(left).arg(right);
        QVERIFY2(module >= 1, qPrintable(seen));
        QVERIFY2(left >= 10 && right >= 10, qPrintable(seen));
    }
}

QTEST_MAIN(tst_printouts)
#include "tst_printouts.moc"
