// datagen FOLDER [--patients N] [--admissions N] [--rooms N] [--confined N] [--billing-lines N]
//         [--requests N] [--pending N] [--seed N]
// Makes a SQLite hospital database of the given size in FOLDER, for the benchmarks; --requests gives
// the rows of each kind in the shared request tables, all of them dealt with, and --pending the ER/OPD
// requests still waiting for the admitting section (none unless given).
#include "BenchUsage.h"
#include "CommandLine.h"
#include "datagen.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <type_traits>

// Reads the sizes from the command line, has datagen::makeSqlite build the database in a folder
// that must not exist yet, and prints what was written. Options are taken first, then the command
// line is finished, and only then is the folder touched. The exit code is 0 on success, 1 when the
// build throws or a midnight census exceeds the beds, 2 when the folder exists, or whatever
// finish() hands back.
int main(int argc, char* argv[])
{
    // Comes before any database work, since Qt needs the application object to load its SQL driver
    // plugins.
    QCoreApplication app(argc, argv);
    benchsupport::CommandLine args(kBenchUsage, benchsupport::CommandLine::Folder::Required);
    // Both streams buffer their text and write it out at the latest when they are destroyed as
    // main returns.
    QTextStream out(stdout), err(stderr);
    datagen::Sizes s;
    // An option that is not given leaves the default from datagen::Sizes. The value goes through a
    // 64-bit number because the fields differ in type: a seed of 4000000000 fits the unsigned
    // field but not an int. Text that is no number converts to 0.
    const auto number = [&args](const char* name, auto& into) {
        if (const std::optional<QString> v = args.take(QString::fromLatin1(name)))
            into = std::remove_reference_t<decltype(into)>(v->toLongLong());
    };
    number("--patients", s.patients);
    number("--admissions", s.admissions);
    number("--rooms", s.rooms);
    number("--confined", s.confined);
    number("--billing-lines", s.billingLines);
    number("--requests", s.requests);
    number("--pending", s.pending);
    number("--seed", s.seed);
    // A value here means the run ends now with that exit code, before anything is created.
    if (const std::optional<int> exit = args.finish())
        return *exit;
    const QString folder = args.folder();
    if (QDir(folder).exists()) {
        err << "The folder " << folder << " exists already.\n";
        return 2;
    }
    try {
        const auto r = datagen::makeSqlite(folder, s);
        const history::Counts& h = r.history;
        out << "patients " << r.patients << " (" << h.patients << " admitted), admissions " << r.admissions << " ("
            << r.confined << " confined) over " << r.days << " days, rooms " << r.rooms << " in " << r.stations
            << " stations, " << r.billingLines << " billing lines, " << r.requests << " requests of each kind"
            << (r.pending > 0 ? QStringLiteral(" (%1 ER/OPD requests waiting)").arg(r.pending) : QString()) << "; "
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
        // Tested after the report is printed, so the figures can still be read while a calling
        // script sees the failure.
        if (r.midnightsOverBeds > 0)
            return 1;
    } catch (const std::exception& e) {
        err << "datagen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
