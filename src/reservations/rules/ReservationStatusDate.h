#pragma once
// The status date of a reservation (DateAccomodated) as the reservation window shows it: the
// workstation's date and time format, the year always with four digits so that the text reads back
// as the same day.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace reservations {

// The format of the status date's text for that locale: its short date (the year widened to four
// digits) and its short time.
QString statusDateFormat(const QLocale& locale = QLocale::system());
QString statusDateText(const QDateTime& when, const QLocale& locale = QLocale::system());
// The text read back: in the format above or any of the program's own date forms (mm/dd/yyyy with
// or without a time, yyyy-mm-dd ...); an invalid QDateTime when it is not a date.
QDateTime statusDateFromText(const QString& text, const QLocale& locale = QLocale::system());

} // namespace reservations
