#pragma once
// The watcher window's rules: its date checks, the watcher's rate and the text of a rate, and a
// watcher's name as the pick list shows it.

#include "platform/db/procedures/Patient_Data_Watchers.h"

#include <QDate>
#include <QString>

namespace watchers {

// A watcher's name as the pick list shows it, "LAST, FIRST MIDDLE" (no blank after FIRST without a
// middle name): each part masked for a confidential admission the clerk may not see whole
// (confidential::ShownName), as the transfer's question names the watchers it leaves behind.
QString listedName(const Patient_Data::WatcherListRow& row, bool mayViewConfidential);

// The first fault of a watcher's admission date, or an empty text: later than today, earlier than
// the patient's birth date (an invalid birth date never fails), earlier than 1980/01/01.
QString admissionDateFault(const QDate& date, const QDate& today, const QDate& birthDate);
// The same for the discharge date, then: earlier than the watcher's admission date (an invalid
// admission date never fails).
QString dischargeDateFault(const QDate& date, const QDate& today, const QDate& birthDate, const QDate& admitted);

// A watcher's rate: one and a half times the rate of the room, however the room was chosen.
double watcherRate(double roomRate);
// A rate as a plain number: no thousands separator, no trailing zeros (1500, 1851.75).
QString rateText(double rate);
// The number a rate box holds (0 for an empty or unreadable text).
double rateValue(const QString& text);

} // namespace watchers
