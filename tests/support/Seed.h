#pragma once
// Seed rows for tests: a test starts from an empty hospital (TestDb(TestDb::SchemaOnly)) and writes
// only the rows it asserts on. Each helper is one transaction (a savepoint inside the caller's),
// binds every value, stores dates through db::toDb and runs the same on SQLite and PostgreSQL.
// A struct of optional columns follows each helper; a test sets only the fields it looks at.
//
//     TestDb t(TestDb::SchemaOnly);
//     seed::hospital(t.db());
//     seed::clerk(t.db(), QStringLiteral("3001"), QStringLiteral("ward3pass"));
//     seed::room(t.db(), QStringLiteral("212"), QStringLiteral("NS2"), QStringLiteral("WRD"), 4);
//     signIn(t, QStringLiteral("3001"), QStringLiteral("ward3pass"));
//     ... open the window, assert on room 212 (4 of 4 beds left) ...
//
// Text left empty is stored as NULL.

#include "platform/db/Database.h"

#include <QMap>
#include <QString>
#include <optional>

namespace testsupport::seed {

// ---- The hospital and its settings ----

// The hospital-information row and the admitting and report settings rows: what start-up and the
// main window read before anything else. The defaults are the demo hospital's.
struct Hospital {
    QString company = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    QString address1 = QStringLiteral("1450 Rizal Avenue, Sta. Cruz, Manila");
    QString address2 = QStringLiteral("Metro Manila 1003");
    QString telNum = QStringLiteral("(02) 8711-4200");
    QString clientName = QStringLiteral("SIGH");        // the site rules key on it
    std::optional<int> pediaAgeLimit = 18;              // nullopt: NULL (start-up refuses it)
    std::optional<int> allowRoomTransferWithPendingRequest = 0;
    QString additionalRate = QStringLiteral("0.5");
    QString hospNumFormat = QStringLiteral("000000");
    bool seaFarer = false;
    // Patient_Data.tbAdmittingSetup: every switch has its column default (on) except these. The
    // names must be switches the program reads (modAdmitPatient::AdmittingSwitches()).
    // To change one and keep the others: h.admittingSwitches[QStringLiteral("IsAllowCreditLine")] = 0;
    QMap<QString, int> admittingSwitches{{QStringLiteral("IsAllowEclaimsChecking"), 0},
                                         {QStringLiteral("IsAllowSupervisorConfirmation"), 0},
                                         {QStringLiteral("isAllowAutoChargeRoom"), 0},
                                         {QStringLiteral("IsAllowAutoChargeAdmissionKit"), 0}};
    QString autoChargeAdmissionPackageID;               // a package of Build_File.tbCoPackage, or none
    // Patient_Data.tbAdmReportSetup: every report menu on except these (modAdmitPatient::ReportSetupColumns()).
    QMap<QString, int> reportSwitches;
    // Patient_Data.tbAdmReqEntrySettings: EntryID (1..28) and Status; no rows unless given.
    QMap<int, bool> requiredEntries;
};
void hospital(const QSqlDatabase& db, const Hospital& h = {});

// ---- Users ----

struct Clerk {
    QString lastName = QStringLiteral("SANTOS");
    QString firstName = QStringLiteral("MARIA");
    bool allowSettings = false;
    QString deptCode = QStringLiteral("1");   // the program the clerk may log in to (1: admitting); empty: none
    QString status = QStringLiteral("A");     // "I": an account that is not active
};
// A user with the password stored as its argon2id hash (user::addUser), able to sign in through
// testsupport::signIn(t, code, password).
void clerk(const QSqlDatabase& db, const QString& code, const QString& password, const Clerk& c = {});

// ---- Rooms and code tables ----

// A station or accommodation; one that exists is left as it is.
void station(const QSqlDatabase& db, const QString& stationId, const QString& name = {});
void accommodation(const QSqlDatabase& db, const QString& accommodationId, const QString& name = {},
                   std::optional<double> creditLimitRate = std::nullopt);

struct Room {
    double rate = 900;
    QString status = QStringLiteral("VC");
    QString remarks;
    int additionalBeds = 0;
    QString stationName;         // for a station made here (empty: its code)
    QString accommodationName;   // for an accommodation made here (empty: its code)
};
// A room with every bed free, and its station and accommodation when they are missing.
void room(const QSqlDatabase& db, const QString& roomId, const QString& stationId, const QString& accommodationId,
          int beds = 1, const Room& r = {});

struct Doctor {
    QString lastName = QStringLiteral("VILLANUEVA");
    QString firstName = QStringLiteral("RAMON");
    QString middleName;
    QString specialization;
    QString status = QStringLiteral("A");
};
void doctor(const QSqlDatabase& db, const QString& doctorId, const Doctor& d = {});
void service(const QSqlDatabase& db, const QString& serviceId, const QString& name = {});

} // namespace testsupport::seed
