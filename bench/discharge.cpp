// The discharge save on a large database, on SQLite and on PostgreSQL.
//
//   discharge [FOLDER] [--runs N] [--reuse-pg]
//
// Makes (or reuses) the generated database of 200,000 patients, logs the bench clerk in and times,
// median of 50 runs (after one to warm up), a discharge saved end to end as the discharge window saves
// it once the clerk has confirmed: discharge::SaveDischarge in one transaction (the admission's row
// locked, the watcher check, the class library's DischargePatient with the bed given back through the
// room ledger, the refuse flag, the log-in row's remark, the room board's snapshot, the discharge
// history, the discharge record, the discharge date) and the audit row after the commit; beside the
// same statements run bare (one transaction, then the audit row). On SQLite "bare" is sqlite itself
// (or Qt's driver without sqlite's headers); on PostgreSQL the statements prepared once through Qt's
// driver. Each run discharges another confined admission of the generated hospital; between runs,
// untimed, the discharge is revoked again (Patient_Data::sp_Adm_RevokeDischarge), so the database
// keeps its confined patients for the next run of the benchmark.
//
// PostgreSQL runs when QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, _USER, _PASSWORD) point at a server;
// the benchmark makes its own database "qv_bench_discharge" there and fills it anew (--reuse-pg keeps
// one that already holds the patients). Target: under 20 ms on SQLite.

#include "BenchSupport.h"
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

// The statements of a discharge, bare, for one admission.
void bareDischarge(Bare& bare, const discharge::DischargeRecord& r, bool postgres)
{
    const QVariant at = db::toDb(discharge::fromDateTimeText(r.dischargeText));
    bare.begin();
    bare.run(QStringLiteral("SELECT DcrDate FROM Patient_Data.tbPatient WHERE IDNum = ?") +
                 (postgres ? QStringLiteral(" FOR UPDATE") : QString()),
             {r.idNum});
    bare.run(QStringLiteral("SELECT 1 FROM Patient_Data.tbAdmWatcherMaster WHERE IDNum = ? AND DCRDate IS NULL"),
             {r.idNum});
    bare.run(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, DischargeClerk = ?, ResultID = ?, "
                            "DispositionID = ? WHERE IDNum = ? AND DcrDate IS NULL"),
             {at, r.employeeCode, r.resultID, r.dispositionID, r.idNum});
    bare.run(QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft + 1 WHERE RoomID = ? "
                            "AND BedsLeft < TotalBeds"),
             {r.roomID});
    bare.run(QStringLiteral("UPDATE Patient_Data.tbPatient SET RefuseDischarge = 0 WHERE IDNum = ?"), {r.idNum});
    bare.run(
        QStringLiteral("UPDATE Patient_Data.tbAdm_UserLogin SET Remarks = COALESCE(Remarks, '') || ? "
                       "WHERE LogSequence = ? AND LogOutDate IS NULL"),
        {QStringLiteral("Save Discharge Patient ") + r.idNum + QStringLiteral("; "), modAdmitPatient::LoginSequence});
    bare.run(QStringLiteral("INSERT INTO Patient_Data.tbAdmRoomStatus (IdNum, RoomID) VALUES (?, ?) "
                            "ON CONFLICT (IdNum) DO UPDATE SET RoomID = excluded.RoomID"),
             {r.idNum, r.roomID});
    bare.run(QStringLiteral("UPDATE Patient_Data.tbadmdischargehistory SET confirminguser = ? WHERE IDnum = ?"),
             {r.employeeCode, r.idNum});
    bare.run(QStringLiteral("INSERT INTO Patient_Data.tbAdmDischarge (hospNum, idNum, AdmStatus, LastName, FirstName, "
                            "MiddleName, Age, Sex, AttendingDr1, DcrDate, RoomID, ResultID, DispositionID, "
                            "HowDischargeID, Remarks, userid) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {r.hospNum, r.idNum, r.admStatus, r.lastName, r.firstName, r.middleName, r.age, r.sex, r.doctorCode, at,
              r.roomID, r.resultID, r.dispositionID, r.howDischargeID, r.remarks, r.employeeCode});
    bare.run(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, ResultID = ? WHERE IDNum = ?"),
             {at, r.resultID, r.idNum});
    bare.commit();
    bare.run(QStringLiteral("INSERT INTO Patient_Data.tbAdmPatientInfoUpdate (Hospnum, IDNum, TransDate, UserID, "
                            "Remarks, Module, Version) VALUES (?, ?, ?, ?, ?, 'Quorvande', '1.0.0')"),
             {r.hospNum, r.idNum, at, r.employeeCode, QStringLiteral("Discharge Patient: ") + r.lastName});
}

struct Figures {
    QString engine;
    qint64 patients = 0;
    double save = 0;
    double bare = 0;
    QString how;
};

Figures run(const QString& engine, const db::ConnectionSettings& settings, int runs, QTextStream& out)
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
    const QStringList admissions = confinedAdmissions(d, 2 * (runs + 1));
    const bool postgres = db::engineOf(d) == db::Engine::PostgreSQL;

    // The discharge as the window saves it; each run another patient, given back untimed afterwards.
    std::vector<double> saves;
    for (int i = 0; i <= runs; ++i) {
        classlib::Admission& a = *CurrentAdmission;
        if (!a.OpenAdmission(admissions.at(i)))
            throw std::runtime_error("An admission cannot be opened.");
        const discharge::DischargeRecord r = recordOf(a, i);
        QElapsedTimer t;
        t.start();
        if (discharge::SaveDischarge(d, a, r).outcome != discharge::SaveOutcome::Saved)
            throw std::runtime_error("A discharge was not saved.");
        discharge::AuditDischarge(r);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (i > 0) // the first warms up
            saves.push_back(ms);
        Patient_Data::sp_Adm_RevokeDischarge(d, r.idNum, kClerk);
    }
    f.save = median(saves);

    // The same statements bare, on the other half of the patients.
    Bare bare(d, settings.folder, true);
    f.how = bare.how();
    std::vector<double> bares;
    for (int i = 0; i <= runs; ++i) {
        classlib::Admission& a = *CurrentAdmission;
        if (!a.OpenAdmission(admissions.at(runs + 1 + i)))
            throw std::runtime_error("An admission cannot be opened.");
        const discharge::DischargeRecord r = recordOf(a, i);
        QElapsedTimer t;
        t.start();
        bareDischarge(bare, r, postgres);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (i > 0)
            bares.push_back(ms);
        // Confined again, the bed taken back (the bare statements bypassed the ledger's bed kind).
        db::Transaction tx(d);
        db::exec(d,
                 QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = NULL, DischargeClerk = NULL, "
                                "ResultID = NULL, DispositionID = NULL WHERE IDNum = ?"),
                 {r.idNum});
        db::exec(d,
                 QStringLiteral("UPDATE Build_File.tbCoRoom SET BedsLeft = BedsLeft - 1 WHERE RoomID = ? "
                                "AND BedsLeft > 0"),
                 {r.roomID});
        tx.commit();
    }
    f.bare = median(bares);
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args;
    const int runs = args.takeRuns(50);
    const bool reusePg = args.takeReusePg();
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    datagen::Sizes sizes;
    sizes.billingLines = 0; // the discharge reads no bill

    const std::optional<QList<Figures>> figures =
        onBothEngines(scratch.folder, kPgDatabase, sizes, reusePg, out,
                      [&](const QString& engine, const db::ConnectionSettings& settings) {
                          return run(engine, settings, runs, out);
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
        line(QStringLiteral("  discharge saved (transaction, bed, records) and its audit row"), f.save,
             verdict + QStringLiteral("%1x the bare statements").arg(f.save / f.bare, 0, 'f', 2));
        line(QStringLiteral("  bare: the same statements"), f.bare, QString());
    }
    return 0;
}
