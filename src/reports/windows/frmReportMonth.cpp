#include "reports/windows/frmReportMonth.h"

#include "platform/db/Database.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WholeText.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/MonthReports.h"
#include "reports/windows/ReportRun.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "ui_frmReportMonth.h"

#include <QPointer>
#include <QPushButton>

namespace {

// The dialog the opener showed last; it counts as open while it is visible.
QPointer<frmReportMonth>& shownDialog()
{
    static QPointer<frmReportMonth> dialog;
    return dialog;
}

} // namespace

frmReportMonth::frmReportMonth(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmReportMonth>())
{
    m_ui->setupUi(this);
    // A fixed single border: no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(QSize(ui::twips(3375), ui::twips(1170)).expandedTo(minimumSizeHint()));
    // A report's month, shown without blocking for some reports: the window stays as it is for a clerk
    // who unlocks the program and holds the Report menu's right.
    ui::keepAfterUnlock(this, ui::LockRight::of(workrights::RightOf(workrights::Work::Reports)));
    cmdOptions = ui::controlArray<QPushButton>(this, "cmdOptions", 2);
    for (int i = 0; i < cmdOptions.size(); ++i)
        connect(cmdOptions.at(i), &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
}

frmReportMonth::~frmReportMonth() = default;

frmReportMonth* frmReportMonth::current()
{
    frmReportMonth* dialog = shownDialog();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

void frmReportMonth::registerAsOpener()
{
    ui::registerPropertyOpener(kWindow, [](const ui::WindowProperties& given) -> QWidget* {
        ui::WindowProperties properties = given;
        const bool withoutBlocking = ui::takeShowWithoutBlocking(properties);
        // Open already: it takes the new report, and the clerk's month stays picked.
        if (frmReportMonth* open = current()) {
            ui::applyProperties(open, properties);
            open->setWindowTitle(open->m_reportType);
            open->raise();
            open->activateWindow();
            return open;
        }
        if (withoutBlocking) {
            auto* dialog = new frmReportMonth();
            connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
            ui::applyProperties(dialog, properties);
            dialog->Form_Load();
            ui::centreOnScreen(dialog);
            dialog->setModal(false);
            shownDialog() = dialog;
            dialog->show();
            return dialog;
        }
        frmReportMonth dialog;
        ui::applyProperties(&dialog, properties);
        dialog.Form_Load();
        ui::centreOnScreen(&dialog);
        shownDialog() = &dialog;
        dialog.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

void frmReportMonth::Form_Load()
{
    // The name as the caller wrote it ("DirectToRoomAdm", "MONTHLY STATISTICAL REPORT").
    setWindowTitle(m_reportType);
    ui::widenToShowTitle(this);
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1,
                [this] { setReportDate(db::serverNow(modAdmitPatient::userConnection()).date()); });
}

QDate frmReportMonth::reportDate() const
{
    return m_ui->dtpReportDate->date();
}

void frmReportMonth::setReportDate(const QDate& d)
{
    m_ui->dtpReportDate->setDate(d);
}

void frmReportMonth::cmdOptions_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (!reports::clerkMayReport() || !ui::typedDatesTaken({m_ui->dtpReportDate}))
        return;
    using namespace modAdmitPatient;
    const std::optional<reports::ReportCall> call = reports::monthReportCall(
        m_reportType, m_caseType, reportDate(), {ClientName, HospitalCompany, HospitalAddress});
    if (!call)
        return;
    reports::runReport(*call, *this, kWindow, QStringLiteral("cmdOptions_Click"));
}
