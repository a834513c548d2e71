// Opening the admission form for a known patient on a large database.
//
//   admitform_open [FOLDER]
//
// Makes (or reuses) the generated SQLite database of 200,000 patients, gives one patient a full
// master record (the second master row with every contact, three allergies, an address by zip code),
// logs in and opens the admission form for that patient (offscreen): the first opening of the run,
// then the median of 20 later openings (each discards the form before it, builds the window, runs
// LoadData with LoadTBMaster and shows it), the same with the form built ahead as the program builds it
// (the window taken, not built, at the opening), and the median of 20 runs of LoadData alone and of
// LoadTBMaster alone on an open form; beside them the statements the master-record read and LoadData
// sent (recorded as sqlite ran them, with their values) run again bare on a connection of the
// program's session settings.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "admission/frmAdmitPatient.h"
#include "admission/rules/MasterRecord.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTextStream>

using namespace benchsupport;

namespace {

const QStringList kMaster2Columns{"BirthPlace",
                                  "NationalityID",
                                  "ReligionID",
                                  "Father",
                                  "FatherAddress",
                                  "FatherTelNum",
                                  "FatherOccupation",
                                  "FatherEmployer",
                                  "Mother",
                                  "MotherAddress",
                                  "MotherTelNum",
                                  "MotherOccupation",
                                  "MotherEmployer",
                                  "Spouse",
                                  "SpouseAddress",
                                  "SpouseTelNum",
                                  "SpousePosition",
                                  "SpouseEmpName",
                                  "ContactName",
                                  "ContactAddress",
                                  "ContactTelNum",
                                  "ContactRelation",
                                  "Employer",
                                  "EmployerAddress",
                                  "EmployerTelNum",
                                  "EmployerPosition",
                                  "BarangayCaptain",
                                  "PatientFindUs",
                                  "PatientFindUsOtherRemarks",
                                  "PhicNum"};

// The second master row and the allergies of every patient, where the generated database has none;
// one patient (hospNum) gets every column filled. Returns the number of rows written.
int fillMasterRows(const QSqlDatabase& d, const QString& hospNum)
{
    int written = 0;
    db::Transaction tx(d);
    if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Patient_Data.tbMaster2 LIMIT 1")).isValid()) {
        db::exec(d, QStringLiteral("INSERT INTO Patient_Data.tbMaster2 (HospNum, NationalityID, ReligionID) "
                                   "SELECT HospNum, '1', 'RC' FROM Patient_Data.tbMaster"));
        written += db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster2")).toInt();
    }
    if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Patient_Data.tbMasterAllergies LIMIT 1")).isValid()) {
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.tbMasterAllergies (HospNum, AllergyID1) "
                                "SELECT HospNum, 'A1' FROM Patient_Data.tbMaster WHERE substr(HospNum, 8, 1) = '7'"));
    }
    QStringList sets;
    QVariantList values;
    for (const QString& c : kMaster2Columns) {
        sets << c + QStringLiteral(" = ?");
        values << (c == u"NationalityID" ? QStringLiteral("1") : c == u"PatientFindUs" ? QStringLiteral("O") : c);
    }
    values << hospNum;
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbMaster2 SET ") + sets.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE HospNum = ?"),
             values);
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbMasterAllergies WHERE HospNum = ?"), {hospNum});
    db::exec(d,
             QStringLiteral("INSERT INTO Patient_Data.tbMasterAllergies (HospNum, AllergyID1, AllergyID2, "
                            "AllergyID3) VALUES (?, 'A1', 'A2', 'A3')"),
             {hospNum});
    // The hospital's row, which the server clock is read with.
    benchHospital(d);
    if (!db::scalar(d, QStringLiteral("SELECT 1 FROM Build_File.tbCoAddress WHERE ZipCode = '1003'")).isValid())
        db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) "
                                   "VALUES ('1003', 'STA. CRUZ', 'MANILA')"));
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbMaster SET Age = '67', CivilStatus = 'M', HouseStreet = '12 LUNA "
                            "ST.', Barangay = 'BRGY. 310', ZipCode = '1003', CellNum = '09171234567', HospPlan = 'P', "
                            "AccountNum = HospNum, SeniorCitizen = '1', CreatedBy = '1001' WHERE HospNum = ?"),
             {hospNum});
    tx.commit();
    return written;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;
    const db::ConnectionSettings settings = generatedDatabase(scratch.folder, sizes, out);
    // The patient half-way through the numbers.
    const QString hospNum = QStringLiteral("%1").arg(sizes.patients / 2, 8, 10, QLatin1Char('0'));
    {
        auto conn = db::Connection::open(settings);
        QElapsedTimer t;
        t.start();
        const int rows = fillMasterRows(conn->database(), hospNum);
        if (rows > 0)
            out << "  second master rows and allergies written: " << rows << " rows, " << t.elapsed() << " ms"
                << Qt::endl;
    }

    // Log in as the program does.
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        return 1;
    using namespace modAdmitPatient;

    const AdmissionOpening how = AdmissionOpening::knownPatient(hospNum);
    auto openOnce = [&] {
        frmAdmitPatient* f = frmAdmitPatient::open(how);
        // The discarded form goes as the program's event loop lets it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return f;
    };
    QElapsedTimer first;
    first.start();
    frmAdmitPatient* form = openOnce();
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    const QString shownName = form ? form->txtPatientName[0]->text() : QString();
    const double laterMs = medianMs([&] { form = openOnce(); });
    // As the program opens it: the form built ahead (and painted off the screen) before each opening.
    frmAdmitPatient::keepOneAhead(true);
    std::vector<double> aheadMs;
    for (int i = 0; i <= kRuns; ++i) {
        frmAdmitPatient::buildOneAhead();
        QApplication::processEvents();
        QElapsedTimer t;
        t.start();
        form = openOnce();
        if (i > 0) // the first is the warm-up
            aheadMs.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    frmAdmitPatient::keepOneAhead(false);
    const double laterAheadMs = median(std::move(aheadMs));
    const double loadDataMs = medianMs([&] { form->LoadData(); });
    const double loadMasterMs = medianMs([&] { form->LoadTBMaster(); });
    const double readMs = medianMs([&] { (void)admission::ReadMasterRecord(ActiveUser->sqlconnection(), hospNum); });
    const size_t boxes = sb.boxes.shown.size();

    // What the master-record read and LoadData sent, recorded as they ran.
    const QList<Statement> readSent =
        recorded(ActiveUser->sqlconnection(), [&] { (void)admission::ReadMasterRecord(ActiveUser->sqlconnection(), hospNum); });
    const QList<Statement> loadDataSent = recorded(ActiveUser->sqlconnection(), [&] { form->LoadData(); });
    RawSqlite raw(scratch.folder);
    auto runAll = [&raw](const QList<Statement>& sent) {
        for (const Statement& st : sent)
            raw.run(st);
    };
    const double bareMs = medianMs([&] { runAll(readSent); });
    const double bareLoadDataMs = medianMs([&] { runAll(loadDataSent); });

    auto line = [&](const char* what, double ms, double target) {
        out << QString::fromLatin1(what).leftJustified(50) << QString::number(ms, 'f', 3).rightJustified(9) << " ms"
            << (target > 0 ? QStringLiteral("   target < %1 ms: %2").arg(target).arg(ms < target ? "met" : "MISSED")
                           : QString())
            << Qt::endl;
    };
    out << "bare: the statements alone through " << raw.how() << Qt::endl;
    out << "median of " << kRuns << " runs; database " << sizes.patients << " patients; patient " << hospNum << " ("
        << shownName << ")" << Qt::endl;
    line("first opening of the run (window, LoadData)", firstMs, 0);
    line("later opening (discard, window, LoadData, shown)", laterMs, 100);
    line("later opening, the form built ahead", laterAheadMs, 50);
    line("LoadData alone", loadDataMs, 0);
    line("LoadTBMaster alone", loadMasterMs, 0);
    line("master record read (ReadMasterRecord)", readMs, 0);
    const QString readBare = QStringLiteral("bare: the read's %1 statements").arg(readSent.size());
    const QString loadBare = QStringLiteral("bare: LoadData's %1 statements").arg(loadDataSent.size());
    line(readBare.toLatin1().constData(), bareMs, 0);
    line(loadBare.toLatin1().constData(), bareLoadDataMs, 0);
    if (const QString why = notAsRun(readSent + loadDataSent); !why.isEmpty())
        out << "no ratio: " << why << Qt::endl;
    else
        out << "master record read x" << QString::number(bareMs > 0 ? readMs / bareMs : 0, 'f', 2)
            << " its statements bare; LoadData x"
            << QString::number(bareLoadDataMs > 0 ? loadDataMs / bareLoadDataMs : 0, 'f', 2) << Qt::endl;
    if (boxes > 0)
        out << boxes << " message box(es) shown, the first: " << sb.boxes.shown.front().text << Qt::endl;

    if (frmAdmitPatient* f = frmAdmitPatient::current())
        f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    ResetSharedState();
    return 0;
}
