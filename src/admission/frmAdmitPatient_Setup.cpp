// The admission form's set-up: Form_Load, the work area's layout and scrolling, the key preview,
// LoadData, Timer1 and EnableTypeOfStay.
#include "admission/ctlContact.h"
#include "admission/ctlHeader.h"
#include "admission/ctlSeaFarer.h"
#include "admission/frmAdmitPatient.h"
#include "admission/rules/Seafarer.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/Captions.h"
#include "platform/ui/qt/Colours.h"
#include "platform/ui/qt/ExactText.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_CodeLists.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modFunctions.h"
#include "services/windows/modFunctions_Window.h"
#include "startup/modAdmitPatient_CodeListCombos.h"
#include "ui_frmAdmitPatient.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <cmath>

using namespace modAdmitPatient;

namespace {

// Measures of the hospital's form, in twips (15 twips make a pixel).
constexpr int kTwipsPerPixel = 15;
constexpr int kFormWidth = 17500; // the form's width at its first opening, where the screen has it

int px(int twips)
{
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

// A description box (the name beside a code and its "..." button) shows its text from the start,
// however it was filled, unless the clerk is typing in it.
void showFromTheStart(QLineEdit* box)
{
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
        if (now != 0 && !(box->hasFocus() && !box->isReadOnly()))
            box->setCursorPosition(0);
    });
}

// The value of a check box as the workstation's settings keep it: 0 unticked, 1 ticked, 2 greyed.
QString settingValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return QStringLiteral("1");
    case Qt::PartiallyChecked: return QStringLiteral("2");
    default: return QStringLiteral("0");
    }
}

QString shownText(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control)) {
        if (e->inputMask().isEmpty())
            return e->text();
        // A masked box without entries shows only its separators.
        QString digits = e->text();
        digits.remove(QLatin1Char('/'));
        return digits.trimmed().isEmpty() ? QString() : e->text();
    }
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    return QStringLiteral("?");
}

} // namespace

// ---------------------------------------------------------------- Form_Load

void frmAdmitPatient::Form_Load()
{
    FormState& s = state();
    // 1. Button face behind the work area.
    const QColor face = palette().color(QPalette::Button);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->fraALL), static_cast<QWidget*>(fraTabs[0]),
                       static_cast<QWidget*>(this), static_cast<QWidget*>(m_ui->fraInside)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, face);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
    // 2. The unused tabs and "Duplicates" are hidden.
    for (int tab : {1, 2, 4, 6, 7})
        m_ui->tabAdmission->setTabVisible(tab, false);
    // 3. The pages' scrolling, and the description boxes.
    arrangeWorkArea();
    // 4. The stored placement, within the screen (LoadData widens the form to what its pages need).
    s.isFormReady = false;
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    const QRect available = screen() ? screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    if (settings.contains(QStringLiteral("AdmitPatientWidth"))) {
        setGeometry(ui::keptOnScreen(this, QRect(px(settings.value(QStringLiteral("AdmitPatientLeft")).toInt()),
                                                 px(settings.value(QStringLiteral("AdmitPatientTop")).toInt()),
                                                 px(settings.value(QStringLiteral("AdmitPatientWidth")).toInt()),
                                                 px(settings.value(QStringLiteral("AdmitPatientHeight")).toInt()))));
    } else {
        // First opening on this workstation: the hospital's width where the screen has it.
        const QSize size(px(kFormWidth) + 90, available.height() - 60);
        setGeometry(ui::keptOnScreen(this, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available)));
    }
    // 5. The mirror timer stopped, the first page shown, and the data sheet's button as the printer allows.
    tmrMirror->stop();
    m_ui->tabAdmission->setCurrentIndex(0);
    // The data sheet is printed only where the report engine has registered its printer.
    m_ui->cmdRePrint->setEnabled(HasDataSheetPrinter());
    if (!HasDataSheetPrinter())
        for (QWidget* w : {static_cast<QWidget*>(m_ui->cmdRePrint), static_cast<QWidget*>(cmdOptions[3])})
            w->setToolTip(QStringLiteral("Printing the data sheet is not available yet."));
}

// ---------------------------------------------------------------- the work area

// The pages that scroll (up and down, and sideways only on a screen too narrow for their columns):
// "Admission" under VScroll1 and HScroll1, "Contacts" and "Seafarer" under bars of their own. The
// description boxes beside the codes show their texts from the start.
void frmAdmitPatient::arrangeWorkArea()
{
    Ui::frmAdmitPatient& u = *m_ui;
    u.scrollAdmission->setVerticalScrollBar(u.VScroll1);
    u.scrollAdmission->setHorizontalScrollBar(u.HScroll1);
    for (QScrollArea* page : {u.scrollAdmission, u.scrollContacts, u.scrollSeaFarer}) {
        page->verticalScrollBar()->setValue(0);
        // A page never takes the focus: a click on a button that takes none (the "..." and the
        // contacts' copy and paste) leaves it in the box the clerk is in, and runs no box's check.
        page->setFocusPolicy(Qt::NoFocus);
    }

    QList<QLineEdit*> descriptions{txtPersonal[4],      txtPersonal[6],     txtStayType[1],     txtPersonal[7],
                                   txtPatientClass[2],  txtRoom[1],         txtService[1],      txtServiceC[1],
                                   txtAdmissionType[1], u.TxtNoticeOfAdm,   txtPackage[1],      txtAccount[1],
                                   txtAccountII[1],     txtMedicareType[1], txtReferredFrom[1], u.txtDiet};
    for (int i = 5; i <= 9; ++i)
        descriptions << txtAllergy[i];
    for (int i = 11; i <= 21; ++i)
        descriptions << txtDoctor[i];
    for (QLineEdit* box : descriptions)
        showFromTheStart(box);
}

// Widens the form, within its screen, to the width at which no page needs to scroll sideways. A
// maximised form keeps its size, and a form wide enough keeps its width.
void frmAdmitPatient::widenToThePages()
{
    if (isMaximized() || isFullScreen() || !screen())
        return;
    // The layouts first, so that the page's place in the form is known.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QTabWidget* tabs = m_ui->tabAdmission;
    int pages = 0;
    for (int tab = 0; tab < tabs->count(); ++tab)
        if (const auto* page = tabs->widget(tab)->findChild<QScrollArea*>(); page && tabs->isTabVisible(tab))
            pages = std::max(pages, page->widget()->minimumSizeHint().width() +
                                        page->verticalScrollBar()->sizeHint().width() + 2 * page->frameWidth());
    // Every page stands alike in the form; the current one shows how much the form takes around it.
    const auto* current = tabs->currentWidget()->findChild<QScrollArea*>();
    if (!current)
        current = m_ui->scrollAdmission;
    const int wanted = width() - current->width() + pages;
    if (wanted <= width())
        return;
    QRect placed = geometry();
    placed.setWidth(wanted);
    placed.moveLeft(placed.left() - (wanted - width()) / 2);
    setGeometry(ui::keptOnScreen(this, placed));
}

void frmAdmitPatient::fraALL_MouseDown(int y)
{
    state().dragAnchor = y;
}

// The page follows the mouse dragged with the left button.
void frmAdmitPatient::fraALL_MouseMove(int y)
{
    if (auto* page = m_ui->tabAdmission->currentWidget()->findChild<QScrollArea*>()) {
        QScrollBar* bar = page->verticalScrollBar();
        bar->setValue(bar->value() + state().dragAnchor - y);
    }
    state().dragAnchor = y;
}

// ---------------------------------------------------------------- keys and mouse

bool frmAdmitPatient::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && lookupBoxEvent(watched, event))
        return true;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove) {
        // A press or drag on the work area's background (not on an entry) is the work area's.
        auto* w = qobject_cast<QWidget*>(watched);
        QFrame* all = m_ui->fraALL;
        const bool background =
            w && (w == all || (all->isAncestorOf(w) && (qobject_cast<QGroupBox*>(w) || qobject_cast<QLabel*>(w) ||
                                                        w->metaObject() == &QWidget::staticMetaObject ||
                                                        w->metaObject() == &QFrame::staticMetaObject)));
        if (background) {
            auto* m = static_cast<QMouseEvent*>(event);
            const int y = all->mapFromGlobal(m->globalPosition().toPoint()).y();
            if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton)
                fraALL_MouseDown(y);
            else if (type == QEvent::MouseMove && (m->buttons() & Qt::LeftButton))
                fraALL_MouseMove(y);
        }
        return false;
    }
    if (type == QEvent::FocusIn && saveButtonFocused(watched, event))
        return false;
    // Escape is "&Close", in every box (also those that keep their other keys to themselves).
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) {
            cmdCancel_Click();
            return true;
        }
    }
    // Enter in the birth-date box checks the age before it moves on (the key is not taken).
    if (type == QEvent::KeyPress && watched == m_ui->txtBirthDate) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier)
            txtBirthDate_KeyPress();
        else if (txtBirthDate_Typing(key))
            return true;
    }
    if (type == QEvent::KeyPress && m_keyPreview) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this)
            return Form_KeyPress(watched, static_cast<QKeyEvent*>(event));
    }
    return false;
}

// The form sees every key first: an apostrophe becomes a backquote, Enter moves to the next field.
bool frmAdmitPatient::Form_KeyPress(QObject* receiver, QKeyEvent* key)
{
    if (key->text() == QStringLiteral("'")) {
        QKeyEvent backquote(QEvent::KeyPress, Qt::Key_QuoteLeft, key->modifiers(), QStringLiteral("`"));
        QCoreApplication::sendEvent(receiver, &backquote);
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
        modFunctions::SendTabKey();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- LoadData

void frmAdmitPatient::LoadData()
{
    FormState& s = state();
    const bool seaFarer = SeaFarerEnabled;
    auto step = [&](int line, auto&& work) { ui::guarded(kWindow, QStringLiteral("LoadData"), line, work); };

    step(1, [&] {
        s.isFormReady = false;
        s.AppVersion = ProgramVersion();
        s.PreAdmissionRefused = false;
        s.MasterLoadIncomplete = false;
    });
    TraceMessage(QStringLiteral("LoadData"));
    step(2, [&] {
        m_ui->tabAdmission->setCurrentIndex(0);
        m_ui->SSTab1->setCurrentIndex(0);
    });
    TraceMessage(QStringLiteral("tabs"));
    TraceMessage(QStringLiteral("LoadRelationship"));
    LoadRelationship();
    TraceMessage(QStringLiteral("relationship"));
    step(3, [&] {
        FillComboCached(m_ui->cboCivilStatus, CivilStatusList, CivilStatusQuery);
        TraceMessage(QStringLiteral("civil status"));
        m_ui->cboCivilStatus->addItem(QString());
        m_ui->cboCivilStatus->setCurrentIndex(-1);
        m_ui->cboCivilStatus->setEditText(QString());
        m_ui->cboCivilStatusID->setCurrentIndex(-1);
        m_ui->cboCivilStatusID->setEditText(QString());
    });
    TraceMessage(QStringLiteral("civil status list"));
    step(4, [&] {
        if (isAllowSearchBarangay) {
            txtPersonal[3]->hide();
            m_ui->txtBarangay->show();
        }
    });
    step(5, [&] { m_ui->cmdCancel->setEnabled(true); });
    step(6, [&] {
        modFunctions::GetServerDate();
        m_ui->dtpAdmDate->setDate(ServerCurDate.date());
        m_ui->txtAdmTime->setTime(ServerCurDate.time());
    });
    step(7, [&] {
        // The main window's hand-over poll stands still while the form is open.
        if (isAllowShowNewMainForm && !m_handOverPause)
            m_handOverPause.emplace(polls::Poll::Communication);
    });
    step(8, [&] {
        if (isAllowOldHospNumEntry)
            m_ui->fraOldHospnum->show();
    });
    step(9, [&] {
        if (seaFarer) {
            ui::setCaptionColour(m_ui->lblPatClass, QColor(0x00, 0x00, 0xFF));
            m_ui->cmdMemberInfo->show();
            m_ui->tabAdmission->setTabVisible(9, true);
            InitPatientHeader();
            m_ui->ctlSeaFarer1->Initialize();
            if (!isMaximized() && !isFullScreen())
                resize(px(15800), height());
        } else {
            m_ui->cmdMemberInfo->hide();
            m_ui->tabAdmission->setTabVisible(9, false);
        }
    });
    step(10, [&] {
        LoadRequiredEntryColor();
        ApplyCustomLabelCaptions();
    });
    step(11, [&] { readCheckBoxSettings(); });
    step(12, [&] { ApplySiteLayout(); });
    step(13, [&] {
        m_ui->txtSmartCardNo->setEnabled(isAllowPatientCard);
        if (!isAllowPatientCard) {
            QPalette p = m_ui->txtSmartCardNo->palette();
            p.setColor(QPalette::Base, QColor(212, 208, 200)); // the system's inactive-border colour
            m_ui->txtSmartCardNo->setPalette(p);
        }
    });
    step(14, [&] { setupContacts(); });
    step(15, [&] {
        m_ui->txtInformation->setToolTip(QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
    });
    step(16, [&] {
        if (!s.NewPatient) {
            LoadTBMaster();
            m_ui->cmdSaveCard->setEnabled(true);
            TraceMessage(QStringLiteral("Webcam"));
            LoadPatientPhoto();
            if (seaFarer) {
                m_ui->ctlSeaFarer1->IdNum(m_ui->txtIDNum->text());
                m_ui->ctlSeaFarer1->HospNum(m_ui->txtHospNum->text());
                m_ui->ctlSeaFarer1->LoadMasterData();
            }
            if (ActiveUser && ui::mainWindow())
                if (auto* trace = ui::mainWindow()->findChild<QAction*>(QStringLiteral("mTest"));
                    trace && trace->isChecked()) {
                    ActiveUser->addlog(QStringLiteral(" txtIDNum.Text ") + m_ui->txtIDNum->text());
                    ActiveUser->addlog(QStringLiteral(" ctlSeaFarer1.IdNum ") + m_ui->ctlSeaFarer1->IdNum());
                }
        } else {
            if (isAllowSetDefaultValues)
                ResetPersonalDefaults();
            DisableAdmTab();
        }
    });
    step(17, [&] {
        if (s.NewAdmission) {
            s.CurrentRoomRate = Money();
            s.AppliedRoomRate = Money();
            m_ui->cmdPatientProblems->hide();
            if (IsAllowEditAdmissionDate)
                m_ui->txtAdmTime->setTime(QTime::currentTime());
            else
                tmrAdmTime->start();
            m_ui->chkPrescribed->show();
            RefreshAge();
            Procedure_GetPreviousAdmissionInfo();
            if (s.IsFromERCommunication) {
                LoadInfoFromER();
                LoadDietFromERCommunication();
            }
            m_ui->cmdDefault->show();
        } else {
            m_ui->cmdMemberInfo->setEnabled(true);
            LoadPPCodeDescription();
            if (!isAllowChangeInfo)
                for (QLineEdit* name : txtPatientName)
                    name->setEnabled(false);
            m_ui->chkPrescribed->setEnabled(false);
            if (!s.NewPatient) {
                m_ui->cmdDemographics->show();
                m_ui->cmdConsent->show();
            }
            s.AdmissionRowShown = false; // until the loader has shown the stay (a failed read leaves it so)
            NoteLoadedAdmission();
            LoadtbPatient();
            LoadTBPatient2();
            Load_PatientHistory();
            if (seaFarer) {
                m_ui->ctlSeaFarer1->IdNum(m_ui->txtIDNum->text());
                m_ui->ctlSeaFarer1->LoadAdmissionData();
                m_ui->ctlSeaFarer1->setEntries(admission::LoadSeafarer(db(), m_ui->txtIDNum->text()));
            }
            GetDoctorType();
            if (m_ui->chkMedicareMember->isChecked()) {
                if (m_ui->txtPHICPIN->text() == m_ui->txtPHICNum->text())
                    optPHIC_MedicareMember[0]->setChecked(true);
                else if (!m_ui->txtPHICNum->text().isEmpty())
                    optPHIC_MedicareMember[1]->setChecked(true);
            }
            m_ui->tabAdmission->setEnabled(true);
        }
    });
    step(18, [&] {
        if (txtService[0]->text() == u"13") {
            EnableNewBornFrame();
            m_ui->picMother->show();
            LoadMotherData(s.MIDnum);
        }
    });
    step(19, [&] {
        if (m_ui->txtNationality->text() == u"1")
            EnableTypeOfStay(false);
    });
    step(20, [&] {
        s.isFormReady = true;
        for (QWidget* w : {static_cast<QWidget*>(m_ui->fraALL), static_cast<QWidget*>(m_ui->VScroll1),
                           static_cast<QWidget*>(m_ui->HScroll1), static_cast<QWidget*>(m_ui->fraTOP)})
            w->show();
        Timer1->start();
        m_ui->fraInside->show();
        // The form takes the width its pages need, now that they are shown.
        widenToThePages();
    });
    m_entriesChanged = false;
}

void frmAdmitPatient::readCheckBoxSettings()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    auto read = [&](QCheckBox* box, const char* key, int byDefault) {
        // "1" ticked, "2" greyed, "0" not; an older "True" or "False" reads as ticked or not.
        const QString stored = settings.value(QString::fromLatin1(key), QString::number(byDefault)).toString().trimmed();
        const int value = stored.compare(u"True", Qt::CaseInsensitive) == 0    ? 1
                          : stored.compare(u"False", Qt::CaseInsensitive) == 0 ? 0
                                                                               : stored.toInt();
        box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    };
    read(m_ui->chkWithBarcode, "chkWithBarcode", isAllowBarcode ? 1 : 0);
    read(m_ui->chkMirrorForm, "chkMirrorForm", 0);
    read(m_ui->chkMirrorFormV2, "chkMirrorFormv2", 0);
}

// The contact controls' captions and rows: father, mother and spouse (the three captions first,
// then their relation rows), then the emergency contact, employer, informant, guarantor and other
// guarantor (each: caption, occupation, employer, relation).
void frmAdmitPatient::setupContacts()
{
    Ui::frmAdmitPatient& u = *m_ui;
    u.ctlContactFather->ContactType(QStringLiteral("Father"));
    u.ctlContactMother->ContactType(QStringLiteral("Mother"));
    u.ctlContactSpouse->ContactType(QStringLiteral("Spouse"));
    u.ctlContactFather->ShowRelation(false);
    u.ctlContactMother->ShowRelation(false);
    u.ctlContactSpouse->ShowRelation(false);
    struct Rows {
        ctlContact* contact;
        QString caption;
        bool occupation;
        bool employer;
        bool relation;
    };
    const Rows rows[] = {
        {u.ctlContactE, QStringLiteral("Emergency Contact"), false, false, true},
        {u.ctlContactEmployer, QStringLiteral("Employer"), false, false, false},
        {u.ctlContactInformant, QStringLiteral("Informant"), true, false, true},
        // The hospital's own captions for the two guarantors (the field labels) stand.
        {u.ctlContactG, LabelGuarantor.isEmpty() ? QStringLiteral("Guarantor") : LabelGuarantor, true, true, true},
        {u.ctlContactGO, LabelOtherGuarantor.isEmpty() ? QStringLiteral("Guarantor Other") : LabelOtherGuarantor, true,
         true, true},
    };
    for (const Rows& r : rows) {
        r.contact->ContactType(r.caption);
        r.contact->ShowOccupation(r.occupation);
        r.contact->ShowEmployer(r.employer);
        r.contact->ShowRelation(r.relation);
    }
}

// What the opening gives besides the mode: a new patient's names, birth date and sex from the
// patient search; a newborn's hand-over.
void frmAdmitPatient::applyOpening(const ::AdmissionOpening& how)
{
    FormState& s = state();
    s.isNewBorn = how.mode == ::AdmissionOpening::Mode::NewBorn;
    if (how.mode == ::AdmissionOpening::Mode::NewPatient) {
        if (!how.lastName.isEmpty()) {
            txtPatientName[0]->setText(how.lastName);
            txtPatientName[0]->setReadOnly(true);
        }
        if (!how.firstName.isEmpty()) {
            txtPatientName[1]->setText(how.firstName);
            txtPatientName[1]->setReadOnly(true);
        }
        if (how.birthDate.isValid()) {
            m_ui->txtBirthDate->setText(how.birthDate.toString(QStringLiteral("MM/dd/yyyy")));
            m_ui->txtBirthDate->setEnabled(false);
            RefreshAge();
        }
        const int sex = how.sex == u"M" ? 0 : how.sex == u"F" ? 1 : -1;
        if (sex >= 0) {
            optSex[sex]->setChecked(true);
            optSex[0]->setEnabled(false);
            optSex[1]->setEnabled(false);
        }
    } else if (how.mode == ::AdmissionOpening::Mode::NewBorn) {
        s.NewBornIDCommunication = how.newBornID;
        EnableTypeOfStay(false);
        s.MIDnum = how.motherIDNum;
        s.nHeight = how.height;
        s.NWeight = how.weight;
        // The nursery's measurements are shown for the clerk to see and correct; the save stores the
        // boxes as they then stand.
        if (!how.height.trimmed().isEmpty())
            m_ui->txtHeight->setText(how.height);
        if (!how.weight.trimmed().isEmpty())
            m_ui->txtWeight->setText(how.weight);
    }
}

namespace {

// Both options of a group off (an exclusive group lets none be unchecked otherwise).
void uncheckAllOptions(const QList<QRadioButton*>& options)
{
    for (QRadioButton* o : options) {
        const bool exclusive = o->autoExclusive();
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(exclusive);
    }
}

void fillContact(ctlContact* c, const admission::NewbornContact& from)
{
    c->ContactName(from.name);
    c->Address(from.address);
    if (from.occupation)
        c->Occupation(*from.occupation);
    c->Tel(from.tel);
    if (from.employer)
        c->Employer(*from.employer);
    if (from.relationship)
        c->Relationship(*from.relationship);
}

} // namespace

void frmAdmitPatient::applyNewbornEntries(const admission::NewbornEntries& e, admission::NewbornPart part)
{
    using Part = admission::NewbornPart;
    const QDateTime& at = e.admittedAt;
    switch (part) {
    case Part::AdmissionTime:
        if (at.isValid()) {
            m_ui->dtpAdmDate->setDate(at.date());
            m_ui->txtAdmTime->setTime(QTime(at.time().hour(), at.time().minute()));
        }
        break;
    case Part::Names:
        txtPatientName.at(0)->setText(e.lastName);
        txtPatientName.at(1)->setText(e.firstName);
        txtPatientName.at(2)->setText(e.middleName);
        break;
    case Part::BirthDate: m_ui->txtBirthDate->setText(e.birthDate); break;
    case Part::BirthTime:
        if (at.isValid())
            m_ui->BirthTime->setTime(QTime(at.time().hour(), at.time().minute()));
        break;
    case Part::Sex:
        // A sex that means neither leaves the choice to the clerk.
        uncheckAllOptions(optSex);
        if (e.sex == u"F")
            optSex.at(1)->setChecked(true);
        else if (e.sex == u"M")
            optSex.at(0)->setChecked(true);
        break;
    case Part::Contacts:
        fillContact(m_ui->ctlContactFather, e.father);
        fillContact(m_ui->ctlContactMother, e.mother);
        fillContact(m_ui->ctlContactE, e.emergency);
        fillContact(m_ui->ctlContactInformant, e.informant);
        fillContact(m_ui->ctlContactG, e.guarantor);
        break;
    case Part::Diagnosis: ui::setExactText(m_ui->txtDiagnosis, e.diagnosis); break;
    case Part::AdmissionType: txtAdmissionType.at(0)->setText(e.admissionType); break;
    case Part::AdmittingDoctor: txtDoctor.at(1)->setText(e.admittingDoctor); break;
    case Part::AttendingDoctor: txtDoctor.at(0)->setText(e.attendingDoctor); break;
    case Part::Service: txtService.at(0)->setText(e.service); break;
    case Part::Opened:
        m_ui->tabAdmission->setEnabled(true);
        m_ui->chkPrescribed->setEnabled(false);
        tmrAdmTime->start();
        break;
    case Part::Registration:
        NewBornIDCommunication(e.registrationID);
        EnableTypeOfStay(false);
        break;
    case Part::Address:
        txtPersonal.value(1)->setText(e.houseStreet);
        txtPersonal.value(3)->setText(e.barangay);
        m_ui->txtZipcode->setText(e.zipCode);
        txtPersonal.value(4)->setText(e.town);
        break;
    case Part::Nationality: m_ui->txtNationality->setText(e.nationality); break;
    case Part::Religion: m_ui->txtReligion->setText(e.religion); break;
    case Part::Account:
        optHospPlan.at(e.account.trimmed().isEmpty() ? 0 : 1)->setChecked(true);
        txtAccount.at(0)->setText(e.account);
        break;
    case Part::Mother:
        MIDnum(e.motherIDNum);
        NWeight(e.weight);
        nHeight(e.height);
        // A confidential mother's baby starts confidential; the clerk may untick it like any tag.
        if (e.confidential)
            m_ui->chkConfidential->setChecked(true);
        break;
    case Part::Shown: ui::setCaptionColour(m_ui->Frame15, palette().color(QPalette::WindowText)); break;
    }
}

QLineEdit* frmAdmitPatient::birthDateBox() const
{
    return m_ui->txtBirthDate;
}

QLineEdit* frmAdmitPatient::ageBox() const
{
    return m_ui->txtAge;
}

QLineEdit* frmAdmitPatient::nationalityBox() const
{
    return m_ui->txtNationality;
}

QLineEdit* frmAdmitPatient::religionBox() const
{
    return m_ui->txtReligion;
}

// ---------------------------------------------------------------- Timer1

void frmAdmitPatient::Timer1_Timer()
{
    FormState& s = state();
    Timer1->stop();
    CheckPatientBeforeAdmission();
    if (s.PreAdmissionRefused)
        return;
    UpdateMirrorTimer();
    tmrValidate->start();
    m_ui->cmdCancel->setEnabled(true);
    // Save & Print only where the data sheet can be printed.
    cmdOptions[3]->setEnabled(HasDataSheetPrinter());
    chkMedicareMember_Click();
    const QList<QWidget*> order{txtPatientName[0],    txtPatientName[1], txtPatientName[2], m_ui->txtBirthDate,
                                m_ui->cboCivilStatus, txtPersonal[1],    m_ui->txtZipcode,  m_ui->txtNationality,
                                m_ui->txtReligion,    txtPatientClass[0]};
    for (QWidget* control : order)
        if (FocusIfEmpty(control))
            return;
    txtPersonal[1]->setFocus();
}

// Gives an empty control the focus; false when it is not empty or cannot take the focus.
bool frmAdmitPatient::FocusIfEmpty(QWidget* control)
{
    if (!shownText(control).isEmpty())
        return false;
    if (!control->isEnabled() || !control->isVisibleTo(this) || control->focusPolicy() == Qt::NoFocus)
        return false;
    if (auto* e = qobject_cast<QLineEdit*>(control); e && e->isReadOnly())
        return false;
    control->setFocus();
    return true;
}

// ---------------------------------------------------------------- small set-up methods

void frmAdmitPatient::EnableTypeOfStay(bool enable)
{
    txtStayType[0]->setEnabled(enable);
    txtStayType[1]->setEnabled(enable);
    lblTypeofStay[70]->setEnabled(enable);
    cmdSearch[26]->setEnabled(enable);
    if (!enable) {
        txtStayType[0]->clear();
        txtStayType[1]->clear();
    }
}

void frmAdmitPatient::NewPatient(bool value)
{
    FormState& s = state();
    s.NewPatient = value;
    if (value)
        m_ui->txtHospNum->setText(QStringLiteral("NEW"));
    if (value || s.FirstTimePat) {
        m_ui->txtAdmStatus->setText(QStringLiteral("New Admission"));
        m_ui->txtAdmType->setText(QStringLiteral("N"));
    } else {
        m_ui->txtAdmStatus->setText(QStringLiteral("Readmission"));
        m_ui->txtAdmType->setText(QStringLiteral("O"));
    }
}

void frmAdmitPatient::NewAdmission(bool value)
{
    state().NewAdmission = value;
    m_ui->txtIDNum->setText(QStringLiteral("NEW"));
}

void frmAdmitPatient::OPDIDNum(const QString& visitNumber)
{
    m_ui->txtOPDIDNum->setText(visitNumber);
}

void frmAdmitPatient::HospitalNumber(const QString& hospNum)
{
    m_ui->txtHospNum->setText(hospNum);
}

void frmAdmitPatient::IDNumber(const QString& idNum)
{
    m_ui->txtIDNum->setText(idNum);
}

void frmAdmitPatient::DisableAdmTab()
{
    m_ui->tabAdmission->setEnabled(false);
}

// The newborn frame and its birth time come on, in the window-text colour, as do the captions of
// the four clinical frames.
void frmAdmitPatient::EnableNewBornFrame()
{
    m_ui->fraNewBornBaby->setEnabled(true);
    const QColor text = palette().color(QPalette::WindowText);
    for (QWidget* w : {static_cast<QWidget*>(m_ui->lblNewBorn1), static_cast<QWidget*>(m_ui->lblNewBorn2),
                       static_cast<QWidget*>(m_ui->lblNewBorn3), static_cast<QWidget*>(lblBirthTime[70])})
        ui::setCaptionColour(w, text);
    for (const QList<QRadioButton*>* group : {&optWellBaby, &optInborn, &optNormal})
        for (QRadioButton* o : *group)
            ui::setCaptionColour(o, text);
    ui::setCaptionColour(m_ui->lineNewBorn, text);
    m_ui->BirthTime->setEnabled(true);
    for (QGroupBox* frame : {m_ui->Frame15, m_ui->Frame16, m_ui->Frame21, m_ui->Frame11})
        ui::setCaptionColour(frame, text);
}

// The configured field labels replace the designed captions; an empty setting keeps the designed
// caption (and puts it back when a label is emptied while the form is open: the settings window
// applies its changes at once). A label longer than its place shows its start, whole in its tool tip:
// the form never grows for a caption.
void frmAdmitPatient::ApplyCustomLabelCaptions()
{
    const auto designed = [](QObject* o, const QString& current) {
        if (!o->property("designedCaption").isValid())
            o->setProperty("designedCaption", current);
        return o->property("designedCaption").toString();
    };
    const std::pair<const QString*, QWidget*> labels[] = {
        {&LabelLastName, Lable1[0]},        {&LabelFirstName, Lable1[1]},          {&LabelMiddleName, Lable1[2]},
        {&LabelTitle, Lable1[55]},          {&LabelBirthdate, m_ui->lblBirthDate}, {&LabelSex, m_ui->lblSex},
        {&LabelBirthPlace, Lable1[49]},     {&LabelBarangay, Lable1[8]},           {&LabelTownProvince, Lable1[9]},
        {&LabelForeignAddress, Lable1[54]}, {&LabelCountry, Lable1[16]},           {&LabelOccupation, Lable1[12]},
    };
    for (const auto& [text, label] : labels) {
        auto* caption = static_cast<QLabel*>(label);
        const QString own = designed(caption, ui::fittedCaption(caption));
        ui::setFittedCaption(caption, text->isEmpty() ? own : *text);
    }
    const QString guarantor = designed(m_ui->ctlContactG, m_ui->ctlContactG->ContactType());
    m_ui->ctlContactG->ContactType(LabelGuarantor.isEmpty() ? guarantor : LabelGuarantor);
    const QString otherGuarantor = designed(m_ui->ctlContactGO, m_ui->ctlContactGO->ContactType());
    m_ui->ctlContactGO->ContactType(LabelOtherGuarantor.isEmpty() ? otherGuarantor : LabelOtherGuarantor);
    const QString plan = designed(Frame9[0], ui::fittedTitle(Frame9[0]));
    ui::setFittedTitle(Frame9[0], LabelHospitalizationPlan.isEmpty() ? plan : LabelHospitalizationPlan);
}

// A new patient's personal defaults: no sex chosen, nationality "1" FILIPINO, no balance billing "No".
void frmAdmitPatient::ResetPersonalDefaults()
{
    clearOptions(optSex);
    m_ui->txtNationality->setText(QStringLiteral("1"));
    txtPersonal[6]->setText(QStringLiteral("FILIPINO"));
    bool cancel = false;
    txtNationality_Validate(cancel);
    optNBB[0]->setChecked(true);
}

// The mirror display runs exactly while a mirror box is ticked, once the form is ready.
void frmAdmitPatient::UpdateMirrorTimer()
{
    if (!state().isFormReady)
        return;
    const bool on =
        m_ui->chkMirrorForm->checkState() == Qt::Checked || m_ui->chkMirrorFormV2->checkState() == Qt::Checked;
    if (on)
        tmrMirror->start();
    else
        tmrMirror->stop();
}

// While the main window's "Trace Mode" is ticked: a numbered box with the text.
void frmAdmitPatient::TraceMessage(const QString& text)
{
    QWidget* main = ui::mainWindow();
    auto* trace = main ? main->findChild<QAction*>(QStringLiteral("mTest")) : nullptr;
    if (!trace || !trace->isChecked())
        return;
    FormState& s = state();
    ++s.TraceCounter;
    ui::msgBox(QString::number(s.TraceCounter) + QLatin1Char(' ') + text);
}

// One second after a new admission's load (when the admission date may not be edited): the date and
// time from the server (GetCurrentDate), unless the patient is a newborn.
void frmAdmitPatient::tmrAdmTime_Timer()
{
    tmrAdmTime->stop();
    const FormState& s = state();
    if (s.isNewBorn || !(s.NewPatient || s.NewAdmission))
        return;
    ui::guarded(kWindow, QStringLiteral("tmrAdmTime_Timer"), 0, [&] { GetCurrentDate(); });
}

void frmAdmitPatient::chkWithBarcode_Click()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("chkWithBarcode"), settingValue(m_ui->chkWithBarcode));
}

void frmAdmitPatient::chkMirrorForm_Click()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("chkMirrorForm"), settingValue(m_ui->chkMirrorForm));
    UpdateMirrorTimer();
}

void frmAdmitPatient::chkMirrorFormV2_Click()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("chkMirrorFormv2"), settingValue(m_ui->chkMirrorFormV2));
    UpdateMirrorTimer();
}
