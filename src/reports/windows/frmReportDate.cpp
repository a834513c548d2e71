/*
 * Builds the dialog on the stack inside its registered opener and runs it there, so the caller
 * waits until it closes. The report code and case type arrive as properties before loading and
 * stay in members until OK, which joins them with the picked date and the hospital's heading into
 * an optional call. Only a filled call reaches the engine.
 */
#include "reports/windows/frmReportDate.h"

#include "platform/db/Database.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WholeText.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/DateReports.h"
#include "reports/windows/ReportRun.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmReportDate.h"

#include <QPushButton>

frmReportDate::frmReportDate(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmReportDate>())
{
    m_ui->setupUi(this);
    // A fixed single border: no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    // expandedTo takes the larger value of each dimension, so the layout's minimum wins where the
    // fixed size would cut controls off.
    setFixedSize(QSize(ui::twips(3555), ui::twips(1260)).expandedTo(minimumSizeHint()));
    cmdOptions = ui::controlArray<QPushButton>(this, "cmdOptions", 2);
    for (int i = 0; i < cmdOptions.size(); ++i)
        connect(cmdOptions.at(i), &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
}

frmReportDate::~frmReportDate() = default;

void frmReportDate::registerAsOpener()
{
    ui::registerPropertyOpener(kWindow, [](const ui::WindowProperties& properties) {
        frmReportDate window;
        ui::applyProperties(&window, properties);
        window.Form_Load();
        ui::centreOnScreen(&window);
        window.exec();
        // The dialog is destroyed as this function returns, so no pointer to it may go out.
        return static_cast<QWidget*>(nullptr);
    });
}

void frmReportDate::Form_Load()
{
    setWindowTitle(reports::dateReportWindowCaption(m_reportType));
    ui::widenToShowTitle(this);
    // The caption is set before this guarded step, so it stands even when the server's time cannot
    // be read.
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1,
                [this] { setReportDate(db::serverNow(modAdmitPatient::userConnection()).date()); });
}

QDate frmReportDate::reportDate() const
{
    return m_ui->dtpReportDate->date();
}

void frmReportDate::setReportDate(const QDate& d)
{
    m_ui->dtpReportDate->setDate(d);
}

void frmReportDate::cmdOptions_Click(int index)
{
    // Cancel comes before the checks, so neither a missing right nor an unfinished date can hold
    // the dialog open.
    if (index == 1) {
        reject();
        return;
    }
    if (!reports::clerkMayReport() || !ui::typedDatesTaken({m_ui->dtpReportDate}))
        return;
    using namespace modAdmitPatient;
    const std::optional<reports::ReportCall> call =
        reports::dateReportCall(m_reportType, m_caseType, reportDate(), {ClientName, HospitalCompany, HospitalAddress});
    if (!call)
        return;
    reports::runReport(*call, *this, kWindow, QStringLiteral("cmdOptions_Click"));
}
