#pragma once
// The words of the required-entry and field-label settings windows, kept here so the tests compare
// against the same texts.

#include <QString>

namespace entrysettings::Text {

inline const QString ReqEntryCaption = QStringLiteral("Registration Required Entry Settings");
inline const QString LabelEntryCaption = QStringLiteral("Field Entry Setting");
inline const QString ConfirmSave = QStringLiteral("Are you sure you want to proceed with specified settings?");
inline const QString ConfirmReset = QStringLiteral(
    "Are you sure you want to reset all settings to default?, all changes will reverted back to default system setting.");
inline const QString Saved = QStringLiteral("Successfully updated list of required entries for Admission.");
inline const QString ResetDone = QStringLiteral("Successfully set default settings");

} // namespace entrysettings::Text
