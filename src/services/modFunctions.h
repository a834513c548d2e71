#pragma once
// The functions module: text, date and small database helpers shared by every window. Its key and
// window helpers (SendTabKey, SetTopMost, FilterKeyOrBeep) are in
// services/windows/modFunctions_Window.h.

#include <QDateTime>
#include <QString>

namespace modFunctions {

QString ProperCase(const QString& text);
// Returns the text before the first delimiter and leaves the rest in source.
QString SplitToken(QString& source, const QString& delimiter);
// Reads a date typed or stored in any of the program's forms (mm/dd/yyyy with or without time,
// yyyy-mm-dd with or without time); an invalid QDateTime when it is not a date.
QDateTime ParseDate(const QString& text);
// Refreshes the shared server clock; falls back to the workstation's date with a message.
void GetServerDate();
QString GetCompleteAddress(const QString& hospNum);
QString GetRoomCreditLimit(const QString& roomID);

} // namespace modFunctions
