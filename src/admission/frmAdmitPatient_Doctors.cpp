// The admission form's eleven doctor slots: the look-up of a slot's code box (txtDoctor_Validate),
// the role pop-up of the type buttons, and the roles' save (SaveAdmissionInfoAddition) and load
// (GetDoctorType).
#include "admission/frmAdmitPatient.h"
#include "admission/rules/DoctorRoles.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "ui_frmAdmitPatient.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <stdexcept>

using namespace modAdmitPatient;
using admission::DoctorRole::SelectType;

namespace {
const QString kDuplicateDoctor = QStringLiteral("Selected Doctor is already assigned to the patient");
const QString kLookupFailed = QStringLiteral("txtDoctor_Validate, Update ostrakfinder.dll ");

// The caption of a role menu item, by its name.
QString menuCaption(const QMenu* menu, const char* item)
{
    if (menu)
        for (const QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(item))
                return a->text();
    return {};
}
} // namespace

void frmAdmitPatient::txtDoctor_Validate(int index, bool& cancel)
{
    if (index < 0 || index > 10 || index + 11 >= txtDoctor.size() || index >= cmdDrType.size())
        return;
    QLineEdit* box = txtDoctor[index];
    QLineEdit* name = txtDoctor[index + 11];
    QPushButton* type = cmdDrType[index];
    // The search button's pick is for its own slot only.
    const bool fromSearchButton = SearchButtonPressed && (m_searchSlot < 0 || m_searchSlot == index);
    const QString before = box->text();
    // A slot whose doctor came with the stored admission (not looked up here yet) keeps its stored
    // role when the look-up finds that same doctor again.
    const bool loadedSlot = !fromSearchButton && box->toolTip().isEmpty() && !before.trimmed().isEmpty() &&
                            !admission::DoctorRole::letterOf(type->text()).isEmpty();

    QString key;
    if (!fromSearchButton) {
        key = before;
        if (key.isEmpty()) {
            type->setText(SelectType);
            name->clear();
            box->setToolTip(QString()); // the same code typed again is looked up again
            SearchButtonPressed = false;
            return;
        }
        if (box->toolTip() == key) {
            SearchButtonPressed = false;
            return;
        }
    }

    bool found = false;
    QString code;
    QString description;
    try {
        if (!ActiveUser)
            throw std::runtime_error("No user is logged in.");
        classlib::clsSearch& search = ActiveUser->TAVRENClasses().clsSearch;
        found = search.SearchDoctor(key, txtService[0]->text());
        code = search.code();
        description = search.Description();
    } catch (const std::exception& e) {
        // The slot stays as it was and the focus with it.
        ui::msgBox(kLookupFailed + ui::errorDescription(e));
        cancel = true;
        SearchButtonPressed = false;
        return;
    }

    if (!found) {
        cancel = true;
        box->clear();
        box->setToolTip(QString());
        type->setText(SelectType);
        name->clear();
    } else {
        for (int other = 0; other <= 10; ++other)
            if (other != index && txtDoctor[other]->text() == code)
                ui::msgBox(kDuplicateDoctor, ui::Buttons::OK, ui::Icon::Critical);
        box->setText(code);
        box->setToolTip(code);
        name->setText(description);
        const bool keepRole = loadedSlot && before.trimmed() == code;
        auto role = [&](const char* item, bool enabled) {
            if (!keepRole)
                type->setText(menuCaption(mnuDoctorsType, item));
            type->setEnabled(enabled);
        };
        if (index == 0) {
            role("mnuAttendingPhys", false);
            try {
                const QString problems = DoctorAccredited();
                if (m_ui->chkMedicareMember->isChecked())
                    state().ValidationList += problems;
                else if (!problems.isEmpty())
                    ui::msgBox(problems);
            } catch (const std::exception& e) {
                ui::msgBox(kLookupFailed + ui::errorDescription(e));
            }
        } else if (index <= 4) {
            role("mnuAttendingPhys", true);
        } else if (index == 5) {
            role("mnuAdmDr", false);
        } else {
            role("mnuReferred", true);
        }
        type->setToolTip(type->text());
    }
    if (index == 0 && !txtDoctor[0]->text().trimmed().isEmpty() && txtService[0]->text().trimmed().isEmpty())
        AutoSelectService();
    SearchButtonPressed = false;
}

void frmAdmitPatient::cmdDrType_Click(int index)
{
    DoctorTypeSlot = index;
    if (mnuDoctorsType)
        mnuDoctorsType->popup(QCursor::pos());
}

void frmAdmitPatient::mnuDoctorsType_Click(const QString& caption)
{
    if (DoctorTypeSlot < 0 || DoctorTypeSlot >= cmdDrType.size())
        return;
    QPushButton* type = cmdDrType[DoctorTypeSlot];
    type->setText(caption);
    type->setToolTip(type->text());
}

// The roles the slots hold, and the doctors whose roles were loaded (a role that cannot be written
// fails the save, which is rolled back whole).
void frmAdmitPatient::collectDoctorRoles(admission::AdmissionSaveRecords& r) const
{
    for (int slot = 0; slot <= 10; ++slot)
        r.doctors.append({txtDoctor[slot]->text(), cmdDrType[slot]->text()});
    r.loadedDoctors = m_loadedDoctors;
}

void frmAdmitPatient::GetDoctorType()
{
    m_loadedDoctors.clear();
    QList<int> filled;
    QStringList codes;
    for (int slot = 0; slot <= 10; ++slot) {
        const QString code = txtDoctor[slot]->text();
        if (code.trimmed().isEmpty())
            continue;
        m_loadedDoctors.append(code.trimmed());
        filled << slot;
        codes << code;
    }
    // The roles of all the admission's doctors in one read.
    const QStringList roles = admission::SearchDoctorTypes(db(), m_ui->txtIDNum->text(), codes);
    for (qsizetype i = 0; i < filled.size(); ++i) {
        cmdDrType[filled[i]]->setText(roles.at(i));
        cmdDrType[filled[i]]->setToolTip(roles.at(i));
    }
}

QString frmAdmitPatient::SearchDoctorType(const QString& doctorID)
{
    return admission::SearchDoctorType(db(), m_ui->txtIDNum->text(), doctorID);
}
