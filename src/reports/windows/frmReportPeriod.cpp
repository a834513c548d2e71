/*
 * Collects two dates in a modal dialog that lives only as long as its opener's call. The report
 * code is written first, loading turns it into the caption and presets both dates, and OK turns
 * code, dates and heading into an optional call for the engine. An event filter on the pickers
 * handles Enter before they see it.
 */
#include "reports/windows/frmReportPeriod.h"

#include "platform/db/Database.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WholeText.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/PeriodReports.h"
#include "reports/windows/ReportRun.h"
#include "services/UserConnection.h"
#include "services/modAdmitPatient.h"
#include "ui_frmReportPeriod.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>

frmReportPeriod::frmReportPeriod(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmReportPeriod>())
{
    m_ui->setupUi(this);
    // A fixed single border: no minimise or maximise button, no resizing.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(QSize(ui::twips(5820), ui::twips(1320)).expandedTo(minimumSizeHint()));
    dtpPeriod = ui::controlArray<QDateEdit>(this, "dtpPeriod", 2);
    // The filter must be on each picker itself, because a key press goes first to the control that
    // has the focus.
    for (QDateEdit* picker : dtpPeriod)
        picker->installEventFilter(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmReportPeriod::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmReportPeriod::cmdCancel_Click);
}

frmReportPeriod::~frmReportPeriod() = default;

void frmReportPeriod::registerAsOpener()
{
    ui::registerPropertyOpener(kWindow, [](const ui::WindowProperties& properties) {
        frmReportPeriod window;
        // Properties go in before Form_Load, which reads the report code for the caption; the
        // other way round the caption would be built from an empty code.
        ui::applyProperties(&window, properties);
        window.Form_Load();
        ui::centreOnScreen(&window);
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

void frmReportPeriod::Form_Load()
{
    setWindowTitle(reports::periodReportWindowCaption(m_reportType));
    ui::widenToShowTitle(this);
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1, [this] {
        // One reading of the server's clock serves both pickers, so they cannot start on different
        // days when loading falls at midnight.
        const QDate today = db::serverNow(modAdmitPatient::userConnection()).date();
        for (QDateEdit* picker : dtpPeriod)
            picker->setDate(today);
    });
}

void frmReportPeriod::cmdOK_Click()
{
    // The right is asked first, and a refusal ends here before the typed dates are looked at. It
    // is asked at each click because the dialog may have been open for some time.
    if (!reports::clerkMayReport() || !ui::typedDatesTaken(dtpPeriod))
        return;
    using namespace modAdmitPatient;
    const std::optional<reports::ReportCall> call = reports::periodReportCall(
        m_reportType, dtpPeriod.at(0)->date(), dtpPeriod.at(1)->date(), {ClientName, HospitalCompany, HospitalAddress});
    if (!call)
        return;
    reports::runReport(*call, *this, kWindow, QStringLiteral("cmdOK_Click"));
}

bool frmReportPeriod::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in a picker goes on to the next control, as Tab does.
    if (event->type() == QEvent::KeyPress && dtpPeriod.contains(qobject_cast<QDateEdit*>(watched))) {
        // The cast relies on the KeyPress test above. Key_Return is the main key and Key_Enter the
        // one on the keypad, so both are tested.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true ends the event here; otherwise the picker would handle the same Enter
            // after the focus had moved.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
