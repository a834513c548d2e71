// Hospital information, admitting and report-menu switches, required entries and field labels.
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "services/modAdmitPatient.h"

#include <QSet>
#include <QSqlField>
#include <stdexcept>

namespace modAdmitPatient {

// Asks the logged-in user for the connection at each call. Without a user it throws, so the
// loaders that use it stop before running any SQL.
static QSqlDatabase conn()
{
    if (!ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    return ActiveUser->sqlconnection();
}

// Judges the value that Get_ClientName stored: not loaded yet blocks transfers, a stored NULL lets
// them through, 0 blocks them and any other number lets them through.
bool TransferBlockedByPendingRequests()
{
    if (!IsAllowRoomTransferWithPendingRequest)
        return true; // unset: transfers wait for pending requests
    const QVariant& v = *IsAllowRoomTransferWithPendingRequest;
    if (v.isNull())
        return false;
    return v.toInt() == 0;
}

// Loads three hospital values into shared variables and returns the name. With no row the name
// becomes empty, while the age limit and the transfer switch keep what they held. A NULL name
// throws before any of the three is changed.
QString Get_ClientName()
{
    QString result;
    QSqlQuery q = db::exec(conn(), QStringLiteral("SELECT ClientName, PediaAgeLimit, "
                                                  "IsAllowRoomTransferWithPendingRequest "
                                                  "FROM Patient_Data.tbHospitalInfo LIMIT 1"));
    if (q.next()) {
        if (q.value(0).isNull())
            throw db::DbError(QStringLiteral("The hospital information has no client name."));
        result = q.value(0).toString();
        if (q.value(1).isNull()) {
            // Stored before the throw, so the name is usable even though the age limit and the
            // transfer switch keep their earlier values.
            ClientName = result;
            throw db::DbError(QStringLiteral("The hospital information has no pediatric age limit."));
        }
        PediaAgeLimit = static_cast<qint16>(q.value(1).toInt());
        // A NULL is kept as a null int variant rather than left unset, because
        // TransferBlockedByPendingRequests answers false for the one and true for the other.
        IsAllowRoomTransferWithPendingRequest =
            q.value(2).isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(q.value(2).toInt());
    }
    ClientName = result;
    return result;
}

// Pairs a column of the admitting table with the variable it fills. AdmittingSetup loads by this
// list and isKnownSettingColumn accepts by it, so a switch added here is both read and, where the
// table lacks it, created.
const std::vector<SettingSwitch>& AdmittingSwitches()
{
    static const std::vector<SettingSwitch> list{
        {"isAllowSearchBarangay", &isAllowSearchBarangay},
        {"isAllowOldHospNumEntry", &isAllowOldHospNumEntry},
        {"isAllowShowNewMainForm", &isAllowShowNewMainForm},
        {"isAllowBarcode", &isAllowBarcode},
        {"isAllowChangeInfo", &isAllowChangeInfo},
        {"isAllowNewbornID", &isAllowNewbornID},
        {"isAllowPatientCard", &isAllowPatientCard},
        {"IsAllowShowNewResult", &IsAllowShowNewResult},
        {"IsAllowByPeriodReport", &IsAllowByPeriodReport},
        {"isAllowDischargewithoutBillingDate", &isAllowDischargewithoutBillingDate},
        {"isAllowAdmitBlockListed", &isAllowAdmitBlockListed},
        {"IsAllowEditAdmissionDate", &IsAllowEditAdmissionDate},
        {"IsAllowSupervisorConfirmation", &IsAllowSupervisorConfirmation},
        {"isAllowCheckOPDConsultation", &isAllowCheckOPDConsultation},
        {"IsAllowAffiliatedDoctorsOnly", &IsAllowAffiliatedDoctorsOnly},
        {"isAllowNewInsuranceHMOcondition", &isAllowNewInsuranceHMOcondition},
        {"isAllowCheckAdmdateGreaterThanCharges", &isAllowCheckAdmdateGreaterThanCharges},
        {"IsAllowAccountUnConsolidation", &IsAllowAccountUnConsolidation},
        {"IsAllowCF4Entries", &IsAllowCF4Entries},
        {"IsAllowEclaimsChecking", &IsAllowEclaimsChecking},
        {"IsAllowCheckPendingRequestOnRoomTransfer", &IsAllowCheckPendingRequestOnRoomTransfer},
        {"IsAllowCF4OnRegistration", &IsAllowCF4OnRegistration},
        {"IsAllowAdmitOnOccupiedRoom", &IsAllowAdmitOnOccupiedRoom},
        {"IsAllowAutoChargeAdmissionKit", &IsAllowAutoChargeAdmissionKit},
        {"isAllowAutoChargeRoom", &isAllowAutoChargeRoom},
        {"isAllowSetDefaultValues", &isAllowSetDefaultValues},
        {"IsAllowCreditLine", &IsAllowCreditLine},
    };
    return list;
}

// The names are split at single blanks, so each piece of the literal but the last must end with
// one, or two names would run together. OtherTypeOfAdmissionSummaryReport stands here twice on
// purpose of the loader: AdmittingReportSetup puts its second reading into a variable of its own.
// The order also fixes the line number reported when a column fails.
const QStringList& ReportSetupColumns()
{
    static const QStringList cols =
        QStringLiteral(
            "DailyAdmLogBook DailyAdmList DailyDcrList DailySummaryOfRoomTransfer DailynarrativeReport "
            "DailyReportOfPatientType DailyAdmSummary DailyWatchersList CensusReportAllpatient CenusReportByStation "
            "CensusReportbyDeposit CensusGrandCensusReport CensusFinancialStatusReport CensusSummaryOfHMOLOA "
            "CensusReportHMOandCompany CensusReportPackage StatDailyHospitalStatistics StatMonthlyStatisticsByStation "
            "StatMonthlyStatisticalReport StatReportByPeriod StatMonthlyAdmissionbyCompany "
            "StatMonthlyAdmissionAndReadmission StatMonthlySummaryOfHospital StatAdmissionLogBook "
            "StatMonthlyReportOfPatientType StatByUser StatDailyCensusByPatientType StatDailyCensusByService "
            "StatDailyCensusTotalHMO StatMonthlySummaryOfActivities DoctorsPatientLoad OtherRoomAvailabilityReport "
            "OtherSummaryOfRoomTransfer OtherDoctorsPatientList OtherCompanyList OtherListofReservation "
            "OtherTypeOfAdmissionSummaryReport OtherTypeOfAdmissionSummaryReport OtherWalkInOPDFAdmission "
            "OtherListOfRevokeDischarges OtherAbscondedPatients OtherMembership OtherTransferedToOtherHospital "
            "OtherRoomStatusReport OtherWellBabyAdmissionList OtherPatientWithBirthdays OtherYearlyPatientByArea "
            "OtherPatientByReligion OtherMonthlyDoctorsInvolvement OthermnuMonthlyOccupancy OtherDefectiveRooms "
            "OtherNursingStatistics")
            .split(u' ');
    return cols;
}

// Answers false for a name that was not loaded, so before AdmittingReportSetup has run, or when
// its table is empty, a report counts as switched off.
bool ReportFlag(const QString& column)
{
    return ReportSetupFlags.value(column, false);
}

// Columns added by the self-repair in this run, per table: a repeated read of such a column gives
// its default instead of trying to add it again.
static QSet<QString>& repairedColumns()
{
    static QSet<QString> s;
    return s;
}

// The remembered keys name a table and a column but not the database. After a change of database
// they would keep a missing column from being added there, unless they are cleared first.
void ClearSettingsRepairs()
{
    repairedColumns().clear();
}

// Compares with case, unlike the lookup in SettingsRecord, so callers must spell a column as the
// lists here do.
static bool isKnownSettingColumn(const QString& column)
{
    for (const auto& s : AdmittingSwitches())
        if (column == QLatin1String(s.column))
            return true;
    return ReportSetupColumns().contains(column) || column == u"AutoChargeAdmissionPackageID";
}

static bool isKnownSettingsTable(const QString& table)
{
    return table == u"Patient_Data.tbAdmittingSetup" || table == u"Patient_Data.tbAdmReportSetup";
}

// Adds a missing settings column; returns false when it was already added in this run.
static bool repairColumn(const QString& column, const QString& type)
{
    // The table is part of the key, so a column of the same name in the other settings table is
    // still added there.
    const QString key = SettingsTableName + QLatin1Char('.') + column;
    if (repairedColumns().contains(key))
        return false;
    // Table and column names cannot be bound as parameters and are joined into the statement as
    // text, so both must be on the known lists first. A mistyped name throws here instead of
    // creating a column.
    if (!isKnownSettingColumn(column) || !isKnownSettingsTable(SettingsTableName))
        throw db::DbError(QStringLiteral("\"%1\" is not a settings column of %2.").arg(column, SettingsTableName));
    ActiveUser->addlog(QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                      "name or ordinal."));
    ActiveUser->addlog(column);
    db::exec(conn(), QStringLiteral("ALTER TABLE ") + SettingsTableName + QStringLiteral(" ADD ") + column +
                         QLatin1Char(' ') + type);
    // Noted after the ALTER TABLE has gone through, so one that throws is tried again at the next
    // read. The note is needed because SettingsRecord was read before the change and still lacks
    // the column.
    repairedColumns().insert(key);
    return true;
}

// Reads a switch from the row that openSettings left in SettingsRecord, so that must have found a
// row first: with an empty record each column would look missing and be sent to repairColumn. A
// stored 0 or NULL is off, any other number on, and a column just added is on.
bool GetSettingFlag(const QString& column)
{
    // QSqlRecord looks names up without regard to case, which matters on PostgreSQL, where
    // unquoted column names come back in lower case.
    const int idx = SettingsRecord.indexOf(column);
    if (idx < 0) {
        // A switch the table lacks is added with its default, and that default holds at once.
        repairColumn(column, db::Dialect(conn()).bitColumn(true));
        return true;
    }
    const QVariant v = SettingsRecord.value(idx);
    if (v.isNull())
        return false; // a stored NULL is "off"; the column exists, so nothing is repaired
    return v.toInt() != 0;
}

// Works as GetSettingFlag does, but for a text code: a missing column is added with room for 10
// characters, and both that case and a stored NULL give an empty string.
QString GetSettingCode(const QString& column)
{
    const int idx = SettingsRecord.indexOf(column);
    if (idx < 0) {
        repairColumn(column, db::Dialect(conn()).codeColumn(10));
        return {};
    }
    const QVariant v = SettingsRecord.value(idx);
    return v.isNull() ? QString() : v.toString();
}

// Reads the first row of a settings table into SettingsRecord; false when the table is empty.
static bool openSettings(const QString& table)
{
    // Emptied before the query, so that a failed read or an empty table cannot leave the other
    // settings table's row to be taken for this one's.
    SettingsRecord = QSqlRecord();
    QSqlQuery q = db::exec(conn(), QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 1"));
    if (!q.next())
        return false;
    SettingsRecord = q.record();
    return true;
}

// Loads the admitting switches and the package code, each in a guarded step with its own number: 1
// is the reading of the row, 2 the first switch, and so on in list order. A table without a row
// changes none of them.
void AdmittingSetup()
{
    int line = 1;
    auto guarded = [&line](auto&& work) {
        ui::guarded(QStringLiteral("modAdmitPatient"), QStringLiteral("AdmittingSetup"), line++, work);
    };
    // Set before any column is read, because repairColumn takes from it the table to alter.
    SettingsTableName = QStringLiteral("Patient_Data.tbAdmittingSetup");
    // Starts as false, so a read that fails before setting it leaves the switches as they were.
    bool hasRow = false;
    guarded([&] { hasRow = openSettings(SettingsTableName); });
    if (hasRow) {
        for (const auto& s : AdmittingSwitches()) {
            guarded([&] { *s.flag = GetSettingFlag(QLatin1String(s.column)); });
            if (s.flag == &IsAllowCF4Entries)
                IsAllowCF4Entries = true;
        }
        guarded([&] { AutoChargeAdmissionPackageID = GetSettingCode(QStringLiteral("AutoChargeAdmissionPackageID")); });
    }
}

// Loads the report-menu flags within a single try: the first column that throws ends the loading,
// and the flags set before it keep their new values. The line reported is 1 for the reading of the
// row and 2 for the first column, then one more per column.
void AdmittingReportSetup()
{
    int line = 1;
    try {
        SettingsTableName = QStringLiteral("Patient_Data.tbAdmReportSetup");
        const bool hasRow = openSettings(SettingsTableName);
        ++line;
        if (hasRow) {
            bool secondRead = false;
            for (const QString& col : ReportSetupColumns()) {
                const bool v = GetSettingFlag(col);
                // The map can hold one value per name, so the second reading of this column goes
                // to its own variable. Both readings give the same value, even if the first one
                // had to add the column.
                if (col == u"OtherTypeOfAdmissionSummaryReport" && secondRead)
                    OtherTypeOfAdmissionSummaryReport2 = v;
                else
                    ReportSetupFlags[col] = v;
                if (col == u"OtherTypeOfAdmissionSummaryReport")
                    secondRead = true;
                ++line;
            }
        }
    } catch (const std::exception& e) {
        ui::applicationError(ui::errorDescription(e), QStringLiteral("modAdmitPatient"),
                             QStringLiteral("AdmittingReportSetup"), line);
    }
}

// Needs a logged-in user, since ActiveUser is used directly here and not through conn().
void Load_SeaFarerSetup()
{
    SeaFarerEnabled = ActiveUser->TAVRENClasses().SeaFarer;
}

// The position is the meaning: EntryID n in the table sets the pointer at index n - 1, so EntryID
// 17 sets RequiredRoom at index 16. Entries must not be reordered or removed; a number without a
// switch keeps its place as a null pointer, which readers must check for.
const std::array<bool*, 27>& RequiredEntrySwitches()
{
    static const std::array<bool*, 27> flags{{&RequiredLastName,
                                              &RequiredFirstName,
                                              &RequiredMiddleName,
                                              &RequiredBirthDate,
                                              &RequiredGender,
                                              &RequiredCivilStatus,
                                              &RequiredTownProvince,
                                              &RequiredNationality,
                                              &RequiredReligion,
                                              &RequiredNotifyInCaseOfEmergency,
                                              &RequiredInformant,
                                              &RequiredGuarantor,
                                              &RequiredHospitalizationPlan,
                                              &RequiredPatientClass,
                                              &RequiredAdmissionType,
                                              &RequiredNoticeOfAdmission,
                                              &RequiredRoom,
                                              &RequiredService,
                                              &RequiredAttendingDr,
                                              &RequiredAdmissionDiagnosis,
                                              &RequiredChiefComplaint,
                                              &RequiredPrecaution,
                                              &RequiredAdmittingImpression,
                                              nullptr /* 24: type of stay, not used */,
                                              &RequiredCF4Entries,
                                              &RequiredHouseStreetAndBarangay,
                                              &RequiredNoBalanceBilling}};
    return flags;
}

// Applies the stored rows to the required-entry switches. An entry without a row keeps its present
// value, and a NULL status counts as not required. Rows are applied as they are read, so when a
// bad one throws, those before it have already taken effect.
void Load_RegistrationReqEntries()
{
    const auto& flags = RequiredEntrySwitches();
    QSqlQuery q = db::exec(conn(), QStringLiteral("SELECT EntryID, Status FROM Patient_Data.tbAdmReqEntrySettings"));
    while (q.next()) {
        const QString id = q.value(0).toString();
        const bool value = !q.value(1).isNull() && q.value(1).toInt() != 0;
        bool matched = false;
        for (int i = 1; i <= 27; ++i) {
            // The text must match exactly: "5" sets the fifth switch, while "05" or " 5" matches
            // none and falls through to RequiredEntryExtra[5].
            if (id == QString::number(i)) {
                if (flags[i - 1])
                    *flags[i - 1] = value;
                // Number 24 has no switch but still counts as matched, so its status is dropped
                // and not put into RequiredEntryExtra.
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        bool ok = false;
        const int index = id.trimmed().toInt(&ok);
        // Checked before the cast to size_t, which would turn a negative number into a huge index.
        // "30" is stored at 30, while "101" or a word throws.
        if (!ok || index < 0 || index > 100)
            throw std::out_of_range(
                QStringLiteral("The required-entry row \"%1\" has no valid number.").arg(id).toStdString());
        RequiredEntryExtra[static_cast<size_t>(index)] = value;
    }
}

namespace {
// One field label: its number, the entry's name and first caption as written to the table, and the
// variable that receives the caption in use.
struct LabelRow {
    const char* id;
    const char* entry;
    const char* label;
    QString* caption;
};
// Serves both directions: EnsureLabelEntrySettingsTable seeds the table from it and
// Load_RegistrationLabelEntries finds a caption's variable by its id. An id must therefore stay
// with its field, as tables already filled refer to it.
const std::vector<LabelRow>& labelRows()
{
    static const std::vector<LabelRow> rows{
        {"1", "Last Name", "Last Name", &LabelLastName},
        {"2", "First Name", "First Name", &LabelFirstName},
        {"3", "Middle Name", "Middle Name", &LabelMiddleName},
        {"4", "Title", "Title", &LabelTitle},
        {"5", "Birthdate", "Birthdate", &LabelBirthdate},
        {"6", "Sex   ", "Sex", &LabelSex},
        {"7", "Birth Place", "Birth Place", &LabelBirthPlace},
        {"8", "Barangay", "Barangay", &LabelBarangay},
        {"9", "Town/Province", "Town/Province", &LabelTownProvince},
        {"10", "Foreign Address", "Foreign Address", &LabelForeignAddress},
        {"11", "Country", "Country", &LabelCountry},
        {"12", "Occupation", "Occupation", &LabelOccupation},
        {"13", "Guarantor", "Guarantor", &LabelGuarantor},
        {"14", "Other Guarantor", "Other Guarantor", &LabelOtherGuarantor},
        {"15", "Hospitalization Plan", "Hospitalization Plan", &LabelHospitalizationPlan},
    };
    return rows;
}
} // namespace

void EnsureLabelEntrySettingsTable()
{
    EnsureLabelEntrySettingsTable(conn());
}

// Creates and seeds the field-label table in one transaction: a seeding that fails half-way leaves
// no partial table behind (which would never be filled again), and two workstations starting at
// once seed it only once (SQLite takes the write lock at BEGIN; PostgreSQL waits on an advisory lock).
void EnsureLabelEntrySettingsTable(const QSqlDatabase& c)
{
    static const QString table = QStringLiteral("Patient_Data.tbAdmLabelEntrySettings");
    // The usual start finds the table filled and writes nothing, so it never waits on another
    // workstation's save; only a missing or empty table takes the write lock, and is looked at again under it.
    const auto filled = [&] {
        // The table's existence is tested first, because selecting from a missing table would be
        // an error and not an empty answer.
        return db::tableExists(c, table) &&
               db::scalar(c, QStringLiteral("SELECT 1 FROM Patient_Data.tbAdmLabelEntrySettings LIMIT 1")).isValid();
    };
    if (filled())
        return;
    db::Transaction tx(c);
    // Taken before the second look below, so a workstation that had to wait then finds the other's
    // table and rows. The lock ends with the transaction and needs no release.
    if (db::engineOf(c) == db::Engine::PostgreSQL)
        db::exec(c, QStringLiteral("SELECT pg_advisory_xact_lock(7410108)"));
    if (!db::tableExists(c, table))
        db::exec(c, QStringLiteral("CREATE TABLE Patient_Data.tbAdmLabelEntrySettings (EntryID VARCHAR(10), "
                                   "Entry VARCHAR(300), InUseLabel VARCHAR(300), Status SMALLINT NOT NULL DEFAULT 0)"));
    // One row is enough to count as filled, so captions changed or rows deleted later are not put
    // back. A table that exists but is empty skips the CREATE and is seeded here.
    if (!db::scalar(c, QStringLiteral("SELECT 1 FROM Patient_Data.tbAdmLabelEntrySettings LIMIT 1")).isValid()) {
        // Status is written as 1 because the column defaults to 0 and the loader reads just the
        // rows with 1.
        for (const LabelRow& r : labelRows())
            db::exec(c,
                     QStringLiteral("INSERT INTO Patient_Data.tbAdmLabelEntrySettings (EntryID, Entry, InUseLabel, "
                                    "Status) VALUES (?, ?, ?, 1)"),
                     {QString::fromLatin1(r.id), QString::fromLatin1(r.entry), QString::fromLatin1(r.label)});
    }
    tx.commit();
}

// Copies the captions in use into their variables. A field whose row is missing or has another
// status keeps the caption it had, and a row whose id is not in labelRows is passed over.
void Load_RegistrationLabelEntries()
{
    // Must come first, since on a new database the table read below does not exist yet.
    EnsureLabelEntrySettingsTable();
    QSqlQuery q = db::exec(conn(), QStringLiteral("SELECT EntryID, InUseLabel FROM "
                                                  "Patient_Data.tbAdmLabelEntrySettings WHERE Status = 1"));
    while (q.next()) {
        const QString id = q.value(0).toString();
        for (const LabelRow& r : labelRows()) {
            if (id == QLatin1String(r.id)) {
                // An empty caption is accepted but a NULL throws, and the captions copied from
                // earlier rows stay in place.
                if (q.value(1).isNull())
                    throw std::runtime_error("A field label in use has no caption.");
                *r.caption = q.value(1).toString();
                break;
            }
        }
    }
}

} // namespace modAdmitPatient
