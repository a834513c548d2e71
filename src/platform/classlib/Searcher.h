#pragma once
// The class library's general searcher: looks a typed key up among the records of one kind and
// hands back the record found. The kinds: 0 towns and provinces by zip code (Build_File.tbCoAddress),
// 1 the hospital's doctors (Build_File.tbCoDoctor in use; affiliated ones only while AffiliatedOnly),
// 2 religions, 3 the company accounts that pay for admissions (Build_File.tbCoCompany), 5 allergies, 6 diets, 7 nationalities (their code tables, rows in use) and 9 the
// medical services (Build_File.tbCoService in use).
//
// A key that names exactly one record takes it at once; no record tells the clerk "Invalid Code!"
// and answers false (or, for a caller that asks for it, opens the whole list instead); several records
// (or an empty key, which lists them all) open the pick window that the program registers (the code
// look-up's frmSearcher), and the clerk's pick is taken. The key is always a bound value.

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace classlib {

using ConnectionGetter = std::function<QSqlDatabase()>;

// The kinds of records the searcher lists, by the numbers its callers pass.
enum class ListingKind {
    Address = 0,
    Doctor = 1,
    Religion = 2,
    Company = 3,
    Allergy = 5,
    Diet = 6,
    Nationality = 7,
    Service = 9
};

// A doctor the searcher found.
struct DoctorResult {
    QString ResultCode; // the doctor's code
    QString LastName;
    QString FirstName;
    QString MiddleName;
};

// ---- Services ----
// A medical service the searcher found.
struct ServiceResult {
    QString ResultCode; // the service's code (ServiceID)
    QString Service;    // its name
};
// ---- end of services ----

// A town and province the searcher found by zip code.
struct AddressResult {
    QString ResultCode; // the zip code
    QString Town;
    QString Province;
};
struct ReligionResult {
    QString ResultCode;
    QString Religion;
};
struct AllergyResult {
    QString ResultCode;
    QString Allergy;
};
struct DietResult {
    QString ResultCode;
    QString Diet;
};
struct NationalityResult {
    QString ResultCode;
    QString Nationality;
};
// A company account the searcher found.
struct CompanyResult {
    QString AccountNumber;
    QString CompanyName;
};

// One row of a kind's code table read by its code: the code as stored and its text (a doctor's
// "LAST, FIRST MIDDLE"; for an address the town and the province apart, text "TOWN, PROVINCE").
struct CodeRecord {
    QString code;
    QString text;
    QString town;
    QString province;
    QString lastName, firstName, middleName;
};

// What the pick window is asked: its caption, the key as the first criteria, and the look-up it
// lists ("Patient_Data..sp_Adm_SearchDoctor '##'", "##" standing for the typed text).
struct ListingPickRequest {
    QString caption;
    QString criteria;
    QString lookup;
};
struct ListingPick {
    QString code;
    QString description;
};
// Shows the pick window; std::nullopt when the clerk closes it without a pick.
using ListingPickWindow = std::function<std::optional<ListingPick>(const ListingPickRequest&)>;

// What SearchListing does with a key that names no record.
enum class WhenNoMatch {
    SayInvalid, // "Invalid Code!", nothing taken
    ListAll     // the pick window with the whole list, as for an empty key
};

class clsSearcher {
public:
    clsSearcher() = default;
    explicit clsSearcher(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const;

    bool SearchMode = false;
    bool AffiliatedOnly = false;

    // Looks the key up among the records of the kind; true with the kind's record filled, false when
    // nothing was taken (the record then keeps the last one found). A kind the library does not list
    // throws std::invalid_argument; database failures reach the caller.
    bool SearchListing(const QString& key, int kind, WhenNoMatch whenNone = WhenNoMatch::SayInvalid);
    AddressResult AddressRecord;         // kind 0
    DoctorResult DoctorRecord;           // kind 1
    ReligionResult ReligionRecord;       // kind 2
    CompanyResult CompanyRecord;         // kind 3
    AllergyResult AllergyRecord;         // kind 5
    DietResult DietRecord;               // kind 6
    NationalityResult NationalityRecord; // kind 7
    ServiceResult ServiceRecord;         // kind 9

    // The row of a kind's code table with that code (blanks around it ignored), in use or not: the
    // one read behind both the searcher's records and the admission form's loaders. std::nullopt when
    // there is none. A kind the library does not list throws std::invalid_argument.
    static std::optional<CodeRecord> ReadRecord(const QSqlDatabase& db, ListingKind kind, const QString& code);

    static void setPickWindow(ListingPickWindow window);
    // ---- Rooms ----
    // The registered pick window, for the class library's other look-ups (the patient-search
    // object's room pick); std::nullopt, nothing picked, when none is registered (no window to show).
    static std::optional<ListingPick> pick(const ListingPickRequest& request);
    // ---- end of rooms ----

private:
    ConnectionGetter m_conn;
};

} // namespace classlib
