/*
 * Turns a DbError into the sentence a clerk reads: describe picks fixed wording by the error's
 * kind and falls back on the error's own message. For a unique violation it also looks up the
 * refused key in a process-wide table, which starts with a few built-in keys and grows through
 * registerUniqueKey. One mutex guards that table, so keys may be registered while another thread
 * describes an error.
 */
#include "platform/db/ErrorText.h"

#include <QHash>
#include <QMutex>

namespace db {

const QString kBusyText = QStringLiteral("The database is busy; another workstation is saving. Try again.");

namespace {
struct UniqueKeys {
    QMutex mutex;
    QHash<QString, QString> what; // lower-case key -> what it guards
    UniqueKeys()
    {
        // The numbers every save draws; later modules add the keys of their own rows.
        add(QStringLiteral("tbPatient.IDNum"), QStringLiteral("tbpatient_pkey"), QStringLiteral("admission number"));
        add(QStringLiteral("tbMaster.HospNum"), QStringLiteral("tbmaster_pkey"), QStringLiteral("hospital number"));
        add(QStringLiteral("tbMaster.FileNum"), QStringLiteral("ux_tbmaster_filenum"),
            QStringLiteral("control number"));
        add(QStringLiteral("tbAdm_UserLogin.LogSequence"), QStringLiteral("tbadm_userlogin_pkey"),
            QStringLiteral("log-in sequence number"));
    }
    // Takes no lock itself: the constructor runs before anyone else can reach the table, and
    // registerUniqueKey already holds the mutex, which is not recursive. Both engines' names lead
    // to the same words, and registering a key again replaces its earlier words.
    void add(const QString& sqliteKey, const QString& pgConstraint, const QString& w)
    {
        what.insert(sqliteKey.toLower(), w);
        what.insert(pgConstraint.toLower(), w);
    }
};

UniqueKeys& keys()
{
    // Built on first use, so a registration made while other files' globals are being set up still
    // finds the table ready.
    static UniqueKeys k;
    return k;
}
} // namespace

void registerUniqueKey(const QString& sqliteKey, const QString& pgConstraint, const QString& what)
{
    QMutexLocker lock(&keys().mutex);
    keys().add(sqliteKey, pgConstraint, what);
}

QString describe(const DbError& e)
{
    switch (e.kind()) {
    case ErrorKind::Busy:
    case ErrorKind::LockTimeout: return kBusyText;
    case ErrorKind::StatementTimeout:
        return QStringLiteral("The database took too long to answer, so the work was stopped. Try again.");
    case ErrorKind::LostConnection:
        // Tested before transactionUndone, because the sentences below promise that the connection
        // is opened again, which does not hold once reopening has failed.
        if (e.reopenFailed)
            return QStringLiteral("The connection to the database was lost and could not be opened again: the "
                                  "database server cannot be reached. Nothing was done; try again later, or ask the "
                                  "system administrator to look at the server and the network.");
        return e.transactionUndone
                   ? QStringLiteral("The connection to the database was lost, and the work in progress was undone. "
                                    "The connection is opened again for your next step; please do the work again.")
                   : QStringLiteral("The connection to the database was lost. It is opened again for your next step; "
                                    "please try again.");
    case ErrorKind::UniqueViolation: {
        QString what;
        {
            QMutexLocker lock(&keys().mutex);
            // Lower-cased as add stores it: "tbPatient.IDNum" is found as "tbpatient.idnum" and
            // gives "This admission number was just taken...". The words are copied out, so the
            // lock ends with this block.
            what = keys().what.value(e.refusedKey().toLower());
        }
        // A key nobody registered gives an empty text, so the sentence speaks of the record as a
        // whole.
        if (what.isEmpty())
            return QStringLiteral("This record was just saved by another workstation; the save was undone.");
        return QStringLiteral("This %1 was just taken by another workstation; the save was undone.").arg(what);
    }
    case ErrorKind::CheckViolation:
        return QStringLiteral("The database refused a value that breaks one of its rules; the save was undone.");
    case ErrorKind::DiskFull:
        return QStringLiteral("The disk that holds the database is full, so nothing was saved. Free some space on it "
                              "(or ask the system administrator to), then save again.");
    case ErrorKind::ReadOnly:
        return QStringLiteral("The database takes no changes now (its file or folder is read-only), so nothing was "
                              "saved. Ask the system administrator to let this workstation write to it, then save "
                              "again.");
    case ErrorKind::IoError:
        return QStringLiteral("The database's file could not be read or written (a disk or network fault), so nothing "
                              "was saved. Try again; if it happens again, ask the system administrator to check the "
                              "disk.");
    case ErrorKind::Other: break;
    }
    return e.message();
}

} // namespace db
