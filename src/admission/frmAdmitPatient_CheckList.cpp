// The form's check list (txtValid) as a way to the entries it names: at 1366x768 the form scrolls, and
// the plan, the newborn's tags or a contact's relation sit below the fold while the list names them.
// A click on a line brings its entry into view (its tab chosen, its page scrolled) with the focus in
// it; in a contact, the focus goes to the first box that misses its entry. Every line the validation
// writes leads to an entry: the required entries, the admission date's findings (and its box's own
// refusal, read from the box), the room, the doctors, the claimant, the transfer, the diet and the
// checks whose read failed.
#include "admission/frmAdmitPatient.h"

#include "admission/EntryColours.h"
#include "admission/ctlContact.h"
#include "platform/ui/qt/DateEntry.h"
#include "ui_frmAdmitPatient.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBlock>

namespace {

// The beginning of a check-list line and the control it names; where a line names two entries (a
// "|" between them), the first of them that is empty, else the first.
struct CheckListEntry {
    const char* line;
    const char* control;
};
const CheckListEntry kEntries[] = {
    {"Patient's lastname.", "txtPatientName_0"},
    {"Patient's firstname.", "txtPatientName_1"},
    {"Patient's middle name.", "txtPatientName_2"},
    // The birth date missing, or one that is no date.
    {"Patient's birthdate", "txtBirthDate"},
    // A listed patient picked in the duplicate check: the birth date is where the clerk starts again.
    {"The patient picked is admitted through Re-Admission", "txtBirthDate"},
    {"Enter patient's sex.", "optSex_0"},
    {"Patient Civil Status.", "cboCivilStatus"},
    {"Patient zipcode.", "txtZipcode"},
    {"Patient House street", "txtPersonal_1"},
    {"Patient nationality.", "txtNationality"},
    {"Patient religion.", "txtReligion"},
    {"Patient PatientClass.", "txtPatientClass_0"},
    {"Patient admission type.", "txtAdmissionType_0"},
    {"Notice of admission.", "TxtNoticeOfAdmID"},
    {"Patient Room.", "txtRoom_0"},
    {"Correct room for the patient.", "txtRoom_0"},
    {"Can not process room change", "txtRoom_0"},
    {"Select Service.", "txtService_0"},
    {"Patient's Account I.", "txtAccount_0"},
    {"Select Attending doctor.", "txtDoctor_0"},
    {"Patient type of stay.", "txtStayType_0"},
    {"Who to notify incase of emergency.", "ctlContactE"},
    {"Spouse.", "ctlContactSpouse"},
    {"Patient informant.", "ctlContactInformant"},
    {"Patient guarantor or responsible", "ctlContactG"},
    // The admission date and time.
    {"Admission must not be later than the current date", "dtpAdmDate"},
    {"Admission date must not be earlier than the patient's birthdate", "dtpAdmDate"},
    {"Invalid admission date", "dtpAdmDate"},
    {"You are trying to update admission date", "dtpAdmDate"},
    {"Can not proceed,adjusted admission date", "dtpAdmDate"},
    // Intensive care with a visiting doctor: the doctor is what the clerk changes.
    {"Patient is admitted for ICU/CCU/PICU", "txtDoctor_0"},
    {"Hospital Plan.", "optHospPlan_0"},
    {"Tagging of well baby.", "optWellBaby_0"},
    {"No Doctor Type 1.", "txtDoctor_0"},
    {"No Doctor Type 2.", "txtDoctor_1"},
    {"Patient if No Balance Billing.", "optNBB_0"},
    {"Mobile Number.", "txtCellNumber"},
    {"Admitting diagnosis.", "txtDiagnosis"},
    {"Chiefcomplaint.", "txtChiefComplaint"},
    {"Admission precaution.", "txtPrecautions"},
    {"Admitting impression.", "txtImpression"},
    {"Diet", "txtDietID"},
    {"Admission is tagged as claimant", "txtMedicareType_0"},
    {"Patient is a Claimant", "optPHIC_MedicareMember_0"},
    {"Seafarer's vessel.", "txtVessel"},
    {"Seafarer's manning agency.", "txtAgency"},
    {"Cannot save,The patient is transferred from other hospital", "txtReferredFrom_0|txtPersonal_10"},
    // The first doctor's accreditation, one line a finding.
    {"Doctor ", "txtDoctor_0"},
    // A check whose read failed, listed by the timer under its name.
    {"RoomChanged ", "txtRoom_0"},
    {"RoomWithPendingRequest ", "txtRoom_0"},
    {"ValidateRoomCode ", "txtRoom_0"},
    {"IsIntensiveCareRoom ", "txtRoom_0"},
    {"IsVisitingDoctor ", "txtDoctor_0"},
    {"DoctorAccredited ", "txtDoctor_0"},
    {"ValidateAdmDate ", "dtpAdmDate"},
    {"CheckAdmDateTime_GreaterThenFirstCharge ", "dtpAdmDate"},
};

bool emptyBox(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text().trimmed().isEmpty();
    return false;
}

bool takesFocus(const QWidget* w)
{
    return w->isEnabled() && w->focusPolicy() != Qt::NoFocus &&
           (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractButton*>(w));
}

// In a contact: its first box that misses its entry, else its first box.
QWidget* firstBoxOf(QWidget* contact)
{
    QWidget* first = nullptr;
    for (QWidget* w : contact->findChildren<QWidget*>()) {
        if (!takesFocus(w) || qobject_cast<QAbstractButton*>(w))
            continue;
        if (w->palette().color(QPalette::Base) == admission::kMissingEntry)
            return w;
        if (!first)
            first = w;
    }
    return first ? first : contact;
}

// Clicks on the check list's lines.
class CheckListClicks : public QObject {
public:
    CheckListClicks(frmAdmitPatient* form, QPlainTextEdit* list) : QObject(list), m_form(form), m_list(list) { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() != Qt::LeftButton)
            return false;
        const QString line = m_list->cursorForPosition(click->position().toPoint()).block().text();
        if (m_form->goToCheckListEntry(line))
            return true;
        return false;
    }

private:
    frmAdmitPatient* m_form;
    QPlainTextEdit* m_list;
};

} // namespace

void frmAdmitPatient::connectCheckList()
{
    QPlainTextEdit* list = m_ui->txtValid;
    list->viewport()->installEventFilter(new CheckListClicks(this, list));
    list->viewport()->setCursor(Qt::PointingHandCursor);
}

bool frmAdmitPatient::goToCheckListEntry(const QString& line)
{
    const QString text = line.trimmed();
    if (text.isEmpty())
        return false;
    QWidget* target = nullptr;
    for (const CheckListEntry& e : kEntries)
        if (text.startsWith(QLatin1String(e.line))) {
            QWidget* firstEmpty = nullptr;
            for (const QString& name : QString::fromLatin1(e.control).split(QLatin1Char('|')))
                if (QWidget* w = findChild<QWidget*>(name)) {
                    if (!target)
                        target = w;
                    if (!firstEmpty && emptyBox(w))
                        firstEmpty = w;
                }
            if (firstEmpty)
                target = firstEmpty;
            break;
        }
    // The admission date's own refusal (the caption's words, over two lines).
    if (!target && m_ui->dtpAdmDate->isEnabled())
        for (const QString& refused : m_ui->dtpAdmDate->refusal().split(QLatin1Char('\n')))
            if (!refused.trimmed().isEmpty() && text == refused.trimmed())
                target = m_ui->dtpAdmDate;
    if (!target)
        return false;
    if (qobject_cast<ctlContact*>(target))
        target = firstBoxOf(target);
    // Its tab first, then its page scrolled to it: a page shows only when its tab is current.
    for (QWidget* w = target; w && w != this; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
    for (QWidget* w = target->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            area->ensureWidgetVisible(target, 20, 40);
    target->setFocus(Qt::MouseFocusReason);
    return true;
}
