// The discharge save on a large database, on SQLite and on PostgreSQL.
//
//   discharge [FOLDER] [--runs N] [--reuse-pg] [--statements]
//
// Makes (or reuses) the generated database of 200,000 patients, logs the bench clerk in and times,
// median of 50 runs (after one to warm up), a discharge saved end to end as the discharge window saves
// it once the clerk has confirmed: discharge::SaveDischarge in one transaction (the admission's row
// locked, the watcher check, the class library's DischargePatient with the bed given back through the
// room ledger, the refuse flag, the log-in row's remark, the room board's snapshot, the discharge
// history, the discharge record, the discharge date) and the audit row in a commit of its own after
// it; beside the statements that save sent, recorded in an untimed save of the same admission just
// before and run bare on it in the save's own transactions (committed where the save commits), each
// with the values it bound and kept prepared or prepared anew as the program's connection ran it. On
// SQLite "bare" is sqlite itself (or Qt's driver without sqlite's headers); on PostgreSQL Qt's driver
// on the program's connection. --statements prints the last run's statements as the program ran them
// (sqlite's trace on SQLite, the database layer's on PostgreSQL) and, on SQLite, as sqlite ran the bare
// ones. Each run discharges another confined admission of the generated hospital; after each save and
// after the bare statements, untimed, the discharge is revoked again (Patient_Data::sp_Adm_RevokeDischarge),
// so the database keeps its confined patients for the next run of the benchmark.
//
// PostgreSQL runs when QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, _USER, _PASSWORD) point at a server;
// the benchmark makes its own database "qv_bench_discharge" there and fills it anew (--reuse-pg keeps
// one that already holds the patients). Target: under 20 ms on SQLite.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "discharge/rules/DischargeSave.h"
#include "discharge/rules/DispositionRules.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTextStream>
#include <optional>

using namespace benchsupport;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_discharge");

// Confined admissions in a room, as many as asked.
QStringList confinedAdmissions(const QSqlDatabase& d, int wanted)
{
    QStringList out;
    QSqlQuery q =
        db::exec(d, QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient WHERE DcrDate IS NULL AND RoomID "
                                   "IS NOT NULL ORDER BY IDNum") +
                        QStringLiteral(" LIMIT %1").arg(wanted));
    while (q.next())
        out << q.value(0).toString();
    if (out.size() < wanted)
        throw std::runtime_error("Not enough confined admissions in the generated database.");
    return out;
}

// What the discharge window would hold for the admission.
discharge::DischargeRecord recordOf(const classlib::Admission& a, int run)
{
    discharge::DischargeRecord r;
    r.idNum = a.IDNumber;
    r.hospNum = a.HospitalNumber;
    r.lastName = a.Patient.LastName;
    r.firstName = a.Patient.FirstName;
    r.middleName = a.Patient.MiddleName;
    r.birthDate = a.Patient.BirthDate.isValid() ? discharge::dateText(a.Patient.BirthDate.date()) : QString();
    r.age = QString::number(a.Patient.age(a.AdmissionDate.date()));
    r.sex = a.Patient.Sex;
    r.admStatus = QStringLiteral("Confined");
    r.doctorCode = a.AttendingDoctor1;
    r.roomID = a.Room.RoomID;
    r.remarks = QStringLiteral("MAY GO HOME, FOLLOW-UP IN ONE WEEK");
    r.resultID = QStringLiteral("2");
    r.dispositionID = QStringLiteral("1");
    r.howDischargeID = QString::number(1 + run % 6);
    const QDateTime at = QDateTime(QDate(2026, 12, 13), QTime(11, 0)).addSecs(60 * run);
    r.dischargeText = discharge::dateTimeText(at.date(), at.time());
    r.admissionText = discharge::dateTimeText(a.AdmissionDate.date(), a.AdmissionDate.time());
    r.deathText = r.dischargeText;
    r.transferDate = at.date();
    r.employeeCode = kClerk;
    r.logEmployeeCode = kClerk;
    return r;
}

struct Figures {
    QString engine;
    qint64 patients = 0;
    double save = 0;
    double bare = 0;
    int saveStatements = 0; // what one save sends, run bare as well
    int commits = 0;        // the transactions it commits
    QString notAsRun;       // why the bare cannot run the program's way, when it cannot
    QString how;
};

Figures run(const QString& engine, const db::ConnectionSettings& settings, int runs, bool show, QTextStream& out)
{
    using namespace modAdmitPatient;
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        throw std::runtime_error("log-in failed");
    const QSqlDatabase d = ActiveUser->sqlconnection();
    benchHospital(d);
    openClerkLogin(d);
    Figures f;
    f.engine = engine;
    f.patients = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong();
    const QStringList admissions = confinedAdmissions(d, runs + 1);

    // Each run another patient: the discharge as the window saves it, its statements recorded (untimed,
    // as the trace costs time); then the same save timed; then the statements it sent run bare on the
    // same patient. The discharge is given back untimed after each.
    Bare bare(d, settings.folder, true);
    f.how = bare.how();
    std::vector<double> saves;
    std::vector<double> bares;
    for (int i = 0; i <= runs; ++i) {
        classlib::Admission& a = *CurrentAdmission;
        const discharge::DischargeRecord r = [&] {
            if (!a.OpenAdmission(admissions.at(i)))
                throw std::runtime_error("An admission cannot be opened.");
            return recordOf(a, i);
        }();
        const auto save = [&] {
            const discharge::SaveResult saved = discharge::SaveDischarge(d, a, r);
            if (saved.outcome != discharge::SaveOutcome::Saved)
                throw std::runtime_error(QStringLiteral("The discharge of %1 was not saved (%2 %3).")
                                             .arg(r.idNum)
                                             .arg(int(saved.outcome))
                                             .arg(saved.why)
                                             .toStdString());
            discharge::AuditDischarge(d, r);
        };
        const QList<Statement> sent = recorded(d, save);
        Patient_Data::sp_Adm_RevokeDischarge(d, r.idNum, kClerk);
        if (!a.OpenAdmission(admissions.at(i)))
            throw std::runtime_error("An admission cannot be opened.");
        QElapsedTimer t;
        t.start();
        save();
        const double saveMs = double(t.nsecsElapsed()) / 1e6;
        Patient_Data::sp_Adm_RevokeDischarge(d, r.idNum, kClerk);
        const double bareMs = timedRecorded(bare, sent, {}, show && i == runs ? &out : nullptr,
                                            engine + QStringLiteral(": the discharge"));
        Patient_Data::sp_Adm_RevokeDischarge(d, r.idNum, kClerk);
        f.saveStatements = statementsOutsideTransactionControl(sent);
        f.commits = commits(sent);
        f.notAsRun = notAsRun(sent);
        if (i > 0) { // the first warms up
            saves.push_back(saveMs);
            bares.push_back(bareMs);
        }
    }
    f.save = median(saves);
    f.bare = median(bares);
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(50);
    const bool reusePg = args.takeReusePg();
    const bool show = args.takeFlag(QStringLiteral("--statements"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    datagen::Sizes sizes;
    sizes.billingLines = 0; // the discharge reads no bill

    const std::optional<QList<Figures>> figures =
        onBothEngines(scratch.folder, kPgDatabase, sizes, reusePg, out,
                      [&](const QString& engine, const db::ConnectionSettings& settings) {
                          return run(engine, settings, runs, show, out);
                      });
    if (!figures)
        return 1;

    out << "median of " << runs << " runs each; a discharge saved as the discharge window saves it" << Qt::endl;
    auto line = [&](const QString& what, double ms, const QString& note) {
        out << what.leftJustified(66) << QString::number(ms, 'f', 3).rightJustified(9) << " ms   " << note << Qt::endl;
    };
    for (const Figures& f : *figures) {
        out << f.engine << ", " << f.patients << " patients (bare: " << f.how << ")" << Qt::endl;
        const QString verdict = f.engine == u"SQLite"
                                    ? QStringLiteral("target < 20 ms: %1; ").arg(f.save < 20 ? "met" : "MISSED")
                                    : QString();
        if (!f.notAsRun.isEmpty()) {
            line(QStringLiteral("  discharge saved (transaction, bed, records) and its audit row"), f.save, verdict);
            out << "  bare: not measured: " << f.notAsRun << Qt::endl;
            continue;
        }
        line(QStringLiteral("  discharge saved (transaction, bed, records) and its audit row"), f.save,
             verdict + QStringLiteral("%1x the bare statements (target 1.5x: %2)")
                           .arg(f.save / f.bare, 0, 'f', 2)
                           .arg(f.save <= 1.5 * f.bare ? "met" : "MISSED"));
        line(QStringLiteral("  bare: the save's %1 statements, its %2 commits").arg(f.saveStatements).arg(f.commits),
             f.bare, QStringLiteral("kept prepared or prepared anew as the program ran each"));
    }
    return 0;
}
