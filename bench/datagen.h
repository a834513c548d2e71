#pragma once
// Fills a hospital database with made-up patients, admissions and rooms of a chosen size, for the
// benchmarks. The numbers and names are deterministic for a given seed.

#include <QSqlDatabase>
#include <QString>

namespace datagen {

struct Sizes {
    int patients = 200000;
    int admissions = 300000;
    int rooms = 600;
    int confined = 1000;  // admissions without a discharge date (all in rooms with a bed for them)
    int billingLines = 2; // statement-of-account lines per admission, on average (0 to twice as many)
    unsigned seed = 20261213;
};

struct Report {
    int patients = 0;
    int admissions = 0;
    int confined = 0;
    int rooms = 0;
    int stations = 0;
    int billingLines = 0;
    qint64 milliseconds = 0;
};

// Creates the schema and fills it. The database must be empty.
Report fill(const QSqlDatabase& db, const Sizes& sizes);

// Makes a SQLite database in folder (which must not exist yet) of the given size.
Report makeSqlite(const QString& folder, const Sizes& sizes);

} // namespace datagen
