#pragma once
// The admission form's own look-ups, without widgets: the code searcher behind its coded fields
// (town and province by zip code, nationality, religion, allergy), as the form's loaders and field
// handlers ask it.

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace admission {

// The kinds of the form's code searcher (the numbers the class library's searcher gives them).
enum class SearchKind { Address = 0, Religion = 2, Allergy = 5, Diet = 6, Nationality = 7 };

// A code the searcher found: the code as stored, and its text (for an address the town and the
// province apart).
struct SearchResult {
    QString ResultCode;
    QString Text; // nationality, religion, allergy or diet
    QString Town;
    QString Province;
};

// Looks a code up exactly (blanks around it ignored), in use or not, with the class library's one read
// of the kind's code table. std::nullopt when the code is not known. Failures reach the caller.
std::optional<SearchResult> SearchCode(const QSqlDatabase& db, SearchKind kind, const QString& code);

// Tests put a searcher of their own in place; an empty one brings back the database's.
using CodeSearcher = std::function<std::optional<SearchResult>(SearchKind, const QString& code)>;
void setCodeSearcher(CodeSearcher searcher);
// The searcher in force: the one set, else SearchCode on db.
std::optional<SearchResult> searchCode(const QSqlDatabase& db, SearchKind kind, const QString& code);

// "Town, Province" as the zip-code field shows it (the town trimmed).
QString TownAndProvince(const SearchResult& address);

} // namespace admission
