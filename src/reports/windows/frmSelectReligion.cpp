/*
 * Runs the window that picks a religion and two dates for a report, kept to one modeless instance.
 * A look-up of the code box starts in two ways: Enter, caught by the event filter, or the focus
 * moving to another control of the window, noticed through the application's focus signal. Both
 * run the same validation, which fills code and description on success. The "..." button uses the
 * second way, with the shared flag SearchButtonPressed asking for the whole list. OK builds the
 * report call from what the validation left in the boxes.
 */
#include "reports/windows/frmSelectReligion.h"

#include "platform/classlib/Searcher.h"
#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/RangeReports.h"
#include "reports/windows/ReportRun.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_SearchButton.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmSelectReligion.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

namespace {

// Holds the window without owning it: the QPointer turns null by itself once the window is
// deleted.
QPointer<frmSelectReligion>& openReligionWindow()
{
    static QPointer<frmSelectReligion> window;
    return window;
}

} // namespace

frmSelectReligion::frmSelectReligion(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmSelectReligion>())
{
    m_ui->setupUi(this);
    // A fixed single border without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    // A report's choices: the window stays as it is for a clerk who unlocks the program and holds the
    // Report menu's right.
    ui::keepAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::Reports)));
    QFont arial = m_ui->cmdSearchReligion->font();
    arial.setPointSizeF(8.25);
    m_ui->cmdSearchReligion->setFont(arial);
    // Computed after the fonts are set, and never below the layout's minimum, so larger text is
    // not cut off.
    setFixedSize(QSize(ui::twips(4605), ui::twips(1605)).expandedTo(minimumSizeHint()));
    txtReligionID = m_ui->txtReligionID;
    txtReligion = m_ui->txtReligion;
    cmdSearchReligion = m_ui->cmdSearchReligion;
    dtpPeriod = ui::controlArray<QDateEdit>(this, "dtpPeriod", 2);
    Command2 = m_ui->Command2;
    Command1 = m_ui->Command1;
    connect(cmdSearchReligion, &QPushButton::clicked, this, &frmSelectReligion::cmdSearchReligion_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSelectReligion::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSelectReligion::Command1_Click);
    txtReligionID->installEventFilter(this);
    // The application's signal names both the widget left and the one entered; leaving() needs the
    // second to tell Cancel or another window from an ordinary move.
    connect(qApp, &QApplication::focusChanged, this, &frmSelectReligion::leaving);
}

frmSelectReligion::~frmSelectReligion() = default;

frmSelectReligion* frmSelectReligion::current()
{
    // A window closed a moment ago may still stand until it is deleted: it is not open.
    frmSelectReligion* w = openReligionWindow().data();
    return w && w->isVisible() ? w : nullptr;
}

void frmSelectReligion::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        if (frmSelectReligion* open = current()) {
            open->raise();
            open->activateWindow();
            return static_cast<QWidget*>(open);
        }
        auto* window = new frmSelectReligion();
        // Closed by OK, Cancel or its title bar, the window goes.
        connect(window, &QDialog::finished, window, &QObject::deleteLater);
        // Replaces the pointer to a window that was closed but not yet deleted; that window's
        // later deletion does not touch the new pointer.
        openReligionWindow() = window;
        window->Form_Load();
        ui::centreOnScreen(window);
        window->show();
        return static_cast<QWidget*>(window);
    });
}

void frmSelectReligion::Form_Load()
{
    // The workstation's date, as the window has always taken it.
    const QDate today = db::workstationNow().date();
    // Both ends get the same day, so the range starts as a single day.
    for (QDateEdit* picker : dtpPeriod)
        picker->setDate(today);
}

// Looks nothing up itself: the flag is set first, then the focus is put in the code box and sent
// on, and leaving() runs the look-up. The flag also gets past the test there that skips a code
// already found.
void frmSelectReligion::cmdSearchReligion_Click()
{
    modAdmitPatient::SearchButtonPressed = true;
    txtReligionID->setFocus();
    modFunctions::SendTabKey();
}

bool frmSelectReligion::txtReligionID_Validate()
{
    using modAdmitPatient::SearchButtonPressed;
    // Stays true if the look-up throws before giving a result, so an error does not trap the focus
    // in the box.
    bool found = true;
    if (!txtReligionID->text().trimmed().isEmpty() || SearchButtonPressed) {
        const bool whole = SearchButtonPressed;
        // A look-up that cannot be made is told, and the clerk may go on.
        ui::guarded(kWindow, QStringLiteral("txtReligionID_Validate"), 1, [&] {
            if (!modAdmitPatient::ActiveUser)
                throw std::runtime_error("No user is logged in.");
            classlib::clsSearcher& searcher = modAdmitPatient::ActiveUser->TAVRENClasses().clsSearcher;
            found = searcher.SearchListing(whole ? QString() : txtReligionID->text(),
                                           static_cast<int>(classlib::ListingKind::Religion));
            if (found) {
                txtReligionID->setText(searcher.ReligionRecord.ResultCode);
                txtReligion->setText(searcher.ReligionRecord.Religion);
                txtReligion->setCursorPosition(0);
                // Read back from the box, since leaving() compares with the box: typing "3" that
                // resolves to "03" stores "03", and moving on starts no second look-up.
                m_found = txtReligionID->text();
            }
        });
    } else {
        txtReligion->clear();
        m_found.clear();
    }
    // Cleared on both branches; left set, the next move out of the box would ask for the whole
    // list again.
    SearchButtonPressed = false;
    return found;
}

void frmSelectReligion::Command2_Click()
{
    if (m_refused || !reports::clerkMayReport() || !ui::typedDatesTaken(dtpPeriod))
        return;
    // Tests the description, not the code, because a typed code proves nothing until a look-up has
    // filled the description.
    if (txtReligion->text().isEmpty()) {
        ui::msgBox(reports::RangeReportText::FillUpReligion);
        return;
    }
    using namespace modAdmitPatient;
    const reports::ReportCall call = reports::religionReportCall(
        txtReligionID->text(), {ClientName, HospitalCompany, HospitalAddress},
        ActiveUser ? ActiveUser->employeename() : QString(), dtpPeriod.at(0)->date(), dtpPeriod.at(1)->date());
    reports::runReport(call, *this, kWindow, QStringLiteral("Command2_Click"));
}

void frmSelectReligion::Command1_Click()
{
    reject();
}

void frmSelectReligion::refocusReligionCode()
{
    // Waits for the event loop, because the focus change being refused is still under way. The
    // window may be closed or gone by then, hence the checks.
    QPointer<QLineEdit> target(txtReligionID);
    QTimer::singleShot(0, this, [this, target] {
        if (!target || !isVisible())
            return;
        m_refocusing = true;
        target->setFocus();
        m_refocusing = false;
    });
}

// Called for focus changes in the whole application, so either widget may be null or belong to
// another window. A message box taking the focus is therefore no departure from the code box.
void frmSelectReligion::leaving(QWidget* old, QWidget* now)
{
    m_refused = false;
    // Only a move to another control of this window leaves the box; Cancel looks nothing up.
    if (m_refocusing || old != txtReligionID || !now || !isVisible() || now->window() != this || now == Command1)
        return;
    // A code that Enter has just found is not looked up again.
    if (!modAdmitPatient::SearchButtonPressed && !m_found.isEmpty() && txtReligionID->text() == m_found &&
        !txtReligion->text().isEmpty())
        return;
    if (!txtReligionID_Validate()) {
        m_refused = true;
        refocusReligionCode();
    }
}

bool frmSelectReligion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtReligionID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // An empty box validates as true but leaves no description, so the focus stays. After
            // a find, the move to the date passes through leaving(), which skips the code just
            // stored.
            if (txtReligionID_Validate() && !txtReligion->text().isEmpty())
                dtpPeriod.at(0)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSelectReligion::keyPressEvent(QKeyEvent* event)
{
    // Esc is no Cancel here, and Enter presses no button.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted here because QDialog's own handler would close the window on Esc and click the
        // default button on Enter.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
