#include "platform/classlib/Searcher.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"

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

// The doctor of a code; std::nullopt when there is none.
std::optional<DoctorResult> readDoctor(const QSqlDatabase& db, const QString& code)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT DoctorID, LastName, FirstName, MiddleName FROM Build_File.tbCoDoctor "
                                          "WHERE DoctorID = ?"),
                           {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return DoctorResult{db::trimmedText(q.value(0)), db::trimmedText(q.value(1)), db::trimmedText(q.value(2)),
                        db::trimmedText(q.value(3))};
}

// ---- Services ----
// The service of a code; std::nullopt when there is none.
std::optional<ServiceResult> readService(const QSqlDatabase& db, const QString& code)
{
    QSqlQuery q =
        db::exec(db, QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoService WHERE ServiceID = ?"),
                 {code.trimmed()});
    if (!q.next())
        return std::nullopt;
    return ServiceResult{db::trimmedText(q.value(0)), db::trimmedText(q.value(1))};
}
// ---- end of services ----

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
    if (!pickWindow())
        return std::nullopt;
    return pickWindow()(request);
}
// ---- end of rooms ----

bool clsSearcher::SearchListing(const QString& key, int kind)
{
    // What each kind lists: the look-up of its codes and the pick window's caption.
    Patient_Data::LookupProcedure lookup = nullptr;
    QString caption;
    QString lookupCall;
    if (kind == static_cast<int>(ListingKind::Doctor)) {
        lookup = &Patient_Data::sp_Adm_SearchDoctor;
        caption = QStringLiteral("Doctors");
        lookupCall = QStringLiteral("Patient_Data..sp_Adm_SearchDoctor '##'");
    } else if (kind == static_cast<int>(ListingKind::Service)) {
        lookup = &Patient_Data::sp_Adm_SearchService;
        caption = QStringLiteral("Services");
        lookupCall = QStringLiteral("Patient_Data..sp_Adm_SearchService '##'");
    } else {
        throw std::invalid_argument("The searcher lists no records of kind " + std::to_string(kind) + ".");
    }
    const QSqlDatabase db = connection();

    QString code;
    if (!key.trimmed().isEmpty()) {
        QSqlQuery q = lookup(db, key);
        const int codeColumn = q.record().indexOf(QStringLiteral("code"));
        int rows = 0;
        while (rows < 2 && q.next()) {
            if (rows == 0)
                code = db::trimmedText(q.value(codeColumn));
            ++rows;
        }
        q.finish();
        if (rows == 0) {
            ui::msgBox(QStringLiteral("Invalid Code!"), ui::Buttons::OK, ui::Icon::Critical);
            return false;
        }
        if (rows > 1)
            code.clear();
    }
    if (code.isEmpty()) {
        if (!pickWindow())
            throw db::DbError(QStringLiteral("The searcher has no pick window."));
        const std::optional<ListingPick> picked = pickWindow()(ListingPickRequest{caption, key.trimmed(), lookupCall});
        if (!picked)
            return false;
        code = picked->code;
    }
    if (kind == static_cast<int>(ListingKind::Service)) {
        const std::optional<ServiceResult> service = readService(db, code);
        if (!service)
            throw db::DbError(QStringLiteral("There is no service %1.").arg(code));
        ServiceRecord = *service;
        return true;
    }
    const std::optional<DoctorResult> doctor = readDoctor(db, code);
    if (!doctor)
        throw db::DbError(QStringLiteral("There is no doctor %1.").arg(code));
    DoctorRecord = *doctor;
    return true;
}

} // namespace classlib
