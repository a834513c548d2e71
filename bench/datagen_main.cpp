// datagen FOLDER [--patients N] [--admissions N] [--rooms N] [--confined N] [--billing-lines N]
//         [--requests N] [--seed N]
// Makes a SQLite hospital database of the given size in FOLDER, for the benchmarks; --requests gives
// the rows of each kind in the shared request tables (none unless given).
#include "datagen.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream out(stdout), err(stderr);
    if (args.size() < 2 || args.at(1).startsWith(QLatin1String("--"))) {
        err << "usage: datagen FOLDER [--patients N] [--admissions N] [--rooms N] [--confined N] "
               "[--billing-lines N] [--requests N] [--seed N]\n";
        return 2;
    }
    datagen::Sizes s;
    for (int i = 2; i + 1 < args.size(); i += 2) {
        const QString k = args.at(i);
        const int v = args.at(i + 1).toInt();
        if (k == QLatin1String("--patients"))
            s.patients = v;
        else if (k == QLatin1String("--admissions"))
            s.admissions = v;
        else if (k == QLatin1String("--rooms"))
            s.rooms = v;
        else if (k == QLatin1String("--confined"))
            s.confined = v;
        else if (k == QLatin1String("--billing-lines"))
            s.billingLines = v;
        else if (k == QLatin1String("--requests"))
            s.requests = v;
        else if (k == QLatin1String("--seed"))
            s.seed = unsigned(v);
        else {
            err << "unknown option " << k << '\n';
            return 2;
        }
    }
    if (QDir(args.at(1)).exists()) {
        err << "The folder " << args.at(1) << " exists already.\n";
        return 2;
    }
    try {
        const auto r = datagen::makeSqlite(args.at(1), s);
        const history::Counts& h = r.history;
        out << "patients " << r.patients << " (" << h.patients << " admitted), admissions " << r.admissions << " ("
            << r.confined << " confined) over " << r.days << " days, rooms " << r.rooms << " in " << r.stations
            << " stations, " << r.billingLines << " billing lines, " << r.requests << " requests of each kind; "
            << r.milliseconds << " ms\n"
            << "  from the emergency room " << h.fromEr << " (" << h.erVisits << " with the visit they took over), "
            << "from out-patient visits " << h.fromOpd << ", walk-ins " << h.walkIns << " (newborns among them), "
            << "readmissions " << h.readmissions << "\n"
            << "  newborns " << h.newborns << "; deaths " << h.deaths << " (" << h.deathsWithin48Hours
            << " within 48 hours), transferred to other hospitals " << h.transferredOut << ", absconded "
            << h.absconded << ", home against advice " << h.againstAdvice << "\n"
            << "  room transfers " << h.roomTransfers << "; HMO " << h.hmo << ", company " << h.company
            << ", package " << h.package << ", PhilHealth members " << h.philHealth << ", confidential "
            << h.confidential << "\n"
            << "  revoked admissions " << h.revokedAdmissions << ", revoked discharges " << h.revokedDischarges
            << ", reservations " << h.reservations << "\n"
            << "  midnight census (newborns excluded): at most " << r.busiestMidnight << " patients in "
            << r.beds << " beds (" << r.busiestMidnightDay.toString(Qt::ISODate) << "); midnights over the beds: "
            << r.midnightsOverBeds << (r.midnightsOverBeds == 0 ? " (ok)" : " (WRONG)") << "\n";
        if (r.midnightsOverBeds > 0)
            return 1;
    } catch (const std::exception& e) {
        err << "datagen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
