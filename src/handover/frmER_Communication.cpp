/*
 * Shows the pending hand-over requests in a list and lets the clerk admit or revoke the selected
 * one. Each read of the list, through the shared worker or in place, ends in the same function,
 * which fills the list or reports the failure. Admit and Revoke take the request from the current
 * row, ask for the same work right, and then go to the database, whose answer and not the list
 * decides what happens. The requests are read once at construction, again after an unlock, and
 * after outcomes that show the list to be out of date.
 */
#include "handover/frmER_Communication.h"

#include "handover/rules/ERCommunication.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/user/clsWenlocke.h"
#include "services/AsideReads.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_Openers.h"
#include "ui_frmER_Communication.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidget>

namespace {
// The title band's blue (&H009C6110& of the hospital's other programs) and its white caption.
const QColor kBand(0x10, 0x61, 0x9C);
} // namespace

frmER_Communication::frmER_Communication(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::frmER_Communication>())
{
    m_ui->setupUi(this);
    // Closing destroys the window, so a pointer kept by an opener's caller is good only while the
    // window is open.
    setAttribute(Qt::WA_DeleteOnClose);
    // A fixed border without minimise and maximise buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(ui::twips(14265), ui::twips(7560));

    QPalette band = m_ui->Picture1->palette();
    band.setColor(QPalette::Window, kBand);
    band.setColor(QPalette::WindowText, Qt::white);
    m_ui->Picture1->setPalette(band);
    m_ui->Label8_2->setPalette(band);
    QPalette hint = m_ui->fraHint->palette();
    hint.setColor(QPalette::Window, Qt::white);
    m_ui->fraHint->setPalette(hint);
    m_ui->Image4->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(20, 20));

    QTreeWidget* l = m_ui->lsvER_Communication;
    // Column names and widths come from the hand-over rules. Their order must agree with the texts
    // showPendingList writes and with the columns selectedRequest reads.
    l->setColumnCount(int(handover::PendingColumnNames().size()));
    l->setHeaderLabels(handover::PendingColumnNames());
    for (int c = 0; c < handover::PendingColumnWidths().size(); ++c)
        l->setColumnWidth(c, ui::twips(handover::PendingColumnWidths().at(c)));

    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(m_ui->cmdRevoke, &QPushButton::clicked, this, &frmER_Communication::cmdRevoke_Click);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmER_Communication::lsvER_Communication_DblClick);
    // The clicked item and column are dropped: the handler works from the current row, so a double
    // click and the Admit button take the same path.
    connect(l, &QTreeWidget::itemDoubleClicked, this, [this] { lsvER_Communication_DblClick(); });
    LoadPendingList();
    // Another clerk who unlocks the program is shown the requests as she would open them, when she holds
    // the right its tool-bar button asks.
    ui::readAgainAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::AdmitFromRequest)),
                             [this] { LoadPendingList(); });
}

frmER_Communication::~frmER_Communication() = default;

void frmER_Communication::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        auto* window = new frmER_Communication(ui::lastingOwner());
        window->show();
        // The clerk works the inbox from the keyboard at once (Esc closes it).
        window->activateWindow();
        return static_cast<QWidget*>(window);
    });
}

QTreeWidget* frmER_Communication::list() const
{
    return m_ui->lsvER_Communication;
}

void frmER_Communication::showEvent(QShowEvent* event)
{
    // In the centre of the owner; the main window then places it below its tool bar. Shown again after
    // a Lock, it stays where it was.
    if (QWidget* owner = parentWidget(); owner && !m_placed)
        move(owner->geometry().center() - rect().center());
    // Set even when there is no owner, so only the first showing can move the window. For a window
    // of 900 by 500 and an owner centred at (960, 540), the corner goes to (960 - 449, 540 - 249)
    // = (511, 291).
    m_placed = true;
    QWidget::showEvent(event);
}

void frmER_Communication::LoadPendingList()
{
    QTreeWidget* l = m_ui->lsvER_Communication;
    // Emptied before the read starts, so no old row can be chosen while the new ones are on their
    // way.
    l->clear();
    // The right is looked up here, before any work is handed to the worker; the aside read then
    // carries only the resulting bool and its own database connection.
    const bool mayView = modAdmitPatient::clerkMayViewConfidential();
    db::AsideWorker* worker = modAdmitPatient::asideWorker(this);
    // Without a worker the read runs in place. Its exception is caught and passed on, so that both
    // ways report a failure through showPendingList.
    if (!worker) {
        QList<handover::PendingRequest> rows;
        std::exception_ptr failure;
        try {
            rows = handover::LoadPendingRequests(modAdmitPatient::userConnection(), mayView);
        } catch (...) {
            failure = std::current_exception();
        }
        showPendingList(rows, failure);
        return;
    }
    // Read aside: the window stays live meanwhile. A read asked for again supersedes the one under way.
    setCursor(Qt::BusyCursor);
    // The number ties an answer to its question. If the list is asked for twice, the answer to the
    // first read no longer matches and is dropped.
    const quint64 number = m_answers.ask();
    worker->run<QList<handover::PendingRequest>>(
        this, [mayView](const QSqlDatabase& d) { return handover::LoadPendingRequests(d, mayView); },
        [this, number](QList<handover::PendingRequest> rows, std::exception_ptr failure) {
            // A superseded answer leaves before the cursor is reset, since the later read is still
            // under way and will reset it.
            if (!m_answers.take(number))
                return;
            unsetCursor();
            showPendingList(rows, failure);
        });
}

void frmER_Communication::showPendingList(const QList<handover::PendingRequest>& rows, std::exception_ptr failure)
{
    QTreeWidget* l = m_ui->lsvER_Communication;
    l->clear();
    // The stored failure is thrown again inside the guard, so a read that failed on the worker is
    // reported like an error raised here. The list was cleared first and therefore stays empty.
    ui::guarded(kWindow, QStringLiteral("LoadPendingList"), 1, [&] {
        if (failure)
            std::rethrow_exception(failure);
        // The items are built first and added in one call, which spares the list an update for
        // each row.
        QList<QTreeWidgetItem*> items;
        for (const handover::PendingRequest& r : rows)
            items << new QTreeWidgetItem(
                QStringList{r.hospNum, r.patientName, r.opdIdNum, r.requestBy, r.requestDate, r.erNum});
        l->addTopLevelItems(items);
    });
}

// Column 0 holds the hospital number and column 2 the visit number, as showPendingList wrote them.
// Only a missing row or a blank hospital number gives false; a blank visit number is passed on.
bool frmER_Communication::selectedRequest(QString* hospNum, QString* opdIdNum) const
{
    const QTreeWidgetItem* it = m_ui->lsvER_Communication->currentItem();
    if (!it)
        return false;
    *hospNum = it->text(0).trimmed();
    *opdIdNum = it->text(2).trimmed();
    return !hospNum->isEmpty();
}

void frmER_Communication::lsvER_Communication_DblClick()
{
    QString hospNum;
    QString visit;
    if (!selectedRequest(&hospNum, &visit))
        return;
    if (!workrights::MayDo(workrights::Work::AdmitFromRequest))
        return;
    // The step reported in the error message: 1 while the request is checked, 5 once the admission
    // form is being opened.
    int line = 1;
    try {
        // Read afresh: another workstation may have admitted the patient or taken the request, and the
        // patient's stay or the clerk's rights may have changed since the list was read.
        const handover::AdmitCheck check = handover::CheckRequestForAdmission(
            modAdmitPatient::userConnection(), hospNum, visit, modAdmitPatient::clerkMayViewConfidential());
        switch (check.verdict) {
        case handover::AdmitVerdict::NoPermission:
            ui::msgBox(confidential::NoPermissionText, ui::Buttons::OK, ui::Icon::Information,
                       confidential::NoPermissionTitle);
            return;
        case handover::AdmitVerdict::AlreadyAdmitted:
            ui::msgBox(handover::ERText::AlreadyAdmitted);
            return;
        case handover::AdmitVerdict::NotPending:
            ui::msgBox(handover::ERText::NotPending, ui::Buttons::OK, ui::Icon::Information);
            // The row just chosen is out of date, so the list is read again before the clerk goes
            // on.
            LoadPendingList();
            return;
        case handover::AdmitVerdict::Open:
            break;
        }
        line = 5;
        // The form discards any open admission form (asking first when it holds entries); when the
        // clerk keeps that one, the inbox stays.
        if (!modAdmitPatient::ShowAdmissionForm(false, true, hospNum, QString(), visit, check.firstTimePat, true))
            return;
    } catch (const std::exception& e) {
        ui::msgBox(ui::applicationErrorText(ui::errorDescription(e), kWindow,
                                            QStringLiteral("lsvER_Communication_DblClick"), line),
                   ui::Buttons::OK, ui::Icon::Warning, handover::ERText::AdmitErrorTitle);
        return;
    }
    // Reached only when the admission form took the request. Closing also schedules the window's
    // deletion, so the lines that follow use none of its members.
    close();
    // The admission form in front of the main window.
    if (ui::hasOpener(QStringLiteral("frmAdmitPatient")))
        ui::openWindow(QStringLiteral("frmAdmitPatient"));
}

// The request is taken from the list before the question is asked, so the answer applies to the
// row that was current at the click.
void frmER_Communication::cmdRevoke_Click()
{
    QString hospNum;
    QString visit;
    if (!selectedRequest(&hospNum, &visit))
        return;
    if (!workrights::MayDo(workrights::Work::AdmitFromRequest))
        return;
    if (ui::msgBox(handover::ERText::ConfirmRevoke, ui::Buttons::YesNo, ui::Icon::Question,
                   handover::ERText::RevokeTitle) != ui::Answer::Yes)
        return;
    // The logged-in user's code is preferred; the separately kept code stands in when there is no
    // active user object.
    const QString employeeCode =
        modAdmitPatient::ActiveUser ? modAdmitPatient::ActiveUser->employeecode() : modAdmitPatient::UserEmployeeCode;
    handover::RevokeOutcome outcome = handover::RevokeOutcome::NotPending;
    // The outcome counts only when the guarded call succeeds. After a failure the handler ends
    // here, so the starting value NotPending is never shown as an answer.
    if (!ui::guarded(kWindow, QStringLiteral("cmdRevoke_Click"), 5, [&] {
            outcome = handover::RevokeRequest(modAdmitPatient::userConnection(), hospNum, visit, employeeCode);
        }))
        return;
    // Revoked and NotPending both break out to the reload, because in either case the row no
    // longer stands for a pending request. AlreadyAdmitted returns and leaves the list as it is.
    switch (outcome) {
    case handover::RevokeOutcome::AlreadyAdmitted:
        ui::msgBox(handover::ERText::AlreadyAdmitted);
        return;
    case handover::RevokeOutcome::NotPending:
        ui::msgBox(handover::ERText::NotPending, ui::Buttons::OK, ui::Icon::Information);
        break;
    case handover::RevokeOutcome::Revoked:
        ui::msgBox(handover::ERText::Revoked, ui::Buttons::OK, ui::Icon::Information);
        break;
    }
    LoadPendingList();
}

void frmER_Communication::keyPressEvent(QKeyEvent* event)
{
    // Escape is handled here because a plain QWidget, unlike a QDialog, does not close on it.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
