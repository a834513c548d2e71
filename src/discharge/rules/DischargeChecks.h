#pragma once
// The checks of the discharge window's entries before a save (its ValidateData): one entry check,
// then the date checks, which run in any case. Each failed check gives its message, in order; no
// message means the entries may be saved.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace discharge {

struct DischargeEntries {
    QString result;         // text of the chosen result (empty: none)
    QString disposition;    // text of the chosen disposition
    int howDischarged = -1; // the option chosen, 0 to 5; -1 none
    QDate admissionDate;
    QTime admissionTime;
    QDate dischargeDate;
    QTime dischargeTime;
    QDate today; // the server's date
};

// The messages of the checks that fail, in the order the clerk reads them:
//   the first entry check that fails ("Fill discharge result type", "Fill discharge disposition
//   type", "Please choose how patient is discharge");
//   a discharge day before the admission day; on the same day, a discharge minute before the
//   admission minute (the same minute passes); a discharge day outside admission day .. today.
QStringList CheckEntries(const DischargeEntries& e);

} // namespace discharge
