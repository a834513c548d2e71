// The admission form's validation on a large database, on SQLite and on PostgreSQL.
//
//   validate [FOLDER] [--runs N] [--reuse-pg]
//
// Makes (or reuses) the generated database of 200,000 patients, adds 100,000 charges spread over the
// admissions in the three tables the first-charge rule reads, gives one confined admission 500 charges
// of its own (daily bill, stock card and cash assessments) and a few served nurse requests, logs the
// bench clerk in and opens the admission form (offscreen) on that admission as an edit, with every
// required entry switched on and filled, its room changed on the form (so that the pending requests are
// read), its first doctor accredited and the first-charge rule on. Then, median of 50 runs each (after
// one to warm up):
//   - one run of ValidateData as the ten-second timer runs it (target: under 30 ms);
//   - one run as the Validate button runs it, and one as the save runs it (no box comes: nothing to ask);
//   - the rules' reads alone, without the window (admission_rules).
//
// PostgreSQL runs when QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, _USER, _PASSWORD) point at a server;
// the benchmark makes its own database "qv_bench_validate" there and fills it anew (--reuse-pg keeps one
// that already holds the patients).

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "admission/ctlContact.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/AdmissionRules.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data_NurseRequests.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimeEdit>
#include <QTimer>

using namespace benchsupport;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_validate");
// Dealt out by the last digit of the loop index in prepare: 60,000 to the daily bill, 30,000 to
// the stock card and 10,000 to the cash assessments.
constexpr int kBackgroundCharges = 100000;
// The bench admission's own: 300 on the daily bill, 150 on the stock card and 50 cash assessments,
// by the index ranges in prepare.
constexpr int kCharges = 500;

// The admission that prepare picks, handed to fillForm and to the timed reads. room is the stored
// one and serves only to choose otherRoom, which differs from it.
struct Target {
    QString idNum;
    QString hospNum;
    QString room;
    QString otherRoom;
    QString doctor;
    QDateTime admDate;
};

// The charges of the generated admissions (once per database), the bench admission's own 500, its
// nurse requests and its doctor's accreditation.
Target prepare(const QSqlDatabase& d, QTextStream& out)
{
    Target t;
    // The lowest IDNum still confined, so a reused database gives the same admission again and the
    // charges added to it by an earlier run are found.
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT IDNum, HospNum, RoomID, AttendingDr1, AdmDate FROM "
                                             "Patient_Data.tbPatient WHERE DcrDate IS NULL ORDER BY IDNum LIMIT 1"));
    if (!q.next())
        throw std::runtime_error("The generated database has no confined admission.");
    t.idNum = q.value(0).toString();
    t.hospNum = q.value(1).toString();
    t.room = q.value(2).toString();
    t.doctor = q.value(3).toString();
    t.admDate = db::fromDb(q.value(4));
    // The fields are copied out above, because the row is gone once the SELECT is ended; ending it
    // leaves no open read on the connection when the writes begin.
    q.finish();
    t.otherRoom = db::scalar(d,
                             QStringLiteral("SELECT RoomID FROM Build_File.tbCoRoom WHERE RoomID <> ? ORDER BY "
                                            "RoomID LIMIT 1"),
                             {t.room})
                      .toString();
    // An admission may have no attending doctor; the accreditation below and the form both need a
    // code, so the first doctor of the list stands in.
    if (t.doctor.isEmpty())
        t.doctor = db::scalar(d, QStringLiteral("SELECT DoctorID FROM Build_File.tbCoDoctor ORDER BY DoctorID LIMIT 1"))
                       .toString();

    // The row counts below decide whether the charges were already written, so a table left half
    // filled would pass for a full one. One transaction makes the whole filling appear together or
    // not at all.
    db::Transaction tx(d);
    // This test has to come before the admission's own charges are added: they go into the same
    // table and would make it look filled.
    if (db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Billing.tbBillDailyBill")).toInt() == 0) {
        QElapsedTimer timer;
        timer.start();
        QStringList admissions;
        QSqlQuery all = db::exec(d, QStringLiteral("SELECT IDNum FROM Patient_Data.tbPatient ORDER BY IDNum"));
        while (all.next())
            admissions << all.value(0).toString();
        all.finish();
        // A fixed seed, with the admission drawn before the time in each round, gives the same
        // spread of charges for the same list of admissions.
        QRandomGenerator random(20261213);
        // Each prepared once and run again with new values, which spares parsing the SQL for each
        // of the 100,000 rows.
        QSqlQuery bill(d), stock(d), cash(d);
        bill.prepare(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IdNum, TransDate, RevenueID, Refnum, "
                                    "Amount) VALUES (?, ?, ?, ?, ?)"));
        stock.prepare(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, TransDate, ItemID, Quantity, "
                                     "Amount) VALUES (?, ?, 'ITEM', 1, ?)"));
        cash.prepare(QStringLiteral("INSERT INTO Billing.tbCashAssessment (IdNum, TransDate, RevenueID, Amount) VALUES "
                                    "(?, ?, 'LB', ?)"));
        const QDateTime base(QDate(2026, 1, 1), QTime(8, 0));
        for (int i = 0; i < kBackgroundCharges; ++i) {
            // The upper bound is exclusive, so the index stays inside the list. The list can't be
            // empty, as a confined admission was found above.
            const QString id = admissions.at(int(random.bounded(qint64(admissions.size()))));
            // A second within the 300 days from 1 January 2026 08:00, so before 28 October 08:00.
            // It is drawn without regard to the admission's own date. The product, 25,920,000,
            // fits an int.
            const QVariant when = db::toDb(base.addSecs(qint64(random.bounded(300 * 24 * 3600))));
            // Digits 0 to 5 go to the daily bill, 6 to 8 to the stock card and 9 to cash: i = 17
            // is a stock card row, i = 29 a cash assessment.
            QSqlQuery& target = i % 10 < 6 ? bill : i % 10 < 9 ? stock : cash;
            target.bindValue(0, id);
            target.bindValue(1, when);
            // Position 2 differs between the statements: on the daily bill it is RevenueID, with
            // the amount at 4; in the other two the item or revenue code is written into the SQL,
            // so position 2 is already the amount.
            if (&target == &bill) {
                target.bindValue(2, QStringLiteral("LB"));
                target.bindValue(3, QStringLiteral("R%1").arg(i));
                target.bindValue(4, 350);
            } else {
                target.bindValue(2, 350);
            }
            // QSqlQuery reports a failure by its return value only; thrown here, it stops the run
            // before the commit.
            if (!target.exec())
                throw std::runtime_error("The background charges could not be written.");
        }
        out << "  " << kBackgroundCharges << " charges spread over the admissions: " << timer.elapsed() << " ms"
            << Qt::endl;
    }
    // The limit is not zero because the background charges may have put a few stock card rows on
    // this admission already. An earlier run leaves at least 150 here, well over 100, so nothing
    // is added twice.
    if (db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?"), {t.idNum})
            .toInt() < 100) {
        for (int i = 0; i < kCharges; ++i) {
            // Every ten minutes from one hour after admission: i = 0 falls at 3,600 s, and i = 499
            // at 303,000 s, which is 84 hours 10 minutes. None of these comes before the
            // admission.
            const QVariant when = db::toDb(t.admDate.addSecs(3600 + 600 * i));
            // Of the 300 daily bill rows, 12 carry RA (every 25th) and 10 a NULL Refnum (every
            // 30th); i = 0 and i = 150 are both. So the earliest of these charges is an RA row
            // without a reference number.
            if (i < 300)
                db::exec(
                    d,
                    QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IdNum, TransDate, RevenueID, Refnum, "
                                   "Amount) VALUES (?, ?, ?, ?, 350)"),
                    {t.idNum, when, i % 25 == 0 ? QStringLiteral("RA") : QStringLiteral("LB"),
                     i % 30 == 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("R%1").arg(i))});
            else if (i < 450)
                db::exec(d,
                         QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, TransDate, ItemID, Quantity, "
                                        "Amount) VALUES (?, ?, 'PARA500', 1, 12)"),
                         {t.idNum, when});
            else
                db::exec(d,
                         QStringLiteral("INSERT INTO Billing.tbCashAssessment (IdNum, TransDate, RevenueID, Amount) "
                                        "VALUES (?, ?, 'XR', 600)"),
                         {t.idNum, when});
        }
        // Under the same test as the charges, so a reused database doesn't gather five more
        // requests with each run.
        for (int i = 0; i < 5; ++i)
            db::exec(d,
                     QStringLiteral("INSERT INTO Station.tbNurseLogBook (HospNum, IDNum, RevenueID, Description, "
                                    "RequestDate, NurseID, RecordStatus) VALUES (?, ?, 'LB', 'CBC', ?, 'N023', 'S')"),
                     {t.hospNum, t.idNum, db::toDb(t.admDate.addSecs(1800))});
    }
    // Outside the tests above, so it runs each time, but it writes the same values again. A middle
    // name already there is kept. QDateTime takes the missing time as midnight.
    db::exec(
        d,
        QStringLiteral("UPDATE Build_File.tbCoDoctor SET CategoryID = 'R', PRC = '0104567', PhilhealthNum = "
                       "'1102-0045678-9', PRCDateExpired = ?, PHICExpireDate = ?, MiddleName = COALESCE(MiddleName, "
                       "'S') WHERE DoctorID = ?"),
        {db::toDb(QDateTime(QDate(2030, 6, 30), QTime())), db::toDb(QDateTime(QDate(2030, 12, 31), QTime())),
         t.doctor});
    benchHospital(d);
    tx.commit();
    // Brings the planner's statistics up to date after the bulk inserts, so that the timed queries
    // aren't planned on figures from before them. It comes after the commit, when the new rows are
    // in place.
    if (db::engineOf(d) == db::Engine::PostgreSQL)
        db::exec(d, QStringLiteral("ANALYZE"));
    return t;
}

// Every required entry on and filled, as a clerk leaves a complete admission.
void fillForm(frmAdmitPatient& f, const Target& t)
{
    using namespace modAdmitPatient;
    // The list may hold null pointers, which are passed over.
    for (bool* flag : RequiredEntrySwitches())
        if (flag)
            *flag = true;
    RequiredEntryExtra[28] = true;
    isAllowCheckAdmdateGreaterThanCharges = true;
    frmAdmitPatient::state().AdmissionRowShown = true;
    // Finds the entry by object name, as a line edit, then a plain text edit, then a combo box, so
    // callers needn't know its kind. A name that matches none is passed over without an error: an
    // entry renamed on the form has to be renamed here too, or it stays unfilled and the timing
    // covers another case.
    const auto set = [&](const char* name, const QString& text) {
        if (auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(name)))
            e->setText(text);
        else if (auto* p = f.findChild<QPlainTextEdit*>(QString::fromLatin1(name)))
            p->setPlainText(text);
        else if (auto* c = f.findChild<QComboBox*>(QString::fromLatin1(name)))
            c->setEditText(text);
    };
    set("txtPatientName_2", QStringLiteral("SANTOS"));
    set("txtBirthDate", QStringLiteral("03/14/1958"));
    set("cboCivilStatus", QStringLiteral("MARRIED"));
    set("txtZipcode", QStringLiteral("1003"));
    set("txtPersonal_1", QStringLiteral("12 LUNA ST."));
    set("txtNationality", QStringLiteral("1"));
    set("txtReligion", QStringLiteral("RC"));
    set("txtPatientClass_0", QStringLiteral("PAY"));
    set("txtAdmissionType_0", QStringLiteral("ER"));
    set("TxtNoticeOfAdmID", QStringLiteral("ERE"));
    set("txtRoom_0", t.otherRoom);
    set("txtService_0", QStringLiteral("MED"));
    set("txtDoctor_0", t.doctor);
    set("txtCellNumber", QStringLiteral("09171234567"));
    set("txtDiagnosis", QStringLiteral("COMMUNITY-ACQUIRED PNEUMONIA"));
    set("txtChiefComplaint", QStringLiteral("FEVER AND COUGH"));
    set("txtPrecautions", QStringLiteral("FALL PRECAUTIONS"));
    set("txtImpression", QStringLiteral("CAP-MR"));
    f.cmdDrType[0]->setText(QStringLiteral("Attending"));
    f.optSex[0]->setChecked(true);
    f.optHospPlan[0]->setChecked(true);
    f.optAdditionalBed[0]->setChecked(true);
    f.optNBB[0]->setChecked(true);
    // The stored date and time, unchanged, so the admission's own charges still begin an hour
    // after it. Unlike set above, these lookups aren't tested, so both widgets must exist under
    // these names.
    f.findChild<QDateEdit*>(QStringLiteral("dtpAdmDate"))->setDate(t.admDate.date());
    f.findChild<QTimeEdit*>(QStringLiteral("txtAdmTime"))->setTime(t.admDate.time());
    // The contacts the entries require.
    for (const char* name : {"ctlContactE", "ctlContactInformant", "ctlContactG"}) {
        auto* contact = f.findChild<ctlContact*>(QString::fromLatin1(name));
        contact->ContactName(QStringLiteral("DELA CRUZ, MARIA"));
        contact->Address(QStringLiteral("12 LUNA ST."));
        // The new item goes to the end of the list, so the last index selects it whatever the box
        // already held: with four relations there, WIFE becomes index 4.
        QComboBox* relation = contact->cmbRelation();
        relation->addItem(QStringLiteral("WIFE"));
        relation->setCurrentIndex(relation->count() - 1);
    }
}

// What one engine's run yields; the four times are medians in milliseconds.
struct Figures {
    QString engine;
    qint64 patients = 0;
    // Counted over the three tables, so background charges that fell on this admission are
    // included and it can exceed 500.
    int charges = 0;
    double timer = 0;
    double button = 0;
    double save = 0;
    double rules = 0;
    // The text of txtValid after the timer's runs, taken before the button's runs can change it.
    QString shown;
    // The boxes of all timed ValidateData runs together, not of one run.
    size_t boxes = 0;
};

// Measures one engine from log-in to clean-up. The order matters: the data is prepared before the
// form opens and reads it, the form is filled once it is open, and the shared state is reset at
// the end because the next engine runs in the same process.
Figures run(const QString& engine, const db::ConnectionSettings& settings, int runs, QTextStream& out)
{
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        throw std::runtime_error("log-in failed");
    // The logged-in clerk's connection; the preparation and the rules' bare reads go through it as
    // well.
    const QSqlDatabase d = modAdmitPatient::ActiveUser->sqlconnection();
    const Target t = prepare(d, out);
    Figures fig;
    fig.engine = engine;
    fig.patients = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong();
    fig.charges =
        db::scalar(d,
                   QStringLiteral("SELECT (SELECT COUNT(*) FROM Billing.tbBillDailyBill WHERE IdNum = ?) + (SELECT "
                                  "COUNT(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?) + (SELECT COUNT(*) FROM "
                                  "Billing.tbCashAssessment WHERE IdNum = ?)"),
                   {t.idNum, t.idNum, t.idNum})
            .toInt();

    frmAdmitPatient* form = frmAdmitPatient::open(AdmissionOpening::edit(t.hospNum, t.idNum));
    if (!form)
        throw std::runtime_error("The admission form did not open.");
    // The form's own timer would otherwise be free to start a validation between or during the
    // timed ones.
    form->tmrValidate->stop();
    fillForm(*form, t);
    // Drops the boxes of the log-in and of the form's opening, so that the count covers the
    // validations alone.
    sb.boxes.shown.clear();
    frmAdmitPatient::FormState& s = frmAdmitPatient::state();
    fig.timer = medianMs(
        [&] {
            // Set before each run, so no run depends on what the one before left in the flag.
            s.ValidatingByTimer = true;
            form->ValidateData(false);
        },
        runs);
    fig.shown = form->findChild<QPlainTextEdit*>(QStringLiteral("txtValid"))->toPlainText();
    fig.button = medianMs(
        [&] {
            s.ValidatingByTimer = false;
            form->ValidateData(false);
        },
        runs);
    // Doesn't set the flag itself, so it belongs after the button's runs, which turn it off.
    fig.save = medianMs([&] { form->ValidateData(true); }, runs);
    fig.boxes = sb.boxes.shown.size();
    // The reads of one run alone.
    const QDateTime admission = t.admDate;
    // The results are thrown away, as only the time of the reads counts. This list is kept by
    // hand: a read added to or dropped from ValidateData has to be followed here, or the two
    // figures can no longer be compared.
    fig.rules = medianMs(
        [&] {
            (void)db::serverNow(d);
            (void)admission::AdmissionDateMovedMonthEarlier(d, t.idNum, admission.date());
            (void)admission::IsIntensiveCareRoom(d, t.otherRoom);
            (void)admission::IsVisitingDoctor(d, t.doctor);
            // The other room differs from the stored one and the bench never saves the form, so
            // the branch is taken and the pending requests are read too.
            if (admission::RoomChanged(d, t.idNum, t.otherRoom))
                (void)Patient_Data::pendingRequestStation(d, t.idNum);
            (void)admission::FirstCharge(d, t.idNum);
            (void)admission::DoctorAccredited(d, t.doctor);
        },
        runs);

    form->Unload();
    // No event loop runs in this program, so deferred deletions have to be sent by hand. That lets
    // the form go before the state it shares is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    return fig;
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to be set before the QApplication is made, which loads the platform plugin. It replaces
    // any value already in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(50);
    const bool reusePg = args.takeReusePg();
    // Comes after the options have been taken from the command line; a value here is the exit code
    // to end with.
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;

    const std::optional<QList<Figures>> figures =
        onBothEngines(scratch.folder, kPgDatabase, sizes, reusePg, out,
                      [&](const QString& engine, const db::ConnectionSettings& settings) {
                          return run(engine, settings, runs, out);
                      });
    if (!figures)
        return 1;

    out << "median of " << runs << " runs each; one ValidateData run on an edited admission" << Qt::endl;
    // Pads the label to 56 characters and the figure to 9, so that the times of both engines line
    // up.
    auto line = [&](const QString& what, double ms, const QString& note = {}) {
        out << what.leftJustified(56) << QString::number(ms, 'f', 3).rightJustified(9) << " ms   " << note << Qt::endl;
    };
    for (const Figures& f : *figures) {
        out << f.engine << ", " << f.patients << " patients, " << f.charges << " charges on the admission" << Qt::endl;
        // Only this figure has a target. The comparison uses the unrounded median, so 29.9996
        // prints as 30.000 and is still met.
        line(QStringLiteral("  the timer's run"), f.timer,
             QStringLiteral("target < 30 ms: %1").arg(f.timer < 30 ? QStringLiteral("met") : QStringLiteral("MISSED")));
        line(QStringLiteral("  the Validate button's run"), f.button);
        line(QStringLiteral("  the save's run"), f.save);
        line(QStringLiteral("  the rules' reads alone"), f.rules);
        // replace changes the string in place and f is const, hence the copy. The messages end up
        // on one line, parted by bars.
        out << "  txtValid: " << QString(f.shown).replace(QLatin1Char('\n'), QStringLiteral(" | ")) << "; " << f.boxes
            << " box(es)" << Qt::endl;
    }
    // A missed target is only printed; the exit code stays 0.
    return 0;
}
