/*
 * Shows one patient's admission in a small non-modal dialog that closes itself after 30 seconds.
 * Open replaces a dialog still open, fills the new one from the values the main window hands over,
 * and starts the timer. More Info opens the admission through the shared CurrentAdmission, writes
 * fuller values into the same boxes and enlarges the window. The other commands go by the patient
 * and admission numbers standing in those boxes, except Edit, which runs the main window's
 * command. Closing, by button, timer or a new Open, stops the timer and drops the account object.
 */
#include "mainwindow/frmPatientInfo.h"

#include "mainwindow/frmMainNew.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmPatientInfo.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTimer>

using namespace patientinfo;

// The one dialog open now. A QPointer turns null when its dialog is destroyed, so it needs no
// clearing on close.
QPointer<frmPatientInfo> frmPatientInfo::s_current;

namespace {

// Sizes are in twips, 1440 to the inch. At 96 dpi 15 twips make a pixel, so the width is 659
// pixels and the heights are 200 and 432.
constexpr int kWidthTwips = 9885;
constexpr int kUpperHeightTwips = 3000;
constexpr int kFullHeightTwips = 6480;
constexpr int kCloseAfterMs = 30000;

} // namespace

frmPatientInfo* frmPatientInfo::Open(frmMainNew* main, const Opening& opening, bool blacklisted)
{
    if (s_current) {
        // The one open now goes first, so the new one loads afresh (and its 30 seconds start again).
        s_current->close();
        // With WA_DeleteOnClose, close only schedules the deletion for the event loop. Deleting
        // here destroys the old dialog before s_current is given the new one; if close has already
        // destroyed it, the pointer is null and delete does nothing.
        delete s_current.data();
    }
    auto* w = new frmPatientInfo(main, blacklisted);
    s_current = w;
    w->Form_Load(opening);
    // It opens on a confidential admission only for a clerk who may see him whole: after a Lock it
    // stays hidden until such a clerk unlocks. The patient list opens it for every clerk.
    ui::holdBackAfterUnlock(w,
                            ui::LockRight::everyClerk("the patient list's double-click and Enter open it "
                                                      "whatever the clerk's rights; Edit asks its own"),
                            [confidential = opening.confidential] { return confidential; });
    // Does not block: the caller gets the pointer while the dialog is open. The dialog deletes
    // itself on closing, so a pointer kept for later can dangle; current() gives null once it is
    // gone.
    w->QDialog::show();
    return w;
}

frmPatientInfo* frmPatientInfo::current()
{
    return s_current;
}

frmPatientInfo::frmPatientInfo(frmMainNew* main, bool blacklisted)
    : QDialog(main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui::frmPatientInfo>()), m_main(main), m_blacklisted(blacklisted)
{
    m_ui->setupUi(this);
    // Nobody owns the returned dialog by hand: closing it frees it, and the main window, its
    // parent, frees it otherwise.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(8.25);
    // Set before the date boxes are measured below, since they take their font from the dialog.
    setFont(font);
    QFont large = font;
    large.setPointSizeF(12);
    large.setBold(true);
    m_ui->lblPatientName->setFont(large);
    QFont bold = font;
    bold.setBold(true);
    m_ui->lblStatus->setFont(bold);
    m_ui->lblConfidential->setFont(bold);
    m_ui->lblConfidential->setStyleSheet(QStringLiteral("color: #C00000;"));

    // The value boxes: locked, borderless, light grey.
    for (int i : BoxIndexes()) {
        // The form must have a box for each of BoxIndexes(), named by its number: index 3 would be
        // txtPxInfo_3. The assert checks this in debug builds only.
        auto* box = findChild<QLineEdit*>(QStringLiteral("txtPxInfo_%1").arg(i));
        Q_ASSERT(box);
        box->setReadOnly(true);
        box->setFrame(false);
        box->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
        txtPxInfo.insert(i, box);
    }
    // More Info writes the dates out in full ("Wednesday, September 30, 2026  12:00 PM"): their boxes
    // take the longest of them, and the window grows past its first width where the fonts need it.
    int longestDate = 0;
    // A whole year pairs every month with every weekday, so the widest combination is among those
    // measured. Noon gives the hour two digits.
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1))
        longestDate = std::max(longestDate, txtPxInfo.value(AdmissionDate)
                                                ->fontMetrics()
                                                .horizontalAdvance(FormatInquiryDate(QDateTime(d, QTime(12, 0)))));
    for (int i : {AdmissionDate, DischargeDate})
        txtPxInfo.value(i)->setMinimumWidth(longestDate + 12);
    for (QLabel* value : {m_ui->lblOPDIDNum, m_ui->lblPatientType}) {
        value->setAutoFillBackground(true);
        value->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kCloseAfterMs);
    // Fires once. It is started in Form_Load and no button restarts it, so More Info does not
    // lengthen the 30 seconds.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmPatientInfo::Timer1_Timer);
    connect(m_ui->cmdMoreINfo, &QPushButton::clicked, this, &frmPatientInfo::cmdMoreINfo_Click);
    connect(m_ui->cmdEdit, &QPushButton::clicked, this, &frmPatientInfo::cmdEdit_Click);
    connect(m_ui->cmdPatientMenu, &QPushButton::clicked, this, &frmPatientInfo::cmdPatientMenu_Click);
    connect(m_ui->cmdMemberInfo, &QPushButton::clicked, this, &frmPatientInfo::cmdMemberInfo_Click);
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmPatientInfo::Command1_Click);
}

// Timer1 is a child object, deleted only after this body has run, so Form_Unload can still stop
// it.
frmPatientInfo::~frmPatientInfo()
{
    // Esc hides and deletes the dialog without a close event.
    Form_Unload();
}

// The order matters: the lower frame is hidden before fitHeight, which picks the height by it, and
// the window is centred only when it has its final size.
void frmPatientInfo::Form_Load(const Opening& opening)
{
    m_ui->fraMore->hide();
    LoadFromMainForm(opening);
    // Where the hospital admits seafarers; off while the class library has no seafarer window.
    m_ui->cmdMemberInfo->setVisible(modAdmitPatient::SeaFarerEnabled);
    m_ui->cmdMemberInfo->setEnabled(classlib::clsRegistration::hasSeafarerWindow());
    fitHeight();
    ui::centreOnScreen(this);
    Timer1->start();
}

// The name is written here and not by showValues, so More Info leaves it as the main window gave
// it.
void frmPatientInfo::LoadFromMainForm(const Opening& opening)
{
    m_ui->lblPatientName->setText(opening.patientName);
    showValues(FromMainWindow(opening));
}

// Boxes that the given values don't mention keep their text, but the four labels are overwritten
// each time, with empty text too. An empty confidential text also hides its label.
void frmPatientInfo::showValues(const Shown& shown)
{
    for (auto it = shown.boxes.cbegin(); it != shown.boxes.cend(); ++it)
        if (QLineEdit* box = txtPxInfo.value(it.key())) {
            box->setText(it.value());
            // setText leaves the cursor at the end, which would scroll a long text to its tail;
            // this shows its beginning.
            box->setCursorPosition(0);
        }
    m_ui->lblStatus->setText(shown.status);
    m_ui->lblConfidential->setText(shown.confidential);
    m_ui->lblConfidential->setVisible(!shown.confidential.isEmpty());
    m_ui->lblOPDIDNum->setText(shown.opdIDNum);
    m_ui->lblPatientType->setText(shown.patientType);
}

void frmPatientInfo::fitHeight()
{
    // Brings the layout up to date after the frame was shown or hidden; otherwise minimumSizeHint
    // could still answer for the former state.
    layout()->activate();
    const int twipsHigh = m_ui->fraMore->isVisible() ? kFullHeightTwips : kUpperHeightTwips;
    // The planned size is a lower limit: where the fonts or the long date boxes need more, the
    // layout's minimum wins.
    const QSize wanted(std::max(ui::twips(kWidthTwips), minimumSizeHint().width()),
                       std::max(ui::twips(twipsHigh), minimumSizeHint().height()));
    setFixedSize(wanted);
}

void frmPatientInfo::cmdMoreINfo_Click()
{
    using namespace modAdmitPatient;
    int line = 1;
    ui::guarded(kWindow, QStringLiteral("cmdMoreINfo_Click"), line, [&] {
        if (!CurrentAdmission)
            throw std::runtime_error("The admission object is missing.");
        // An admission the object cannot open changes nothing here.
        if (!CurrentAdmission->OpenAdmission(txtPxInfo.value(AdmissionNumber)->text(),
                                             txtPxInfo.value(PatientID)->text()))
            return;
        // Kept until the dialog unloads, so a second click after an error uses the same object.
        if (!m_account)
            m_account = std::make_unique<clsAccountStatus>();
        // Without a result the boxes keep the main window's values, yet the lower frame still
        // opens.
        if (const std::optional<Shown> shown =
                MoreInfo(modAdmitPatient::userConnection(), *CurrentAdmission, m_blacklisted, *m_account))
            showValues(*shown);
        m_ui->fraMore->show();
        // Hidden only at the end: after an error or an admission that did not open, the button is
        // still there to try again.
        m_ui->cmdMoreINfo->hide();
        fitHeight();
    });
}

void frmPatientInfo::cmdEdit_Click()
{
    // The admission shown here is not passed on to the command.
    if (m_main)
        m_main->mnuAdmissionEdit_Click();
}

void frmPatientInfo::cmdPatientMenu_Click()
{
    using namespace modAdmitPatient;
    ui::guarded(kWindow, QStringLiteral("cmdPatientMenu_Click"), 1, [this] {
        if (!ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        classlib::TAVRENClasses& lib = ActiveUser->TAVRENClasses();
        // Look only ("I"): the library's patient window for this admission.
        lib.SetPatient(txtPxInfo.value(PatientID)->text(), txtPxInfo.value(AdmissionNumber)->text(),
                       QStringLiteral("I"), true);
        lib.PatientProblems();
    });
}

void frmPatientInfo::cmdMemberInfo_Click()
{
    using namespace modAdmitPatient;
    ui::guarded(kWindow, QStringLiteral("cmdMemberInfo_Click"), 1, [this] {
        if (!ActiveUser)
            throw std::runtime_error("Nobody is logged in.");
        classlib::clsRegistration& registration = ActiveUser->TAVRENClasses().clsRegistration;
        // Init runs before the two numbers are set, so it cannot overwrite them, and LoadSeafarer
        // comes last because it works on them.
        registration.Init();
        registration.mvarHospNum = txtPxInfo.value(PatientID)->text();
        registration.mvarAdmissionNumber = txtPxInfo.value(AdmissionNumber)->text();
        registration.LoadSeafarer();
    });
}

void frmPatientInfo::Command1_Click()
{
    close();
}

void frmPatientInfo::Timer1_Timer()
{
    close();
}

void frmPatientInfo::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
}

// Runs twice on an ordinary close, from closeEvent and then from the destructor, so each step must
// bear repeating: stopping a stopped timer and resetting an empty pointer do nothing.
void frmPatientInfo::Form_Unload()
{
    Timer1->stop();
    m_account.reset();
}
