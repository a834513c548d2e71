// The admission form's duplicate-patient check, pre-admission checks and doctors' roles on a large
// database, on SQLite and on PostgreSQL; no window.
//
//   doctors [FOLDER] [--runs N] [--reuse-pg]
//
// Makes (or reuses) the generated database of 200,000 patients and 300,000 admissions, takes the
// patient with the most discharged stays, and times, median of the runs (after one to warm up):
//   - the duplicate-patient match of his last name and birth date (PatientMatches);
//   - his old unpaid accounts over every discharged stay (OldAccountsBalance);
//   - his absconded stay (AbscondedStayOf) and the newborn log's tag (TaggedSickBaby);
//   - the roles of eleven doctor slots written in one transaction (SaveDoctorRoles, rolled back),
//     and read back one by one (SearchDoctorType, eleven reads).
//
// PostgreSQL runs when QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, _USER, _PASSWORD) point at a server;
// the benchmark makes its own database "qv_bench_doctors" there and fills it anew (--reuse-pg keeps one
// that already holds the patients).

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "admission/rules/DoctorRoles.h"
#include "admission/rules/PreAdmissionChecks.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTextStream>

using namespace benchsupport;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_doctors");

struct Figures {
    QString engine;
    int stays = 0;
    double match = 0;
    double oldAccounts = 0;
    double absconded = 0;
    double sickBaby = 0;
    double saveRoles = 0;
    double loadRoles = 0;
};

Figures run(const QString& engine, const db::ConnectionSettings& settings, int runs)
{
    auto conn = db::Connection::open(settings);
    const QSqlDatabase d = conn->database();
    const db::RowRead who = db::readRow(
        d, QStringLiteral("SELECT M.HospNum, M.LastName, M.BirthDate, (SELECT COUNT(*) FROM Patient_Data.tbPatient P "
                          "WHERE P.HospNum = M.HospNum AND P.DcrDate IS NOT NULL) AS Stays "
                          "FROM Patient_Data.tbMaster M WHERE M.HospNum IN (SELECT HospNum FROM Patient_Data.tbPatient "
                          "WHERE DcrDate IS NOT NULL GROUP BY HospNum ORDER BY COUNT(*) DESC LIMIT 1)"));
    if (!who.found)
        throw std::runtime_error("The generated database has no discharged stay.");
    const QString hospNum = who.record.value(0).toString();
    const QString lastName = who.record.value(1).toString();
    const QDate birth = db::fromDb(who.record.value(2)).date();
    const QString idNum =
        db::scalar(d,
                   QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE HospNum = ? ORDER BY IDNum LIMIT 1"),
                   {hospNum})
            .toString();
    QList<admission::DoctorSlot> slots;
    QSqlQuery doctors =
        db::exec(d, QStringLiteral("SELECT DoctorID FROM Build_File.tbCoDoctor ORDER BY DoctorID LIMIT 11"));
    const QStringList captions = admission::DoctorRole::menuCaptions();
    while (doctors.next())
        slots.append({doctors.value(0).toString(), captions.at(slots.size() % captions.size())});

    Figures f;
    f.engine = engine;
    f.stays = who.record.value(3).toInt();
    f.match = medianMs([&] { (void)admission::PatientMatches(d, lastName, birth, false); }, runs);
    f.oldAccounts = medianMs([&] { (void)admission::OldAccountsBalance(d, hospNum); }, runs);
    f.absconded = medianMs([&] { (void)admission::AbscondedStayOf(d, hospNum); }, runs);
    f.sickBaby = medianMs([&] { (void)admission::TaggedSickBaby(d, hospNum); }, runs);
    f.saveRoles = medianMs(
        [&] {
            db::Transaction tx(d);
            admission::SaveDoctorRoles(d, idNum, slots);
        },
        runs);
    {
        db::Transaction tx(d);
        admission::SaveDoctorRoles(d, idNum, slots);
        tx.commit();
    }
    f.loadRoles = medianMs(
        [&] {
            for (const admission::DoctorSlot& s : slots)
                (void)admission::SearchDoctorType(d, idNum, s.code);
        },
        runs);
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(kRuns);
    const bool reusePg = args.takeReusePg();
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;

    const std::optional<QList<Figures>> figures = onBothEngines(
        scratch.folder, kPgDatabase, sizes, reusePg, out,
        [&](const QString& engine, const db::ConnectionSettings& settings) { return run(engine, settings, runs); });
    if (!figures)
        return 1;
    out << "median of " << runs << " runs each, " << sizes.patients << " patients" << Qt::endl;
    auto line = [&](const QString& what, double ms) {
        out << what.leftJustified(60) << QString::number(ms, 'f', 3).rightJustified(9) << " ms" << Qt::endl;
    };
    for (const Figures& f : *figures) {
        out << f.engine << " (the patient has " << f.stays << " discharged stays)" << Qt::endl;
        line(QStringLiteral("  duplicate-patient match (last name, birth date)"), f.match);
        line(QStringLiteral("  old unpaid accounts"), f.oldAccounts);
        line(QStringLiteral("  absconded stay"), f.absconded);
        line(QStringLiteral("  sick-baby tag"), f.sickBaby);
        line(QStringLiteral("  roles of 11 slots written (one transaction)"), f.saveRoles);
        line(QStringLiteral("  roles of 11 slots read back"), f.loadRoles);
    }
    return 0;
}
