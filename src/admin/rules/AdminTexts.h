#pragma once
// The words of the user-rights and user-log windows, shared with their tests.

#include <QString>

namespace admin::Text {

inline const QString RightsUpdated = QStringLiteral("User Rights Updated");
inline const QString MessageTitle = QStringLiteral("Message");
// Save with no employee taken from the list (after a Save, or before any).
inline const QString NoEmployeeTaken =
    QStringLiteral("Please search and choose the employee from the list before saving the rights.");
// A search that found nobody, in either window.
inline const QString NoUserFound = QStringLiteral("No user was found for your search.");
inline const QString NoLogFound = QStringLiteral("No log-in was found for your search.");
// The search boxes' captions, as their refusals name them: the user-rights window's box (an
// employee's code or name) has no label of its own. Each box takes at most the characters of the
// widest column it looks in: a name, an employee's code.
inline const QString UserSearchCaption = QStringLiteral("The search text");
inline constexpr int UserSearchCharacters = 50;
inline const QString LogSearchCaption = QStringLiteral("User ID");
inline constexpr int LogSearchCharacters = 10;
inline const QString UserIdBlank = QStringLiteral("Cannot Print Your Request because the User ID is blank.");
inline const QString NoUserChosen = QStringLiteral("Cannot Print Your Request because you did not choose any user.");

} // namespace admin::Text
