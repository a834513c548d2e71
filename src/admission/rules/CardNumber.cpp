/*
 * Writes one card number under a check of the row's edit stamp. The row is read, compared with the
 * stamp the form loaded, changed and logged inside one transaction, and each refusal returns
 * before the commit, so the guard undoes the work. The result then carries the row's new stamp
 * back for the form's next save.
 */
#include "admission/rules/CardNumber.h"

#include "admission/rules/MasterRecord.h"
#include "admission/rules/TrackedRow.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/procedures/Patient_Data.h"

namespace admission {

CardSaveResult SaveCardNumber(const QSqlDatabase& db, const CardNumberUpdate& update)
{
    CardSaveResult result;
    const QString hospNum = update.hospNum.trimmed();
    const QString version = update.version.trimmed();
    const bool historical = !version.isEmpty();
    if (hospNum.isEmpty() || hospNum == u"NEW") {
        result.message = CardText::NoRecord;
        return result;
    }

    db::Transaction tx(db);
    QVariantList key{hospNum};
    // A version's row is keyed by hospital number and admission number, the current row by
    // hospital number alone; the key must match the table MasterTable picks.
    if (historical)
        key << version;
    TrackedRow row(db, MasterTable(historical), key);
    if (!row.exists()) {
        result.message = CardText::NoRecord;
        return result; // the guard rolls back: nothing was written
    }
    try {
        row.RequireUnchanged(true, update.loadedStamp);
    } catch (const RecordChangedError& e) {
        result.outcome = CardSaveOutcome::Changed;
        result.message = e.message();
        return result;
    }
    QString card = update.cardNumber;
    row.SetTrackedField(QStringLiteral("CardNumber"), card);
    // One reading of the server's clock serves both the row and the log line, so their times
    // agree.
    const QDateTime now = db::serverNow(db);
    QString lines;
    row.Update(lines, update.employeecode, now);
    // Saving an unchanged number leaves no change lines and so no log entry. An admission still
    // called "NEW" has no number yet and is logged with none.
    if (!lines.isEmpty())
        Patient_Data::addPatientInfoUpdate(db, hospNum, update.idNum.trimmed() == u"NEW" ? QString() : update.idNum,
                                           db::toDb(now), update.employeecode, lines, update.appVersion);
    tx.commit();

    result.outcome = CardSaveOutcome::Saved;
    result.cardNumber = card;
    result.editStamp = row.editStamp();
    result.editedBy = row.editedBy();
    result.editedOn = row.editedOn();
    return result;
}

} // namespace admission
