#include "admission/rules/FormLookups.h"

#include "platform/db/Database.h"

namespace admission {

namespace {

CodeSearcher& installedSearcher()
{
    static CodeSearcher s;
    return s;
}

} // namespace

std::optional<SearchResult> SearchCode(const QSqlDatabase& db, SearchKind kind, const QString& code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    switch (kind) {
    case SearchKind::Address: {
        QSqlQuery q = db::exec(
            db, QStringLiteral("SELECT ZipCode, Town, Province FROM Build_File.tbCoAddress WHERE ZipCode = ?"), {key});
        if (!q.next())
            return std::nullopt;
        SearchResult r;
        r.ResultCode = q.value(0).toString();
        r.Town = q.value(1).toString();
        r.Province = q.value(2).toString();
        return r;
    }
    case SearchKind::Religion:
    case SearchKind::Allergy:
    case SearchKind::Nationality:
        // No code table of these kinds in this database yet.
        return std::nullopt;
    }
    return std::nullopt;
}

void setCodeSearcher(CodeSearcher searcher)
{
    installedSearcher() = std::move(searcher);
}

std::optional<SearchResult> searchCode(const QSqlDatabase& db, SearchKind kind, const QString& code)
{
    if (installedSearcher())
        return installedSearcher()(kind, code);
    return SearchCode(db, kind, code);
}

QString TownAndProvince(const SearchResult& address)
{
    return address.Town.trimmed() + QStringLiteral(", ") + address.Province;
}

} // namespace admission
