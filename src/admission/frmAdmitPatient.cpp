// The admission form: construction, its control arrays, the opener and the unload.
#include "admission/frmAdmitPatient.h"
#include "services/clsSearch.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/WholeText.h"

#include "admission/ctlContact.h"
#include "admission/rules/MasterRecord.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "platform/user/clsWenlocke.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_PatientChecks.h"
#include "services/windows/frmUserUpdate.h"
#include "ui_frmAdmitPatient.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

QPointer<frmAdmitPatient> frmAdmitPatient::s_current;
QPointer<frmAdmitPatient> frmAdmitPatient::s_ahead;

namespace {

// How long after the main window opened, or a form was opened, the next form is built ahead: the
// window is painted and the clerk has it before the build takes the messages for its while.
constexpr int kBuildAheadDelayMs = 300;
bool keepingOneAhead = false;
bool buildAheadScheduled = false;

// The forms unloaded while keeping is on, hidden, until the turn that builds the next form ahead
// deletes them: deleting the hundreds of controls of a form takes about as long as painting one, and
// an opening would otherwise wait for the old form's deletion before its own form is painted.
QList<QPointer<QWidget>>& discardedForms()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}

void deleteDiscardedForms()
{
    const QList<QPointer<QWidget>> forms = std::exchange(discardedForms(), {});
    for (const QPointer<QWidget>& form : forms)
        delete form.data();
}

// One control of each kind the form is made of, made, polished and painted off the screen, then
// gone: what the process's first use of each kind costs (its code, its style, its first painting)
// is then paid in a turn of its own rather than inside the first form's build.
void meetTheKindsOfControls()
{
    QWidget kinds;
    auto* layout = new QVBoxLayout(&kinds);
    auto* tabs = new QTabWidget;
    tabs->addTab(new QWidget, QStringLiteral("Tab"));
    auto* group = new QGroupBox(QStringLiteral("Group"));
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(new QRadioButton(QStringLiteral("Option")));
    groupLayout->addWidget(new QCheckBox(QStringLiteral("Box")));
    for (QWidget* w : std::initializer_list<QWidget*>{
             new QLabel(QStringLiteral("Label")), new QLineEdit, new QPushButton(QStringLiteral("Button")), group,
             new QPlainTextEdit, new QTimeEdit, new QComboBox, tabs, new QScrollArea, new QScrollBar(Qt::Vertical),
             new QFrame})
        layout->addWidget(w);
    kinds.resize(400, 600);
    QPixmap picture(kinds.size());
    kinds.render(&picture);
}

void scheduleBuildAhead()
{
    if (!keepingOneAhead || buildAheadScheduled)
        return;
    buildAheadScheduled = true;
    QTimer::singleShot(kBuildAheadDelayMs, qApp, [] {
        static bool kindsMet = false;
        if (!kindsMet && keepingOneAhead && !frmAdmitPatient::builtAhead()) {
            // The process's first form: its kinds of controls first, the build in the next turn, unless
            // a form was opened meanwhile (its opening builds the next one ahead in its time).
            kindsMet = true;
            meetTheKindsOfControls();
            QTimer::singleShot(0, qApp, [] {
                buildAheadScheduled = false;
                if (!frmAdmitPatient::current())
                    frmAdmitPatient::buildOneAhead();
                else
                    scheduleBuildAhead();
            });
            return;
        }
        buildAheadScheduled = false;
        frmAdmitPatient::buildOneAhead();
    });
}

const QString kDiscardQuestion = QStringLiteral("The admission form holds entries that are not saved. Discard them?");

// The same question about a form held back from the clerk now at work (after a Lock, on a patient she
// may not see, or in work whose right she does not hold: rightName): it says whose entries they are,
// and never whose form it is.
QString heldBackDiscardQuestion(const QString& employeeCode, const QString& rightName)
{
    const QString name = modAdmitPatient::GetClerkName(employeeCode).trimmed();
    const QString clerk = name.isEmpty() ? employeeCode : QStringLiteral("%1 (%2)").arg(name, employeeCode);
    if (!rightName.isEmpty())
        return QStringLiteral("The admission form holds entries that are not saved, made by %1 in work you have no "
                              "right to (%2). Discard them?")
            .arg(clerk, rightName);
    return QStringLiteral("The admission form holds entries that are not saved, made by %1 for a patient you may "
                          "not view. Discard them?")
        .arg(clerk);
}

// Whether the form is held back from the clerk now at work for its patient (she may not see him)
// rather than for the right of its work. A failed question counts as the patient: the question then
// names no right.
bool heldBackForPatient(const frmAdmitPatient* form)
{
    try {
        return form->showsConfidentialPatient() && !modAdmitPatient::clerkMayViewConfidential();
    } catch (const std::exception&) {
        return true;
    }
}

template <typename T> QList<T*> controlArray(const QWidget* form, const char* name, int count)
{
    QList<T*> list;
    for (int i = 0; i < count; ++i) {
        T* control = form->findChild<T*>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        if (!control)
            throw std::logic_error(QStringLiteral("The admission form has no control %1_%2")
                                       .arg(QLatin1String(name))
                                       .arg(i)
                                       .toStdString());
        list << control;
    }
    return list;
}

template <typename T> QMap<int, T*> controlMap(const QWidget* form, const char* name)
{
    QMap<int, T*> map;
    const QRegularExpression pattern(QStringLiteral("^%1_(\\d+)$").arg(QLatin1String(name)));
    for (T* control : form->findChildren<T*>()) {
        const QRegularExpressionMatch m = pattern.match(control->objectName());
        if (m.hasMatch())
            map.insert(m.captured(1).toInt(), control);
    }
    return map;
}

} // namespace

// ---------------------------------------------------------------- openings

AdmissionOpening AdmissionOpening::newPatient(const QString& lastName, const QString& firstName, const QDate& birthDate,
                                              const QString& sex)
{
    AdmissionOpening o;
    o.mode = Mode::NewPatient;
    o.lastName = lastName;
    o.firstName = firstName;
    o.birthDate = birthDate;
    o.sex = sex;
    return o;
}

AdmissionOpening AdmissionOpening::knownPatient(const QString& hospNum, bool firstTimePat)
{
    AdmissionOpening o;
    o.mode = Mode::KnownPatient;
    o.hospNum = hospNum;
    o.firstTimePat = firstTimePat;
    return o;
}

AdmissionOpening AdmissionOpening::edit(const QString& hospNum, const QString& idNum)
{
    AdmissionOpening o;
    o.mode = Mode::Edit;
    o.hospNum = hospNum;
    o.idNum = idNum;
    return o;
}

AdmissionOpening AdmissionOpening::handOver(const QString& hospNum, const QString& opdIdNum, bool firstTimePat)
{
    AdmissionOpening o;
    o.mode = Mode::HandOver;
    o.hospNum = hospNum;
    o.opdIdNum = opdIdNum;
    o.firstTimePat = firstTimePat;
    return o;
}

AdmissionOpening AdmissionOpening::newBorn(const QString& newBornID, const QString& motherIDNum, const QString& height,
                                           const QString& weight)
{
    AdmissionOpening o;
    o.mode = Mode::NewBorn;
    o.newBornID = newBornID;
    o.motherIDNum = motherIDNum;
    o.height = height;
    o.weight = weight;
    return o;
}

frmAdmitPatient* frmAdmitPatient::open(const AdmissionOpening& how)
{
    // 1. The open form goes (its unload runs), unless the clerk keeps entries that are not saved.
    if (frmAdmitPatient* old = s_current.data()) {
        if (old->hasUnsavedEntries()) {
            // Held back after a Lock, the form is out of this clerk's sight: No leaves it so.
            const bool unseen = ui::hiddenByLock(old);
            const QString question =
                !unseen ? kDiscardQuestion
                        : heldBackDiscardQuestion(old->m_entriesBy, heldBackForPatient(old)
                                                                        ? QString()
                                                                        : workrights::RightName(old->workRight()));
            if (ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes) {
                if (!unseen) {
                    old->raise();
                    old->activateWindow();
                }
                return nullptr;
            }
        }
        old->Unload();
    }
    // 2. Busy pointer; pending window messages run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();

    // 3-5. A new window (its Form_Load runs), then the mode in the opener's order.
    using Mode = AdmissionOpening::Mode;
    frmAdmitPatient* form = s_ahead.data();
    s_ahead = nullptr;
    if (form)
        form->startWorking();
    else
        form = new frmAdmitPatient();
    s_current = form;
    const bool newPatient = how.mode == Mode::NewPatient || how.mode == Mode::NewBorn;
    const bool newAdmission = how.mode != Mode::Edit;
    form->FirstTimePat(how.firstTimePat);
    form->NewPatient(newPatient);
    form->NewAdmission(newAdmission);
    if (!newPatient && !how.hospNum.isEmpty())
        form->HospitalNumber(how.hospNum);
    if (!newAdmission && !how.idNum.isEmpty())
        form->IDNumber(how.idNum);
    form->OPDIDNum(how.opdIdNum);
    // The hand-over mode belongs to this opening: the unload above cleared the old form's.
    form->IsFromERCommunication(how.mode == Mode::HandOver);

    // 6-7. Shown; then LoadData. The window is painted once, with the admission in it, when the
    // messages next run: a paint of the empty form before the load showed nothing worth its time.
    form->show();
    if (s_current == form) {
        form->LoadData();
        form->applyOpening(how);
    }
    // 8. The normal pointer again, and the next form built ahead.
    QApplication::restoreOverrideCursor();
    scheduleBuildAhead();
    return s_current == form ? form : nullptr;
}

void frmAdmitPatient::keepOneAhead(bool on)
{
    keepingOneAhead = on;
    if (on) {
        static const bool discardedAtQuit = [] {
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { keepOneAhead(false); });
            return true;
        }();
        Q_UNUSED(discardedAtQuit)
        scheduleBuildAhead();
    } else {
        delete s_ahead.data();
        deleteDiscardedForms();
    }
}

void frmAdmitPatient::buildOneAhead()
{
    deleteDiscardedForms();
    if (!keepingOneAhead || s_ahead)
        return;
    frmAdmitPatient* form = new frmAdmitPatient(nullptr, Building::ControlsOnly);
    s_ahead = form;
    // Painted once, off the screen, when the messages next run: the first painting of its kinds of
    // controls is then not the clerk's to wait for. A form opened meanwhile is not painted here.
    QTimer::singleShot(0, form, [form] {
        if (s_ahead != form)
            return;
        QPixmap picture(form->size());
        form->render(&picture);
    });
}

frmAdmitPatient* frmAdmitPatient::builtAhead()
{
    return s_ahead.data();
}

frmAdmitPatient* frmAdmitPatient::current()
{
    return s_current.data();
}

frmAdmitPatient::FormState& frmAdmitPatient::state()
{
    static FormState s;
    return s;
}

void frmAdmitPatient::resetState()
{
    state() = FormState();
}

// ---------------------------------------------------------------- construction

frmAdmitPatient::frmAdmitPatient(QWidget* parent) : frmAdmitPatient(parent, Building::Whole) { }

frmAdmitPatient::frmAdmitPatient(QWidget* parent, Building building)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmAdmitPatient>())
{
    m_ui->setupUi(this);
    // The unused tabs are captioned with a blank.
    for (int tab : {1, 2, 4, 6})
        m_ui->tabAdmission->setTabText(tab, QStringLiteral(" "));
    collectControlArrays();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    tmrAdmTime = new QTimer(this);
    tmrAdmTime->setObjectName(QStringLiteral("tmrAdmTime"));
    tmrAdmTime->setInterval(1000);
    tmrAdmTime->setSingleShot(true);
    tmrValidate = new QTimer(this);
    tmrValidate->setObjectName(QStringLiteral("tmrValidate"));
    tmrValidate->setInterval(10000);
    tmrMirror = new QTimer(this);
    tmrMirror->setObjectName(QStringLiteral("tmrMirror"));
    tmrMirror->setInterval(2000);

    // Designed hidden: LoadData shows the work area when the form is ready.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->fraALL), static_cast<QWidget*>(m_ui->VScroll1),
                       static_cast<QWidget*>(m_ui->HScroll1), static_cast<QWidget*>(m_ui->fraTOP),
                       static_cast<QWidget*>(m_ui->fraInside)})
        w->hide();
    // The validation notes keep their room in the strip while hidden.
    QSizePolicy keep = m_ui->txtValid->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_ui->txtValid->setSizePolicy(keep);

    connectHandlers();
    connectHandOver(); // the newborn service, the version toggle and the photo's buttons
    watchEntries();
    // No box cuts a text silently: the limits count characters and say when they refuse a text.
    ui::announceLengthLimits(this);
    // The numbers, the age and the dates the form fills are read whole, not scrolled in their boxes:
    // a visit number ("OPD-2026-04411"), the admission's kind ("OPD"), a newborn's admission number
    // ("NB00000001"), an age of days and months ("26D0M0Y"), the ER visit's date and time and the date
    // and time of the vital signs taken over from it.
    const QList<QLineEdit*> numbers{m_ui->txtHospNum,   m_ui->txtIDNum, m_ui->txtOPDIDNum, m_ui->txtAdmType,
                                    m_ui->txtAdmStatus, m_ui->txtAge,   m_ui->txtERDate,   m_ui->txtTransDate};
    for (QLineEdit* box : numbers)
        ui::growToShowWhole(box);
    // A doctor's name keeps its narrow column; the whole name is in its tool tip. (The code boxes'
    // tool tips hold the code last looked up, so only the names' are the text's.)
    for (int slot = 11; slot < txtDoctor.size(); ++slot)
        ui::tipWholeText(txtDoctor[slot]);
    // After a Lock the form comes back only to a clerk who holds the right of its work and may see the
    // patient it shows.
    ui::holdBackAfterUnlock(this, ui::LockRight::asNow([this] { return workRight(); }),
                            [this] { return showsConfidentialPatient(); });
    if (building == Building::Whole)
        startWorking();
}

void frmAdmitPatient::startWorking()
{
    qApp->installEventFilter(this);
    Form_Load();
}

frmAdmitPatient::~frmAdmitPatient()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void frmAdmitPatient::collectControlArrays()
{
    const QWidget* f = this;
    txtPatientName = controlArray<QLineEdit>(f, "txtPatientName", 3);
    txtPersonal = controlMap<QLineEdit>(f, "txtPersonal");
    optSex = controlArray<QRadioButton>(f, "optSex", 2);
    OptBdayEstimate = controlArray<QRadioButton>(f, "OptBdayEstimate", 2);
    optHospPlan = controlArray<QRadioButton>(f, "optHospPlan", 4);
    optHowFindUs = controlArray<QRadioButton>(f, "optHowFindUs", 4);
    optAdditionalBed = controlArray<QRadioButton>(f, "optAdditionalBed", 2);
    optHowAdmitted = controlArray<QRadioButton>(f, "optHowAdmitted", 4);
    optLocation = controlArray<QRadioButton>(f, "optLocation", 3);
    optNBB = controlArray<QRadioButton>(f, "optNBB", 2);
    optPxType = controlArray<QRadioButton>(f, "optPxType", 3);
    optPatientTYpe = controlArray<QRadioButton>(f, "optPatientTYpe", 3);
    optWellBaby = controlArray<QRadioButton>(f, "optWellBaby", 2);
    optInborn = controlArray<QRadioButton>(f, "optInborn", 2);
    optNormal = controlArray<QRadioButton>(f, "optNormal", 2);
    optPHIC_MedicareMember = controlArray<QRadioButton>(f, "optPHIC_MedicareMember", 2);
    txtAccount = controlArray<QLineEdit>(f, "txtAccount", 2);
    txtAccountII = controlArray<QLineEdit>(f, "txtAccountII", 2);
    txtAllergy = controlArray<QLineEdit>(f, "txtAllergy", 10);
    txtDoctor = controlArray<QLineEdit>(f, "txtDoctor", 22);
    cmdDrType = controlArray<QPushButton>(f, "cmdDrType", 11);
    txtRoom = controlArray<QLineEdit>(f, "txtRoom", 2);
    txtService = controlArray<QLineEdit>(f, "txtService", 2);
    txtServiceC = controlArray<QLineEdit>(f, "txtServiceC", 2);
    txtAdmissionType = controlArray<QLineEdit>(f, "txtAdmissionType", 2);
    txtPackage = controlArray<QLineEdit>(f, "txtPackage", 2);
    txtMedicareType = controlArray<QLineEdit>(f, "txtMedicareType", 2);
    txtStayType = controlArray<QLineEdit>(f, "txtStayType", 2);
    txtReferredFrom = controlArray<QLineEdit>(f, "txtReferredFrom", 2);
    txtPatientClass = controlMap<QLineEdit>(f, "txtPatientClass");
    cmdSearchComp = controlArray<QPushButton>(f, "cmdSearchComp", 2);
    cmdSelectMemberNumber = controlArray<QPushButton>(f, "cmdSelectMemberNumber", 2);
    cmdSearch = controlMap<QPushButton>(f, "cmdSearch");
    cmdOptions = controlMap<QPushButton>(f, "cmdOptions");
    cmdCheckDays = controlMap<QPushButton>(f, "cmdCheckDays");
    Lable1 = controlMap<QLabel>(f, "Lable1");
    lblTypeofStay = controlMap<QLabel>(f, "lblTypeofStay");
    lblBirthTime = controlMap<QLabel>(f, "lblBirthTime");
    cpnumber = controlMap<QLabel>(f, "cpnumber");
    fraTabs = controlArray<QGroupBox>(f, "fraTabs", 3);
    Frame9 = controlMap<QGroupBox>(f, "Frame9");
}

QList<ctlContact*> frmAdmitPatient::contacts() const
{
    return {m_ui->ctlContactFather,   m_ui->ctlContactMother,    m_ui->ctlContactSpouse, m_ui->ctlContactE,
            m_ui->ctlContactEmployer, m_ui->ctlContactInformant, m_ui->ctlContactG,      m_ui->ctlContactGO};
}

void frmAdmitPatient::connectHandlers()
{
    connect(Timer1, &QTimer::timeout, this, &frmAdmitPatient::Timer1_Timer);
    connect(tmrAdmTime, &QTimer::timeout, this, &frmAdmitPatient::tmrAdmTime_Timer);
    connect(tmrValidate, &QTimer::timeout, this, &frmAdmitPatient::tmrValidate_Timer);
    connect(tmrMirror, &QTimer::timeout, this, &frmAdmitPatient::tmrMirror_Timer);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmAdmitPatient::cmdCancel_Click);
    for (int index : {0, 3})
        connect(cmdOptions[index], &QPushButton::clicked, this, [this, index] { cmdOptions_Click(index); });
    connect(m_ui->cmdRePrint, &QPushButton::clicked, this, &frmAdmitPatient::cmdRePrint_Click);
    // The Validate button, the validation notes and the PhilHealth days (frmAdmitPatient_Validation.cpp).
    connectValidation();
    connect(m_ui->cmdShowUpdates, &QPushButton::clicked, this, &frmAdmitPatient::cmdShowUpdates_Click);
    // "Update History...": the patient's changes in the update log; of this admission when one is edited.
    connect(m_ui->lblHistory, &QLabel::linkActivated, this, [this] {
        frmUserUpdate::ShowForPatient(m_ui->txtHospNum->text(), NewAdmission() ? QString() : m_ui->txtIDNum->text());
    });

    // With the barangay search on, txtBarangay stands where txtPersonal(3) stood: the two hold one
    // text, so what the loaders put into txtPersonal(3) shows and what the clerk types is saved.
    m_ui->txtBarangay->setMaxLength(txtPersonal[3]->maxLength());
    connect(m_ui->txtBarangay, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (txtPersonal[3]->text() != t)
            txtPersonal[3]->setText(t);
    });
    connect(txtPersonal[3], &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_ui->txtBarangay->text() != t)
            m_ui->txtBarangay->setText(t);
    });

    // The first doctor's expired accreditation belongs to the doctor it was found for: emptied or
    // changed, the slot has none until its own look-up (or the save's check) finds one.
    connect(txtDoctor[0], &QLineEdit::textChanged, this, [] { state().DoctorAccreditationExpired = false; });

    // Handlers that run when code sets the control too, as the loaders rely on.
    connect(m_ui->txtAge, &QLineEdit::textChanged, this, &frmAdmitPatient::txtAge_Change);
    connect(m_ui->txtSmartCardNo, &QLineEdit::textChanged, this, &frmAdmitPatient::txtSmartCardNo_Change);
    for (int i = 0; i < optHospPlan.size(); ++i)
        connect(optHospPlan[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optHospPlan_Click(i);
        });
    connect(m_ui->chkSeniorCitizen, &QCheckBox::stateChanged, this, &frmAdmitPatient::chkSeniorCitizen_Click);
    connect(m_ui->chkWithBarcode, &QCheckBox::stateChanged, this, &frmAdmitPatient::chkWithBarcode_Click);
    connect(m_ui->chkMirrorForm, &QCheckBox::stateChanged, this, &frmAdmitPatient::chkMirrorForm_Click);
    connect(m_ui->chkMirrorFormV2, &QCheckBox::stateChanged, this, &frmAdmitPatient::chkMirrorFormV2_Click);
    // The PhilHealth member search and the SMS choices (frmAdmitPatient_SMS.cpp).
    connectMemberPickAndSMS();
    // The age, birth-date, last-name and doctor boxes, the role menu (frmAdmitPatient_Duplicates.cpp).
    connectAgeAndDoctors();
    // The coded fields' look-ups and their "..." buttons (frmAdmitPatient_Lookups.cpp).
    connectCodeLookups();
    // The room, bed and service boxes (frmAdmitPatient_RoomService.cpp).
    connectRoomAndService();
    // The hospitalization plan's account boxes, their buttons and the remarks (frmAdmitPatient_Accounts.cpp).
    connectAccounts();
    // "load defaults", the Save buttons' age hint, the claimant box and the options (frmAdmitPatient_Defaults.cpp).
    connectDefaultsAndOptions();
    // The entry filters and the class-library buttons (frmAdmitPatient_Filters.cpp, frmAdmitPatient_Buttons.cpp).
    connectEntryFilters();
    connectClassLibraryButtons();
    // A click on a line of the check list goes to its entry (frmAdmitPatient_CheckList.cpp).
    connectCheckList();
}

// ---------------------------------------------------------------- entries

// What the clerk types or chooses counts as an entry once the form is ready; what code writes does
// not (text edits count only while they have the focus).
void frmAdmitPatient::watchEntries()
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::textEdited, this, &frmAdmitPatient::noteEntry);
    for (QAbstractButton* b : findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            connect(b, &QAbstractButton::clicked, this, &frmAdmitPatient::noteEntry);
    for (QComboBox* c : findChildren<QComboBox*>())
        connect(c, &QComboBox::activated, this, &frmAdmitPatient::noteEntry);
    for (QPlainTextEdit* t : findChildren<QPlainTextEdit*>())
        connect(t, &QPlainTextEdit::textChanged, this, [this, t] {
            if (t->hasFocus())
                noteEntry();
        });
    for (QTextEdit* t : findChildren<QTextEdit*>())
        connect(t, &QTextEdit::textChanged, this, [this, t] {
            if (t->hasFocus())
                noteEntry();
        });
    for (QDateTimeEdit* d : findChildren<QDateTimeEdit*>())
        connect(d, &QDateTimeEdit::dateTimeChanged, this, [this, d] {
            if (d->hasFocus())
                noteEntry();
        });
}

void frmAdmitPatient::noteEntry()
{
    if (!state().isFormReady)
        return;
    m_entriesChanged = true;
    if (modAdmitPatient::ActiveUser)
        m_entriesBy = modAdmitPatient::ActiveUser->employeecode();
}

// ---------------------------------------------------------------- unloading

void frmAdmitPatient::Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    Form_Unload();
    hide();
    if (s_current == this)
        s_current = nullptr;
    if (keepingOneAhead) {
        discardedForms().append(this);
        scheduleBuildAhead();
    } else {
        deleteLater();
    }
}

// The resets of the hospital's unload, and the well-baby tag; every other variable keeps its value for
// the next opening (LoadData and the validation set again what a save reads).
void frmAdmitPatient::Form_Unload()
{
    for (QTimer* t : {Timer1, tmrAdmTime, tmrValidate, tmrMirror})
        t->stop();
    CloseMirrorOnUnload();
    qApp->removeEventFilter(this);
    FormState& s = state();
    s.NewBornIDCommunication.clear();
    s.MIDnum.clear();
    s.ChangeLog.clear();
    s.IsHistorical.clear();
    s.IsFromERCommunication = false;
    s.DoctorAccreditationExpired = false;
    s.OPDVisitLinked = false;
    // The newborn's well-baby tag is the admission's own: kept, it would be written with the next
    // newborn admitted on a new form.
    s.WellBabyTag.clear();
    s.StoredWellBabyTag.clear();
    // The main window's hand-over poll runs again, unless another window still pauses it.
    m_handOverPause.reset();
}

QSqlDatabase frmAdmitPatient::db() const
{
    if (!modAdmitPatient::ActiveUser)
        throw std::runtime_error("No user is logged in.");
    return modAdmitPatient::ActiveUser->sqlconnection();
}

void clearOptions(const QList<QRadioButton*>& options)
{
    for (QRadioButton* o : options) {
        const bool exclusive = o->autoExclusive();
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(exclusive);
    }
}
