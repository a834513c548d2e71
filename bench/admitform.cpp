// The admission form's master record on a large database.
//
//   admitform [FOLDER] [--statements]
//
// Makes (or reuses) the generated SQLite database of 200,000 patients and prints the median of 20
// runs of: SaveMaster for a new patient in a transaction of its own (target under 10 ms), beside the
// same three rows inserted bare and beside every statement of that save run bare (recorded as sqlite
// ran them, in the save's transaction, a new hospital number put in each time); SaveMaster for an edit
// of two fields; and ReadMasterRecord of a patient with all three rows, beside the statements it sent
// run bare. "Bare" is the statements alone through sqlite itself (or Qt's driver without sqlite's
// headers) on a connection of the program's session settings, each with the values it was given and
// kept prepared or prepared anew as the program's connection ran it. --statements prints the save's
// statements as the program ran them and as sqlite ran the bare ones.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "SamplePatient.h"
#include "datagen.h"

#include "admission/rules/MasterRecord.h"
#include "admission/rules/SaveMaster.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

using namespace benchsupport;
using namespace admission;

namespace {

MasterSaveInput newPatientInput()
{
    MasterSaveInput in;
    in.NewPatient = true;
    in.optHospPlan = 0;
    in.isAllowNewInsuranceHMOcondition = true;
    in.txtService = QStringLiteral("MED");
    in.employeecode = QStringLiteral("1001");
    return in;
}

// One row of a table as written: its column names (from the row) and values as text.
struct StoredRow {
    QStringList columns;
    QVariantList values;
};

StoredRow storedRow(const QSqlDatabase& d, const TableDef& table, const QString& hospNum)
{
    QSqlQuery q =
        db::exec(d, QStringLiteral("SELECT * FROM ") + table.table + QStringLiteral(" WHERE HospNum = ?"), {hospNum});
    StoredRow row;
    if (!q.next())
        throw std::runtime_error("The saved row is missing.");
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        if (r.fieldName(i).compare(QStringLiteral("HospNum"), Qt::CaseInsensitive) == 0)
            continue;
        row.columns << r.fieldName(i);
        row.values << r.value(i).toString();
    }
    return row;
}

QString insertSql(const TableDef& table, const StoredRow& row)
{
    QStringList marks{QStringLiteral("?")};
    for (qsizetype i = 0; i < row.columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + table.table + QStringLiteral(" (HospNum, ") +
           row.columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const bool show = args.takeFlag(QStringLiteral("--statements"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;
    auto conn = db::Connection::open(generatedDatabase(scratch.folder, sizes, out));
    const QSqlDatabase d = conn->database();
    // New hospital numbers follow the generated ones, in the hospital's picture of eight digits.
    {
        db::Transaction tx(d);
        benchHospital(d);
        db::exec(d, QStringLiteral("UPDATE Patient_Data.tbAdmLastNumber SET hospnum = ? WHERE hospnum < ?"),
                 {sizes.patients, sizes.patients});
        db::exec(d, QStringLiteral("INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass) "
                                   "VALUES ('PAY', 'PRIVATE / PAYING') ON CONFLICT (PatientClassID) DO NOTHING"));
        tx.commit();
    }
    const qint64 patients = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong();

    // SaveMaster for a new patient, each in its own transaction.
    int n = 0;
    QString firstSaved;
    const double saveNew = medianMs([&] {
        QString log;
        db::Transaction tx(d);
        const MasterRecord saved = SaveMaster(d, newPatient(++n), newPatientInput(), log);
        tx.commit();
        if (firstSaved.isEmpty())
            firstSaved = saved.master.HospNum;
    });

    // An edit of two fields of the first of them.
    MasterRecord current = *ReadMasterRecord(d, firstSaved);
    MasterSaveInput editing = newPatientInput();
    editing.NewPatient = false;
    const double saveEdit = medianMs([&] {
        current.master.CellNum = current.master.CellNum == QStringLiteral("09171234567")
                                     ? QStringLiteral("09179876543")
                                     : QStringLiteral("09171234567");
        current.master2.ContactTelNum = current.master.CellNum;
        QString log;
        db::Transaction tx(d);
        MasterRecord saved = SaveMaster(d, current, editing, log);
        tx.commit();
        current = saved;
    });

    // ReadMasterRecord of a patient with all three rows.
    const double read = medianMs([&] {
        if (!ReadMasterRecord(d, firstSaved))
            throw std::runtime_error("The saved patient cannot be read.");
    });

    // The same rows inserted bare, each patient in its own transaction.
    const StoredRow m = storedRow(d, MasterTable(), firstSaved);
    const StoredRow m2 = storedRow(d, Master2Table(), firstSaved);
    const StoredRow al = storedRow(d, AllergiesTable(), firstSaved);
    const QString insertMaster = insertSql(MasterTable(), m);
    const QString insertMaster2 = insertSql(Master2Table(), m2);
    const QString insertAllergies = insertSql(AllergiesTable(), al);
    const auto withKey = [](const QString& key, const QVariantList& values) { return QVariantList{key} + values; };
    RawSqlite raw(scratch.folder, true);
    // The bare rows' hospital numbers go on from those of an earlier run on the same database.
    int bareN = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster WHERE HospNum LIKE 'BARE%'"))
                    .toInt();
    const double bareInsert = medianMs([&] {
        const QString key = QStringLiteral("BARE%1").arg(++bareN, 6, 10, QLatin1Char('0'));
        raw.run(QStringLiteral("BEGIN IMMEDIATE"));
        raw.run(insertMaster, withKey(key, m.values));
        raw.run(insertMaster2, withKey(key, m2.values));
        raw.run(insertAllergies, withKey(key, al.values));
        raw.run(QStringLiteral("COMMIT"));
    });
    // Every statement the save runs for a new patient, recorded as it ran (its transaction with it), then
    // run bare as the program ran each (kept prepared or prepared anew, its values bound) with a new
    // hospital number each time in place of the one the save drew.
    QString recordedKey;
    const QList<Statement> saveSent = recorded(d, [&] {
        QString log;
        db::Transaction tx(d);
        recordedKey = SaveMaster(d, newPatient(++n), newPatientInput(), log).master.HospNum;
        tx.commit();
    });
    Bare bare(d, scratch.folder, true);
    const double bareSave = medianMs([&] {
        runRecorded(bare, saveSent, {{recordedKey, QStringLiteral("BARE%1").arg(++bareN, 6, 10, QLatin1Char('0'))}});
    });
    // What ReadMasterRecord sent, bare.
    const QList<Statement> readSent = recorded(d, [&] { (void)ReadMasterRecord(d, firstSaved); });
    int bareRows = 0;
    const double bareRead = medianMs([&] {
        bareRows = 0;
        for (const Statement& st : readSent)
            bareRows += raw.run(st);
    });
    if (show)
        timedRecorded(bare, saveSent, {{recordedKey, QStringLiteral("BARE%1").arg(++bareN, 6, 10, QLatin1Char('0'))}},
                      &out, QStringLiteral("SaveMaster, new patient,"));

    auto line = [&](const char* what, double ms, double target) {
        out << QString::fromLatin1(what).leftJustified(52) << QString::number(ms, 'f', 3).rightJustified(9) << " ms"
            << (target > 0 ? QStringLiteral("   target < %1 ms: %2").arg(target).arg(ms < target ? "met" : "MISSED")
                           : QString())
            << Qt::endl;
    };
    out << "bare: the statements alone through " << raw.how() << Qt::endl;
    out << "median of " << kRuns << " runs; database of " << patients << " patients (SQLite, journal DELETE)"
        << Qt::endl;
    line("SaveMaster, new patient, own transaction", saveNew, 10);
    line("bare: the same three rows inserted, own transaction", bareInsert, 0);
    if (const QString why = notAsRun(saveSent); !why.isEmpty())
        out << "bare: that save's statements not measured: " << why << Qt::endl;
    else
        line(QStringLiteral("bare: that save's %1 statements, its %2 commit(s)")
                 .arg(statementsOutsideTransactionControl(saveSent))
                 .arg(commits(saveSent))
                 .toLatin1()
                 .constData(),
             bareSave, 0);
    line("SaveMaster, edit of two fields, own transaction", saveEdit, 0);
    line("ReadMasterRecord, patient with all three rows", read, 0);
    line(QStringLiteral("bare: its %1 statements").arg(readSent.size()).toLatin1().constData(), bareRead, 0);
    out << "first saved patient " << firstSaved << ", " << bareRows << " rows read bare" << Qt::endl;
    return 0;
}
