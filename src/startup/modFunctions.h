#pragma once
// The functions module: text, date, key and window helpers shared by every window.

#include <QDateTime>
#include <QString>

class QWidget;

namespace modFunctions {

QString ProperCase(const QString& text);
// Returns the text before the first delimiter and leaves the rest in source.
QString SplitToken(QString& source, const QString& delimiter);
// Reads a date typed or stored in any of the program's forms (mm/dd/yyyy with or without time,
// yyyy-mm-dd with or without time); an invalid QDateTime when it is not a date.
QDateTime ParseDate(const QString& text);
// Refreshes the shared server clock; falls back to the workstation's date with a message.
void GetServerDate();
// Returns the key when it is in the allowed set (ignoring case), else beeps and returns 0.
int FilterKeyOrBeep(int keyAscii, const QString& allowed, bool allowBackspace);
// Moves the focus to the next field, as the Tab key would.
void SendTabKey();
void SetTopMost(QWidget* window, bool on);
QString GetCompleteAddress(const QString& hospNum);
QString GetRoomCreditLimit(const QString& roomID);

} // namespace modFunctions
