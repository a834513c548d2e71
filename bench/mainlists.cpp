// The main window's patient lists and the New Admission search on a large database, on SQLite and on
// PostgreSQL, for a clerk with View Patient Info (1001) and one without (1003).
//
//   mainlists [FOLDER] [--runs N] [--reuse-pg] [--plans] [--only TEXT]
//
// Makes (or reuses) the generated database of 200,000 patients, 300,000 admissions (about 8,300 of
// them marked confidential), 600 rooms and 1,000 confined patients, brings its schema up to date, logs
// the bench clerk in and opens the main window (offscreen). For each clerk (the clerk's rights set to
// hold View Patient Info or not), each list (Confined, All Patients, a station's node with Confined
// and with All Patients, and All Patients of the accommodation with the fewest admissions and of the
// first service) and each search (none, "S", "M", "MAG" and the whole of the most frequent last
// name), and for the New Admission search with the same names, it prints the median of 10 runs
// (--runs N: N runs; after one to warm up) of:
//   - the clerk's wait: from Find (the search's own button) to the grid painted (a list read aside and
//     not back within the window's wait included);
//   - the list's statement, as the program sends it (the main list's the window's request; the search's
//     recorded), run bare (through sqlite itself on SQLite, on PostgreSQL as the database layer sends it:
//     a confined list kept prepared for the session, timed after the five runs the server plans with
//     their values, the others planned with their values each time);
//   - the statement the program sent for the same list before masked rows were ordered by their masks
//     (its confidential rows masked in place, by their admission's mark), run bare the same way, the two
//     statements in turn (a run of one, then of the other), so that a slower spell of the machine weighs
//     on both alike;
// and a verdict line: the wait under 100 ms, and the statement within 1.5 times the earlier one or
// better. --plans prints each statement's plan (EXPLAIN QUERY PLAN, or EXPLAIN ANALYZE) once; --only
// TEXT times only the lists whose line holds TEXT ("All Patients, no search", "as 1003").
//
// PostgreSQL runs when QUORVANDE_PG_PORT (and QUORVANDE_PG_HOST, _USER, _PASSWORD) point at a server;
// the benchmark makes its own database "qv_bench_mainlists" there and fills it anew (--reuse-pg keeps
// one that already holds the patients).

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "datagen.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/frmMainNew.h"
#include "mainwindow/rules/PatientList.h"
#include "platform/classlib/qt/frmPatientSearch.h"
#include "platform/db/AsideWorker.h"
#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/Boxes.h"
#include "services/AsideReads.h"
#include "services/modAdmitPatient.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTextStream>
#include <QTreeWidget>
#include <optional>

using namespace benchsupport;

namespace {

const QString kPgDatabase = QStringLiteral("qv_bench_mainlists");
constexpr double kWaitAim = 100;  // ms, the clerk's wait
constexpr double kRatioAim = 1.5; // the statement against the earlier one

// ---- The statements before masked rows were ordered by their masks, as the program sent them then ----

// The patient rule as the program wrote it then.
QString earlierPatientExpression(const QString& hospNumColumn)
{
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient F "
                          "JOIN Patient_Data.tbPatient2 F2 ON F2.IDNum = F.IDNum WHERE F.HospNum = %1 "
                          "AND F2.Confidential = 1 AND (F.DcrDate IS NULL OR F.AdmDate = "
                          "(SELECT MAX(L.AdmDate) FROM Patient_Data.tbPatient L WHERE L.HospNum = %1))) "
                          "THEN 1 ELSE 0 END")
        .arg(hospNumColumn);
}

// The main window's list statement of the same request: every admission in the order of its names as
// far as the limit, a confidential admission masked in its place.
std::pair<QString, QVariantList> earlierListStatement(const patientlist::ListInput& in)
{
    const db::Dialect d(in.engine);
    QString station, accommodation, service;
    if (in.category == QLatin1String("B"))
        station = in.code;
    else if (in.category == QLatin1String("C"))
        accommodation = in.code;
    else if (in.category == QLatin1String("D"))
        service = in.code;
    QString lastName, firstName;
    if (!in.searchText.isEmpty()) {
        const int comma = in.searchText.indexOf(QLatin1Char(','));
        lastName = comma >= 0 ? in.searchText.left(comma).trimmed() : in.searchText;
        firstName = comma >= 0 ? in.searchText.mid(comma + 1).trimmed() : QString();
    }
    QString sql = QStringLiteral(
        "SELECT P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, M.BirthDate, M.Sex, P.AdmDate, P.DcrDate, "
        "P.HospNum, D.LastName AS DrLastName, D.FirstName AS DrFirstName, P.BillingDate, "
        "CASE WHEN EXISTS (SELECT 1 FROM Station.tbNurseDischargeNotice DN WHERE DN.IDNum = P.IDNum "
        "AND DN.NoticeDate IS NOT NULL AND COALESCE(DN.RecordStatus, '') <> 'R') THEN 1 ELSE 0 END AS MayGoHome, "
        "P.AccountNumII, "
        "CASE WHEN EXISTS (SELECT 1 FROM Station.tbPatientProblem PP WHERE PP.IDNum = P.IDNum "
        "AND PP.AllowSeparateClaim = 1) THEN 1 ELSE 0 END AS MultiDiag, "
        "COALESCE(P2.Confidential, 0) AS Confidential, COALESCE(P2.AskCashBasis, 0) AS AskCashBasis "
        "FROM Patient_Data.tbPatient P "
        "INNER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
        "LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
        "LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = P.RoomID "
        "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
        "WHERE 1 = 1");
    QVariantList p;
    for (const auto& [value, condition] :
         {std::pair{&station, " AND R.StationID = ?"}, std::pair{&service, " AND P.ServiceID = ?"},
          std::pair{&accommodation, " AND R.AccomodationID = ?"}}) {
        if (!value->isEmpty()) {
            sql += QLatin1String(condition);
            p << *value;
        }
    }
    if (in.filter == patientlist::PatientFilter::Confined)
        sql += QStringLiteral(" AND P.DcrDate IS NULL");
    if (!lastName.isEmpty()) {
        sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("M.LastName")) + QStringLiteral(" ESCAPE '\\'");
        p << db::Dialect::likePrefixValue(lastName.toUpper());
    }
    if (!firstName.isEmpty()) {
        sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("M.FirstName")) + QStringLiteral(" ESCAPE '\\'");
        p << db::Dialect::likePrefixValue(firstName.toUpper());
    }
    Patient_Data::appendWholeNameCondition(
        d,
        {QStringLiteral("COALESCE(P2.Confidential, 0)"), QStringLiteral("M.LastName"), QStringLiteral("M.FirstName")},
        lastName, firstName, in.mayViewConfidential, sql, p);
    if (in.filter == patientlist::PatientFilter::Discharged)
        sql += QStringLiteral(" AND P.DcrDate IS NOT NULL");
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName") + d.limit(1000);
    return {sql, p};
}

// New Admission's search of the same name then: the patients in the order of their names, the limit's
// row past it included.
std::pair<QString, QVariantList> earlierSearchStatement(db::Engine engine, const QString& lastName, bool mayView)
{
    const db::Dialect d(engine);
    QString sql =
        QStringLiteral(
            "SELECT M.HospNum, M.LastName, M.FirstName, M.MiddleName, M.BirthDate, M.Sex, "
            "(SELECT MAX(P.AdmDate) FROM Patient_Data.tbPatient P WHERE P.HospNum = M.HospNum) AS LastAdmission, "
            "CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient C WHERE C.HospNum = M.HospNum "
            "AND C.DcrDate IS NULL) THEN 1 ELSE 0 END AS Confined, ") +
        earlierPatientExpression(QStringLiteral("M.HospNum")) +
        QStringLiteral(" AS Confidential FROM Patient_Data.tbMaster M WHERE 1 = 1 AND ") +
        d.likeNoCase(QStringLiteral("M.LastName")) + QStringLiteral(" ESCAPE '\\'");
    QVariantList p{db::Dialect::likePrefixValue(lastName.trimmed().toUpper())};
    Patient_Data::appendWholeNameCondition(d,
                                           {earlierPatientExpression(QStringLiteral("M.HospNum")),
                                            QStringLiteral("M.LastName"), QStringLiteral("M.FirstName")},
                                           lastName, QString(), mayView, sql, p);
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName, M.MiddleName, M.HospNum") + d.limit(501);
    return {sql, p};
}

// ---- The figures ----

struct Line {
    QString list;
    QString clerk;
    double wait = 0;
    int rows = 0;
    double bare = 0;
    double earlier = 0;
    int earlierRows = 0;
    bool verdict() const { return wait < kWaitAim && bare <= kRatioAim * earlier; }
};

struct Figures {
    QString engine;
    QString how;
    QString noRatio;
    qint64 patients = 0;
    qint64 marked = 0;
    QList<Line> lines;
};

// A statement's text with its values written in, each where its "?" stands outside quotes: texts
// (and dates, in their ISO form) quoted, NULL as NULL. PostgreSQL plans no EXPLAIN of a prepared
// statement, and a statement its planner sees whole is planned as the program's reader has it planned.
QString withValuesWrittenIn(const QString& sql, const QVariantList& params)
{
    QString text = sql;
    qsizetype at = 0;
    for (const QVariant& v : params) {
        bool quoted = false;
        while (at < text.size() && (quoted || text.at(at) != u'?')) {
            if (text.at(at) == u'\'')
                quoted = !quoted;
            ++at;
        }
        if (at >= text.size())
            break;
        const QString value =
            v.isNull() ? QStringLiteral("NULL")
                       : QLatin1Char('\'') +
                             (v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().toString(Qt::ISODateWithMs)
                                                                        : v.toString())
                                 .replace(QLatin1Char('\''), QStringLiteral("''")) +
                             QLatin1Char('\'');
        text.replace(at, 1, value);
        at += value.size();
    }
    return text;
}

// The plan of a statement, as the engine gives it (PostgreSQL's as it ran, with its times).
void printPlan(const QSqlDatabase& d, QTextStream& out, const QString& what, const QString& sql,
               const QVariantList& params)
{
    const bool postgres = db::engineOf(d) == db::Engine::PostgreSQL;
    QSqlQuery q(d);
    out << "plan of " << what << ":" << Qt::endl;
    bool ran = false;
    if (postgres) {
        ran = q.exec(QStringLiteral("EXPLAIN (ANALYZE, COSTS OFF) ") + withValuesWrittenIn(sql, params));
    } else {
        q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params.at(i));
        ran = q.exec();
    }
    if (!ran) {
        out << "  (" << q.lastError().text() << ")" << Qt::endl;
        return;
    }
    while (q.next())
        out << "  " << (postgres ? q.value(0).toString() : q.value(3).toString()) << Qt::endl;
}

Figures run(const QString& engine, const db::ConnectionSettings& settings, int runs, bool plans, const QString& only,
            QTextStream& out)
{
    using namespace modAdmitPatient;
    ui::ScopedScriptedBoxes sb;
    if (!logIn(settings, sb.boxes, out))
        throw std::runtime_error("log-in failed");
    const QSqlDatabase d = ActiveUser->sqlconnection();
    Figures f;
    f.engine = engine;
    f.patients = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong();
    f.marked = db::scalar(d, QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient2 WHERE Confidential = 1"))
                   .toLongLong();
    // The whole-name search: the most frequent last name, and the station of the tree's first node.
    const QString wholeName =
        db::scalar(d, QStringLiteral("SELECT LastName FROM Patient_Data.tbMaster GROUP BY LastName "
                                     "ORDER BY COUNT(*) DESC, LastName") +
                          db::Dialect(d).limit(1))
            .toString();
    Bare bare(d, settings.folder, false, PgReads::Read);
    f.how = bare.how();

    auto* w = new frmMainNew();
    w->Timer1->stop();
    w->resize(1600, 1000);
    w->show();
    QApplication::processEvents();
    w->loadTree();
    const QString station =
        db::scalar(d,
                   QStringLiteral("SELECT StationID FROM Build_File.tbCoStation WHERE Status = 'A' ORDER BY Station") +
                       db::Dialect(d).limit(1))
            .toString()
            .trimmed();
    // The accommodation that holds the fewest admissions (listed from its rooms' admissions), and the
    // tree's first service.
    const QString accommodation =
        db::scalar(d, QStringLiteral("SELECT A.AccomodationID FROM Build_File.tbCoAccomodation A WHERE A.Status = 'A' "
                                     "ORDER BY (SELECT COUNT(*) FROM Patient_Data.tbPatient P INNER JOIN "
                                     "Build_File.tbCoRoom R ON R.RoomID = P.RoomID WHERE R.AccomodationID = "
                                     "A.AccomodationID), A.AccomodationID") +
                          db::Dialect(d).limit(1))
            .toString()
            .trimmed();
    const QString service =
        db::scalar(d,
                   QStringLiteral("SELECT ServiceID FROM Build_File.tbCoService WHERE Status = 'A' ORDER BY Service") +
                       db::Dialect(d).limit(1))
            .toString()
            .trimmed();
    auto* search = w->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    const auto action = [w](const char* name) { return w->findChild<QAction*>(QLatin1String(name)); };

    // A read kept prepared on PostgreSQL is planned with its values for its first five runs in a session,
    // after which the server may keep one plan for all of them: it is run those five times first, so that
    // the figure is that of the runs a clerk's session makes from then on.
    const auto settle = [&](const Statement& s) {
        if (s.kept && s.directly)
            for (int i = 0; i < 5; ++i)
                bare.run(s);
    };
    const auto earlierOf = [&](const Statement& s, int& rows) {
        settle(s);
        return medianMs([&] { rows = bare.run(s); }, runs);
    };
    // A list's statement and the earlier one, timed in turn.
    const auto bareAndEarlier = [&](const Statement& list, int& listRows, const Statement& earlier, int& earlierRows) {
        settle(list);
        settle(earlier);
        return medianMsInTurn([&] { listRows = bare.run(list); }, [&] { earlierRows = bare.run(earlier); }, runs);
    };

    const QStringList searches{QString(), QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("MAG"), wholeName};
    const struct View {
        QString name;
        QString node;
        const char* filter;
    } views[] = {
        {QStringLiteral("Confined"), QStringLiteral("A"), "mnuViewPatientConfined"},
        {QStringLiteral("All Patients"), QStringLiteral("A"), "mnuViewPatientAll"},
        {QStringLiteral("station %1, Confined").arg(station), QStringLiteral("B") + station, "mnuViewPatientConfined"},
        {QStringLiteral("station %1, All Patients").arg(station), QStringLiteral("B") + station, "mnuViewPatientAll"},
        {QStringLiteral("accommodation %1, All Patients").arg(accommodation), QStringLiteral("C") + accommodation,
         "mnuViewPatientAll"},
        {QStringLiteral("service %1, All Patients").arg(service), QStringLiteral("D") + service, "mnuViewPatientAll"}};
    for (const bool mayView : {true, false}) {
        const QString clerk = mayView ? QStringLiteral("1001") : QStringLiteral("1003");
        Patient_Data::sp_Adm_SaveUserRights(d, kClerk,
                                            mayView ? QStringLiteral("|1|3|8|18") : QStringLiteral("|1|3|18"), kClerk);
        w->ApplyUserRights();
        for (const View& view : views) {
            w->tvTreeView_NodeClick(w->treeNode(view.node));
            // All Patients is asked for with a search typed (the window says so otherwise); Find then
            // lists it with the box emptied as well.
            search->setText(QStringLiteral("A"));
            if (QAction* a = action(view.filter); a && !a->isChecked())
                a->trigger();
            for (const QString& text : searches) {
                const QString name =
                    view.name + (text.isEmpty() ? QStringLiteral(", no search") : QStringLiteral(", \"%1\"").arg(text));
                if (!(name + QStringLiteral(" as ") + clerk).contains(only))
                    continue;
                search->setText(text);
                const auto find = [&] {
                    w->cmdFind_Click();
                    // A list read aside and not back within the window's wait: the clerk waits for it.
                    if (db::AsideWorker* worker = modAdmitPatient::sharedAsideWorker())
                        worker->waitFor(w);
                    QApplication::processEvents(); // the grid painted
                };
                find();
                const patientlist::ListRequest request = w->QueryHistory().last();
                Line l;
                l.list = name;
                l.clerk = clerk;
                l.wait = medianMs(find, runs);
                l.rows = w->model()->rowCount();
                int bareRows = 0;
                // The list is read on the worker's connection: its statement is the request's, sent as
                // the database layer's reader sends it.
                // (On PostgreSQL a list the program keeps prepared is run kept, and the earlier statement
                // of the same list the same way.)
                const bool kept = engine != u"PostgreSQL" || request.planned == db::Planned::Kept;
                const auto [earlierSql, earlierParams] = earlierListStatement(request.input);
                std::tie(l.bare, l.earlier) = bareAndEarlier(
                    Statement{request.sql, request.params, kept, true, engine == u"PostgreSQL"}, bareRows,
                    Statement{earlierSql, earlierParams, kept, true, engine == u"PostgreSQL"}, l.earlierRows);
                if (bareRows != l.rows)
                    out << "note: " << l.list << " as " << clerk << ": the bare statement gave " << bareRows
                        << " rows, the grid " << l.rows << Qt::endl;
                if (plans) {
                    printPlan(d, out, l.list + QStringLiteral(" as ") + clerk, request.sql, request.params);
                    printPlan(d, out, l.list + QStringLiteral(" as ") + clerk + QStringLiteral(", earlier"), earlierSql,
                              earlierParams);
                }
                f.lines << l;
            }
        }
        // New Admission's search, as the clerk types a name and presses Search.
        classlib::PatientSearchRequest request;
        request.allowNewPatient = true;
        request.allowRegistered = true;
        request.db = d;
        request.mayViewConfidential = mayView;
        auto* window = new frmPatientSearch(request);
        window->show();
        QApplication::processEvents();
        auto* last = window->findChild<QLineEdit*>(QStringLiteral("txtLastName"));
        auto* grid = window->findChild<QTableWidget*>(QStringLiteral("grdPatients"));
        for (const QString& text : searches.mid(1)) {
            if (!QStringLiteral("New Admission search, \"%1\" as %2").arg(text, clerk).contains(only))
                continue;
            last->setText(text);
            const auto find = [&] {
                window->cmdSearch_Click();
                QApplication::processEvents();
            };
            find();
            Line l;
            l.list = QStringLiteral("New Admission search, \"%1\"").arg(text);
            l.clerk = clerk;
            l.wait = medianMs(find, runs);
            l.rows = grid->rowCount();
            const QList<Statement> sent = recorded(d, [&] { window->cmdSearch_Click(); });
            const auto own = std::find_if(sent.begin(), sent.end(), [](const Statement& s) {
                return s.sql.contains(QStringLiteral("LastAdmission"));
            });
            int bareRows = 0;
            const auto [earlierSql, earlierParams] = earlierSearchStatement(db::engineOf(d), text, mayView);
            const Statement earlier{earlierSql, earlierParams, true};
            if (own == sent.end()) {
                f.noRatio = QStringLiteral("the search's statement is not among those it sent");
                l.earlier = earlierOf(earlier, l.earlierRows);
            } else {
                std::tie(l.bare, l.earlier) = bareAndEarlier(*own, bareRows, earlier, l.earlierRows);
            }
            if (plans && own != sent.end()) {
                printPlan(d, out, l.list + QStringLiteral(" as ") + clerk, own->sql, own->params);
                printPlan(d, out, l.list + QStringLiteral(" as ") + clerk + QStringLiteral(", earlier"), earlierSql,
                          earlierParams);
            }
            f.lines << l;
        }
        delete window;
    }
    if (f.noRatio.isEmpty() && !bare.refusal().isEmpty())
        f.noRatio = bare.noRatio();
    if (!sb.boxes.shown.empty())
        out << "note: a box showed: " << sb.boxes.shown.front().text << Qt::endl;
    sb.boxes.answers.push_back(ui::Answer::Yes);
    delete w;
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(10);
    const bool reusePg = args.takeReusePg();
    const bool plans = args.takeFlag(QStringLiteral("--plans"));
    const QString only = args.take(QStringLiteral("--only")).value_or(QString());
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    const datagen::Sizes sizes;

    const std::optional<QList<Figures>> figures =
        onBothEngines(scratch.folder, kPgDatabase, sizes, reusePg, out,
                      [&](const QString& engine, const db::ConnectionSettings& settings) {
                          {
                              // The generated database may predate the list's indexes.
                              auto conn = db::Connection::open(settings);
                              conn->setCommandTimeout(3600);
                              const int ran = db::upgradeSchema(conn->database());
                              if (ran > 0)
                                  out << engine << ": " << ran << " migration(s) run" << Qt::endl;
                              if (engine == u"PostgreSQL" && ran > 0)
                                  db::exec(conn->database(), QStringLiteral("ANALYZE"));
                          }
                          Figures f = run(engine, settings, runs, plans, only, out);
                          modAdmitPatient::ResetSharedState(); // the clerk logs out before the next run
                          return f;
                      });
    if (!figures)
        return 1;

    out << "median of " << runs << " runs each; wait: Find to the grid painted (aim under " << kWaitAim
        << " ms); bare: the list's statement alone; earlier: the statement sent before masked rows were "
           "ordered by their masks, alone (aim: bare within "
        << kRatioAim << " times it)" << Qt::endl;
    int missed = 0;
    for (const Figures& f : *figures) {
        out << f.engine << ", " << f.patients << " patients, " << f.marked
            << " admissions marked confidential (bare: " << f.how << ")" << Qt::endl;
        if (!f.noRatio.isEmpty())
            out << "  no ratio: " << f.noRatio << Qt::endl;
        for (const Line& l : f.lines) {
            out << "  " << (l.list + QStringLiteral(" as ") + l.clerk).leftJustified(58)
                << QString::number(l.wait, 'f', 1).rightJustified(8) << " ms "
                << QString::number(l.rows).rightJustified(5) << " rows  bare "
                << QString::number(l.bare, 'f', 1).rightJustified(7) << "  earlier "
                << QString::number(l.earlier, 'f', 1).rightJustified(7) << " ("
                << QString::number(l.earlierRows).rightJustified(4) << ")  x"
                << QString::number(l.earlier > 0 ? l.bare / l.earlier : 0, 'f', 2) << "  "
                << (l.verdict() ? "met" : "MISSED") << Qt::endl;
            missed += l.verdict() ? 0 : 1;
        }
    }
    qsizetype lines = 0;
    for (const Figures& f : *figures)
        lines += f.lines.size();
    out << "verdict: "
        << (lines == 0    ? QStringLiteral("no list was timed")
            : missed == 0 ? QStringLiteral("every list met both aims")
                          : QStringLiteral("%1 list(s) MISSED an aim").arg(missed))
        << Qt::endl;
    return 0;
}
