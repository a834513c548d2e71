// The admission form's code look-ups on code tables of 20,000 rows each, on SQLite and on PostgreSQL.
//
//   lookups [FOLDER] [--runs N]
//
// Makes a database whose code tables behind the form's look-ups (zip codes, religions, nationalities,
// allergies, diets, doctors, accounts and the program's own seven) hold 20,000 rows each, and times,
// median of N runs (default 20) after one to warm up:
//   - a code typed and left: the look-up of one exact code, as the form asks it;
//   - the "..." list shown: the look-up with the empty key up to the pick window shown and drawn with
//     every row (the window then closed without a pick), the first showing of the run apart, after the
//     window was made ahead as the program makes it (that turn printed too);
//   - beside it, the statements the list shown sent (recorded as they ran) run bare, every row read
//     (on SQLite through sqlite itself, on PostgreSQL each as the database layer sent it).
// With QUORVANDE_PG_* set it runs again on PostgreSQL. Target: under 50 ms to show.

#include "BenchSupport.h"
#include "BenchUsage.h"
#include "GuiTurns.h"

#include "platform/classlib/Searcher.h"
#include "platform/classlib/TAVRENClasses.h"
#include "services/clsSearch.h"
#include "services/windows/frmSearcher.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTextStream>
#include <QTimer>

using namespace benchsupport;

namespace {

constexpr int kRows = 20000;
constexpr int kAimMs = 50; // the "..." list shown

// A code table and how to fill one of its rows.
struct Table {
    const char* name;
    const char* insert; // the INSERT with the code and the text as its two values
};

const Table kTables[] = {
    {"Build_File.tbCoAddress", "INSERT INTO Build_File.tbCoAddress (ZipCode, Town, Province) VALUES (?, ?, 'PROVINCE')"},
    {"Build_File.tbCoReligion", "INSERT INTO Build_File.tbCoReligion (ReligionID, Religion, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoNationality",
     "INSERT INTO Build_File.tbCoNationality (NationalityID, Nationality, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoAllergy", "INSERT INTO Build_File.tbCoAllergy (AllergyID, Allergy, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoDiet", "INSERT INTO Build_File.tbCoDiet (DietID, Diet, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoDoctor",
     "INSERT INTO Build_File.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Status) VALUES (?, ?, 'ANA', 'C', "
     "'A')"},
    {"Build_File.tbCoCompany", "INSERT INTO Build_File.tbCoCompany (AccountNum, Company) VALUES (?, ?)"},
    {"Build_File.tbCoMedicareType",
     "INSERT INTO Build_File.tbCoMedicareType (MedicareTypeID, MedicareType, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoNoticeOfAdm",
     "INSERT INTO Build_File.tbCoNoticeOfAdm (NoticeOfAdmID, NoticeOfAdm, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoPackage", "INSERT INTO Build_File.tbCoPackage (PackageID, Package, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoAdmissionType",
     "INSERT INTO Build_File.tbCoAdmissionType (AdmissionTypeID, AdmissionType, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoPatientClass",
     "INSERT INTO Build_File.tbCoPatientClass (PatientClassID, PatientClass, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoStayType", "INSERT INTO Build_File.tbCoStayType (StayTypeID, StayType, Status) VALUES (?, ?, 'A')"},
    {"Build_File.tbCoReferredFrom",
     "INSERT INTO Build_File.tbCoReferredFrom (ReferredFromID, ReferredFrom, Status) VALUES (?, ?, 'A')"},
};

void fill(const QSqlDatabase& d)
{
    const QStringList words{"SAN",   "SANTA", "DEL",    "NORTE", "SUR",    "BAGONG", "MALAKI", "MUNTI",
                            "ILAYA", "IBABA", "SILANG", "BATO",  "TUBIG",  "LUPA",   "ARAW",   "BUWAN"};
    db::Transaction tx(d);
    for (const Table& t : kTables)
        for (int i = 1; i <= kRows; ++i)
            db::execute(d, QString::fromLatin1(t.insert),
                        {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
                         words.at(i % words.size()) + QLatin1Char(' ') + words.at((i / 16) % words.size()) +
                             QLatin1Char(' ') + QString::number(i)});
    tx.commit();
}

// One look-up of the form: its name and how the form asks it.
struct Lookup {
    const char* field;
    std::function<bool(const QString& key)> ask;
};

QList<Lookup> lookups(classlib::TAVRENClasses& lib, ::clsSearch& search)
{
    using K = classlib::ListingKind;
    auto searcher = [&lib](K kind) {
        return [&lib, kind](const QString& key) { return lib.clsSearcher.SearchListing(key, static_cast<int>(kind)); };
    };
    auto program = [&search](bool (::clsSearch::*m)(const QString&)) {
        return [&search, m](const QString& key) { return (search.*m)(key); };
    };
    return {
        {"zip code", searcher(K::Address)},
        {"religion", searcher(K::Religion)},
        {"nationality", searcher(K::Nationality)},
        {"allergy", searcher(K::Allergy)},
        {"diet", searcher(K::Diet)},
        {"doctor",
         [&lib](const QString& key) {
             QString k = key;
             return lib.clsSearch.SearchDoctor(k, QString());
         }},
        {"account",
         [&lib](const QString& key) {
             QString text = key, type;
             return !lib.SearchCompany(text, type).isEmpty();
         }},
        {"membership", program(&::clsSearch::SearchMedicare)},
        {"notice of admission", program(&::clsSearch::SearchNoticeOfAdm)},
        {"package", program(&::clsSearch::SearchPackage)},
        {"admission type", program(&::clsSearch::SearchAdmissionType)},
        {"patient class", program(&::clsSearch::SearchPatientClass)},
        {"type of stay", program(&::clsSearch::SearchStayType)},
        {"referral source", program(&::clsSearch::SearchReferredFrom)},
    };
}

// The "..." list: the look-up with the empty key until its pick window is shown and drawn; the
// window is then closed without a pick. Milliseconds.
double listShown(const std::function<bool(const QString&)>& ask)
{
    QElapsedTimer t;
    double shown = -1;
    QTimer::singleShot(0, [&] {
        frmSearcher& w = frmSearcher::instance();
        w.grdDispWindow()->viewport()->repaint();
        shown = double(t.nsecsElapsed()) / 1e6;
        w.reject();
    });
    t.start();
    ask(QString());
    return shown;
}

void run(benchsupport::TimedApplication& app, const QString& engine, const db::ConnectionSettings& settings, int runs,
         QTextStream& out)
{
    out << engine << ": " << kRows << " rows in each code table" << Qt::endl;
    fillNewDatabase(settings, fill);
    ui::ScriptedBoxes boxes;
    ui::setBoxes(&boxes);
    if (!logIn(settings, boxes, out))
        return;
    frmSearcher::registerAsPickWindow();
    frmSearcher::registerAsListingPickWindow();
    const QSqlDatabase d = modAdmitPatient::ActiveUser->sqlconnection();
    classlib::TAVRENClasses& lib = modAdmitPatient::ActiveUser->TAVRENClasses();
    ::clsSearch search;
    const QString code = QStringLiteral("C%1").arg(kRows / 2, 5, 10, QLatin1Char('0'));
    bool first = true;
    Bare bareRun(d, settings.folder);
    out << "  field: code typed and left / list shown (all rows) / list's statements bare, median of " << runs
        << "; bare: " << bareRun.how() << Qt::endl;
    for (const Lookup& l : lookups(lib, search)) {
        if (first) {
            // As the program has it: the pick window made ahead, in a turn of its own, a moment after
            // the main window opened.
            app.record(0);
            frmSearcher::prepareAhead(0);
            app.runFor(50);
            out << "  the pick window made ahead: " << QString::number(app.longestMs(), 'f', 1)
                << " ms (a turn of its own)" << Qt::endl;
            out << "  first list of the run: " << QString::number(listShown(l.ask), 'f', 1) << " ms" << Qt::endl;
            first = false;
        }
        const double typed = medianMs([&] { l.ask(code); }, runs);
        std::vector<double> shownMs;
        for (int i = 0; i < runs; ++i)
            shownMs.push_back(listShown(l.ask));
        const double shown = median(shownMs);
        // The list's statements, recorded as the list shown sent them, run bare.
        const QList<Statement> sent = recorded(d, [&] { listShown(l.ask); });
        int rows = 0;
        const double bare = medianMs(
            [&] {
                rows = 0;
                for (const Statement& st : sent)
                    rows += bareRun.run(st);
            },
            runs);
        if (sent.isEmpty())
            out << "  " << l.field << ": the list's statements could not be recorded; no bare figure" << Qt::endl;
        if (!bareRun.refusal().isEmpty())
            out << "  " << l.field << ": " << bareRun.noRatio() << Qt::endl;
        out << "  " << QString::fromLatin1(l.field).leftJustified(20) << QString::number(typed, 'f', 2) << " ms / "
            << QString::number(shown, 'f', 1) << " ms (" << frmSearcher::instance().rowCount()
            << " rows) / " << QString::number(bare, 'f', 1) << " ms (" << rows << " rows); list shown against "
            << kAimMs << " ms: " << (shown <= kAimMs ? "within" : "OVER") << Qt::endl;
    }
    modAdmitPatient::ActiveUser.reset();
    ui::setBoxes(nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchsupport::TimedApplication app(argc, argv);
    CommandLine args(kBenchUsage);
    const int runs = args.takeRuns(kRuns);
    if (const std::optional<int> exit = args.finish())
        return *exit;
    Scratch scratch(args.folder());
    QTextStream out(stdout);
    return onFreshDatabases(scratch.folder, QStringLiteral("qv_bench_lookups"), out,
                            [&](const QString& engine, const db::ConnectionSettings& settings) {
                                run(app, engine, settings, runs, out);
                            });
}
