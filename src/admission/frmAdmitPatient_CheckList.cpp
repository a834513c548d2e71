// The form's check list (txtValid) as a way to the entries it names: at 1366x768 the form scrolls, and
// the plan, the newborn's tags or a contact's relation sit below the fold while the list names them.
// A click on a line brings its entry into view (its tab chosen, its page scrolled) with the focus in
// it; in a contact, the focus goes to the first box that misses its entry.
#include "admission/frmAdmitPatient.h"

#include "admission/EntryColours.h"
#include "admission/ctlContact.h"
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

// The beginning of a check-list line and the control it names.
struct CheckListEntry {
    const char* line;
    const char* control;
};
const CheckListEntry kEntries[] = {
    {"Patient's lastname.", "txtPatientName_0"},
    {"Patient's firstname.", "txtPatientName_1"},
    {"Patient's middle name.", "txtPatientName_2"},
    {"Patient's birthdate.", "txtBirthDate"},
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
    {"Select Service.", "txtService_0"},
    {"Patient's Account I.", "txtAccount_0"},
    {"Select Attending doctor.", "txtDoctor_0"},
    {"Patient type of stay.", "txtStayType_0"},
    {"Who to notify incase of emergency.", "ctlContactE"},
    {"Spouse.", "ctlContactSpouse"},
    {"Patient informant.", "ctlContactInformant"},
    {"Patient guarantor or responsible", "ctlContactG"},
    {"Hospital Plan.", "optHospPlan_0"},
    {"Tagging of well baby.", "optWellBaby_0"},
    {"No Doctor Type 1.", "txtDoctor_0"},
    {"No Doctor Type 2.", "txtDoctor_1"},
    {"Mobile Number.", "txtCellNumber"},
    {"Admitting diagnosis.", "txtDiagnosis"},
    {"Chiefcomplaint.", "txtChiefComplaint"},
    {"Admission precaution.", "txtPrecautions"},
    {"Admitting impression.", "txtImpression"},
};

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
            target = findChild<QWidget*>(QLatin1String(e.control));
            break;
        }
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
