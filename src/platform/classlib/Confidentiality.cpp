/*
 * Decides whether an employee may see a confidential patient and masks the name for one who may
 * not. MayViewPatient joins the patient's confidential mark with the employee's saved rights, and
 * MaySavePatient puts that answer to the clerk as a message. ShownNameText cuts a full name into
 * parts and has ShownName mask each.
 */
#include "platform/classlib/Confidentiality.h"

#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_Rights.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"

#include <QRegularExpression>

namespace confidential {

bool MayView(bool confidential, const QSet<int>& rights)
{
    return !confidential || rights.contains(ViewPatientInfoRight);
}

bool HoldsViewRight(const QSqlDatabase& db, const QString& employeeCode)
{
    const QString text = Patient_Data::SavedUserRightsText(db, employeeCode.trimmed());
    const QString right = QString::number(ViewPatientInfoRight);
    // Items are compared whole, so a right is not found inside a longer number, as 1 would be in
    // 12.
    for (const QString& item : Patient_Data::UserRightItems(text))
        if (item.trimmed() == right)
            return true;
    return false;
}

bool MayViewPatient(const QSqlDatabase& db, const QString& hospNum, const QString& employeeCode,
                    bool shownConfidential)
{
    // A true flag from the window settles it without a query; a false one is still checked against
    // the database.
    const bool isConfidential = shownConfidential || Patient_Data::IsConfidentialPatient(db, hospNum);
    return !isConfidential || HoldsViewRight(db, employeeCode);
}

bool MaySavePatient(const QSqlDatabase& db, const QString& hospNum, const QString& employeeCode,
                    bool shownConfidential)
{
    bool may = false;
    try {
        // A failed read shows its error and answers no, so nothing is saved on an unknown right.
        may = MayViewPatient(db, hospNum, employeeCode, shownConfidential);
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Critical);
        return false;
    }
    if (!may)
        ui::msgBox(NoPermissionText, ui::Buttons::OK, ui::Icon::Information, NoPermissionTitle);
    return may;
}

QString ShownName(const QString& namePart, bool confidential, bool mayView)
{
    return confidential && !mayView ? Patient_Data::ReplaceCharsAsterisks(namePart) : namePart;
}

QString ShownNameText(const QString& name, bool confidential, bool mayView)
{
    if (!confidential || mayView)
        return name;
    // In "CRUZ, ANA MARIA" the text before the comma is one part, then ANA and MARIA are masked
    // separately. Without a comma the whole text is one part.
    const qsizetype comma = name.indexOf(u',');
    if (comma < 0)
        return ShownName(name, confidential, mayView);
    // The blanks and the comma stay where they are; each word between them is a part.
    QString out = ShownName(name.left(comma), confidential, mayView) + u',';
    static const QRegularExpression words(QStringLiteral("\\S+"));
    const QString given = name.mid(comma + 1);
    // Marks the end of the last word copied; the text from there to the next word is the blanks,
    // kept unchanged.
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : words.globalMatch(given)) {
        out += given.mid(at, m.capturedStart() - at) + ShownName(m.captured(), confidential, mayView);
        at = m.capturedEnd();
    }
    return out + given.mid(at);
}

} // namespace confidential
