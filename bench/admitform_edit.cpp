// Opening a stored admission for editing on a large database, on SQLite and on PostgreSQL.
//
//   admitform_edit [FOLDER] [--runs N] [--reuse-pg] [--statements]
//
// Makes (or reuses) the generated database of 200,000 patients, gives one confined admission every
// column the admission form shows (codes with descriptions, eleven doctors, the extras row, the
// guarantor, other guarantor and informant), logs the bench clerk in and times, median of 20 runs
// (--runs N: N runs; after one to warm up), offscreen:
//   - the admission opened for editing as the program opens it: the form discarded, the one built
//     ahead taken (the program builds it while the clerk looks at the main window and after each
//     opening), LoadData with the master record, the admission row, its extras and contacts, shown;
//   - the form built ahead, apart: how long it holds the messages at a time (the build, then its
//     painting off the screen: the longer of the two; the first form and the later ones);
//   - the same opening with no form built ahead, the window built while the clerk waits;
//   - the two admission loaders alone (LoadtbPatient and LoadTBPatient2) on the open form, its
//     information box as the opening left it before each run;
// beside the statements those two loaders send (recorded as they ran: sqlite's own trace on SQLite,
// the database layer's on PostgreSQL) run bare (through sqlite itself on SQLite, on PostgreSQL each as
// the database layer sent it), and the five stored rows alone among them read bare the same way (the
// admission, its extras and its three contacts, without a description looked up).
//
// PostgreSQL runs when QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, _USER, _PASSWORD) point at a server;
// the benchmark makes its own database "qv_bench_admitform_edit" there and fills it anew (--reuse-pg
// keeps one that already holds the patients). Targets: the first opening of the process under 100 ms,
// each one after it under 50 ms, up to the form painted with the admission in it; a form built ahead
// holds the messages under 100 ms; the loaders within 1.5 times their statements bare and within 3
// times the five rows alone. Each engine's figures carry the machine's load (/proc/loadavg) as they were
// taken, and a verdict line closes them against the two opening targets. Beside them, the statements one
// opening sends (each a round trip to the server on PostgreSQL); --statements lists them, and those of
// the first opening, recorded as it ran (so that its figure is then taken with them recorded).

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "admission/frmAdmitPatient.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTextStream>
#include <optional>

using namespace benchsupport;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_admitform_edit");

struct Admission {
    QString hospNum;
    QString idNum;
    QString roomID;
};

// One confined admission of the generated database, filled the way a full admission is stored.
Admission prepare(const QSqlDatabase& d)
{
    db::Transaction tx(d);
    Admission a;
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT IDNum, HospNum, RoomID FROM Patient_Data.tbPatient WHERE DcrDate "
                                             "IS NULL AND RoomID IS NOT NULL ORDER BY IDNum LIMIT 1 OFFSET 500"));
    if (!q.next())
        throw std::runtime_error("The generated database has no confined admission.");
    a = {q.value(1).toString(), q.value(0).toString(), q.value(2).toString()};
    benchHospital(d);
    const char* codes[] = {
        "INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES ('BENCHCO', 'BENCH COMPANY') ON CONFLICT DO "
        "NOTHING",
        "INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES ('BENCHHMO', 'BENCH HMO') ON CONFLICT DO "
        "NOTHING",
        "INSERT INTO Patient_Data.tbAdmPHICTable (PHICCode, PHICDescription) VALUES ('NN', 'NON-MEMBER') ON CONFLICT "
        "DO NOTHING",
        "INSERT INTO Build_File.tbCoServiceClassification (ServiceID, Service) VALUES ('SC1', 'REGULAR') ON CONFLICT "
        "DO NOTHING",
        "INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom) VALUES ('RF1', 'CITY HOSPITAL') ON "
        "CONFLICT DO NOTHING",
        "INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType) VALUES ('ST1', 'REGULAR STAY') ON CONFLICT DO "
        "NOTHING",
        "INSERT INTO Build_File.tbCoPackage (PackageID, Package) VALUES ('PKG1', 'MATERNITY') ON CONFLICT DO NOTHING",
        "INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm) VALUES ('TEL', 'BY TELEPHONE') ON "
        "CONFLICT DO NOTHING",
        "INSERT INTO Build_File.tbCoDiet (DietID, Diet) VALUES ('LS', 'LOW SALT') ON CONFLICT DO NOTHING",
        "INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES ('ELE', 'ELECTIVE') ON "
        "CONFLICT DO NOTHING",
        "INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass) VALUES ('PAY', 'PAYING') ON CONFLICT "
        "DO NOTHING"};
    for (const char* sql : codes)
        db::exec(d, QString::fromLatin1(sql));
    db::exec(d,
             QStringLiteral("UPDATE Patient_Data.tbPatient SET HospPlan = 'C', AccountNum = 'BENCHCO', AccountNumII = "
                            "'BENCHHMO', MedicareType = 'NN', ServiceClassID = 'SC1', ServiceID = 'MED', ReferredFrom "
                            "= 'RF1', StayTypeID = 'ST1', RoomRate = 0, AttendingDr1 = 'DR001', AttendingDr2 = "
                            "'DR002', AttendingDr3 = 'DR003', AttendingDr4 = 'DR004', AttendingDr5 = 'DR005', "
                            "AdmittingDr = 'DR006', ReferringDr = 'DR007', ReferringDr2 = 'DR008', ReferringDr3 = "
                            "'DR009', ReferringDr4 = 'DR010', ReferringDr5 = 'DR011', OPDIDNum = 'OPD-1', "
                            "PreviousConfinements = '2024, CITY HOSPITAL', isWellBaby = 1, IsNobalanceBilling = 1, "
                            "isNobalanceBillingSetBy = '1001' WHERE IDNum = ?"),
             {a.idNum});
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbPatient2 WHERE IDNum = ?"), {a.idNum});
    db::exec(
        d,
        QStringLiteral("INSERT INTO Patient_Data.tbPatient2 (IDNum, Confidential, AskCashBasis, CreditLine, "
                       "Remarks, PackageID, OkeyLAb, OkeyRTS, OkeyXray, OkeyUltra, OkeyCT, OkeyPT, OkeyNU, OkeyAU, "
                       "OkeyHs, OkeyPH, AdmissionTypeID, PatientClass, PatientType, VIP, HowAdmitted, "
                       "WithDrOrder, Transfered, DietID, DietRemarks, PAD, SeniorCitizen, NoticeOfAdmID, "
                       "Transient, DTR) VALUES (?, 1, 0, 0, 'PAYS BY CHECK', 'PKG1', 1, 1, 1, 1, 1, 1, 1, 1, 1, "
                       "1, 'ELE', 'PAY', '2', 1, 'W', 1, 1, 'LS', 'NO SALT', 0, 0, 'TEL', 0, 1)"),
        {a.idNum});
    for (const char* table : {"tbPatientGuarantor", "tbPatientOtherGuarantor"}) {
        db::exec(d, QStringLiteral("DELETE FROM Patient_Data.%1 WHERE IDNum = ?").arg(QLatin1String(table)), {a.idNum});
        db::exec(d,
                 QStringLiteral("INSERT INTO Patient_Data.%1 (IDNum, GuarantorName, GuarantorAddress, GuarantorTelNum, "
                                "GuarantorOccupation, GuarantorEmployer, GuarantorRelation) VALUES (?, 'DELA CRUZ, "
                                "PAOLO', '12 LUNA ST.', '0917', 'DRIVER', 'ACME', 'BROTHER')")
                     .arg(QLatin1String(table)),
                 {a.idNum});
    }
    db::exec(d, QStringLiteral("DELETE FROM Patient_Data.tbPatientInformant WHERE IDNum = ?"), {a.idNum});
    db::exec(d,
             QStringLiteral("INSERT INTO Patient_Data.tbPatientInformant (IDNum, InformantName, InformantAddress, "
                            "InformantTelNum, InformantOccupation, InformantRelation) VALUES (?, 'REYES, JOSE', '1 "
                            "LUNA ST.', '0919', 'FARMER', 'FATHER')"),
             {a.idNum});
    tx.commit();
    return a;
}

struct Figures {
    QString engine;
    qint64 patients = 0;
    double opening = 0;
    double firstOpening = 0;
    double openingUnbuilt = 0;
    double builtAhead = 0;
    double firstBuiltAhead = 0;
    double loaders = 0;
    double bare = 0;
    double bareRows = 0; // the five rows alone
    int statements = -1;
    QList<Statement> openingStatements; // what one opening after the first sends
    QList<Statement> firstStatements;   // what the first opening sent (recorded with --statements only)
    QString loadBefore, loadAfter;      // the machine's load when the timing began and when it ended
    QString how;
    QString noRatio; // why no ratio to the bare is printed; empty: ratios printed
    QString shown;
    QStringList boxes;
};

Figures run(const QString& engine, const db::ConnectionSettings& settings, int runs, bool listStatements,
            QTextStream& out)
{
    Figures f;
    f.engine = engine;
    f.loadBefore = machineLoad();
    Admission a;
    {
        auto conn = db::Connection::open(settings);
        a = prepare(conn->database());
        f.patients =
            db::scalar(conn->database(), QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong();
    }
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        throw std::runtime_error("log-in failed");
    const QSqlDatabase d = modAdmitPatient::ActiveUser->sqlconnection();
    const AdmissionOpening how = AdmissionOpening::edit(a.hospNum, a.idNum);
    frmAdmitPatient* form = nullptr;
    // Up to the form painted with the admission in it: the messages run once after the opening.
    auto openOnce = [&] {
        form = frmAdmitPatient::open(how);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    // As the program runs: the form is built ahead while the clerk looks at the main window, and again
    // after each opening; the build holds the messages for its while, which is timed apart.
    frmAdmitPatient::keepOneAhead(true);
    // Two turns of the messages: the build, then its painting off the screen; the longer one counts.
    std::vector<double> aheadMs;
    auto buildAhead = [&] {
        QElapsedTimer t;
        t.start();
        frmAdmitPatient::buildOneAhead();
        const double built = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        QApplication::processEvents();
        aheadMs.push_back(std::max(built, double(t.nsecsElapsed()) / 1e6));
        if (!frmAdmitPatient::builtAhead())
            throw std::runtime_error("No form was built ahead.");
    };
    buildAhead();
    f.firstBuiltAhead = aheadMs.back();
    {
        StatementTrace trace(d);
        if (listStatements)
            trace.start();
        QElapsedTimer first;
        first.start();
        openOnce();
        f.firstOpening = double(first.nsecsElapsed()) / 1e6;
        trace.stop();
        f.firstStatements = trace.statements;
    }
    {
        std::vector<double> ms;
        for (int i = 0; i <= runs; ++i) {
            buildAhead();
            QElapsedTimer t;
            t.start();
            openOnce();
            if (i > 0) // the first is the warm-up
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        f.opening = median(std::move(ms));
        aheadMs.erase(aheadMs.begin(), aheadMs.begin() + 2);
        f.builtAhead = median(std::move(aheadMs));
    }
    // What one opening sends, as the later ones open (untimed).
    {
        buildAhead();
        StatementTrace trace(d);
        if (trace.available()) {
            trace.start();
            openOnce();
            trace.stop();
            f.openingStatements = trace.statements;
        }
    }
    f.loadAfter = machineLoad();
    // Built while the clerk waits, as without keeping.
    frmAdmitPatient::keepOneAhead(false);
    f.openingUnbuilt = medianMs(openOnce, runs);
    if (!form || !frmAdmitPatient::state().AdmissionRowShown)
        throw std::runtime_error("The admission was not shown on the form.");
    f.shown = form->txtRoom[1]->text() + QStringLiteral(" / ") + form->txtAccount[1]->text() + QStringLiteral(" / ") +
              form->txtService[1]->text();
    // Each run of the loaders on the form as the opening left it: the loader adds its lines to the
    // information box, which would otherwise grow by them at every run (untimed).
    auto* information = form->findChild<QPlainTextEdit*>(QStringLiteral("txtInformation"));
    const QString opened = information ? information->toPlainText() : QString();
    {
        std::vector<double> ms;
        for (int i = 0; i <= runs; ++i) {
            if (information)
                information->setPlainText(opened);
            QElapsedTimer t;
            t.start();
            form->LoadtbPatient();
            form->LoadTBPatient2();
            if (i > 0) // the first is the warm-up
                ms.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        f.loaders = median(std::move(ms));
    }
    // What one run of the two loaders sends, recorded as the program sent it (on the form as the
    // opening left it), then run bare.
    if (information)
        information->setPlainText(opened);
    const QList<Statement> statements = recorded(d, [&] {
        form->LoadtbPatient();
        form->LoadTBPatient2();
    });
    f.statements = int(statements.size());
    Bare bare(d, settings.folder);
    f.how = bare.how();
    f.bare = medianMs(
        [&] {
            for (const Statement& st : statements)
                bare.run(st);
        },
        runs);
    // The five stored rows alone, without a description looked up.
    QList<Statement> rows;
    for (const Statement& st : statements)
        if (st.sql.startsWith(QLatin1String("SELECT * FROM ")))
            rows.append(st);
    f.bareRows = medianMs(
        [&] {
            for (const Statement& st : rows)
                bare.run(st);
        },
        runs);
    if (statements.isEmpty())
        f.noRatio = QStringLiteral("no ratio: the loaders' statements could not be recorded");
    else if (rows.size() != 5)
        f.noRatio =
            QStringLiteral("no ratio to the rows alone: %1 reads of a whole row recorded, not five").arg(rows.size());
    if (!bare.refusal().isEmpty())
        f.noRatio = bare.noRatio();
    f.boxes = sb.boxes.texts();
    if (frmAdmitPatient* open = frmAdmitPatient::current())
        open->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmAdmitPatient::resetState();
    modAdmitPatient::ResetSharedState();
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(kRuns);
    const bool reusePg = args.takeReusePg();
    const bool listStatements = args.takeFlag(QStringLiteral("--statements"));
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    datagen::Sizes sizes;
    sizes.billingLines = 0; // the form reads no bill

    const std::optional<QList<Figures>> figures =
        onBothEngines(scratch.folder, kPgDatabase, sizes, reusePg, out,
                      [&](const QString& engine, const db::ConnectionSettings& settings) {
                          return run(engine, settings, runs, listStatements, out);
                      });
    if (!figures)
        return 1;

    out << "median of " << runs << " runs each; the admission opened for editing, offscreen" << Qt::endl;
    auto line = [&](const QString& what, double ms, const QString& note) {
        out << what.leftJustified(66) << QString::number(ms, 'f', 3).rightJustified(9) << " ms   " << note << Qt::endl;
    };
    for (const Figures& f : *figures) {
        out << f.engine << ", " << f.patients << " patients (bare: " << f.how << "); shown: " << f.shown << Qt::endl;
        out << "  machine: " << f.loadBefore << " as the openings began, " << f.loadAfter << " as they ended"
            << Qt::endl;
        line(QStringLiteral("  the first opening of the process (window, LoadData, painted)"), f.firstOpening,
             QStringLiteral("target < 100 ms: %1").arg(f.firstOpening < 100 ? "met" : "MISSED"));
        line(QStringLiteral("  admission opened for editing (window, LoadData, loaders, painted)"), f.opening,
             QStringLiteral("target < 50 ms: %1").arg(f.opening < 50 ? "met" : "MISSED"));
        line(QStringLiteral("  the form built ahead: the first, while the main window waits"), f.firstBuiltAhead,
             QStringLiteral("messages held < 100 ms: %1").arg(f.firstBuiltAhead < 100 ? "met" : "MISSED"));
        line(QStringLiteral("  the form built ahead after an opening"), f.builtAhead,
             QStringLiteral("messages held < 100 ms: %1").arg(f.builtAhead < 100 ? "met" : "MISSED"));
        line(QStringLiteral("  opened for editing with no form built ahead (window built then)"), f.openingUnbuilt,
             QString());
        line(QStringLiteral("  the admission loaders alone (row, extras, contacts)"), f.loaders, QString());
        const bool wholeRows = f.noRatio.isEmpty() || f.noRatio.startsWith(QLatin1String("no ratio to the rows"));
        line(QStringLiteral("  bare: their %1 statements").arg(f.statements), f.bare,
             wholeRows ? QStringLiteral("loaders %1x the bare statements (target 1.5x: %2)")
                             .arg(f.loaders / f.bare, 0, 'f', 2)
                             .arg(f.loaders <= 1.5 * f.bare ? "met" : "MISSED")
                       : f.noRatio);
        line(QStringLiteral("  bare: the five rows alone (admission, extras, three contacts)"), f.bareRows,
             f.noRatio.isEmpty() ? QStringLiteral("loaders %1x the rows alone (target 3x: %2)")
                                       .arg(f.loaders / f.bareRows, 0, 'f', 2)
                                       .arg(f.loaders <= 3 * f.bareRows ? "met" : "MISSED")
                                 : f.noRatio);
        if (f.openingStatements.isEmpty())
            out << "  the statements of an opening could not be recorded here" << Qt::endl;
        else
            out << "  one opening after the first sends " << f.openingStatements.size() << " statements"
                << (f.engine == u"PostgreSQL" ? " (each a round trip to the server)" : "") << Qt::endl;
        if (listStatements && !f.firstStatements.isEmpty())
            printStatements(out,
                            QStringLiteral("  the statements of the first opening (%1; its figure taken with them recorded):")
                                .arg(f.firstStatements.size()),
                            f.firstStatements);
        if (listStatements && !f.openingStatements.isEmpty())
            printStatements(out, QStringLiteral("  the statements of one opening:"), f.openingStatements);
        if (!f.boxes.isEmpty())
            out << "  " << f.boxes.size() << " box(es) shown, the first: " << f.boxes.front() << Qt::endl;
    }
    for (const Figures& f : *figures)
        out << "verdict, " << f.engine << ": each opening " << QString::number(f.opening, 'f', 1) << " ms (< 50 ms: "
            << (f.opening < 50 ? "met" : "MISSED") << "), the first of the process "
            << QString::number(f.firstOpening, 'f', 1) << " ms (< 100 ms: " << (f.firstOpening < 100 ? "met" : "MISSED")
            << "); " << f.loadAfter << Qt::endl;
    return 0;
}
