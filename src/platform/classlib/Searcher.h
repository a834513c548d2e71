#pragma once
// The class library's general searcher: looks a typed key up among the records of one kind and
// hands back the record found. Kind 1 is the hospital's doctors (Build_File.tbCoDoctor in use),
// kind 9 its medical services (Build_File.tbCoService in use); later kinds come with their callers.
//
// A key that names exactly one record takes it at once; no record tells the clerk "Invalid Code!"
// and answers false; several records (or an empty key, which lists them all) open the pick window
// that the program registers (the code look-up's frmSearcher), and the clerk's pick is taken. The key
// is always a bound value.

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace classlib {

using ConnectionGetter = std::function<QSqlDatabase()>;

// The kinds of records the searcher lists, by the numbers its callers pass.
enum class ListingKind { Doctor = 1, Service = 9 };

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

class clsSearcher {
public:
    clsSearcher() = default;
    explicit clsSearcher(ConnectionGetter conn) : m_conn(std::move(conn)) { }
    QSqlDatabase connection() const;

    bool SearchMode = false;
    bool AffiliatedOnly = false;

    // Looks the key up among the records of the kind; true with the record filled (DoctorRecord for
    // kind 1, ServiceRecord for kind 9), false when nothing was taken (the record then keeps the last one found). A
    // kind the library does not list throws std::invalid_argument; database failures reach the caller.
    bool SearchListing(const QString& key, int kind);
    DoctorResult DoctorRecord;
    ServiceResult ServiceRecord;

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
