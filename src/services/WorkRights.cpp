/*
 * Maps a piece of work to a right number through one constant table and checks that number against
 * the rights stored for an employee. MayDo asks RefusalForClerk, which takes the connection and
 * employee code from the logged-in user and hands them to Refusal; that reads StoredRights and
 * tests them with Allows. The answer travels back as an optional text, where an empty optional
 * means permitted. No rights are kept between calls, so a question about work with a non-zero
 * right goes to the database again.
 */
#include "services/WorkRights.h"

#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"

#include <iterator>

namespace workrights {

namespace {

// Several works may share one right: 14 covers both cancelling and deleting reservations, so
// granting it opens both. The wording belongs to the work, which lets each refusal still name the
// exact action.
struct WorkRight {
    Work work;
    int right;
    const char* what; // the work, as the refusal says it
};

// The one table of work and right.
const WorkRight kWorkRights[] = {
    {Work::NewAdmission, 1, "admit patients"},
    {Work::AdmitFromRequest, 1, "admit patients"},
    {Work::DischargeWatcher, 2, "discharge watchers"},
    {Work::EditAdmission, 3, "edit patient information"},
    {Work::Discharge, 4, "discharge patients"},
    {Work::RoomTransfer, 5, "transfer patients"},
    {Work::RevokeAdmission, 6, "revoke admissions"},
    {Work::RevokeDischarge, 7, "revoke discharges"},
    {Work::ViewPatientInfo, 8, "view patient information"},
    {Work::PrintDataSheet, 9, "print data sheets"},
    {Work::NewReservation, 12, "make reservations"},
    {Work::EditReservation, 13, "edit reservations"},
    {Work::CancelReservation, 14, "cancel reservations"},
    {Work::DeleteReservations, 14, "delete reservations"},
    {Work::UpdateRoomStatus, 15, "update room status"},
    {Work::Reports, 16, "print reports"},
    {Work::AdmitWatcher, 17, "admit watchers"},
    {Work::View, 18, "use the View menu"},
    {Work::ViewRoomInfo, 19, "view room information"},
    {Work::ReservationList, 0, "list reservations"},
};

// The rights' names, by number (index 0 unused).
const char* const kRightNames[] = {nullptr,
                                   "New Admission",
                                   "Discharge Watcher / Non - Patient",
                                   "Edit Patient Info",
                                   "Discharge Patient",
                                   "Room Transfer",
                                   "Revoke Admission",
                                   "Revoke Discharge",
                                   "View Patient Info",
                                   "Print Data Sheet",
                                   "Patient's Old Accounts",
                                   "Birth Certificate",
                                   "New Reservation",
                                   "Edit Reservation",
                                   "Cancel Reservation",
                                   "Update Room Status",
                                   "Reports",
                                   "Admit Watcher / Non - Patient",
                                   "View Menu",
                                   "View Room Info"};
// RightName uses the right number directly as the index, so the array needs 19 + 1 = 20 entries.
// Raising LastRight without adding a name stops the build here.
static_assert(std::size(kRightNames) == LastRight + 1);

const WorkRight& entry(Work work)
{
    for (const WorkRight& w : kWorkRights)
        if (w.work == work)
            return w;
    // A new Work needs its own row above; without one it would be judged by the first row, right
    // 1.
    return kWorkRights[0]; // every Work is in the table
}

} // namespace

int RightOf(Work work)
{
    return entry(work).right;
}

QString RightName(int right)
{
    // The range test comes before the indexing, so 0 (the null entry) and 20 both give a null
    // string.
    return right >= FirstRight && right <= LastRight ? QString::fromUtf8(kRightNames[right]) : QString();
}

QString RefusalText(Work work)
{
    const WorkRight& w = entry(work);
    // RoomTransfer gives "You have no right to transfer patients (Room Transfer)." Both texts go
    // in through one arg call, so a percent sign in the first could not be taken for a place
    // marker.
    return QStringLiteral("You have no right to %1 (%2).").arg(QString::fromUtf8(w.what), RightName(w.right));
}

bool Allows(const QSet<int>& rights, Work work)
{
    const int right = RightOf(work);
    // Right 0 passes even with an empty set.
    return right == 0 || rights.contains(right);
}

int RightNumber(const QString& item)
{
    const QString t = item.trimmed();
    // The text is compared with each number's decimal form instead of being converted, so " 5 "
    // gives 5 while "05" and "+5" give 0.
    for (int r = FirstRight; r <= LastRight; ++r)
        if (t == QString::number(r))
            return r;
    return 0;
}

QSet<int> StoredRights(const QSqlDatabase& db, const QString& employeeCode)
{
    QSet<int> rights;
    // Items that RightNumber turns into 0 are dropped, and repeated ones collapse in the set.
    for (const QString& item : Patient_Data::SavedUserRightItems(db, employeeCode.trimmed()))
        if (const int r = RightNumber(item))
            rights.insert(r);
    return rights;
}

std::optional<QString> Refusal(const QSqlDatabase& db, const QString& employeeCode, Work work)
{
    // Answered before the read, so work without a right of its own stays open even when the rights
    // cannot be read.
    if (RightOf(work) == 0)
        return std::nullopt;
    if (Allows(StoredRights(db, employeeCode), work))
        return std::nullopt;
    return RefusalText(work);
}

std::optional<QString> RefusalForClerk(Work work)
{
    const auto& user = modAdmitPatient::ActiveUser;
    // This test precedes the log-in test, so the reservation list is allowed even with nobody
    // logged in.
    if (RightOf(work) == 0)
        return std::nullopt;
    // Must stay ahead of the last line, which dereferences the user.
    if (!user)
        return RefusalText(work);
    return Refusal(user->sqlconnection(), user->employeecode(), work);
}

bool MayDo(Work work)
{
    std::optional<QString> refusal;
    // Only the reading of the rights is guarded. A failure there gets the Critical box, while an
    // ordinary refusal falls through to the Warning box below.
    try {
        refusal = RefusalForClerk(work);
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Critical);
        return false;
    }
    if (!refusal)
        return true;
    ui::msgBox(*refusal, ui::Buttons::OK, ui::Icon::Warning);
    return false;
}

} // namespace workrights
