#include "admission/rules/SaveCommand.h"

#include "services/clsAccountStatus.h"

namespace admission {

namespace SaveText {

QString PendingRequests(const QString& idNum)
{
    return QStringLiteral("There are still pending requests for Admission # :") + idNum;
}

QString ConfirmChanges(const QString& changeLog)
{
    // A column the master record and the admission both hold (the plan, the accounts) changes in
    // both rows alike: the clerk reads the change once.
    const QString lineEnd = QStringLiteral("\r\n");
    QStringList lines;
    for (const QString& line : changeLog.split(lineEnd))
        if (line.isEmpty() || !lines.contains(line))
            lines << line;
    return QStringLiteral("Save Data?  changes... ") + lines.join(lineEnd) + QStringLiteral("?");
}

QString ErrorQuestion(const QString& description)
{
    return QStringLiteral("problem Saving ") + description + QStringLiteral(". Retry?");
}

QString FollowUpFailed(const QString& step, const QString& description)
{
    return QStringLiteral("The admission is saved, but %1 failed:\n%2").arg(step, description);
}

QString RePrintFailed(const QString& description)
{
    return description + QStringLiteral(" RePrint.");
}

} // namespace SaveText

void ApplyMembershipDefaults(QString& code, QString& description)
{
    if (code.isEmpty())
        code = QStringLiteral("NN");
    if (description.isEmpty())
        description = QStringLiteral("NON-PHIC");
}

QString SaveRemark(bool newAdmission, const QString& hospNum)
{
    return newAdmission ? LogRemark::Admitted(hospNum) : LogRemark::InformationUpdated(hospNum);
}

} // namespace admission
