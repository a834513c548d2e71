// The reservation list as the clerk types a last name, on SQLite and on PostgreSQL.
//
//   reservations [FOLDER] [--runs N]
//
// Makes a database with 20,000 reservations (names from a small pool, so a letter or two matches
// thousands of rows; a fifth of them closed with a status) and times, median of N runs (default 20)
// after one to warm up, the list's load at each keystroke of "DELA CRUZ" with the status filter "All",
// then "Pending" (the opening load of every row is not a keystroke and is not timed): the rules' read
// alone, then the list window's reload (offscreen) as the clerk sees it, the read, the grid filled and
// drawn. With QUORVANDE_PG_* set it runs again on PostgreSQL. Target: under 30 ms per keystroke, the
// window included.

#include "BenchSupport.h"
#include "BenchUsage.h"

#include "reservations/ReservationListModel.h"
#include "reservations/frmPendingRoomReservation.h"
#include "reservations/rules/ReservationList.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTextStream>

using namespace benchsupport;

namespace {

constexpr int kReservations = 20000;
constexpr int kAimMs = 30; // a keystroke's reload, the window included

void fill(const QSqlDatabase& d)
{
    const QStringList lasts{"DELA CRUZ", "SANTOS", "REYES", "GARCIA",     "DELOS REYES", "MENDOZA",     "TORRES",
                            "DIAZ",      "LIM",    "TAN",   "VILLANUEVA", "BAUTISTA",    "DEL ROSARIO", "CASTRO"};
    const QStringList firsts{"JUAN", "MARIA", "JOSE", "ANA", "MIGUEL", "TERESA"};
    const QStringList statuses{"", "", "", "", "Cancelled", "", "", "", "", "Accomodated"};
    const QDateTime base(QDate(2026, 12, 1), QTime(8, 0));
    db::Transaction tx(d);
    for (int i = 1; i <= kReservations; ++i) {
        db::execute(
            d,
            QStringLiteral("INSERT INTO Patient_Data.tbAdmWaitingList (ReservationNum, LastName, FirstName, "
                           "MiddleName, RoomID, Accomodation, DateReserved, EndDateReserved, Clerk, Remarks, "
                           "ServiceID, AdmissionType, ReservationStatus) "
                           "VALUES (?, ?, ?, ?, ?, 'WARD', ?, ?, '1001', 'ELECTIVE', 'SUR', 'ELEC', ?)"),
            {QString::number(i), lasts.at(i % lasts.size()) + QString::number(i % 97), firsts.at(i % firsts.size()),
             i % 7 == 0 ? QVariant(QMetaType::fromType<QString>()) : QVariant("S"), QString::number(100 + i % 500),
             db::toDb(base.addSecs(i * 60)), db::toDb(base.addSecs(i * 60 + 86400)), statuses.at(i % statuses.size())});
    }
    tx.commit();
}

struct Slowest {
    double ms = 0;
    QString key;
    int rows = 0;
    void take(double t, const QString& k, int r)
    {
        if (t > ms) {
            ms = t;
            key = k;
            rows = r;
        }
    }
};

void report(QTextStream& out, const char* what, const QString& status, const Slowest& s, int runs)
{
    out << "  " << what << ", status " << status << ": slowest keystroke \"" << s.key << "\" (" << s.rows
        << " rows listed) " << QString::number(s.ms, 'f', 2) << " ms (median of " << runs << "), aim " << kAimMs
        << " ms: " << (s.ms <= kAimMs ? "within" : "OVER") << Qt::endl;
}

void run(const QString& engine, const db::ConnectionSettings& settings, int runs, QTextStream& out)
{
    out << engine << ": " << kReservations << " reservations" << Qt::endl;
    fillNewDatabase(settings, fill);
    ui::ScriptedBoxes boxes;
    ui::setBoxes(&boxes);
    if (!logIn(settings, boxes, out))
        return;
    const QSqlDatabase d = modAdmitPatient::ActiveUser->sqlconnection();
    const QString typed = QStringLiteral("DELA CRUZ");
    for (const QString& status : {QStringLiteral("All"), QStringLiteral("Pending")}) {
        Slowest rules;
        for (int n = 1; n <= typed.size(); ++n) {
            const reservations::ListFilter f{.search = typed.left(n), .status = status};
            int rows = 0;
            const double ms = medianMs([&] { rows = reservations::readReservationList(d, f).rows(); }, runs);
            rules.take(ms, f.search, rows);
        }
        report(out, "read alone", status, rules, runs);

        auto* w = new frmPendingRoomReservation();
        w->show();
        QCoreApplication::processEvents();
        auto* search = w->findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        auto* grid = w->findChild<QTableView*>(QStringLiteral("grdReservation"));
        w->findChild<QComboBox*>(QStringLiteral("cboStatus"))->setEditText(status);
        Slowest window;
        for (int n = 1; n <= typed.size(); ++n) {
            {
                const QSignalBlocker quiet(search);
                search->setText(typed.left(n));
            }
            // One keystroke's reload: the read, the grid's rows swapped and the grid drawn.
            const double ms = medianMs(
                [&] {
                    w->LoadReservations();
                    grid->viewport()->repaint();
                },
                runs);
            window.take(ms, typed.left(n), w->model()->rowCount());
        }
        report(out, "list window", status, window, runs);
        delete w;
    }
    modAdmitPatient::ActiveUser.reset();
    ui::setBoxes(nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(kRuns);
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    return onFreshDatabases(scratch.folder, QStringLiteral("qv_bench_reservations"), out,
                            [&](const QString& engine, const db::ConnectionSettings& settings) {
                                run(engine, settings, runs, out);
                            });
}
