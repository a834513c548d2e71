// The admission save on a large database, on SQLite and on PostgreSQL.
//
//   admission [FOLDER] [--runs N] [--reuse-pg] [--statements] [--cpu]
//
// Makes (or reuses) the generated database of 200,000 patients, logs the bench clerk in and times,
// median of 50 runs each (after one to warm up):
//   - a new patient's admission saved end to end in one transaction, as the save command does it:
//     SaveMaster (a new hospital number and the three master rows), SaveAdmission (a new admission
//     number, the admission row, a bed of the room through the room ledger) and the remark of the
//     clerk's log-in row (clsAccountStatus::Update_LogFile, Patient_Data::sp_Adm_UpdateLogRemarks);
//   - an edit save of an existing admission: the master record with two fields changed, the admission
//     row with three (the room among them, so its bed moves to the other room) and the remark;
//   - a newborn admitted from the nursery, end to end: the master record and admission as for a new
//     patient, the nursery's registration accepted, the baby log, the clinical history, the first
//     vital-sign entry, the measurements, the audit line and the remark in one transaction, then the
//     master record's two version rows (target under 30 ms on SQLite);
// beside the statements the new-patient save and the edit send, recorded from one run of each and run
// bare in one transaction (the numbers the new save drew given fresh ones at every run; the edit's
// master rows given back, outside the time, the edit stamps the recorded edit found, so that every run
// writes them as the edit did), and the four rows alone written bare in one transaction each: the four
// rows inserted (new), the four rows updated with every column (edit). On SQLite "bare" is sqlite
// itself (or Qt's driver without sqlite's headers); on PostgreSQL the program's connection, the
// statements with values prepared once through Qt's driver and those without sent as written, as the
// database layer sends them; where they cannot be run so (SQLite without sqlite's headers, or values
// that cannot be told apart from a statement's text) it says why and prints no ratio. It prints how many
// statements each sends (--statements: and the save's statements themselves). --cpu times each as the
// process's CPU time instead of the clock's (on PostgreSQL the server's share left out).
//
// PostgreSQL runs when QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, _USER, _PASSWORD) point at a server;
// the benchmark makes its own database "qv_bench_admission" there and fills it anew (--reuse-pg keeps
// one that already holds the patients). Targets: under 20 ms on SQLite and 50 ms on PostgreSQL, and
// within 3 times the bare writes.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "SamplePatient.h"
#include "datagen.h"

#include "admission/rules/AdmissionRecord.h"
#include "admission/rules/ClinicalHistory.h"
#include "admission/rules/HandOverClosing.h"
#include "admission/rules/MasterRecord.h"
#include "admission/rules/MasterVersions.h"
#include "admission/rules/SaveAdmission.h"
#include "admission/rules/SaveMaster.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_HandOver.h"
#include "services/clsAccountStatus.h"
#include "services/modAdmitPatient_Numbers.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

using namespace benchsupport;
using namespace admission;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_admission");

// With --cpu every time is the process's CPU time (user and system, all its threads) instead of the
// time on the clock: what a save costs on this side, which a busy machine disturbs less. On
// PostgreSQL the server's work is then left out of the save and of its statements bare alike.
bool g_cpuTime = false;

double nowMs()
{
    timespec t{};
    clock_gettime(g_cpuTime ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The median of runs runs of work, in milliseconds, after one run to warm up; before each run (the
// warm-up's too) setup puts the rows back as work expects them, outside the time.
template <typename F, typename Setup = void (*)()>
double timedMedian(
    F&& work, int runs, Setup&& setup = [] {})
{
    setup();
    work();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        setup();
        const double start = nowMs();
        work();
        ms.push_back(nowMs() - start);
    }
    return median(std::move(ms));
}

// The edit stamps of the three master rows of a patient (the save writes each row only where its stamp
// is still the one it read).
const QStringList kStampedTables{QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("Patient_Data.tbMaster2"),
                                 QStringLiteral("Patient_Data.tbMasterAllergies")};

QVariantList editStamps(const QSqlDatabase& d, const QString& hospNum)
{
    QVariantList stamps;
    for (const QString& table : kStampedTables)
        stamps << db::scalar(d, QStringLiteral("SELECT EditStamp FROM ") + table + QStringLiteral(" WHERE HospNum = ?"),
                             {hospNum});
    return stamps;
}

void setEditStamps(const QSqlDatabase& d, const QString& hospNum, const QVariantList& stamps)
{
    db::Transaction tx(d);
    for (qsizetype i = 0; i < kStampedTables.size(); ++i)
        db::execute(d,
                    QStringLiteral("UPDATE ") + kStampedTables.at(i) +
                        QStringLiteral(" SET EditStamp = ? WHERE HospNum = ?"),
                    {stamps.at(i), hospNum});
    tx.commit();
}
const QString kRoomA = QStringLiteral("BENCH01");
const QString kRoomB = QStringLiteral("BENCH02");

MasterSaveInput masterInput(bool newPatient)
{
    MasterSaveInput in;
    in.NewPatient = newPatient;
    in.optHospPlan = 0;
    in.isAllowNewInsuranceHMOcondition = true;
    in.txtService = QStringLiteral("MED");
    in.employeecode = kClerk;
    return in;
}

AdmissionRecord admissionOf(const QString& hospNum)
{
    AdmissionRecord r;
    r.IDNum = QStringLiteral("NEW");
    r.HospNum = hospNum;
    r.AdmType = QStringLiteral("N");
    r.AdmDate = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    r.ServiceID = QStringLiteral("MED");
    r.Age = QStringLiteral("39");
    r.RoomID = kRoomA;
    r.RoomRate = QStringLiteral("3500");
    r.AdmLocation = QStringLiteral("R");
    r.MedicareType = QStringLiteral("NN");
    r.Used_PHICMemberNumber = QStringLiteral("19-000965737-1");
    r.Doctors[0] = QStringLiteral("DR001");
    r.Doctors[5] = QStringLiteral("DR002");
    r.PreviousConfinements = QStringLiteral("2024, ST. LUKE'S, 15000");
    return r;
}

AdmissionSaveInput admissionInput(bool newAdmission)
{
    AdmissionSaveInput in;
    in.NewAdmission = newAdmission;
    in.optHospPlan = 0;
    in.isAllowNewInsuranceHMOcondition = true;
    in.employeecode = kClerk;
    in.AppVersion = QStringLiteral("1.0.0");
    in.WorkstationNow = QDateTime::currentDateTime();
    in.RegistrationStarted = in.WorkstationNow.addSecs(-120);
    return in;
}

// The bench's hospital row, numbers after the generated ones, two rooms with beds enough for every
// run, and the clerk's open log-in row.
void prepare(const QSqlDatabase& d, const datagen::Sizes& sizes)
{
    db::Transaction tx(d);
    benchHospital(d);
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET hospnum = ? WHERE hospnum < ?"),
             {sizes.patients, sizes.patients});
    db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET IDNum = ? WHERE IDNum < ?"),
             {sizes.admissions, sizes.admissions});
    for (const QString& room : {kRoomA, kRoomB})
        db::exec(d,
                 QStringLiteral("INSERT INTO Build_File.tbCoRoom (RoomID, StationID, AccomodationID, RoomRate, "
                                "OriginalRate, TotalBeds, BedsLeft, AdditionalBed, RoomStatus) VALUES (?, 'NS1', "
                                "'WRD', 3500, 3500, 100000, 100000, 0, 'VC') ON CONFLICT (RoomID) DO NOTHING"),
                 {room});
    tx.commit();
    openClerkLogin(d);
}

// One stored row: its column names (as the SQL writes them) and values, the key columns left out.
struct StoredRow {
    QStringList columns;
    QVariantList values;
};

StoredRow storedRow(const QSqlDatabase& d, const QString& table, const QString& keyColumn, const QString& key,
                    const QStringList& leaveOut)
{
    QSqlQuery q = db::exec(
        d, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = ?"),
        {key});
    if (!q.next())
        throw std::runtime_error("The saved row is missing.");
    StoredRow row;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        const QString name = r.fieldName(i);
        if (leaveOut.contains(name, Qt::CaseInsensitive))
            continue;
        row.columns << (name.contains(u'-') ? QLatin1Char('"') + name + QLatin1Char('"') : name);
        row.values << r.value(i);
    }
    return row;
}

QString insertSql(const QString& table, const QStringList& keys, const StoredRow& row)
{
    QStringList marks;
    for (qsizetype i = 0; i < keys.size() + row.columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + (keys + row.columns).join(u',') +
           QStringLiteral(") VALUES (") + marks.join(u',') + QLatin1Char(')');
}

QString updateSql(const QString& table, const QString& keyColumn, const StoredRow& row)
{
    QStringList sets;
    for (const QString& c : row.columns)
        sets << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') + QStringLiteral(" WHERE ") +
           keyColumn + QStringLiteral(" = ?");
}

// A number of eight characters no save draws: the letter, five of the run's start time and two of n.
QString freshNumber(QChar letter, qint64 stamp, int n)
{
    return letter + QString::number(stamp % 60466176, 36).rightJustified(5, u'0') +
           QString::number(n % 1296, 36).rightJustified(2, u'0');
}

struct Figures {
    QString engine;
    qint64 patients = 0;
    double saveNew = 0;
    double bareNew = 0;
    double bareNewSent = 0; // the new save's statements, bare
    double saveEdit = 0;
    double bareEdit = 0;
    double bareEditSent = 0; // the edit's statements, bare
    QList<Statement> newSent;
    QList<Statement> editSent;
    QString notAsRun; // why the saves' statements cannot run bare the program's way, when they cannot
    double saveNewborn = 0;
    double target = 0;
    QString how;
};

Figures run(const QString& engine, const db::ConnectionSettings& settings, const datagen::Sizes& sizes, int runs,
            QTextStream& out)
{
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        throw std::runtime_error("log-in failed");
    const QSqlDatabase d = modAdmitPatient::ActiveUser->sqlconnection();
    prepare(d, sizes);
    Figures f;
    f.engine = engine;
    f.patients = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong();

    // A new patient admitted, end to end.
    int n = 0;
    QString firstHospNum;
    QString firstIDNum;
    QString lastHospNum;
    QString lastIDNum;
    const auto saveNew = [&] {
        QString log;
        db::Transaction tx(d);
        const MasterRecord m = SaveMaster(d, newPatient(++n), masterInput(true), log);
        const AdmissionSaveResult a = SaveAdmission(d, admissionOf(m.master.HospNum), admissionInput(true), log);
        clsAccountStatus::Update_LogFile(d, kClerk, modAdmitPatient::LoginSequence,
                                         m.master.HospNum + QStringLiteral(" Admitted; "));
        tx.commit();
        if (firstHospNum.isEmpty()) {
            firstHospNum = m.master.HospNum;
            firstIDNum = a.IDNum;
        }
        lastHospNum = m.master.HospNum;
        lastIDNum = a.IDNum;
    };
    f.saveNew = timedMedian(saveNew, runs);
    f.newSent = recorded(d, saveNew);
    const QString sentHospNum = lastHospNum;
    const QString sentIDNum = lastIDNum;

    // An edit of the first of them: two master fields, the admission's service, HMO number and room.
    MasterRecord master = *ReadMasterRecord(d, firstHospNum);
    AdmissionRecord adm = *ReadAdmissionRecord(d, firstIDNum);
    int e = 0;
    const auto saveEdit = [&] {
        const bool odd = (++e % 2) == 1;
        master.master.CellNum = odd ? QStringLiteral("09179876543") : QStringLiteral("09171234567");
        master.master2.ContactTelNum = master.master.CellNum;
        adm.ServiceID = odd ? QStringLiteral("SUR") : QStringLiteral("MED");
        adm.HMONum = QStringLiteral("HMO-%1").arg(e);
        adm.RoomID = odd ? kRoomB : kRoomA;
        QString log;
        db::Transaction tx(d);
        const MasterRecord m = SaveMaster(d, master, masterInput(false), log);
        const AdmissionSaveResult a = SaveAdmission(d, adm, admissionInput(false), log);
        clsAccountStatus::Update_LogFile(d, kClerk, modAdmitPatient::LoginSequence,
                                         firstHospNum + QStringLiteral(" information was Updated; "));
        tx.commit();
        master = m;
        adm.IDNum = a.IDNum;
        adm.stamp = a.stamp;
    };
    f.saveEdit = timedMedian(saveEdit, runs);
    const QVariantList stampsBeforeEdit = editStamps(d, firstHospNum);
    f.editSent = recorded(d, saveEdit);
    const QVariantList stampsAfterEdit = editStamps(d, firstHospNum);

    // A newborn from the nursery, end to end: one waiting registration per run.
    const qint64 nbStamp = QDateTime::currentSecsSinceEpoch();
    {
        db::Transaction tx(d);
        for (int i = 0; i <= runs + 1; ++i)
            db::execute(d,
                        QStringLiteral("INSERT INTO Station.tbNewBornRegistration (IDNum, Status, LastName, Firstname, "
                                       "Gender, Weight, Height, MotherIDnum) VALUES (?, 'X', 'BENCH', 'BABY', 'F', "
                                       "'3.1', '49', ?)"),
                        {QStringLiteral("NB%1-%2").arg(nbStamp).arg(i), firstIDNum});
        tx.commit();
    }
    int nb = 0;
    f.saveNewborn = timedMedian(
        [&] {
            const QString registration = QStringLiteral("NB%1-%2").arg(nbStamp).arg(nb++);
            QString log;
            db::Transaction tx(d);
            const MasterRecord m = SaveMaster(d, newPatient(++n), masterInput(true), log);
            AdmissionRecord r = admissionOf(m.master.HospNum);
            r.ServiceID = QStringLiteral("13");
            r.MotherIDNum = firstIDNum;
            r.isWellBaby = true;
            AdmissionSaveInput in = admissionInput(true);
            in.isNewBorn = true;
            in.WellBabyTag = QStringLiteral("Y");
            const AdmissionSaveResult a = SaveAdmission(d, r, in, log);
            AcceptNewbornRegistration(d, registration, r.AdmDate);
            Patient_Data::sp_Adm_SaveAdmitBabyLogs(d, m.master.HospNum, a.IDNum, QStringLiteral("Y"), kClerk);
            // The nursery's height and weight, shown in the history's boxes, are stored with them.
            ClinicalHeader header;
            header.AdmDiagnosis = QStringLiteral("TERM NEWBORN, NSD");
            header.Height = QStringLiteral("49");
            header.Weight = QStringLiteral("3.1");
            SaveClinicalHeader(d, a.IDNum, header, log);
            VitalSignEntry vitals;
            vitals.NInitial = QStringLiteral("RN");
            vitals.RespRate = QStringLiteral("40");
            vitals.PulseRate = QStringLiteral("140");
            vitals.Temperature = QStringLiteral("36.8");
            SaveFirstVitalSigns(d, a.IDNum, 0, vitals, QStringLiteral("12/13/2026 09:30:00 AM"), log);
            AuditInput audit;
            audit.NewAdmission = true;
            audit.NewPatient = true;
            audit.hospNum = m.master.HospNum;
            audit.idNum = a.IDNum;
            modAdmitPatient::LogPatientInfoUpdate(d, kClerk, m.master.HospNum, a.IDNum, AuditText(audit));
            clsAccountStatus::Update_LogFile(d, kClerk, modAdmitPatient::LoginSequence,
                                             m.master.HospNum + QStringLiteral(" Admitted; "));
            tx.commit();
            db::Transaction versions(d); // as the save command keeps them: both at one commit
            CopyMasterVersion(d, m.master.HospNum, a.IDNum, QStringLiteral("tbMaster"));
            CopyMasterVersion(d, m.master.HospNum, a.IDNum, QStringLiteral("tbMaster2"));
            versions.commit();
        },
        runs);

    // The same rows written bare.
    const QStringList patientKeys{QStringLiteral("IDNum"), QStringLiteral("HospNum")};
    const StoredRow m = storedRow(d, QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), firstHospNum,
                                  {QStringLiteral("HospNum")});
    const StoredRow m2 = storedRow(d, QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), firstHospNum,
                                   {QStringLiteral("HospNum")});
    const StoredRow al = storedRow(d, QStringLiteral("Patient_Data.tbMasterAllergies"), QStringLiteral("HospNum"),
                                   firstHospNum, {QStringLiteral("HospNum")});
    const StoredRow p =
        storedRow(d, QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), firstIDNum, patientKeys);
    const QStringList hospKey{QStringLiteral("HospNum")};
    const QString insM = insertSql(QStringLiteral("Patient_Data.tbMaster"), hospKey, m);
    const QString insM2 = insertSql(QStringLiteral("Patient_Data.tbMaster2"), hospKey, m2);
    const QString insAl = insertSql(QStringLiteral("Patient_Data.tbMasterAllergies"), hospKey, al);
    const QString insP = insertSql(QStringLiteral("Patient_Data.tbPatient"), patientKeys, p);
    Bare bare(d, settings.folder, true);
    f.how = bare.how();
    int b = 0;
    const qint64 stamp = QDateTime::currentSecsSinceEpoch(); // keys of their own at every run of the benchmark
    f.bareNew = timedMedian(
        [&] {
            const QString key = QStringLiteral("B%1-%2").arg(stamp).arg(++b);
            bare.begin();
            bare.run(insM, QVariantList{key} + m.values);
            bare.run(insM2, QVariantList{key} + m2.values);
            bare.run(insAl, QVariantList{key} + al.values);
            bare.run(insP, QVariantList{key, key} + p.values);
            bare.commit();
        },
        runs);
    f.notAsRun = notAsRun(f.newSent.isEmpty() || f.editSent.isEmpty() ? QList<Statement>() : f.newSent + f.editSent);
    int r = 0;
    if (f.notAsRun.isEmpty()) {
        f.bareNewSent = timedMedian(
            [&] {
                ++r;
                runRecorded(bare, f.newSent,
                            {{sentHospNum, freshNumber(u'Z', stamp, r)}, {sentIDNum, freshNumber(u'Y', stamp, r)}});
            },
            runs);
        // The edit's statements write the master rows only where their stamps are the ones the recorded
        // edit read: the rows are given those stamps back before each run, so that every run writes them
        // as the edit did (and not, finding other stamps, nothing at all).
        f.bareEditSent = timedMedian([&] { runRecorded(bare, f.editSent); }, runs,
                                     [&] { setEditStamps(d, firstHospNum, stampsBeforeEdit); });
        if (editStamps(d, firstHospNum) != stampsAfterEdit)
            throw std::runtime_error("The edit's statements run bare did not write the master rows as the edit did.");
    }
    const QString updM = updateSql(QStringLiteral("Patient_Data.tbMaster"), QStringLiteral("HospNum"), m);
    const QString updM2 = updateSql(QStringLiteral("Patient_Data.tbMaster2"), QStringLiteral("HospNum"), m2);
    const QString updAl = updateSql(QStringLiteral("Patient_Data.tbMasterAllergies"), QStringLiteral("HospNum"), al);
    const QString updP = updateSql(QStringLiteral("Patient_Data.tbPatient"), QStringLiteral("IDNum"), p);
    f.bareEdit = timedMedian(
        [&] {
            bare.begin();
            bare.run(updM, m.values + QVariantList{firstHospNum});
            bare.run(updM2, m2.values + QVariantList{firstHospNum});
            bare.run(updAl, al.values + QVariantList{firstHospNum});
            bare.run(updP, p.values + QVariantList{adm.IDNum});
            bare.commit();
        },
        runs);
    f.target = engine == u"SQLite" ? 20 : 50;
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(50);
    const bool listStatements = args.takeFlag(QStringLiteral("--statements"));
    g_cpuTime = args.takeFlag(QStringLiteral("--cpu"));
    const bool reusePg = args.takeReusePg();
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    datagen::Sizes sizes;
    sizes.billingLines = 0; // the save reads no bill

    const std::optional<QList<Figures>> figures =
        onBothEngines(scratch.folder, kPgDatabase, sizes, reusePg, out,
                      [&](const QString& engine, const db::ConnectionSettings& settings) {
                          return run(engine, settings, sizes, runs, out);
                      });
    if (!figures)
        return 1;

    out << "median of " << runs << (g_cpuTime ? " runs each, CPU milliseconds of this process" : " runs each")
        << "; the save in one transaction as the save command runs it" << Qt::endl;
    auto line = [&](const QString& what, double ms, const QString& note) {
        out << what.leftJustified(62) << QString::number(ms, 'f', 3).rightJustified(9) << " ms   " << note << Qt::endl;
    };
    for (const Figures& f : *figures) {
        out << f.engine << ", " << f.patients << " patients (bare: " << f.how << ")" << Qt::endl;
        const auto verdict = [&f](double save, double bareMs) {
            return QStringLiteral("target < %1 ms: %2; %3x the bare writes (target 3x: %4)")
                .arg(f.target)
                .arg(save < f.target ? "met" : "MISSED")
                .arg(save / bareMs, 0, 'f', 2)
                .arg(save <= 3 * bareMs ? "met" : "MISSED");
        };
        const auto sent = [&f](double save, double bareMs) {
            return QStringLiteral("%1x the save's statements bare (target 1.5x: %2)")
                .arg(save / bareMs, 0, 'f', 2)
                .arg(save <= 1.5 * bareMs ? "met" : "MISSED");
        };
        line(QStringLiteral("  new patient admitted (master, admission, bed, remark)"), f.saveNew,
             verdict(f.saveNew, f.bareNew));
        const auto bareLine = [&](const QList<Statement>& statements, double save, double bareMs) {
            if (!f.notAsRun.isEmpty())
                out << "  bare: its statements not measured: " << f.notAsRun << Qt::endl;
            else
                line(QStringLiteral("  bare: its %1 statements, sent as the program sends them")
                         .arg(statementsOutsideTransactionControl(statements)),
                     bareMs, sent(save, bareMs));
        };
        bareLine(f.newSent, f.saveNew, f.bareNewSent);
        line(QStringLiteral("  bare: the same four rows inserted (4 statements)"), f.bareNew, QString());
        line(QStringLiteral("  edit of an admission (master, admission, bed moved, remark)"), f.saveEdit,
             verdict(f.saveEdit, f.bareEdit));
        bareLine(f.editSent, f.saveEdit, f.bareEditSent);
        line(QStringLiteral("  bare: the same four rows updated (4 statements)"), f.bareEdit, QString());
        const double newbornTarget = f.engine == u"SQLite" ? 30 : 75;
        line(QStringLiteral("  newborn from the nursery (+ registration, log, history, versions)"), f.saveNewborn,
             QStringLiteral("target < %1 ms: %2")
                 .arg(newbornTarget)
                 .arg(f.saveNewborn < newbornTarget ? "met" : "MISSED"));
        if (!listStatements)
            continue;
        for (const auto& [what, statements] : {std::pair{"new patient", &f.newSent}, std::pair{"edit", &f.editSent}}) {
            out << "  statements of the " << what << " save:" << Qt::endl;
            for (const Statement& st : *statements)
                out << "    " << st.sql.left(150) << Qt::endl;
        }
    }
    return 0;
}
