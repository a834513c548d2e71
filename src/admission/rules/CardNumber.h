#pragma once
// The card button's save of the patient's card number ("Save" beside "Main Card No."): only the
// CardNumber column of the one row the form shows, the current master row (Patient_Data.tbMaster)
// or, while the admission's version is on the form, that version's row (tbMasterHist under the
// admission number) and no other version.
//
// It runs in one transaction of its own and writes only where the row's edit stamp is still the one
// the form read: a row someone saved meanwhile is refused, saying who and when, and nothing is
// written. The row gets the next stamp, the clerk and the server's time, which the form keeps so that
// its own later save of the record is not refused. The change line goes to the patient-information
// update log in the same transaction.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace admission {

struct CardNumberUpdate {
    QString hospNum;
    QString version; // "" the current master row; else the admission number of the version shown
    QString cardNumber;
    QString idNum;          // the admission on the form, for the update log ("" for none)
    qint64 loadedStamp = 0; // the row's edit stamp as the form read it
    QString employeecode;   // the clerk (EditedBy, and the update log's user)
    QString appVersion;     // the program's version for the update log
};

enum class CardSaveOutcome { Saved, NoRecord, Changed };

struct CardSaveResult {
    CardSaveOutcome outcome = CardSaveOutcome::NoRecord;
    QString message;    // why it was refused ("" when saved)
    QString cardNumber; // as stored
    qint64 editStamp = 0;
    QString editedBy;
    QDateTime editedOn;
};

namespace CardText {
inline const QString Saved = QStringLiteral("Saved.");
inline const QString NoRecord =
    QStringLiteral("The patient's record is not on file; the card number was not saved.");
} // namespace CardText

// Saves the card number as described above. Database failures, and a number longer than the column
// (FieldError), throw db::DbError after the rollback.
CardSaveResult SaveCardNumber(const QSqlDatabase& db, const CardNumberUpdate& update);

} // namespace admission
