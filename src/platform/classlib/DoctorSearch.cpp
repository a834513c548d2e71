/*
 * Turns a typed or picked key into a code and a name, for doctors and for sub-services. The doctor
 * search hands the key to the searcher and copies the record it leaves behind. The sub-service
 * search matches the key itself, falls back to the pick list when that yields no code, and then
 * reads the chosen row for its stored code and name.
 */
#include "platform/classlib/DoctorSearch.h"

#include "platform/db/Database.h"
#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/TextRefusals.h"

#include <QSqlQuery>

namespace classlib {

bool clsSearch::SearchDoctor(QString& key, const QString& serviceCode)
{
    Q_UNUSED(serviceCode);
    // Cleared first, so a failed or cancelled search leaves no earlier doctor behind.
    m_code.clear();
    m_description.clear();
    // Copied at each search, because the library's flag may have changed since the last one;
    // without a library the filter is off.
    m_searcher.AffiliatedOnly = m_library && m_library->AffiliatedOnly;
    if (!m_searcher.SearchListing(key, static_cast<int>(ListingKind::Doctor)))
        return false;
    const DoctorResult& d = m_searcher.DoctorRecord;
    m_code = d.ResultCode;
    // Trimming drops the blank a missing middle name leaves: "CRUZ", "ANA" and "" give "CRUZ,
    // ANA".
    m_description = (d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName).trimmed();
    key = m_code;
    return true;
}

bool clsSearch::SearchDoctorService(QString& doctorCode, QString& serviceCode, QString& subServiceCode,
                                    bool& searchButton)
{
    Q_UNUSED(doctorCode);
    Q_UNUSED(serviceCode);
    // The search button sets aside whatever was typed, so the list opens unfiltered.
    const QString key = searchButton ? QString() : subServiceCode.trimmed();
    if (key.isEmpty() && !searchButton) {
        subServiceCode.clear();
        strDescription3.clear();
        return true;
    }
    const QString caption = QStringLiteral("Sub-Service");
    // A code the database cannot look for as it is: said under the list's caption, nothing taken.
    if (ui::refuseLookupKey(caption, key))
        return false;
    const QSqlDatabase db = m_searcher.connection();
    QString code;
    if (!key.isEmpty()) {
        const Patient_Data::FirstMatch m = Patient_Data::firstMatch(&Patient_Data::sp_Adm_SearchServiceClass, db, key);
        if (m.rows == 0) {
            ui::msgBox(QStringLiteral("Invalid Code!"), ui::Buttons::OK, ui::Icon::Critical);
            return false;
        }
        code = db::trimmedText(m.code);
    }
    if (code.isEmpty()) {
        const std::optional<ListingPick> picked =
            clsSearcher::pick({caption, key, QStringLiteral("Patient_Data..sp_Adm_SearchServiceClass '##'")});
        if (!picked)
            return false;
        code = picked->code.trimmed();
    }
    // Both results are assigned only after this read finds its row, so a failure up to here leaves
    // the caller's sub-service code and strDescription3 as they were.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT ServiceID, Service FROM Build_File.tbCoServiceClassification "
                                          "WHERE ServiceID = ?"),
                           {code});
    if (!q.next())
        throw db::DbError(QStringLiteral("There is no sub-service %1.").arg(code));
    subServiceCode = db::trimmedText(q.value(0));
    strDescription3 = db::trimmedText(q.value(1));
    return true;
}

} // namespace classlib
