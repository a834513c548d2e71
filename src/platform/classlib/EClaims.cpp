// The e-claims component's eligibility check.
#include "platform/classlib/TAVRENClasses.h"

#include "platform/ui/Boxes.h"

namespace classlib {

// Reads the membership from the database and tells the clerk the outcome in a single box. An
// admission that is not on file ends the check first, then one without a membership row; only what
// passes both gets the details.
void EClaims::OpenEligibilityCheck(const QString& idNum)
{
    const MemberData m = ReadMemberData(connection(), idNum);
    // Kept before any box opens, so checks that end in a warning are recorded too.
    EligibilityChecks.append(m);
    const QString title = QStringLiteral("Check Member Eligibility");
    if (!m.admissionOnFile) {
        ui::msgBox(QStringLiteral("Admission %1 is not on file.").arg(m.idNum), ui::Buttons::OK, ui::Icon::Warning,
                   title);
        return;
    }
    QString text = QStringLiteral("Admission %1").arg(m.idNum);
    if (!m.patientName.isEmpty())
        text += QStringLiteral(": ") + m.patientName;
    if (!m.member) {
        ui::msgBox(text + QStringLiteral("\nNo PhilHealth membership is on file for this admission."), ui::Buttons::OK,
                   ui::Icon::Warning, title);
        return;
    }
    // The row may lack a number or a type; "(none)" keeps its line from looking cut off.
    text += QStringLiteral("\nPhilHealth number: ") + (m.phicNum.isEmpty() ? QStringLiteral("(none)") : m.phicNum);
    text +=
        QStringLiteral("\nMember type: ") + (m.memberTypeName.isEmpty() ? QStringLiteral("(none)") : m.memberTypeName);
    text += QStringLiteral("\nThe PhilHealth membership on file covers this admission.");
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Information, title);
}

} // namespace classlib
