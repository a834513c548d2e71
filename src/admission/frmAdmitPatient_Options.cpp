// The PhilHealth claimant box with its self or care-of choice, the newborn's well-baby choice, the
// how-did-the-patient-find-us "Others" box, the option groups the clerk clears with a double click, and
// the tab strip.
#include "admission/frmAdmitPatient.h"
#include "platform/ui/qt/Colours.h"
#include "ui_frmAdmitPatient.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

const QColor kClaimantCaption(0, 0, 255); // pure blue

// A double click on an option of the group takes the group's choice away.
class ClearOnDoubleClick : public QObject {
public:
    // The filter keeps its own copy of the list, so it clears the buttons that were in the group
    // when it was built. The parent deletes the filter; the buttons themselves are not its to
    // delete.
    ClearOnDoubleClick(QList<QRadioButton*> group, QObject* parent) : QObject(parent), m_group(std::move(group)) { }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            clearOptions(m_group);
            // Swallowing the event keeps the button from treating the double click as another
            // press, which would choose the option again right after it was cleared.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QRadioButton*> m_group;
};

} // namespace

void frmAdmitPatient::chkMedicareMember_Click()
{
    // The box is wired to toggled, so loaders that set it in code arrive here too. Until the form
    // is ready nothing is enabled or emptied.
    if (!state().isFormReady)
        return;
    Ui::frmAdmitPatient& u = *m_ui;
    const bool claimant = u.chkMedicareMember->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{u.txtSSSNum, u.txtGSISNum, u.txtPHICNum, u.txtPHICPIN,
                                                      cmdSelectMemberNumber[0], cmdSelectMemberNumber[1],
                                                      optPHIC_MedicareMember[0], optPHIC_MedicareMember[1],
                                                      txtMedicareType[0], txtMedicareType[1], cmdSearch[16]})
        w->setEnabled(claimant);
    if (claimant) {
        ui::setCaptionColour(u.Label11, kClaimantCaption);
        return;
    }
    txtMedicareType[0]->clear();
    txtMedicareType[1]->clear();
    ui::setCaptionColour(u.Label11, QApplication::palette().color(QPalette::ButtonText));
    // CollectMasterRecord puts the stored PIN and member's number back when the box is off. It has
    // no such fallback for the SSS and GSIS numbers, which are therefore only disabled here and
    // keep their text.
    u.txtPHICPIN->clear();
    u.txtPHICNum->clear();
    clearOptions(optPHIC_MedicareMember);
}

// Index 0 locks the member's number to the patient's own PIN under claimant code "S"; any other
// index empties it for typing under code "C".
void frmAdmitPatient::optPHIC_MedicareMember_Click(int index)
{
    Ui::frmAdmitPatient& u = *m_ui;
    if (index == 0) {
        u.txtPHICNum->setEnabled(false);
        u.txtPHICNum->setText(u.txtPHICPIN->text());
        cmdSelectMemberNumber[1]->setEnabled(false);
        state().PHICClaimantCode = QStringLiteral("S");
    } else {
        u.txtPHICNum->setEnabled(true);
        u.txtPHICNum->clear();
        cmdSelectMemberNumber[1]->setEnabled(true);
        state().PHICClaimantCode = QStringLiteral("C");
    }
}

// The click on option 0 copies the PIN only once, so a PIN edited afterwards is copied again here.
// The entry is never refused.
void frmAdmitPatient::txtPHICPIN_Validate(bool& cancel)
{
    cancel = false;
    if (optPHIC_MedicareMember[0]->isChecked())
        m_ui->txtPHICNum->setText(m_ui->txtPHICPIN->text());
}

void frmAdmitPatient::optWellBaby_Click(int index)
{
    Q_UNUSED(index)
    state().WellBabyTag = optWellBaby[0]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void frmAdmitPatient::optHowFindUs_Validate(int index, bool& cancel)
{
    Q_UNUSED(index)
    cancel = false;
    m_ui->txtHowFindUsOthers->setEnabled(optHowFindUs[3]->isChecked());
}

void frmAdmitPatient::tabAdmission_Click(int previousTab)
{
    Q_UNUSED(previousTab)
    SelectAdmissionTab(m_ui->tabAdmission->currentIndex());
}

// The option lists must be filled before this runs, and it should run once: a second call would
// connect every handler again.
void frmAdmitPatient::connectOptions()
{
    Ui::frmAdmitPatient& u = *m_ui;
    // Also when code ticks or unticks it: the loaders' value is brought into line once the form is ready.
    connect(u.chkMedicareMember, &QCheckBox::toggled, this, [this] { chkMedicareMember_Click(); });
    // clicked is not emitted by setChecked, so an option set in code does not overwrite the
    // member's number.
    for (int i = 0; i < optPHIC_MedicareMember.size(); ++i)
        connect(optPHIC_MedicareMember[i], &QRadioButton::clicked, this, [this, i] { optPHIC_MedicareMember_Click(i); });
    connect(u.txtPHICPIN, &QLineEdit::editingFinished, this, [this] {
        bool cancel = false;
        txtPHICPIN_Validate(cancel);
    });
    // Chosen by the clerk or by the newborn's loading alike: the tag follows the option shown.
    for (int i = 0; i < optWellBaby.size(); ++i) {
        connect(optWellBaby[i], &QRadioButton::clicked, this, [this, i] { optWellBaby_Click(i); });
        // Only the option going on writes the tag. A click that changes the choice runs the
        // handler twice, with the same result.
        connect(optWellBaby[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optWellBaby_Click(i);
        });
    }
    for (int i = 0; i < optHowFindUs.size(); ++i)
        connect(optHowFindUs[i], &QRadioButton::toggled, this, [this, i] {
            bool cancel = false;
            optHowFindUs_Validate(i, cancel);
        });
    for (const QList<QRadioButton*>* group : {&optHowFindUs, &optPatientTYpe, &optPxType}) {
        auto* clearer = new ClearOnDoubleClick(*group, this);
        for (QRadioButton* option : *group)
            option->installEventFilter(clearer);
    }
    // The signal comes before the tab changes: going from tab 0 to 2, previous is 0, and the
    // queued call then reads 2.
    connect(u.tabAdmission, &QTabWidget::tabBarClicked, this, [this](int) {
        const int previous = m_ui->tabAdmission->currentIndex();
        QMetaObject::invokeMethod(this, [this, previous] { tabAdmission_Click(previous); }, Qt::QueuedConnection);
    });
}
