// Renders the printouts made for one patient, as they come out of the report engine, to PNG pictures:
// the pictures of the README, and a quick look at a layout without paper.
//
//   quorvande-prints [--folder FOLDER | --demo] --out DIR IDNUM [FILE.rpt ...]
//
// Without files: the data sheet (with barcodes), the wrist band, the room barcode, the patient card,
// the name tag, the discharge summary, the certification and the consent form, those of them the
// program has. Each file's first page goes to DIR/<file>.png at 150 dots an inch.
#include "platform/db/Database.h"
#include "platform/report/Definition.h"
#include "platform/report/Prepare.h"
#include "platform/report/ReportFiles.h"
#include "platform/report/qt/PageRenderer.h"
#include "reports/ReportSources.h"
#include "services/DemoDatabase.h"
#include "services/modAdmitPatient.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

const char* const kUsage = "usage: quorvande-prints [--folder FOLDER | --demo] --out DIR IDNUM [FILE.rpt ...]\n";

// The parameter list each printout takes, from the admission and its patient.
QVariantList paramsOf(const QString& file, const QString& idNum, const QString& hospNum)
{
    if (file == u"DataSheet.rpt" || file == u"ConsentForm.rpt")
        return {idNum, hospNum};
    if (file == u"WristBand.rpt")
        return {hospNum, idNum};
    if (file == u"RoomBarcode.rpt")
        return {hospNum, idNum, idNum};
    if (file == u"PatientCard.rpt")
        return {hospNum};
    return {idNum};
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvande"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvande"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    QString folder;
    QString outDir;
    while (!args.isEmpty() && args.first().startsWith(u"--")) {
        const QString a = args.takeFirst();
        if (a == u"--demo")
            folder = demo::defaultDemoFolder();
        else if (a == u"--folder" && !args.isEmpty())
            folder = args.takeFirst();
        else if (a == u"--out" && !args.isEmpty())
            outDir = args.takeFirst();
        else {
            err << kUsage;
            return 2;
        }
    }
    if (outDir.isEmpty() || args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    const QString idNum = args.takeFirst();
    QStringList files = args;
    if (files.isEmpty())
        files = {QStringLiteral("DataSheet.rpt"),   QStringLiteral("WristBand.rpt"),
                 QStringLiteral("RoomBarcode.rpt"), QStringLiteral("PatientCard.rpt"),
                 QStringLiteral("rptNameTag.rpt"),  QStringLiteral("PatientDischargeSummary.rpt"),
                 QStringLiteral("Certification.rpt"), QStringLiteral("ConsentForm.rpt")};

    db::ConnectionSettings settings = db::ConnectionSettings::fromWorkstation();
    if (!folder.isEmpty()) {
        settings = db::ConnectionSettings{};
        settings.engine = db::Engine::SQLite;
        settings.folder = folder;
        if (!QFile::exists(QDir(folder).filePath(QStringLiteral("Patient_Data.db")))) {
            err << "No hospital databases in \"" << folder << "\"; start the program with --demo first.\n";
            return 1;
        }
    }
    QDir().mkpath(outDir);
    try {
        auto conn = db::Connection::open(settings);
        const QSqlDatabase db = conn->database();
        reports::registerSources();
        modAdmitPatient::isAllowBarcode = true; // the data sheet as a workstation with barcodes prints it
        const db::RowRead h = db::readRow(db, QStringLiteral("SELECT Company, Address1, Logo FROM "
                                                             "Patient_Data.tbHospitalInfo WHERE HospitalID = 1"));
        const QString hospNum = db::trimmedText(
            db::scalar(db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum}));
        int failed = 0;
        for (const QString& file : files) {
            const QString path = report::findReportFile(file);
            if (!QFileInfo::exists(path)) {
                out << file << ": not in this program\n";
                continue;
            }
            try {
                const report::Definition def = report::Definition::load(path);
                report::PrepareInput input;
                input.db = db;
                input.reportName = file;
                input.params = paramsOf(file, idNum, hospNum);
                input.hospitalName = db::trimmedText(h.record.value(0));
                input.hospitalAddress = db::trimmedText(h.record.value(1));
                input.userName = QStringLiteral("SANTOS, MARIA");
                input.now = db::serverNow(db);
                input.logo = h.record.value(2).toByteArray();
                const report::Document doc = report::prepare(def, input);
                const report::PageRenderer pages(doc);
                const QSizeF points = pages.pageSizePoints();
                const double dpi = 150;
                QImage image(QSize(int(points.width() / 72 * dpi), int(points.height() / 72 * dpi)),
                             QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                pages.paintPage(painter, 0, QRectF(QPointF(0, 0), image.size()));
                painter.end();
                const QString png = QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".png"));
                if (!image.save(png))
                    throw std::runtime_error(("cannot write " + png).toStdString());
                out << file << ": " << png << '\n';
            } catch (const std::exception& e) {
                err << file << ": " << e.what() << '\n';
                ++failed;
            }
        }
        return failed ? 1 : 0;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return 1;
    }
}
