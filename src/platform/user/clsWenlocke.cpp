#include "platform/user/clsWenlocke.h"

#include "platform/db/ErrorText.h"

#include "platform/db/TextLimits.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "platform/user/Credentials.h"
#include "platform/user/PasswordHash.h"
#include "platform/user/PrivateFolder.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QSysInfo>

namespace user {

namespace {
const QString kConfirmTitle = QStringLiteral("Quorvande - Confirm Password");
} // namespace


static std::optional<db::ConnectionSettings>& settingsOverride()
{
    static std::optional<db::ConnectionSettings> s;
    return s;
}

void clsWenlocke::setConnectionSettings(std::optional<db::ConnectionSettings> s)
{
    settingsOverride() = std::move(s);
}

db::ConnectionSettings clsWenlocke::connectionSettings()
{
    return settingsOverride() ? *settingsOverride() : db::ConnectionSettings::fromWorkstation();
}

clsWenlocke::clsWenlocke() : m_slot(std::make_shared<std::shared_ptr<db::Connection>>())
{
    m_classes = std::make_unique<classlib::TAVRENClasses>(
        [slot = m_slot] { return *slot ? (*slot)->database() : QSqlDatabase(); });
}

clsWenlocke::~clsWenlocke() = default;

QSqlDatabase clsWenlocke::sqlconnection() const
{
    return m_connection ? m_connection->database() : QSqlDatabase();
}

QString clsWenlocke::ServerName() const
{
    if (!m_connection)
        return {};
    const auto& s = m_connection->settings();
    return s.engine == db::Engine::SQLite ? s.folder : s.host;
}

QString clsWenlocke::workstation()
{
    return QSysInfo::machineHostName();
}

void clsWenlocke::logRefusal(const QString& code, const QString& why) const
{
    addlog(
        QStringLiteral("Log-in refused for employee code \"%1\" on workstation %2: %3").arg(code, workstation(), why));
}

ui::CheckAnswer clsWenlocke::checkCredentials(const QString& code, const QString& password, bool fillIdentity)
{
    try {
        const ui::CheckAnswer answer = judgeCredentials(code.trimmed(), password, fillIdentity);
        if (!answer.accepted())
            logRefusal(code.trimmed(), answer.message);
        return answer;
    } catch (const db::DbError& e) {
        logRefusal(code.trimmed(), QStringLiteral("the check failed: ") + e.message());
        throw;
    }
}

ui::CheckAnswer clsWenlocke::judgeCredentials(const QString& code, const QString& password, bool fillIdentity)
{
    using ui::LoginBox;
    const ui::CheckAnswer refused{QStringLiteral("Invalid employee code or password."), LoginBox::Password};
    if (code.isEmpty()) // the clerk's own box, said at once: there is no code whose existence to hide
        return {QStringLiteral("Please type your employee code."), LoginBox::EmployeeCode};
    // Nor is there for a code the database cannot look for as it is.
    if (const auto fault = db::firstUnsearchable({{QString(), QStringLiteral("Employee Code"), code}}))
        return {fault->message, LoginBox::EmployeeCode};
    const QSqlDatabase db = sqlconnection();
    // The wait after failures, the failure counted, the count started again: the one password check.
    const CredentialCheck check = user::checkCredentials(
        db, code, password,
        {.columns = QStringLiteral("M.EmployeeID, M.FirstName, M.LastName, M.AllowSettings"),
         .inactiveIsUnknown = false,
         .aside = true});
    if (check.outcome == CredentialCheck::Outcome::Waiting)
        return {QStringLiteral("Too many failed tries for this employee code. Try again in %1 %2.")
                    .arg(check.waitSeconds)
                    .arg(check.waitSeconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds")),
                LoginBox::Password};
    if (!check.accepted())
        return refused;
    if (!check.active)
        return {QStringLiteral("This user account is not active."), LoginBox::EmployeeCode};
    if (!PasswordDeptCode.isEmpty() &&
        !db::scalar(db, QStringLiteral("SELECT 1 FROM Password.tbPasswordAccess WHERE EmployeeID = ? AND DeptCode = ?"),
                    {code, PasswordDeptCode})
             .isValid())
        return {QStringLiteral("You have no access to the admitting module."), LoginBox::EmployeeCode};
    // A hash made with older or weaker settings is replaced by a new hash of the typed password
    // (unless the password was changed meanwhile). Nothing is written when there is nothing to renew.
    if (needsRehash(check.storedHash)) {
        const QString newHash = hashPassword(password);
        db::Transaction tx(db);
        db::exec(db,
                 QStringLiteral("UPDATE Password.tbPasswordMain SET PasswordHash = ? "
                                "WHERE EmployeeID = ? AND PasswordHash = ?"),
                 {newHash, code, check.storedHash});
        tx.commit();
    }
    const QSqlRecord& row = check.row;
    if (fillIdentity) {
        m_employeeCode = row.value(0).toString();
        m_classes->UserID = m_employeeCode; // the library's windows write in the user's name
        m_employeeName =
            (row.value(1).toString().trimmed() + QLatin1Char(' ') + row.value(2).toString().trimmed()).trimmed();
        m_allowSettings = row.value(3).toInt() != 0;
    }
    return {};
}

void clsWenlocke::ShowMain()
{
    m_connection.reset();
    *m_slot = nullptr;
    std::shared_ptr<db::Connection> conn;
    try {
        conn = db::Connection::open(connectionSettings());
    } catch (const db::DbError& e) {
        addlog(QStringLiteral("Log-in: cannot connect: ") + e.message());
        ui::msgBox(QStringLiteral("Cannot connect to the hospital database.\n") + e.message(), ui::Buttons::OK,
                   ui::Icon::Critical);
        return;
    }
    m_connection = conn; // needed by the check; dropped again unless the log-in succeeds
    *m_slot = m_connection;
    // The fresh session opens the check's two tables before the box shows (its first table costs the
    // server 3-6 ms), which the clerk's typing hides, rather than after OK.
    db::warmTables(conn->database(), {QStringLiteral("Password.tbAdmLoginFailure"), QStringLiteral("Password.tbPasswordMain")});
    const bool ok = ui::boxes().login(QStringLiteral("Quorvande - Log In"), [this](const ui::Credentials& c) {
        try {
            return checkCredentials(c.employeeCode, c.password, true);
        } catch (const db::DbError& e) { // written to the technical log by the check
            // A busy database or a lost connection reads as what it is; anything else names the list.
            return ui::CheckAnswer{e.kind() == db::ErrorKind::Other
                                       ? QStringLiteral("The user list cannot be read: ") + e.message()
                                       : db::describe(e)};
        }
    });
    if (!ok) {
        m_connection.reset();
        *m_slot = nullptr;
        m_employeeCode.clear();
        m_employeeName.clear();
        return;
    }
    readCompany();
}

void clsWenlocke::readCompany()
{
    try {
        QSqlQuery q = db::exec(sqlconnection(),
                               QStringLiteral("SELECT Company, Address1 FROM Patient_Data.tbHospitalInfo LIMIT 1"));
        if (q.next()) {
            m_companyName = q.value(0).toString();
            m_companyAddress = q.value(1).toString();
        }
    } catch (const db::DbError& e) {
        addlog(QStringLiteral("The hospital's name and address cannot be read: ") + e.message());
        return;
    }
    // The logo on its own: without it the name still stands.
    Logo.clear();
    try {
        const QVariant logo =
            db::scalar(sqlconnection(), QStringLiteral("SELECT Logo FROM Patient_Data.tbHospitalInfo LIMIT 1"));
        if (logo.isValid() && !logo.isNull())
            Logo = logo.toByteArray();
    } catch (const db::DbError& e) {
        addlog(QStringLiteral("The hospital's logo cannot be read: ") + e.message());
    }
}

QString clsWenlocke::UpdatesByPackageManagerText()
{
    return QStringLiteral("Quorvande is installed and updated by this workstation's package manager, not from "
                          "within the program. Ask your system administrator to install the newest version.");
}

void clsWenlocke::GetUpdates(const QString& programFolder, const QString& programCode, const QString& executable,
                             bool askFirst)
{
    Q_UNUSED(programFolder)
    Q_UNUSED(programCode)
    Q_UNUSED(executable)
    Q_UNUSED(askFirst)
    ui::msgBox(UpdatesByPackageManagerText(), ui::Buttons::OK, ui::Icon::Information);
}

bool clsWenlocke::Reconnect()
{
    if (!m_connection)
        return false;
    // Opened again in place, with its session settings: every holder of the connection (the
    // class library, LoginConnection) goes on with it. The database layer does the same by itself
    // before the next statement after the server dropped the session.
    QString why;
    if (m_connection->reopen(&why))
        return true;
    addlog(QStringLiteral("Reconnect failed: ") + why);
    return false;
}

QString clsWenlocke::ValidateUserID(const QString& employeeCode, bool askAgain)
{
    Q_UNUSED(askAgain)
    const auto typed = ui::boxes().password(employeeCode, kConfirmTitle);
    if (!typed)
        return {};
    try {
        if (checkCredentials(employeeCode, *typed, false).accepted())
            return employeeCode.trimmed();
    } catch (const db::DbError&) { // written to the technical log by the check
    }
    return {};
}

QString clsWenlocke::ConfirmPassword(const QString& employeeCode)
{
    for (;;) {
        const auto typed = ui::boxes().password(employeeCode, kConfirmTitle);
        if (!typed)
            return {};
        QString why = PasswordNotCorrectText();
        try {
            if (checkCredentials(employeeCode, *typed, false).accepted())
                return employeeCode.trimmed();
        } catch (const db::DbError& e) { // also written to the technical log by the check
            why = PasswordNotCheckedText(db::describe(e));
        }
        if (ui::msgBox(why, ui::Buttons::RetryCancel, ui::Icon::Warning, kConfirmTitle) != ui::Answer::Retry)
            return {};
    }
}

QString PasswordNotCorrectText()
{
    return QStringLiteral("The password is not correct.");
}

QString PasswordNotCheckedText(const QString& why)
{
    return QStringLiteral("The password could not be checked: %1").arg(why);
}

bool clsWenlocke::CheckUserSettings()
{
    return !ValidateUserID(m_employeeCode).isEmpty() && m_allowSettings;
}

QString clsWenlocke::logFilePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dir.isEmpty()) // the user's runtime folder (0700, checked by Qt); never a shared one
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("quorvande.log"));
}

void clsWenlocke::addlog(const QString& text) const
{
    addlogFor(m_employeeCode, text);
}

void clsWenlocke::addlogFor(const QString& employeeCode, const QString& text)
{
    const QString line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                         QLatin1Char('\t') + (employeeCode.isEmpty() ? QStringLiteral("-") : employeeCode) +
                         QLatin1Char('\t') + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString path = logFilePath();
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile f(path);
    bool written = !path.isEmpty() && makePrivateFolder(QFileInfo(path).absolutePath()) &&
                   f.open(QIODevice::Append | QIODevice::Text, ownerOnly);
    if (written) {
        if (f.permissions() & others) // made open to others before
            f.setPermissions(ownerOnly);
        const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
        written = f.write(bytes) == bytes.size() && f.flush();
    }
    if (!written)
        qWarning().noquote() << QStringLiteral("The technical log %1 cannot be written:").arg(path) << line;
}

} // namespace user
