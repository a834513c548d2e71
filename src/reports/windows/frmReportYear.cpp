#include "reports/windows/frmReportYear.h"

#include "platform/db/Database.h"
#include "platform/report/Progress.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WholeText.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/YearReports.h"
#include "reports/windows/ReportRun.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/modAdmitPatient.h"
#include "ui_frmReportYear.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>

namespace {

// The hourglass while the dialog's own step runs; the pointer it had before once it is done.
struct YearDialogBusy {
    YearDialogBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~YearDialogBusy() { QApplication::restoreOverrideCursor(); }
    YearDialogBusy(const YearDialogBusy&) = delete;
    YearDialogBusy& operator=(const YearDialogBusy&) = delete;
};

} // namespace

frmReportYear::frmReportYear(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmReportYear>())
{
    m_ui->setupUi(this);
    // A fixed single border: no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // Verdana 8.25, the label bold.
    QFont verdana = font();
    verdana.setPointSizeF(8.25);
    setFont(verdana);
    QFont bold = m_ui->lblReportYear->font();
    bold.setPointSizeF(8.25);
    m_ui->lblReportYear->setFont(bold);
    setFixedSize(QSize(ui::twips(2850), ui::twips(1260)).expandedTo(minimumSizeHint()));
    dtpReportMonth = m_ui->dtpReportMonth;
    cmdOptions = ui::controlArray<QPushButton>(this, "cmdOptions", 2);
    for (int i = 0; i < cmdOptions.size(); ++i)
        connect(cmdOptions.at(i), &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
}

frmReportYear::~frmReportYear() = default;

void frmReportYear::registerAsOpener()
{
    ui::registerPropertyOpener(kWindow, [](const ui::WindowProperties& properties) {
        frmReportYear window;
        ui::applyProperties(&window, properties);
        window.Form_Load();
        ui::centreOnScreen(&window);
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

void frmReportYear::Form_Load()
{
    setWindowTitle(reports::yearReportWindowCaption(m_reportType));
    ui::widenToShowTitle(this);
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1,
                [this] { setPickedDate(db::serverNow(modAdmitPatient::userConnection()).date()); });
}

QDate frmReportYear::pickedDate() const
{
    return dtpReportMonth->date();
}

void frmReportYear::setPickedDate(const QDate& d)
{
    dtpReportMonth->setDate(d);
}

void frmReportYear::cmdOptions_Click(int index)
{
    if (index == 1) {
        reject();
        return;
    }
    if (!reports::clerkMayReport() || !ui::typedDatesTaken({dtpReportMonth}))
        return;
    using namespace modAdmitPatient;
    const QString procedure = QStringLiteral("cmdOptions_Click");
    const std::optional<reports::ReportCall> call =
        reports::yearReportCall(m_reportType, pickedDate(), {ClientName, HospitalCompany, HospitalAddress});
    if (!call) {
        // Nothing to run: the dialog closes.
        reject();
        return;
    }
    // The source procedure, before any report is opened (beside the GUI thread under the progress
    // dialog, as the report's own preparation): its failure (or the clerk's Cancel in the progress
    // dialog) keeps the dialog open. What it read goes to the report, which does not read it again.
    std::shared_ptr<report::ReadCache> reads;
    if (!call->procedures.isEmpty()) {
        bool ran = false;
        bool cancelled = false;
        {
            const YearDialogBusy busy;
            ran = ui::guarded(kWindow, procedure, 1, [&] {
                try {
                    PrepareAside(call->reportFile, [&](const QSqlDatabase& db, const report::ProgressCheck& check) {
                        reads = reports::runSourceProcedures(db, *call, check);
                    });
                } catch (const report::Cancelled&) {
                    cancelled = true;
                }
            });
        }
        if (!ran || cancelled)
            return;
    }
    reports::runReport(*call, *this, kWindow, procedure, 2, std::move(reads));
}
