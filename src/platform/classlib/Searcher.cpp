/*
 * Finds one record of a code table from what the clerk typed and keeps it in the searcher's record
 * for that kind. SearchListing picks the kind's look-up from a table, tries the key against it,
 * opens the registered pick window when no code results, and then reads the row again by its code
 * through ReadRecord. The pick window is shared by the whole process and has to be registered
 * before a search that needs it; the records belong to each searcher.
 */
#include "platform/classlib/Searcher.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/TextRefusals.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace classlib {

namespace {

ListingPickWindow& pickWindow()
{
    static ListingPickWindow w;
    return w;
}

// What each kind lists: its look-up, the pick window's caption and the look-up as the window names it.
struct KindListing {
    // SearchListing chooses by this field which record to fill, so the affiliated doctors' entry
    // also carries Doctor and lands in DoctorRecord.
    ListingKind kind;
    Patient_Data::LookupProcedure lookup;
    const char* caption;
    const char* call;
};

// Searched by kind, so the order of the rows does not matter. The entries live as long as the
// program, which lets listingOf return references to them.
const KindListing kListings[] = {
    {ListingKind::Address, &Patient_Data::sp_Adm_SearchAddress, "Town / Province",
     "Patient_Data..sp_Adm_SearchAddress '##'"},
    {ListingKind::Doctor, &Patient_Data::sp_Adm_SearchDoctor, "Doctors", "Patient_Data..sp_Adm_SearchDoctor '##'"},
    {ListingKind::Religion, &Patient_Data::sp_Adm_SearchReligion, "Religion",
     "Patient_Data..sp_Adm_SearchReligion '##'"},
    {ListingKind::Company, &Patient_Data::sp_Adm_SearchCompany, "Company", "Patient_Data..sp_Adm_SearchCompany '##'"},
    {ListingKind::Allergy, &Patient_Data::sp_Adm_SearchAllergy, "Allergies",
     "Patient_Data..sp_Adm_SearchAllergy '##'"},
    {ListingKind::Diet, &Patient_Data::sp_Adm_SearchDiet, "Diet", "Patient_Data..sp_Adm_SearchDiet '##'"},
    {ListingKind::Nationality, &Patient_Data::sp_Adm_SearchNationality, "Nationality",
     "Patient_Data..sp_Adm_SearchNationality '##'"},
    {ListingKind::Service, &Patient_Data::sp_Adm_SearchService, "Services", "Patient_Data..sp_Adm_SearchService '##'"},
};
const KindListing kAffiliatedDoctors{ListingKind::Doctor, &Patient_Data::sp_Adm_SearchAffiliatedDoctor, "Doctors",
                                     "Patient_Data..sp_Adm_SearchAffiliatedDoctor '##'"};

// Takes the kind as a plain number and compares it with the known kinds, so a number outside the
// enumeration ends in the exception rather than in a wrong listing.
const KindListing& listingOf(int kind, bool affiliatedOnly)
{
    // This has to come before the loop, which would find the ordinary doctors' entry first. For
    // other kinds the flag has no effect.
    if (affiliatedOnly && kind == static_cast<int>(ListingKind::Doctor))
        return kAffiliatedDoctors;
    for (const KindListing& l : kListings)
        if (static_cast<int>(l.kind) == kind)
            return l;
    throw std::invalid_argument("The searcher lists no records of kind " + std::to_string(kind) + ".");
}

// The statement that reads one row of a kind by its code: code first, then the kind's columns.
QString readStatement(ListingKind kind)
{
    // ReadRecord takes the columns by position, so their order here must match its switch: for an
    // address, 1 is the town and 2 the province.
    switch (kind) {
    case ListingKind::Address:
        return QStringLiteral("SELECT ZipCode, Town, Province FROM Build_File.tbCoAddress WHERE ZipCode = ?");
    case ListingKind::Doctor:
        return QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM Build_File.tbCoDoctor "
                              "WHERE DoctorID = ?");
    case ListingKind::Religion:
        return QStringLiteral("SELECT ReligionID, Religion FROM Build_File.tbCoReligion WHERE ReligionID = ?");
    case ListingKind::Company:
        return QStringLiteral("SELECT AccountNum, Company FROM Build_File.tbCoCompany WHERE AccountNum = ?");
    case ListingKind::Allergy:
        return QStringLiteral("SELECT AllergyID, Allergy FROM Build_File.tbCoAllergy WHERE AllergyID = ?");
    case ListingKind::Diet:
        return QStringLiteral("SELECT DietID, Diet FROM Build_File.tbCoDiet WHERE DietID = ?");
    case ListingKind::Nationality:
        return QStringLiteral("SELECT NationalityID, Nationality FROM Build_File.tbCoNationality "
                              "WHERE NationalityID = ?");
    case ListingKind::Service:
        return QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoService WHERE ServiceID = ?");
    }
    throw std::invalid_argument("The searcher lists no records of that kind.");
}

} // namespace

QSqlDatabase clsSearcher::connection() const
{
    return redirectedConnection(m_conn);
}

void clsSearcher::setPickWindow(ListingPickWindow window)
{
    pickWindow() = std::move(window);
}

// ---- Rooms ----
std::optional<ListingPick> clsSearcher::pick(const ListingPickRequest& request)
{
    // The caller gets the same empty result whether no window is registered or the window returned
    // no choice; SearchListing, in contrast, throws when the window is missing.
    if (!pickWindow())
        return std::nullopt;
    return pickWindow()(request);
}
// ---- end of rooms ----

std::optional<CodeRecord> clsSearcher::ReadRecord(const QSqlDatabase& db, ListingKind kind, const QString& code)
{
    const QString key = code.trimmed();
    // A blank code is answered without a query, just like a code that has no row.
    if (key.isEmpty())
        return std::nullopt;
    // Read at once, so the statement stays prepared for the next look-up of the kind.
    const db::RowRead row = db::readRow(db, readStatement(kind), {key});
    if (!row.found)
        return std::nullopt;
    const QSqlRecord& q = row.record;
    CodeRecord r;
    r.code = db::trimmedText(q.value(0));
    switch (kind) {
    case ListingKind::Address:
        r.town = db::trimmedText(q.value(1));
        r.province = db::trimmedText(q.value(2));
        // The comma is added even when a part is blank: an empty town with province "B" gives ",
        // B".
        r.text = r.town + QStringLiteral(", ") + r.province;
        break;
    case ListingKind::Doctor:
        r.lastName = db::trimmedText(q.value(1));
        r.firstName = db::trimmedText(q.value(2));
        r.middleName = db::trimmedText(q.value(3));
        // Trimming removes the space left by a missing middle name: "LAST", "FIRST" and "" give
        // "LAST, FIRST".
        r.text = (r.lastName + QStringLiteral(", ") + r.firstName + QLatin1Char(' ') + r.middleName).trimmed();
        break;
    // The remaining kinds have just a code and one text column, so a new kind of that shape needs
    // no case here.
    default: r.text = db::trimmedText(q.value(1)); break;
    }
    return r;
}

// Returns true only once a record has been filled. A refused key, an invalid code and a cancelled
// pick return false and leave the earlier records as they were.
bool clsSearcher::SearchListing(const QString& key, int kind, WhenNoMatch whenNone)
{
    const KindListing& listing = listingOf(kind, AffiliatedOnly);
    // A key the database cannot look for as it is: said under the list's caption, nothing taken.
    if (ui::refuseLookupKey(QString::fromLatin1(listing.caption), key))
        return false;
    // Taken once, so the look-up and the final read go through the same connection.
    const QSqlDatabase db = connection();

    QString code;
    QString criteria = key.trimmed();
    // A blank key skips the look-up altogether and goes straight to the pick window with empty
    // criteria.
    if (!criteria.isEmpty()) {
        const Patient_Data::FirstMatch m = Patient_Data::firstMatch(listing.lookup, db, key);
        if (m.rows == 0) {
            // SayInvalid ends the search with a message; any other choice falls through to the
            // pick window.
            if (whenNone == WhenNoMatch::SayInvalid) {
                ui::msgBox(QStringLiteral("Invalid Code!"), ui::Buttons::OK, ui::Icon::Critical);
                return false;
            }
            // The key names nothing: the whole list, for the clerk to pick from.
            criteria.clear();
        }
        // A code found here is taken without asking the clerk. If rows matched but the code is
        // blank, the window opens with the typed criteria still in place.
        code = db::trimmedText(m.code);
    }
    if (code.isEmpty()) {
        // Checked only when the window is needed, so a key that yields a code works without one
        // registered.
        if (!pickWindow())
            throw db::DbError(QStringLiteral("The searcher has no pick window."));
        const std::optional<ListingPick> picked = pickWindow()(ListingPickRequest{
            QString::fromLatin1(listing.caption), criteria, QString::fromLatin1(listing.call)});
        if (!picked)
            return false;
        code = picked->code;
    }
    // Both routes meet here, so the fields come from the table by code and not from what the
    // window showed.
    const std::optional<CodeRecord> r = ReadRecord(db, listing.kind, code);
    // This also catches a blank code returned by the window, since ReadRecord finds nothing for
    // it.
    if (!r)
        throw db::DbError(QStringLiteral("There is no record %1 of that kind.").arg(code));
    // Just the record of the searched kind is replaced; those of other kinds keep their last
    // result, so a caller can search for a doctor and then a company and use both.
    switch (listing.kind) {
    case ListingKind::Address: AddressRecord = {r->code, r->town, r->province}; break;
    case ListingKind::Doctor: DoctorRecord = {r->code, r->lastName, r->firstName, r->middleName}; break;
    case ListingKind::Religion: ReligionRecord = {r->code, r->text}; break;
    case ListingKind::Company: CompanyRecord = {r->code, r->text}; break;
    case ListingKind::Allergy: AllergyRecord = {r->code, r->text}; break;
    case ListingKind::Diet: DietRecord = {r->code, r->text}; break;
    case ListingKind::Nationality: NationalityRecord = {r->code, r->text}; break;
    case ListingKind::Service: ServiceRecord = {r->code, r->text}; break;
    }
    return true;
}

} // namespace classlib
