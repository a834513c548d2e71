#pragma once
// The stored admission as the admission form's loaders read it back onto the form: the admission row
// (Patient_Data.tbPatient), its extras row (tbPatient2) and its three contact persons, each read as
// it stands, without locks; and the loaders' small rules (which option a stored letter selects, the
// room rate the form shows, the information lines).
//
// A row is kept as the database gave it; its reader reads one column at a time, so one column the
// table lacks fails only the step that reads it (StoredRow::value throws, naming the column).

#include "admission/rules/AdmissionContacts.h"
#include "admission/rules/ColumnIndex.h"
#include "platform/db/Database.h"
#include "services/Money.h"

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace admission {

class StoredRow {
public:
    StoredRow() = default;
    StoredRow(const QString& table, const db::RowValues& row);

    // A row of the key was there.
    bool found() const { return m_found; }
    // The table has the column.
    bool has(const QString& column) const;
    // The column's value; throws db::DbError when the row has no such column.
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    // The column as the loaders read it: Null gives "", a number its plain decimal text ("1500",
    // "0.5"), a date and time its change-line form, anything else its text unchanged (not trimmed).
    QString text(const QString& column) const;
    // A switch: std::nullopt for Null; a number is on when it is not 0, a text when it reads "1" or
    // "True" (blanks around it ignored); an empty text is off.
    std::optional<bool> flag(const QString& column) const;

private:
    int column(const QString& name) const;

    QString m_table;
    QSqlRecord m_record; // the columns, without values
    QVariantList m_values;
    std::shared_ptr<const ColumnIndex> m_columns; // of m_record
    bool m_found = false;
};

// A stored value in the loaders' text form (see StoredRow::text).
QString StoredText(const QVariant& value);

// The admission row of the number (found false when there is none). Failures throw db::DbError.
StoredRow ReadStoredAdmission(const QSqlDatabase& db, const QString& idNum);
// The extras row of the admission (found false when there is none).
StoredRow ReadStoredExtras(const QSqlDatabase& db, const QString& idNum);
// The contact person's row of the admission (found false when there is none).
StoredRow ReadStoredContact(const QSqlDatabase& db, ContactRow kind, const QString& idNum);

// An optional column of the admission row: its text, or "" when the table has no such column (then
// *missing is set, for the caller's technical log); with addAs, a missing column is added to
// Patient_Data.tbPatient (PreviousConfinements). A failing addition throws.
QString ReadOptionalColumn(const QSqlDatabase& db, const StoredRow& row, const QString& column,
                           const QString& addAs = {}, bool* missing = nullptr);
// The technical log's line for a missing optional column.
QString MissingColumnLine(const QString& column);

// ---- The loaders' rules ----

// The plan option a stored plan letter selects: "I" Insurance/HMO (2), "C" Company (1), "O" Others
// (3), a blank plan none (-1: the form shows no plan where none was stored), anything else Self-Pay (0).
int PlanOption(const QString& hospPlan);
// The location option: "H" Hallway (1), "E" ER (2), anything else Room (0).
int LocationOption(const QString& admLocation);
// The "How the Patient was Admitted" option: "A" 0, "S" 1, "W" 2, "C" 3 (exactly, upper case);
// anything else none.
std::optional<int> HowAdmittedOption(const QString& howAdmitted);
// The "Patient Type" option of a stored number (text or number): 1 ER (0), 2 Carried Order (1),
// 3 DR (2); anything else none.
std::optional<int> PatientTypeOption(const QString& patientType);

// The number a text begins with ("1500", "1500.5 PHP"; "" and "N/A" give 0).
double LeadingNumber(const QString& text);

// The room rate the form shows for a stored admission: the stored rate stays; a stored rate of 0 or
// none shows the room's current rate, times the hospital's additional rate for an additional bed
// (which the form also takes as its applied rate).
struct RoomRateShown {
    QString caption;              // the caption of the rate label
    std::optional<Money> applied; // the applied rate, set only for an additional bed without a stored rate
};
RoomRateShown RoomRateOf(const QString& storedRate, Money currentRate, bool additionalBed, double additionalRate);

// The current rate times the hospital's additional rate, to the centavo.
Money TimesRate(Money rate, double factor);

// The three lines the loader adds to the information box, each after a line break:
// "AdmittingClerk:<clerk> ", "UserID:<user> ", "Registration Duration:<seconds> seconds ".
QString InformationLines(const QString& admittingClerk, const QString& userID, const QString& registrationDuration);

} // namespace admission
