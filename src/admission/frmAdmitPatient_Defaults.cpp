// The admission form's set-up for the hospital's site, its tabs, the clerk's fast defaults ("load
// defaults"), the age hint on Save, and closing: a form with typed entries asks before it discards them.
#include "admission/EntryColours.h"
#include "admission/FastDefaults.h"
#include "admission/frmAdmitPatient.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/qt/Colours.h"
#include "services/SiteRules.h"
#include "services/modAdmitPatient.h"
#include "ui_frmAdmitPatient.h"

#include <QApplication>
#include <array>
#include <functional>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QTabWidget>

namespace {
const QString kAgeHint = QStringLiteral("Press Enter on Birthdate textbox to compute patient age ");
const QString kDiscardOnClose = QStringLiteral("The admission form holds entries that are not saved. Discard them?");
} // namespace

void frmAdmitPatient::ApplySiteLayout()
{
    const QString site = modAdmitPatient::ClientName;
    const SiteRules& rules = siteRules();
    Ui::frmAdmitPatient& u = *m_ui;
    if (rules.applies(SiteRule::FileNumberTicked, site))
        u.chkFileNum->setChecked(true);
    if (rules.applies(SiteRule::PatientTypeFrame, site))
        u.fraPatientType->show();
    if (rules.applies(SiteRule::SubServiceIsCase, site)) {
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        ui::setCaptionColour(Lable1[2], text);
        ui::setCaptionColour(u.Frame15, text);
        Lable1[35]->setText(QStringLiteral("Case"));
    }
}

// The hospital's form showed one of its first three frames per tab; here the three stand side by side
// on the first page, so a tab of theirs shows that page (and the later tabs their own page) with every
// frame open for entry. The birthplace or the diagnosis takes the focus as on those tabs.
void frmAdmitPatient::SelectAdmissionTab(int index)
{
    QTabWidget* tabs = m_ui->tabAdmission;
    if (index >= 0 && index <= 2)
        tabs->setCurrentIndex(0);
    else if (index < tabs->count() && tabs->isTabVisible(index))
        tabs->setCurrentIndex(index);
    else
        return;
    QWidget* first = index == 0 ? static_cast<QWidget*>(txtPersonal[0])
                     : index == 2 ? static_cast<QWidget*>(m_ui->txtDiagnosis)
                                  : nullptr;
    if (first && first->isVisibleTo(this)) {
        m_ui->scrollAdmission->ensureWidgetVisible(first);
        first->setFocus(Qt::TabFocusReason);
    }
}

void frmAdmitPatient::cmdDefault_Click()
{
    namespace fd = admission::fastdefaults;
    Ui::frmAdmitPatient& u = *m_ui;
    // Defaults 1 to 7: a code box, its description and its look-up, which fills the description.
    struct Coded {
        QLineEdit* code;
        QLineEdit* description;
        std::function<void(bool&)> validate;
    };
    const std::array<Coded, fd::kCount - 1> codes{{
        {u.txtZipcode, txtPersonal[4], [this](bool& c) { txtZipcode_Validate(c); }},
        {u.txtNationality, txtPersonal[6], [this](bool& c) { txtNationality_Validate(c); }},
        {u.txtReligion, txtPersonal[7], [this](bool& c) { txtReligion_Validate(c); }},
        {txtPatientClass[0], txtPatientClass[2], [this](bool& c) { txtPatientClass_Validate(0, c); }},
        {txtAdmissionType[0], txtAdmissionType[1], [this](bool& c) { txtAdmissionType_Validate(0, c); }},
        {u.TxtNoticeOfAdmID, u.TxtNoticeOfAdm, [this](bool& c) { TxtNoticeOfAdmID_Validate(c); }},
        {txtService[0], txtService[1], [this](bool& c) { txtService_Validate(0, c); }},
    }};
    // Each default is looked up as the clerk's typing of it would be: in other letters, by its name,
    // with blanks around it, the pick list opening when it names several entries.
    const bool was = m_lookupByClerk;
    m_lookupByClerk = true;
    const auto restore = qScopeGuard([this, was] { m_lookupByClerk = was; });
    for (int i = 0; i < fd::kCount; ++i) {
        const QString value = fd::value(i);
        if (value.isEmpty())
            continue;
        if (i == 0) {
            // The civil status by its place in the list; a position that is no whole number, or past
            // the list, leaves it as it is.
            bool number = false;
            const int position = value.trimmed().toInt(&number);
            if (number && position >= 0 && position < u.cboCivilStatus->count())
                u.cboCivilStatus->setCurrentIndex(position);
            continue;
        }
        const Coded& entry = codes[size_t(i - 1)];
        entry.code->setText(value);
        bool cancel = false;
        entry.validate(cancel);
        // A default the look-up does not find (it has said so), or a pick list closed without a choice,
        // is no entry: both boxes are emptied, so that no earlier description stands beside a code that
        // has none and the validation lists a required entry. The next default still applies.
        if (cancel) {
            entry.code->clear();
            entry.description->clear();
            ui::setBoxColour(entry.code, admission::kFilledEntry);
        }
    }
}

void frmAdmitPatient::cmdOptions_GotFocus(int index)
{
    if (index != 0 || !m_ui->txtAge->text().isEmpty())
        return;
    ui::msgBox(kAgeHint, ui::Buttons::OK, ui::Icon::Information);
    m_ui->txtBirthDate->setFocus();
}

bool frmAdmitPatient::mayDiscardEntries()
{
    if (!hasUnsavedEntries())
        return true;
    return ui::msgBox(kDiscardOnClose, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes;
}

void frmAdmitPatient::cmdCancel_Click()
{
    if (!mayDiscardEntries())
        return;
    Unload();
}

// The window's own close button asks as "&Close" does.
void frmAdmitPatient::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded && !m_saving && !mayDiscardEntries()) {
        event->ignore();
        return;
    }
    event->accept();
    Unload();
}

// Focus on "&Save" or "Save && &Print" by the clerk (not the focus coming back after a box).
bool frmAdmitPatient::saveButtonFocused(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason ||
        static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
        return false;
    for (int index : {0, 3})
        if (watched == cmdOptions[index]) {
            cmdOptions_GotFocus(index);
            return true;
        }
    return false;
}

void frmAdmitPatient::connectDefaultsAndOptions()
{
    connect(m_ui->cmdDefault, &QPushButton::clicked, this, &frmAdmitPatient::cmdDefault_Click);
    cmdOptions[0]->installEventFilter(this);
    cmdOptions[3]->installEventFilter(this);
    connectOptions();
}
