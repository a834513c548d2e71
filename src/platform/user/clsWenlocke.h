#pragma once
// The current-user object: log-in, the one database connection, the user's identity, password
// re-checks and the technical log. It carries the class library.

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"

#include <QByteArray>
#include <memory>
#include <optional>

namespace user {

// What the password confirmation says of a password refused, or one it could not check.
QString PasswordNotCorrectText();
QString PasswordNotCheckedText(const QString& why);

class clsWenlocke {
public:
    clsWenlocke();
    ~clsWenlocke();

    void SetExePath(const QString& path) { m_exePath = path; }
    QString ExePath() const { return m_exePath; }
    QString PasswordDeptCode;

    // The log-in dialog. Connected() tells whether a user logged in.
    void ShowMain();
    bool Connected() const { return m_connection != nullptr; }

    QSqlDatabase sqlconnection() const;
    std::shared_ptr<db::Connection> connectionHandle() const { return m_connection; }
    // Opens the connection again after a failed save; false when it cannot.
    bool Reconnect();

    QString employeecode() const { return m_employeeCode; }
    QString employeename() const { return m_employeeName; }
    QString UserID() const { return m_employeeCode; }
    QString CompanyName() const { return m_companyName; }
    QString companyaddress() const { return m_companyAddress; }
    QString ServerName() const;
    QByteArray Logo; // the hospital's logo as image file data (empty: none)

    // Asks the password of employeeCode again; returns the code when it is right, else empty (the
    // caller says what it says of a refusal).
    QString ValidateUserID(const QString& employeeCode, bool askAgain = true);
    // The same for the saves that end without a word of their own: a wrong password (or one that
    // could not be checked) is said here with Retry and Cancel; Cancel, or Escape at the password box,
    // returns empty without another word.
    QString ConfirmPassword(const QString& employeeCode);
    // Asks the current user's password; true when it is right and the user may change settings.
    bool CheckUserSettings();

    // Program updates (program folder, program code, executable, ask first). The workstation's
    // package manager installs and updates the program; this tells the clerk so and changes nothing.
    void GetUpdates(const QString& programFolder, const QString& programCode, const QString& executable, bool askFirst);
    static QString UpdatesByPackageManagerText();

    // One time-stamped line in the technical log, with the current user's code. The log and its
    // folder, when made here, are the user's alone; a line that cannot be written goes to standard error.
    void addlog(const QString& text) const;
    // The same for a caller without a current-user object.
    static void addlogFor(const QString& employeeCode, const QString& text);
    static QString logFilePath();
    // This workstation's name, as log-in rows and the failed log-in counts give it.
    static QString workstation();

    classlib::TAVRENClasses& TAVRENClasses() { return *m_classes; }

    // Where the connection goes; by default the workstation's settings (QSettings group "Database").
    static void setConnectionSettings(std::optional<db::ConnectionSettings> s);
    static db::ConnectionSettings connectionSettings();

private:
    // Accepts the code and password, or says why not and which box of the log-in dialog that is about.
    // Every refusal is written to the technical log (the code and the workstation, never the password).
    ui::CheckAnswer checkCredentials(const QString& code, const QString& password, bool fillIdentity);
    // The log-in's own answers (no code typed, an account not active, no access to the section) and the
    // renewal of an old hash, around the one password check (user::checkCredentials, Credentials.h).
    ui::CheckAnswer judgeCredentials(const QString& code, const QString& password, bool fillIdentity);
    void logRefusal(const QString& code, const QString& why) const;
    void readCompany();

    std::shared_ptr<db::Connection> m_connection;
    // Shared with the class library's objects, which may outlive this object.
    std::shared_ptr<std::shared_ptr<db::Connection>> m_slot;
    std::unique_ptr<classlib::TAVRENClasses> m_classes;
    QString m_exePath;
    QString m_employeeCode;
    QString m_employeeName;
    QString m_companyName;
    QString m_companyAddress;
    bool m_allowSettings = false;
};

} // namespace user
