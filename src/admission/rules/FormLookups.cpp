/*
 * Answers code look-ups for the form through one replaceable function object. searchCode asks the
 * installed searcher when one is set and otherwise falls to SearchCode, which reads the record
 * from the database and copies it into a SearchResult.
 */
#include "admission/rules/FormLookups.h"

#include "platform/classlib/Searcher.h"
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
    // The kind is passed on by its number, so the values of SearchKind must stay equal to those of
    // classlib::ListingKind.
    const std::optional<classlib::CodeRecord> r =
        classlib::clsSearcher::ReadRecord(db, static_cast<classlib::ListingKind>(static_cast<int>(kind)), code);
    if (!r)
        return std::nullopt;
    SearchResult out;
    out.ResultCode = r->code;
    out.Text = kind == SearchKind::Address ? QString() : r->text;
    out.Town = r->town;
    out.Province = r->province;
    return out;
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
