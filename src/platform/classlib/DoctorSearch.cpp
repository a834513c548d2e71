#include "platform/classlib/DoctorSearch.h"

namespace classlib {

bool clsSearch::SearchDoctor(QString& key, const QString& serviceCode)
{
    Q_UNUSED(serviceCode);
    m_code.clear();
    m_description.clear();
    m_searcher.AffiliatedOnly = m_library && m_library->AffiliatedOnly;
    if (!m_searcher.SearchListing(key, static_cast<int>(ListingKind::Doctor)))
        return false;
    const DoctorResult& d = m_searcher.DoctorRecord;
    m_code = d.ResultCode;
    m_description = (d.LastName + QStringLiteral(", ") + d.FirstName + QLatin1Char(' ') + d.MiddleName).trimmed();
    key = m_code;
    return true;
}

} // namespace classlib
