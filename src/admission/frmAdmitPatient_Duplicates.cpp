// The admission form's duplicate-patient check (CheckPatientMatch with frmPatientMatch, the lock of
// the tabbed area), and the wiring of the age, birth-date, last-name and doctor boxes.
#include "admission/frmAdmitPatient.h"
#include "admission/frmPatientMatch.h"
#include "admission/rules/DoctorRoles.h"
#include "admission/rules/PreAdmissionChecks.h"
#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "ui_frmAdmitPatient.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTimer>

using namespace modAdmitPatient;

namespace {

const QString kPickedForReadmission =
    QStringLiteral("The patient picked is admitted through Re-Admission; this form stays locked for a new patient. "
                   "To register a new patient instead, enter the birth date again and choose NEW Master File.");

// Runs a box's check when the focus leaves it for another control of the form (a box or window
// coming to the front is no leaving); a check that refuses puts the focus back. An accepted leaving
// by Tab (or Enter, which sends it) may go on to a box of the check's choosing, once the focus has
// settled; a click chose the box itself, and nothing the check does or queues takes the focus from it.
class LeaveFilter : public QObject {
public:
    LeaveFilter(QObject* parent, bool& busy, std::function<bool()> check, std::function<void()> movedOn)
        : QObject(parent), m_busy(busy), m_check(std::move(check)), m_movedOn(std::move(movedOn))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut || m_busy)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        auto* box = qobject_cast<QWidget*>(watched);
        if (!box || !box->isVisible())
            return false;
        // Where the focus went (the application's focus widget is the new one while the box hears of
        // its leaving).
        const QPointer<QWidget> landed = QApplication::focusWidget();
        m_busy = true;
        const bool accepted = m_check();
        m_busy = false;
        if (!accepted) {
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
            return false;
        }
        const bool byTab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (m_movedOn && byTab)
            QTimer::singleShot(0, box, [landed, movedOn = m_movedOn] {
                if (landed && QApplication::focusWidget() == landed)
                    movedOn();
            });
        return false;
    }

private:
    bool& m_busy;
    std::function<bool()> m_check;
    std::function<void()> m_movedOn;
};

} // namespace

void frmAdmitPatient::watchLeaving(QWidget* box, std::function<bool()> validate, std::function<void()> movedOn)
{
    box->installEventFilter(new LeaveFilter(box, m_inLeaveCheck, std::move(validate), std::move(movedOn)));
}

void frmAdmitPatient::connectAgeAndDoctors()
{
    Ui::frmAdmitPatient& u = *m_ui;
    // Birth date and age.
    connect(u.txtBirthDate, &QLineEdit::textChanged, this, &frmAdmitPatient::txtBirthDate_Change);
    watchLeaving(u.txtBirthDate, [this] {
        txtBirthDate_Validate();
        return true;
    });
    u.txtAge->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), u.txtAge));
    watchLeaving(u.txtAge, [this] {
        bool cancel = false;
        txtAge_Validate(cancel);
        return !cancel;
    });
    // The last name left: the duplicate check.
    watchLeaving(txtPatientName[0], [this] {
        CheckPatientMatch();
        return true;
    });
    // Once the form is the clerk's, a new patient whose last name and birth date came with the opening
    // (the patient search) is checked at once: neither box may need the clerk again.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (NewPatient() && !m_ui->tabAdmission->isEnabled())
            CheckPatientMatch();
    });

    // Doctor slots: the code boxes, their search buttons and the type buttons with the role menu.
    for (int slot = 0; slot < 11 && slot < txtDoctor.size(); ++slot) {
        watchLeaving(txtDoctor[slot], [this, slot] {
            bool cancel = false;
            txtDoctor_Validate(slot, cancel);
            return !cancel;
        });
        const int search = slot < 4 ? slot + 2 : slot + 23;
        if (QPushButton* button = cmdSearch.value(search)) {
            button->setToolTip(QStringLiteral("select doctor"));
            connect(button, &QPushButton::clicked, this, [this, slot] {
                // The focus comes to this slot first: leaving another slot runs that slot's own
                // look-up of what it holds, never this button's pick.
                txtDoctor[slot]->setFocus(Qt::OtherFocusReason);
                SearchButtonPressed = true;
                m_searchSlot = slot;
                bool cancel = false;
                m_inLeaveCheck = true;
                txtDoctor_Validate(slot, cancel);
                m_inLeaveCheck = false;
                m_searchSlot = -1;
                txtDoctor[slot]->setFocus(Qt::OtherFocusReason);
            });
        }
        if (slot < cmdDrType.size())
            connect(cmdDrType[slot], &QPushButton::clicked, this, [this, slot] { cmdDrType_Click(slot); });
    }
    mnuDoctorsType = new QMenu(QStringLiteral("Doctor's Type"), this);
    mnuDoctorsType->setObjectName(QStringLiteral("mnuDoctorsType"));
    static const char* const names[] = {
        "mnuAttendingPhys",
        "mnuAdmDr",
        "mnuSurgeon",
        "mnuAnesthesiologist",
        "mnuReferred",
        "mnuROD",
        "mnuVisiting",
        "mnuOthers",
        "mnuCoManagement",
        "mnuHMOCoordinator",
        "mnuReliever",
        "mnuNeurologist",
        "mnuTemporaryCitizenship",
        "mDocTypeEvaluation",
        "mDocTypeCPClearance",
    };
    const QStringList& captions = admission::DoctorRole::menuCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        QAction* item = mnuDoctorsType->addAction(captions[i]);
        item->setObjectName(QString::fromLatin1(names[i]));
        connect(item, &QAction::triggered, this, [this, item] { mnuDoctorsType_Click(item->text()); });
    }
}

void frmAdmitPatient::EnableAdmTab()
{
    m_ui->tabAdmission->setEnabled(true);
    m_pickedForReadmission = false;
}

QString frmAdmitPatient::readmissionPickNote() const
{
    return m_pickedForReadmission ? kPickedForReadmission : QString();
}

void frmAdmitPatient::CheckPatientMatch()
{
    Ui::frmAdmitPatient& u = *m_ui;
    if (m_matching)
        return;
    const QString lastName = txtPatientName[0]->text();
    const QString birthText = u.txtBirthDate->displayText();
    const QDate birth = QDate::fromString(birthText.trimmed(), QStringLiteral("MM/dd/yyyy"));
    const FormState& s = state();
    if (lastName.trimmed().isEmpty() || birthText == BlankDateMask || !birth.isValid() || !s.NewPatient ||
        !s.isFormReady || s.isNewBorn)
        return;

    m_pickedForReadmission = false;
    QList<admission::PatientMatch> matches;
    try {
        matches = admission::PatientMatches(db(), lastName, birth, clerkMayViewConfidential());
    } catch (const std::exception& e) {
        // No duplicate can be known: the area stays locked, and the same date checks again.
        ui::msgBox(ui::errorDescription(e) + QStringLiteral(". CheckPatientMatch"));
        u.txtBirthDate->setToolTip(QString());
        return;
    }
    if (!matches.isEmpty()) {
        frmPatientMatch dialog(this);
        dialog.Cancelled = false;
        dialog.LastName(lastName);
        dialog.BirthDate(birthText.trimmed());
        dialog.Matches(matches);
        m_matching = true;
        dialog.exec();
        m_matching = false;
        if (dialog.Cancelled || dialog.outcome() == frmPatientMatch::Outcome::Cancelled) {
            // The birth date goes; the area stays locked until a birth date is checked again, and the
            // same date typed again is checked again.
            u.txtBirthDate->setText(BlankDateMask);
            u.txtBirthDate->setToolTip(QString());
            DisableAdmTab();
            return;
        }
        // A record picked goes to the main window's re-admission, which opens the admission form of
        // its own when it goes on; if it stops (still confined, deceased, a request waiting), this
        // new patient's form stays locked: no password was given for a new master record. The form
        // says so until the check runs again, which the same birth date entered again starts.
        if (dialog.outcome() == frmPatientMatch::Outcome::Picked) {
            u.txtBirthDate->setToolTip(QString());
            m_pickedForReadmission = true;
            AddInfo(kPickedForReadmission);
            u.txtValid->show();
            return;
        }
    }
    EnableAdmTab();
}
