#pragma once
// The clerk's fast defaults: eight values kept in the workstation user's settings (group "Settings",
// keys "Defaults0" to "Defaults7"), edited in the Defaults window and put into a new admission by
// the admission form's "load defaults" button, never by themselves.

#include <QSettings>
#include <QString>
#include <array>

namespace admission::fastdefaults {

inline constexpr int kCount = 8;

// The captions of the Defaults window's boxes, in key order.
inline const std::array<const char*, kCount> kLabels{"Civil Status", "Town/Province",   "Nationality",
                                                     "Religion",     "Patient Class",   "Admission Type ",
                                                     "Notice of Adm.", "Service"};

inline QString key(int index)
{
    return QStringLiteral("Defaults") + QString::number(index);
}

// "" when the value was never set.
inline QString value(int index)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    return settings.value(key(index)).toString();
}

inline void store(int index, const QString& text)
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(key(index), text);
}

} // namespace admission::fastdefaults
