#include "mainwindow/frmMainNew.h"
#include "mainwindow/frmMainNew_p.h"
#include "platform/classlib/Printouts.h"

#include "mainwindow/PatientListModel.h"
#include "mainwindow/ToolBarIcons.h"
#include "mainwindow/rules/Polls.h"
#include "mainwindow/rules/Revocations.h"
#include "mainwindow/rules/SelectedPatient.h"
#include "mainwindow/rules/UserRights.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/db/TextLimits.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/LockedWork.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/user/clsWenlocke.h"
#include "services/AsideReads.h"
#include "services/PasswordAgain.h"
#include "services/SiteRules.h"
#include "services/modAdmitPatient.h"
#include "services/modAdmitPatient_DataSheet.h"
#include "services/modAdmitPatient_Openers.h"
#include "services/modAdmitPatient_Reports.h"
#include "services/windows/frmBalanceCheck.h"
#include "services/windows/frmBalanceList.h"
#include "services/windows/frmBlocklisted.h"
#include "startup/frmStandBy.h"
#include "startup/modAdmitPatient_Startup.h"
#include "ui_frmMainNew.h"

#include <QImage>
#include <QApplication>
#include <QTableView>
#include <QSplitter>
#include <QMenuBar>
#include <QMainWindow>
#include <QComboBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace patientlist;
using namespace frmMainNew_detail;

namespace {

// How long a list read aside is waited for before the window goes on without it (see m_listWait).
std::chrono::milliseconds listWaitGiven()
{
    bool given = false;
    const int ms = qEnvironmentVariableIntValue("QUORVANDE_LIST_WAIT_MS", &given);
    return std::chrono::milliseconds(given && ms >= 0 ? ms : 80);
}

const QString kGuideline = QStringLiteral(
    "Select record you want to update or Double click or press enter on the highlighted record to view details...");

// Legend colours (the row colours of the patient list).
const QColor kMultiDiag(0xFF, 0x00, 0x00);
const QColor kMayGoHome(0xFF, 0xFF, 0x80);
const QColor kMayGoHomeText(0x00, 0x00, 0x80);
const QColor kBilled(0x00, 0xFF, 0x00);
const QColor kInsurance(0xFF, 0x80, 0x80);
const QColor kConfidential(0x80, 0x80, 0x80);
const QColor kCashBasis(0xFF, 0x80, 0x00);
const QColor kBilledOnly(0x00, 0xC0, 0x00);

const char* const kToolBarTips[] = {
    "New Admission",    "Edit Patient Info",         "Print Data Sheet",         "Discharge Patient",
    "Room Transfer",    "Revoke Admission",          "Revoke Discharge",         "Update Room Status",
    "Refresh",          "ER/OPD Admission Requests", "Newborn Admissions",       "Room Cleaning",
    "Discharge Status", "Room Transfer Requests",    "Pending Room Reservations"};

const int kPatientWidths[PatientColumnCount] = {200, 950,  1700, 2000, 1700, 1200, 1000, 400, 1200, 1350,
                                                800, 2000, 1500, 2000, 400,  400,  400,  0,   1000, 1000};
const int kAvailabilityWidths[9] = {200, 800, 2300, 1000, 800, 1000, 3000, 3000, 5000};
const int kStatusWidths[9] = {800, 3000, 1200, 1200, 1200, 1200, 1200, 1500, 5000};

// A tree node's picture: its selected picture while it is the current node (the Patient List
// root and the leaves show the patient, the other roots an open folder; categories have none),
// else an open folder while it is expanded, else a closed one.
void refreshNodeIcon(QTreeWidgetItem* node)
{
    if (!node || !node->treeWidget())
        return;
    const QString key = node->data(0, Qt::UserRole).toString();
    const bool leaf = key.size() > 1;
    QString picture = node->isExpanded() ? QStringLiteral("OpenFolder") : QStringLiteral("CloseFolder");
    if (node->treeWidget()->currentItem() == node) {
        if (leaf || key == QLatin1String("A"))
            picture = QStringLiteral("Patient");
        else if (key == QLatin1String("R") || key == QLatin1String("S"))
            picture = QStringLiteral("OpenFolder");
    }
    node->setIcon(0, mainwindow::treeIcon(picture));
}

} // namespace

namespace {
// The main window built ahead of the log-in's end, until create() takes it, and how far it is built.
QPointer<frmMainNew> s_prepared;
enum class Prepared { Widgets, Frame, Drawn };
Prepared s_preparedTo = Prepared::Widgets;

// The first widget of a kind in a process costs what later ones do not (its code and the style's
// pictures and metrics met for the first time; the menu bar asks the desktop whether it shows menus
// of its own): 25-30 ms for the first menu bar alone. Each group's first use is made on throw-away
// widgets, a piece of its own, before the window's widgets are made together. Answers whether groups
// are left.
bool firstUseOfWidgetKinds()
{
    static int done = 0;
    switch (done++) {
    case 0: {
        QMainWindow w;
        auto* bar = new QMenuBar(&w);
        auto* menu = new QMenu(bar);
        menu->addAction(new QAction(&w));
        bar->addAction(menu->menuAction());
        w.setMenuBar(bar);
        return true;
    }
    case 1: {
        QMainWindow w;
        w.setStatusBar(new QStatusBar(&w));
        return true;
    }
    case 2: {
        QWidget w;
        new QTreeWidget(&w);
        return true;
    }
    case 3: {
        QWidget w;
        new QTableView(&w);
        return true;
    }
    case 4: {
        QWidget w;
        auto* split = new QSplitter(&w);
        new QComboBox(split);
        new QGroupBox(split);
        new QLineEdit(split);
        new QPushButton(split);
        new QLabel(split);
        return true;
    }
    default:
        return false;
    }
}
} // namespace

frmMainNew::frmMainNew(QWidget* parent) : frmMainNew(WidgetsOnly{}, parent)
{
    buildFrame();
    finishBuilding();
}

frmMainNew::frmMainNew(WidgetsOnly, QWidget* parent) : QMainWindow(parent), m_ui(std::make_unique<Ui::frmMainNew>())
{
    m_listWait = listWaitGiven();
    m_ui->setupUi(this);
    // A paste past a box's limit is not taken, and the box says so.
    ui::announceLengthLimits(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmMainNew::Timer1_Timer);

    m_model = new PatientListModel(this);
    m_ui->grdPatient->setModel(m_model);
    m_ui->grdPatient->verticalHeader()->setDefaultSectionSize(20);
    m_ui->grdPatient->verticalHeader()->setVisible(false);
    m_ui->grdPatient->horizontalHeader()->setSectionsClickable(true);
    m_ui->grdPatient->horizontalHeader()->setHighlightSections(false);
    m_ui->grdPatient->setAlternatingRowColors(false);

    // The re-admit hand-over of the patient-match window.
    fraReadmit = m_ui->fraReadmit;
    txtHospNumR = m_ui->txtHospNumR;
    txtPatientNameR = m_ui->txtPatientNameR;
    tmrReadmit = new QTimer(this);
    tmrReadmit->setObjectName(QStringLiteral("tmrReadmit"));
    tmrReadmit->setInterval(200);
    connect(tmrReadmit, &QTimer::timeout, this, &frmMainNew::tmrReadmit_Timer);
}

void frmMainNew::buildFrame()
{
    buildToolBar();
    fitHeaderBoxes();
    setMinimumSize(leastWindowSize());
    buildLegend();
    buildStatusBar();
    connectCommands();
}

void frmMainNew::finishBuilding()
{
    // The warnings of a returning patient's admission give the list controls back through here.
    frmBlocklisted::ShowControlsHook = [this] { ShowControls(); };
    frmBalanceCheck::ShowControlsHook = [this] { ShowControls(); };
    // The admission form's save reloads the list through here (the newest main window's; once it has
    // gone, nothing).
    modAdmitPatient::LoadPatientListHook =
        [self = QPointer<frmMainNew>(this)](const QString& movement, const QString& second, const QString& third) {
            if (self)
                self->LoadPatientList(movement, second, third);
        };

    // The report engine reads the "Report Caller v2" check mark, and the report caller the admission
    // number box, at every report (the newest main window's; once it has gone, the engine's own way).
    modAdmitPatient::ReportCallerV2Hook = [self = QPointer<frmMainNew>(this)] {
        return self && self->m_ui->mReportCallerv2->isChecked();
    };
    modAdmitPatient::MainAdmissionNumberHook = [self = QPointer<frmMainNew>(this)] {
        return self ? self->m_ui->txtIDNum->text() : QString();
    };

    setUpPolls();
    Form_Load();
    // The least size as the window will be drawn (its style's fonts and margins), given before it
    // shows: a window shown maximized and made larger than its place afterwards would lose the place
    // it goes back to (its normal geometry), and the placement kept at the exit with it.
    ensurePolished();
    setMinimumSize(leastWindowSize());
}

void frmMainNew::prepare()
{
    while (preparePiece()) {
    }
}

bool frmMainNew::preparePiece()
{
    if (!s_prepared && firstUseOfWidgetKinds())
        return true;
    if (!s_prepared) {
        s_prepared = new frmMainNew(WidgetsOnly{}, nullptr);
        s_preparedTo = Prepared::Widgets;
        return true;
    }
    switch (s_preparedTo) {
    case Prepared::Widgets:
        s_prepared->buildFrame();
        s_preparedTo = Prepared::Frame;
        return true;
    case Prepared::Frame: {
        // Drawn once off screen: the first paint of a fresh program (its fonts, glyphs and the style's
        // pictures) is then done here, while the log-in box waits, not after the log-in.
        QImage warm(s_prepared->size(), QImage::Format_ARGB32_Premultiplied);
        s_prepared->render(&warm);
        s_preparedTo = Prepared::Drawn;
        return false;
    }
    case Prepared::Drawn:
        break;
    }
    return false;
}

void frmMainNew::discardPrepared()
{
    delete s_prepared.data();
}

frmMainNew* frmMainNew::create()
{
    frmMainNew* w = s_prepared.data();
    s_prepared = nullptr;
    if (!w)
        return new frmMainNew();
    // A window whose building ahead stopped short gets its frame now; its first drawing is the real one.
    if (s_preparedTo == Prepared::Widgets)
        w->buildFrame();
    w->finishBuilding();
    return w;
}

frmMainNew::~frmMainNew()
{
    frmBlocklisted::ShowControlsHook = {};
    frmBalanceCheck::ShowControlsHook = {};
}

QString frmMainNew::Caption()
{
    return QStringLiteral("TAVREN - Admission System  v.") + modAdmitPatient::ProgramVersion();
}

bool frmMainNew::IsCommandBuilt(const QString& actionName)
{
    static const QStringList built{QStringLiteral("mnuFileExit"),
                                   QStringLiteral("mnuViewPatientAll"),
                                   QStringLiteral("mnuViewPatientConfined"),
                                   QStringLiteral("mnuViewPatientDischarge"),
                                   QStringLiteral("mnuCurrentDischarges"),
                                   QStringLiteral("mnuViewRoomAll"),
                                   QStringLiteral("mnuViewRoomAvailable"),
                                   QStringLiteral("mnuViewRefresh"),
                                   QStringLiteral("mnuAutoSearch"),
                                   QStringLiteral("mnuGoBack"),
                                   QStringLiteral("mnuGoForward"),
                                   QStringLiteral("mnuLock"),
                                   QStringLiteral("mTest"),
                                   QStringLiteral("mnuWithBarcode"),
                                   QStringLiteral("mnuAdmissionRevokeAdm"),
                                   QStringLiteral("mnuAdmissionRevokeDcr"),
                                   QStringLiteral("mnuUserUpdates"),
                                   QStringLiteral("mnuAdmissionViewPxInfo"),
                                   QStringLiteral("mnuFileNew"),
                                   QStringLiteral("mnuAdmissionEdit"),
                                   QStringLiteral("mnuPatientMenu"),
                                   QStringLiteral("mnuRecomputeRooms"),
                                   QStringLiteral("mnuNewStop"),
                                   QStringLiteral("mReportCallerv2"),
                                   QStringLiteral("mUpdateModule"),
                                   QStringLiteral("mnuHelpAbout"),
                                   QStringLiteral("mnuHelpContents"),
                                   QStringLiteral("mnuHelpSearchForHelpOn"),
                                   QStringLiteral("mPostCharge"),
                                   QStringLiteral("mListRoomTransfers"),
                                   QStringLiteral("mnuAdmissionDischarge"),
                                   QStringLiteral("mnuAdmissionTransfer"),
                                   QStringLiteral("mnuAdmitNonPatient"),
                                   QStringLiteral("mnuDischargeNonPatient"),
                                   QStringLiteral("mnuCF4"),
                                   QStringLiteral("mnuMemberEligibility")};
    if (actionName == QLatin1String("mDefaults"))
        return ui::hasOpener(QStringLiteral("frmDefaults"));
    if (actionName == QLatin1String("mnuPendingRoomReservation"))
        return ui::hasOpener(QStringLiteral("frmPendingRoomReservation"));
    // ---- rooms ----
    if (actionName == QLatin1String("mnuRoomUpdate"))
        return ui::hasOpener(QStringLiteral("frmRoomStatus"));
    if (actionName == QLatin1String("mnuRoomViewInfo"))
        return ui::hasOpener(QStringLiteral("frmRoomInfo"));
    // ---- end of rooms ----
    // ---- discharge orders ----
    if (actionName == QLatin1String("mnuListOfDischargeOrders"))
        return ui::hasOpener(QStringLiteral("frmViewHBPS"));
    // ---- end of discharge orders ----
    // ---- date and period report dialogs ----
    if (const QString dialog = ReportDialogOf(actionName); !dialog.isEmpty())
        return ui::hasOpener(dialog);
    // ---- end of date and period report dialogs ----
    // ---- month report dialog ----
    if (OpensMonthReportDialog(actionName))
        return ui::hasOpener(QStringLiteral("frmReportMonth"));
    // ---- end of month report dialog ----
    // ---- year, user statistics and religion report dialogs ----
    if (const QString dialog = YearReportDialogOf(actionName); !dialog.isEmpty())
        return ui::hasOpener(dialog);
    // ---- end of year, user statistics and religion report dialogs ----
    // ---- class-library printouts ----
    if (actionName == QLatin1String("mnuAdmissionDataSheet") || actionName == QLatin1String("mnuPrintSmartCard") ||
        actionName == QLatin1String("mnuPrintWristBand") || actionName == QLatin1String("mnuPrintRoomBarcode"))
        return classlib::hasLayoutPrinter();
    // ---- end of class-library printouts ----
    // ---- direct reports ----
    if (IsDirectReportItem(actionName))
        return IsDirectReportBuilt(actionName);
    // ---- end of direct reports ----
    // ---- statistics window ----
    if (actionName == QLatin1String("mnuMonthlyReport"))
        return ui::hasOpener(QStringLiteral("frmMonthlyReport"));
    // ---- end of statistics window ----
    // ---- user rights and user log ----
    if (actionName == QLatin1String("mnuUserSettings"))
        return ui::hasOpener(QStringLiteral("frmUserRights"));
    if (actionName == QLatin1String("mnuUserlogbook"))
        return ui::hasOpener(QStringLiteral("frmUserLog"));
    // ---- end of user rights and user log ----
    // ---- entry settings ----
    if (actionName == QLatin1String("mnuAdmFillUpRequirement"))
        return ui::hasOpener(QStringLiteral("frmReqEntrySettings2"));
    if (actionName == QLatin1String("mnuLabelEntrySettings"))
        return ui::hasOpener(QStringLiteral("frmLabelEntrySettings"));
    // ---- end of entry settings ----
    // ---- printing ----
    if (actionName == QLatin1String("mnuPrintNameTag") || actionName == QLatin1String("mnuDischargeSummary") ||
        actionName == QLatin1String("mnuCertification") || actionName == QLatin1String("mnuPrintRoomLabel"))
        return true;
    // ---- end of printing ----
    return built.contains(actionName);
}

QString frmMainNew::ToolBarCommand(int button)
{
    return button >= 0 && button < int(std::size(kToolBarActions)) ? QString::fromLatin1(kToolBarActions[button])
                                                                   : QString();
}

// ---------------------------------------------------------------- frame

void frmMainNew::buildToolBar()
{
    for (int i = 0; i < 15; ++i) {
        auto* b = findChild<QPushButton*>(QStringLiteral("cmdToolBar_%1").arg(i));
        Q_ASSERT(b);
        b->setIcon(mainwindow::toolBarIcon(i));
        b->setToolTip(QString::fromLatin1(kToolBarTips[i]));
        // Buttons 3 and 4 keep the system's button colour; the others are white.
        if (i != 3 && i != 4)
            b->setProperty("toolButton", true);
        cmdToolBar.append(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The button asks the clerk's right itself: a button left on asks again.
            if (!workrights::MayDo(kToolBarWork[i]))
                return;
            if (i <= 8) {
                if (auto* a = findChild<QAction*>(QString::fromLatin1(kToolBarActions[i])); a && a->isEnabled())
                    a->trigger();
                return;
            }
            openToolBarWindow(i);
        });
    }
    m_ui->cmdFind->setIcon(mainwindow::findIcon());
}

void frmMainNew::buildLegend()
{
    // The legend itself is made when the clerk first opens it: nothing of it shows before.
    m_ui->lblLegend->installEventFilter(this);
    // The link stands a little in from the window's right edge, above the legend it opens.
    m_ui->lblLegend->setContentsMargins(0, 0, ui::twips(600), 0);
}

void frmMainNew::buildLegendFrame()
{
    fraLegend = new QFrame(m_ui->centralWidget);
    fraLegend->setObjectName(QStringLiteral("fraLegend"));
    fraLegend->setStyleSheet(
        QStringLiteral("QFrame#fraLegend { background-color: #404040; } QLabel { color: white; }"));
    auto* lay = new QVBoxLayout(fraLegend);
    lay->setContentsMargins(8, 6, 8, 6);
    lay->setSpacing(3);
    struct Row {
        int index;
        QColor colour;
        const char* label;
        bool visible;
    };
    const Row rows[] = {{7, kMultiDiag, "Multi-Diagnosis Patient", true},
                        {2, kMayGoHome, "May go home", true},
                        {1, kBilled, "Zero Balance/Billed", true},
                        {0, kInsurance, "w/  Insurance", true},
                        {3, kConfidential, "Confidential", true},
                        {8, kCashBasis, "Cash Basis/Credit Limit", true},
                        {4, kBilledOnly, "Billed", false}};
    for (const Row& r : rows) {
        auto* line = new QWidget(fraLegend);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        auto* swatch = new QLineEdit(line);
        swatch->setObjectName(QStringLiteral("txtLegend_%1").arg(r.index));
        swatch->setReadOnly(true);
        swatch->setFocusPolicy(Qt::NoFocus);
        swatch->setFixedSize(28, 16);
        swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;").arg(r.colour.name()));
        auto* label = new QLabel(QString::fromUtf8(r.label), line);
        h->addWidget(swatch);
        h->addWidget(label, 1);
        line->setVisible(r.visible);
        lay->addWidget(line);
    }
    lay->setSizeConstraint(QLayout::SetFixedSize); // always as large as its rows need
    fraLegend->hide();
}

void frmMainNew::buildStatusBar()
{
    auto make = [this](const char* name, int minWidth) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(minWidth);
        return l;
    };
    pnlGuideline = make("pnlGuideline", 200);
    pnlUser = make("pnlUser", 160);
    pnlRecord = make("pnlRecord", 100);
    pnlDate = make("pnlDate", 90);
    pnlTime = make("pnlTime", 70);
    m_ui->sbStatusBar->addWidget(pnlGuideline, 1);
    m_ui->sbStatusBar->addPermanentWidget(pnlUser);
    m_ui->sbStatusBar->addPermanentWidget(pnlRecord);
    m_ui->sbStatusBar->addPermanentWidget(pnlDate);
    m_ui->sbStatusBar->addPermanentWidget(pnlTime);
    tmrClock = new QTimer(this);
    tmrClock->setObjectName(QStringLiteral("tmrClock"));
    tmrClock->setInterval(15000);
    connect(tmrClock, &QTimer::timeout, this, &frmMainNew::updateClock);
    tmrClock->start();
    updateClock();
}

void frmMainNew::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    pnlDate->setText(now.toString(QStringLiteral("MM/dd/yyyy")));
    pnlTime->setText(now.toString(QStringLiteral("h:mm AP")));
}

void frmMainNew::connectCommands()
{
    auto* ui_ = m_ui.get();
    connect(ui_->mnuFileExit, &QAction::triggered, this, [this] { close(); });
    connect(ui_->mnuViewPatientAll, &QAction::triggered, this,
            [this] { viewPatientItem(m_ui->mnuViewPatientAll, true); });
    connect(ui_->mnuViewPatientConfined, &QAction::triggered, this,
            [this] { viewPatientItem(m_ui->mnuViewPatientConfined, false); });
    connect(ui_->mnuViewPatientDischarge, &QAction::triggered, this,
            [this] { viewPatientItem(m_ui->mnuViewPatientDischarge, true); });
    connect(ui_->mnuCurrentDischarges, &QAction::triggered, this,
            [this] { viewPatientItem(m_ui->mnuCurrentDischarges, false); });
    connect(ui_->mnuViewRoomAll, &QAction::triggered, this, [this] { viewRoomItem(m_ui->mnuViewRoomAll); });
    connect(ui_->mnuViewRoomAvailable, &QAction::triggered, this, [this] { viewRoomItem(m_ui->mnuViewRoomAvailable); });
    connect(ui_->mnuViewRefresh, &QAction::triggered, this, &frmMainNew::mnuViewRefresh_Click);
    connect(ui_->mnuGoBack, &QAction::triggered, this, &frmMainNew::mnuGoBack_Click);
    connect(ui_->mnuGoForward, &QAction::triggered, this, &frmMainNew::mnuGoForward_Click);
    connect(ui_->mnuLock, &QAction::triggered, this, &frmMainNew::mnuLock_Click);
    // Ctrl+L locks from every window of the program, not only from this one; a modal window (a
    // question waiting for its answer) keeps it, as it keeps this window's menus. The lock follows
    // the order the clerk works in the windows, to bring them back in it.
    ui_->mnuLock->setShortcutContext(Qt::ApplicationShortcut);
    ui::followWindowOrder();
    // "Auto Search" has no command: choosing it changes nothing, its mark included.
    connect(ui_->mnuAutoSearch, &QAction::toggled, ui_->mnuAutoSearch, [a = ui_->mnuAutoSearch](bool on) {
        if (!on)
            a->setChecked(true);
    });
    connect(ui_->mnuWithBarcode, &QAction::triggered, this, &frmMainNew::mnuWithBarcode_Click);
    connect(ui_->mnuFileNew, &QAction::triggered, this, &frmMainNew::mnuFileNew_Click);
    connect(ui_->mnuAdmissionEdit, &QAction::triggered, this, &frmMainNew::mnuAdmissionEdit_Click);
    connect(ui_->mnuPatientMenu, &QAction::triggered, this, &frmMainNew::mnuPatientMenu_Click);
    connect(ui_->mnuUserUpdates, &QAction::triggered, this, &frmMainNew::mnuUserUpdates_Click);
    connect(ui_->mnuAdmissionViewPxInfo, &QAction::triggered, this, &frmMainNew::mnuAdmissionViewPxInfo_Click);
    connect(ui_->mnuAdmissionRevokeAdm, &QAction::triggered, this, &frmMainNew::mnuAdmissionRevokeAdm_Click);
    connect(ui_->mnuAdmissionRevokeDcr, &QAction::triggered, this, &frmMainNew::mnuAdmissionRevokeDcr_Click);
    connect(ui_->mTest, &QAction::triggered, this, &frmMainNew::mTest_Click);
    connect(ui_->mDefaults, &QAction::triggered, this, &frmMainNew::mDefaults_Click);
    connectUtilityCommands();
    connectStayCommands();
    connectClaimCommands();
    connectRoomCommands(); // rooms
    connectDischargeOrderCommands(); // discharge orders
    // date and period report dialogs
    connectReportDialogCommands();
    // month report dialog
    connectMonthReportCommands();
    // year, user statistics and religion report dialogs
    connectYearReportDialogCommands();
    connectPrintoutCommands(); // class-library printouts
    // direct reports
    connectDirectReportCommands();
    // printing
    connectPrintingCommands();
    // ---- statistics window: "Monthly Report" shows it without an owner and without waiting ----
    connect(ui_->mnuMonthlyReport, &QAction::triggered, this, [] {
        ui::guarded(kWindow, QStringLiteral("mnuMonthlyReport_Click"), __LINE__,
                    [] { ui::openWindow(QStringLiteral("frmMonthlyReport")); });
    });
    // ---- end of statistics window ----
    // ---- administration windows: each opens modally once the current user's password is checked again ----
    const auto openAdministrationWindow = [](const QString& procedure, const QString& window) {
        ui::guarded(kWindow, procedure, __LINE__, [&window] {
            if (modAdmitPatient::PasswordAskedAgain())
                ui::openWindow(window);
        });
    };
    for (const auto& [item, window] : {std::pair{ui_->mnuUserSettings, QStringLiteral("frmUserRights")},
                                       std::pair{ui_->mnuUserlogbook, QStringLiteral("frmUserLog")},
                                       std::pair{ui_->mnuAdmFillUpRequirement, QStringLiteral("frmReqEntrySettings2")},
                                       std::pair{ui_->mnuLabelEntrySettings, QStringLiteral("frmLabelEntrySettings")}})
        connect(item, &QAction::triggered, this, [item, window, openAdministrationWindow] {
            openAdministrationWindow(item->objectName() + QStringLiteral("_Click"), window);
        });
    // ---- end of administration windows ----

    connect(ui_->tvTreeView, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { tvTreeView_NodeClick(item); });
    connect(ui_->tvTreeView, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { tvTreeView_NodeClick(item); });
    connect(ui_->tvTreeView, &QTreeWidget::itemExpanded, this, &refreshNodeIcon);
    connect(ui_->tvTreeView, &QTreeWidget::itemCollapsed, this, &refreshNodeIcon);
    connect(ui_->tvTreeView, &QTreeWidget::currentItemChanged, this, [](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        refreshNodeIcon(before);
        refreshNodeIcon(now);
    });
    // Long station names: the tree scrolls sideways instead of cutting them.
    ui_->tvTreeView->header()->setStretchLastSection(false);
    ui_->tvTreeView->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui_->tvTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Search row.
    connect(ui_->txtSearch, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int at = m_ui->txtSearch->cursorPosition();
            m_ui->txtSearch->setText(up);
            m_ui->txtSearch->setCursorPosition(at);
        }
    });
    connect(ui_->txtSearch, &QLineEdit::textChanged, this, [this](const QString& t) {
        m_ui->cmdFind->setEnabled(true);
        m_itemSearch = t;
    });
    connect(ui_->txtSearch, &QLineEdit::returnPressed, this, [this] {
        if (m_ui->cmdFind->isEnabled())
            cmdFind_Click();
    });
    ui_->txtSearch->installEventFilter(this);
    connect(ui_->cboSearch, &QComboBox::activated, this, [this](int) {
        if (m_ui->cboSearch->currentText() != m_searchTag) {
            m_searchTag = m_ui->cboSearch->currentText();
            m_ui->cmdFind->setEnabled(true);
        }
    });
    connect(ui_->cmdFind, &QPushButton::clicked, this, &frmMainNew::cmdFind_Click);

    // Grid.
    QTableView* grid = ui_->grdPatient;
    grid->installEventFilter(this);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmMainNew::grdPatient_HeaderClick);
    connect(grid, &QTableView::clicked, this, [this](const QModelIndex&) { GetRowData(); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex&) { GetRowData(); });
    connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex&) { openGridRow(); });
    connect(grid, &QTableView::customContextMenuRequested, this, &frmMainNew::grdPatient_ContextMenu);

    ui_->imgSplitter->setStretchFactor(0, 0);
    ui_->imgSplitter->setStretchFactor(1, 1);
    connect(ui_->imgSplitter, &QSplitter::splitterMoved, this, [this](int pos, int) {
        m_splitterTwips = pos * 15;
        SizeControls(m_splitterTwips);
    });
}

void frmMainNew::Form_Load()
{
    using namespace modAdmitPatient;
    auto step = [](int line, auto&& work) {
        ui::guarded(QStringLiteral("frmMainNew"), QStringLiteral("Form_Load"), line, work);
    };
    step(1, [&] {
        IsLoading = true;
        m_history.clear();
        m_queryPosition = 0;
        m_nodeCategory = QStringLiteral("A");
        m_nodeCode.clear();
    });
    step(2, [&] {
        m_ui->cboSearch->addItems(searchModes());
        m_searchTag = QStringLiteral("Last Name");
        m_ui->cboSearch->setCurrentText(m_searchTag);
    });
    step(3, [&] {
        // Commands whose windows are not part of the program yet stay disabled.
        for (QAction* a : findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !a->menu() && !a->isSeparator())
                a->setEnabled(IsCommandBuilt(a->objectName()));
        m_ui->mnuRoom->menuAction()->setEnabled(false);
        m_ui->mnuViewRoom->menuAction()->setEnabled(false);
        m_isPatientView = true;
        // Hidden in the window's design.
        m_ui->mnuPatientProblem->setVisible(false);
        m_ui->mnuPatientsOldAccounts->setVisible(false);
        m_ui->mnuBirthCertificate->setVisible(false);
        m_ui->mnuRoomReservation->menuAction()->setVisible(false);
        m_ui->mnuEditReservation->setVisible(false);
        m_ui->mnuCancelReservation->setVisible(false);
    });
    step(4, [&] { m_ui->mnuMemberEligibility->setVisible(IsAllowEclaimsChecking); });
    step(5, [&] { m_ui->txtSearch->setText(m_itemSearch); });
    QSettings s;
    s.beginGroup(QStringLiteral("Settings"));
    step(6, [&] {
        m_withBarcode = s.value(QStringLiteral("Barcode"), QStringLiteral("False"))
                            .toString()
                            .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        m_ui->mnuWithBarcode->setChecked(m_withBarcode);
        isAllowBarcode = m_withBarcode;
    });
    step(7, [&] {
        setGeometry(ui::twips(s.value(QStringLiteral("MainLeft"), 1000).toInt()),
                    ui::twips(s.value(QStringLiteral("MainTop"), 1000).toInt()),
                    ui::twips(s.value(QStringLiteral("MainWidth"), 6500).toInt()),
                    ui::twips(s.value(QStringLiteral("MainHeight"), 6500).toInt()));
    });
    step(8, [&] { m_splitterTwips = s.value(QStringLiteral("MainSplitter"), 0).toInt(); });
    step(9, [&] { loadTree(); });
    step(10, [&] {
        Proc_LoadReportSetup();
        ApplyUserRights();
    });
    step(12, [&] { m_ui->mnuCF4->setVisible(IsAllowCF4Entries); });
    step(13, [&] { pnlUser->setText(QStringLiteral("User: ") + GetClerkName(UserEmployeeCode)); });
    step(14, [&] {
        if (siteRules().applies(SiteRule::DailyPayorsList, ClientName))
            m_ui->mnuDailyGuarantorsList->setText(QStringLiteral("Daily Payor's List"));
    });
    step(15, [&] { setWindowTitle(Caption()); });
    step(16, [&] { SizeControls(m_splitterTwips); });
    IsLoading = false;
    step(18, [&] {
        QSettings tavren(QCoreApplication::organizationName(), QStringLiteral("TAVREN"));
        tavren.beginGroup(QStringLiteral("ComputerSetup"));
        m_ui->mReportCallerv2->setChecked(tavren.value(QStringLiteral("ReportCallerv2"), QStringLiteral("False"))
                                              .toString()
                                              .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    });
    step(19, [&] {
        m_model->setPatients(patientHeadings(), {});
        SetPatientGridColumnWidths();
    });
    step(20, [&] {
        if (ActiveUser) {
            auto& lib = ActiveUser->TAVRENClasses();
            lib.ParentForm = this;
            lib.clsbilling.RevenueID = QStringLiteral("AD");
            if (IsAllowAffiliatedDoctorsOnly)
                lib.clsSearcher.AffiliatedOnly = true;
        }
    });
    step(21, [&] {
        if (ActiveUser) {
            QPixmap logo;
            if (!ActiveUser->Logo.isEmpty() && logo.loadFromData(ActiveUser->Logo))
                m_ui->picL->setPixmap(logo);
            m_ui->lblCleintName->setText(ActiveUser->CompanyName());
            // A window not shown yet has no width to fit to: its showing fits the strip.
            if (isVisible())
                fitTitleStrip();
        }
    });
    applyListKind(true);
    ShowGuideline(QString());
    IsLoading = true; // until the first list is in (Timer1)
    Timer1->start();
}

void frmMainNew::loadTree()
{
    QTreeWidget* tree = m_ui->tvTreeView;
    tree->clear();
    auto root = [tree](const QString& key, const QString& text) {
        auto* item = new QTreeWidgetItem(tree, {text});
        item->setData(0, Qt::UserRole, key);
        item->setIcon(0, mainwindow::treeIcon(QStringLiteral("CloseFolder")));
        return item;
    };
    const QString stations = treeStatement(TreeSource::Stations);
    const QString accommodations = treeStatement(TreeSource::Accomodations);
    const QString services = treeStatement(TreeSource::Services);
    QHash<QString, QList<TreeLeaf>> read;
    m_treeLeavesRead = &read;
    const auto readOnce = qScopeGuard([this] { m_treeLeavesRead = nullptr; });
    QTreeWidgetItem* a = root(QStringLiteral("A"), QStringLiteral("Patient List"));
    LoadToTreeView(tree, stations, QStringLiteral("B"), QStringLiteral("Station"), QStringLiteral("A"));
    LoadToTreeView(tree, accommodations, QStringLiteral("C"), QStringLiteral("Accomodation"), QStringLiteral("A"));
    LoadToTreeView(tree, services, QStringLiteral("D"), QStringLiteral("Service"), QStringLiteral("A"));
    root(QStringLiteral("R"), QStringLiteral("Room Availability"));
    LoadToTreeView(tree, stations, QStringLiteral("E"), QStringLiteral("Station"), QStringLiteral("R"));
    LoadToTreeView(tree, accommodations, QStringLiteral("F"), QStringLiteral("Accomodation"), QStringLiteral("R"));
    root(QStringLiteral("S"), QStringLiteral("Room Status"));
    LoadToTreeView(tree, stations, QStringLiteral("V"), QStringLiteral("Station"), QStringLiteral("S"));
    a->setExpanded(true);
    tree->setCurrentItem(a);
}

QTreeWidgetItem* frmMainNew::treeNode(const QString& key) const
{
    for (QTreeWidgetItemIterator it(m_ui->tvTreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

void frmMainNew::LoadToTreeView(QTreeWidget* tree, const QString& sql, const QString& categoryKey,
                                const QString& categoryText, const QString& parentKey)
{
    Q_UNUSED(tree)
    int line = 1;
    try {
        QTreeWidgetItem* parent = treeNode(parentKey);
        if (!parent)
            throw std::runtime_error("The parent node is missing.");
        auto* category = new QTreeWidgetItem(parent, {categoryText});
        category->setData(0, Qt::UserRole, categoryKey);
        category->setIcon(0, mainwindow::treeIcon(QStringLiteral("CloseFolder")));
        line = 2;
        // The class library's connection when it is there (it follows the user logged in now).
        const QSqlDatabase c =
            modAdmitPatient::CurrentPatientClass ? modAdmitPatient::CurrentPatientClass->connection() : connection();
        // A statement read once already while the tree is built is not sent again; a failed read is
        // kept by none, so each folder of it tries again and shows its own error.
        QList<TreeLeaf> read;
        if (m_treeLeavesRead && m_treeLeavesRead->contains(sql)) {
            read = m_treeLeavesRead->value(sql);
        } else {
            read = readTreeLeaves(c, sql);
            if (m_treeLeavesRead)
                m_treeLeavesRead->insert(sql, read);
        }
        line = 3;
        QList<QTreeWidgetItem*> leaves;
        leaves.reserve(read.size());
        for (const TreeLeaf& l : read) {
            auto* leaf = new QTreeWidgetItem({l.text});
            leaf->setData(0, Qt::UserRole, categoryKey + l.code);
            leaf->setToolTip(0, leaf->text(0));
            leaf->setIcon(0, mainwindow::treeIcon(QStringLiteral("CloseFolder")));
            leaves.append(leaf);
        }
        category->addChildren(leaves);
    } catch (const std::exception& e) {
        // The statement follows the place of the error; it holds only the program's own words.
        ui::msgBox(ui::applicationErrorText(errorText(e), QStringLiteral("frmMainNew"),
                                            QStringLiteral("LoadToTreeView"), line) +
                       QLatin1Char(' ') + sql,
                   ui::Buttons::OK, ui::Icon::Warning, QStringLiteral("Application Error"));
    }
}

void frmMainNew::Timer1_Timer()
{
    Timer1->stop();
    IsLoading = false;
    int p = m_splitterTwips;
    SizeControls(p);
    loadFirstListAside();
    modAdmitPatient::CloseWelcomeWindow();
}

void frmMainNew::PositionChildForm(QWidget* window)
{
    if (!window)
        return;
    window->move(x() + ui::twips(50), y() + ui::twips(1600));
}

void frmMainNew::SetPatientGridColumnWidths()
{
    QTableView* g = m_ui->grdPatient;
    for (int c = 0; c < PatientColumnCount && c < m_model->columnCount(); ++c) {
        g->setColumnHidden(c, kPatientWidths[c] == 0);
        if (kPatientWidths[c] > 0)
            g->setColumnWidth(c, ui::twips(kPatientWidths[c]));
    }
}

// ---------------------------------------------------------------- closing

bool frmMainNew::Form_Unload()
{
    using namespace modAdmitPatient;
    if (ui::msgBox(QStringLiteral("Are you sure you want to exit?"), ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        return false;
    Polls()->stop();
    try {
        CloseLoginRow();
    } catch (const std::exception& e) {
        techLog(QStringLiteral("Closing the log-in row failed: ") + errorText(e));
    }
    if (!isMinimized()) {
        QSettings s;
        s.beginGroup(QStringLiteral("Settings"));
        // The place the window goes back to from maximized; one the platform does not know (no size)
        // leaves the kept placement as it was.
        const QRect g = normalGeometry();
        if (g.isValid()) {
            s.setValue(QStringLiteral("MainLeft"), g.left() * 15);
            s.setValue(QStringLiteral("MainTop"), g.top() * 15);
            s.setValue(QStringLiteral("MainWidth"), g.width() * 15);
            s.setValue(QStringLiteral("MainHeight"), g.height() * 15);
        }
        s.setValue(QStringLiteral("Barcode"), m_withBarcode ? QStringLiteral("True") : QStringLiteral("False"));
        s.setValue(QStringLiteral("MainSplitter"), m_splitterTwips > 0 ? m_splitterTwips : m_treeTwips);
    }
    try {
        if (ActiveUser)
            ActiveUser->TAVRENClasses().endprogram();
    } catch (const std::exception& e) {
        // The program is closing: nothing is left for the clerk to do about it, but the log keeps it.
        techLog(QStringLiteral("Ending the class library failed: ") + errorText(e));
    }
    // The other windows go with the program, without their own closing handling (those a Lock holds
    // back hidden too).
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && (w->isVisible() || ui::hiddenByLock(w)) && w->isWindow() && !qobject_cast<QMenu*>(w)) {
            w->hide();
            w->deleteLater();
        }
    CurrentPatientClass.reset();
    CurrentAdmission.reset();
    ActiveUser.reset();
    return true;
}

void frmMainNew::closeEvent(QCloseEvent* e)
{
    if (m_closing || Form_Unload()) {
        m_closing = true;
        e->accept();
        return;
    }
    e->ignore();
}

// ---------------------------------------------------------------- tree, list and search

void frmMainNew::applyListKind(bool patientView)
{
    m_isPatientView = patientView;
    m_ui->mnuAdmission->menuAction()->setEnabled(patientView);
    m_ui->mnuViewPatient->menuAction()->setEnabled(patientView);
    m_ui->mnuRoom->menuAction()->setEnabled(!patientView);
    m_ui->mnuViewRoom->menuAction()->setEnabled(!patientView);
    // Whether the commands of buttons 0 to 8 are built does not change: found once.
    if (m_toolBarCommandBuilt.isEmpty())
        for (const char* name : kToolBarActions) {
            auto* a = findChild<QAction*>(QString::fromLatin1(name));
            m_toolBarCommandBuilt.append(a && IsCommandBuilt(a->objectName()));
        }
    for (int i = 0; i < cmdToolBar.size(); ++i) {
        bool built = false;
        if (i <= 8) {
            built = m_toolBarCommandBuilt.value(i);
        } else {
            built = ui::hasOpener(QString::fromLatin1(kToolBarWindows[i - 9]));
        }
        // Every button keeps to the right of its work whatever list is shown; 1 to 6 act on a patient only.
        const bool allowed = workrights::Allows(m_rights, kToolBarWork[i]);
        cmdToolBar.at(i)->setEnabled(built && allowed && (i < 1 || i > 6 || patientView));
    }
}

void frmMainNew::openGridRow()
{
    // A patient's inquiry opens for every clerk (it keeps a confidential patient from a clerk without
    // View Patient Info); a room's information asks View Room Info and says a refusal.
    if (m_isPatientView)
        mnuAdmissionViewPxInfo_Click();
    else if (IsCommandBuilt(QStringLiteral("mnuRoomViewInfo")))
        mnuRoomViewInfo_Click();
}

void frmMainNew::tvTreeView_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString key = node->data(0, Qt::UserRole).toString();
    const QString category = key.left(1);
    const QString code = key.mid(1);
    if (code.isEmpty() && category != QLatin1String("A") && category != QLatin1String("R") &&
        category != QLatin1String("S"))
        return;
    if (category == m_nodeCategory && code == m_nodeCode)
        return;
    m_nodeCategory = category;
    m_nodeCode = code;
    setListTitle(node->text(0));
    m_itemSearch.clear();
    const bool patientView = kindOfCategory(category) == ListKind::Patients;
    m_searchTag = patientView ? QStringLiteral("Last Name") : QStringLiteral("Room #");
    m_ui->cboSearch->setCurrentText(m_searchTag);
    LoadPatientList(QStringLiteral("ADD"));
    m_ui->cmdFind->setEnabled(true);
}

void frmMainNew::setListTitle(const QString& text)
{
    m_ui->lblTitle_0->setText(text);
    m_ui->lblTitle_0->setToolTip(text);
}

void frmMainNew::cmdFind_Click()
{
    m_ui->cmdFind->setEnabled(false);
    m_itemSearch = m_ui->txtSearch->text();
    LoadPatientList(QStringLiteral("ADD"));
}

void frmMainNew::mnuGoBack_Click()
{
    if (m_queryPosition < 2)
        return;
    --m_queryPosition;
    LoadPatientList(QStringLiteral("BACK"));
}

void frmMainNew::mnuGoForward_Click()
{
    if (m_queryPosition == 0 || m_queryPosition >= m_history.size())
        return;
    ++m_queryPosition;
    LoadPatientList(QStringLiteral("Forward"));
}

void frmMainNew::mnuViewRefresh_Click()
{
    LoadPatientList(QStringLiteral("Refresh"));
    Polls()->checkAll();
}

void frmMainNew::syncViewChecks()
{
    m_ui->mnuViewPatientAll->setChecked(m_filter == PatientFilter::All);
    m_ui->mnuViewPatientConfined->setChecked(m_filter == PatientFilter::Confined);
    m_ui->mnuViewPatientDischarge->setChecked(m_filter == PatientFilter::Discharged);
    m_ui->mnuCurrentDischarges->setChecked(m_filter == PatientFilter::CurrentDischarge);
    m_ui->mnuViewRoomAll->setChecked(m_showAllRooms);
    m_ui->mnuViewRoomAvailable->setChecked(!m_showAllRooms);
}

void frmMainNew::viewPatientItem(QAction* item, bool needsSearch)
{
    syncViewChecks(); // a menu click toggles the mark itself; the marks follow the list
    if (needsSearch && m_ui->txtSearch->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please enter a search criteria!"), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    PatientFilter f = PatientFilter::Confined;
    if (item == m_ui->mnuViewPatientAll)
        f = PatientFilter::All;
    else if (item == m_ui->mnuViewPatientDischarge)
        f = PatientFilter::Discharged;
    else if (item == m_ui->mnuCurrentDischarges)
        f = PatientFilter::CurrentDischarge;
    if (f == m_filter)
        return;
    m_filter = f;
    syncViewChecks();
    LoadPatientList(QStringLiteral("ADD"));
}

void frmMainNew::viewRoomItem(QAction* item)
{
    syncViewChecks();
    const bool all = item == m_ui->mnuViewRoomAll;
    if (all == m_showAllRooms)
        return;
    m_showAllRooms = all;
    syncViewChecks();
    LoadPatientList(QStringLiteral("ADD"));
}

void frmMainNew::LoadPatientList(const QString& movement, const QString&, const QString&)
{
    loadList(movement, true);
}

void frmMainNew::loadList(const QString& movement, bool aside)
{
    // The busy pointer over this window. The grid is filled by one model reset, so it redraws once.
    setCursor(Qt::WaitCursor);
    // A list still being read aside is older than this one.
    m_listAnswers.dropPending();
    const std::optional<ListRequest> request = takeListRequest(movement);
    if (!request) {
        unsetCursor();
        return;
    }
    applyListKind(request->isPatientList());
    // Read aside, so that a list that takes long on a large database does not freeze the window; one
    // back within the list's wait is shown now, as if read here. The worker busy with another window's
    // read: this list does not queue behind it.
    db::AsideWorker* worker = aside ? modAdmitPatient::shareAsideWorker(this) : nullptr;
    if (!worker || worker->pending() > 0) {
        showList(*request, readList(connection(), *request));
        return;
    }
    askListAside(worker, *request);
    if (!worker->waitFor(this, m_listWait))
        setCursor(Qt::BusyCursor); // the window live, the list on its way
}

frmMainNew::ListRead frmMainNew::readList(const QSqlDatabase& db, const ListRequest& request)
{
    ListRead read;
    try {
        read.rows = runListRequest(db, request);
    } catch (const std::exception& e) {
        read.error = errorText(e);
        // The statement holds only the program's own words (values are bound): safe to log.
        const auto* d = dynamic_cast<const db::DbError*>(&e);
        read.statement = d ? d->statement() : request.sql;
    }
    return read;
}

void frmMainNew::loadFirstListAside()
{
    // The worker the clerk's windows share for their reads aside: made here, with the main window,
    // and gone with it.
    db::AsideWorker* worker = modAdmitPatient::shareAsideWorker(this);
    if (!worker || m_listAnswers.waiting()) {
        LoadPatientList(QStringLiteral("ADD"));
        return;
    }
    setCursor(Qt::BusyCursor);
    const std::optional<ListRequest> request = takeListRequest(QStringLiteral("ADD"));
    if (!request) {
        unsetCursor();
        return;
    }
    applyListKind(request->isPatientList());
    // Read aside: the window stays live meanwhile. A list the clerk asks for before these rows are
    // back is read here, and these are then dropped.
    askListAside(worker, *request);
}

void frmMainNew::askListAside(db::AsideWorker* worker, const ListRequest& request)
{
    const quint64 number = m_listAnswers.ask();
    worker->run<ListRead>(
        this, [request](const QSqlDatabase& d) { return readList(d, request); },
        [this, number, request](ListRead read, std::exception_ptr failure) {
            if (!m_listAnswers.take(number))
                return;
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception& e) {
                    read.error = errorText(e);
                    read.statement = request.sql;
                }
            }
            showList(request, std::move(read));
        });
}

std::optional<ListRequest> frmMainNew::takeListRequest(const QString& movement)
{
    ListRequest request;
    if (movement == QLatin1String("ADD")) {
        ListInput in;
        in.category = m_nodeCategory;
        in.code = m_nodeCode;
        in.title = m_ui->lblTitle_0->text();
        in.searchMode = m_ui->cboSearch->currentText();
        if (!m_itemSearch.isEmpty())
            in.searchText = m_ui->txtSearch->text();
        // A search text the database cannot look for as it is: the list stays as it was.
        if (ui::showRefusal(this, db::firstUnsearchable({{QStringLiteral("txtSearch"), in.searchMode, in.searchText}})))
            return std::nullopt;
        in.filter = m_filter;
        in.showAllRooms = m_showAllRooms;
        in.mayViewConfidential = m_rights.contains(confidential::ViewPatientInfoRight);
        const QSqlDatabase c = connection();
        in.engine = c.isValid() ? db::engineOf(c) : db::Engine::SQLite;
        if (m_filter == PatientFilter::CurrentDischarge) {
            try {
                in.now = db::serverNow(c);
            } catch (const std::exception& e) {
                // Today's discharges still list on the workstation's day; the log says why.
                in.now = QDateTime::currentDateTime();
                techLog(QStringLiteral("The server clock could not be read; today's discharges are listed by the "
                                       "workstation's date: ") +
                        errorText(e));
            }
        }
        request = buildListRequest(in);
        while (m_history.size() > m_queryPosition)
            m_history.removeLast();
        m_history.append(request);
        m_queryPosition = static_cast<int>(m_history.size());
    } else {
        if (m_queryPosition < 1 || m_queryPosition > m_history.size())
            return std::nullopt;
        request = m_history.at(m_queryPosition - 1);
        // A list recalled after another clerk unlocked the window searches as that clerk's rights allow.
        if (request.isPatientList() &&
            request.input.mayViewConfidential != m_rights.contains(confidential::ViewPatientInfoRight)) {
            ListInput in = request.input;
            in.mayViewConfidential = !in.mayViewConfidential;
            request = buildListRequest(in);
            m_history[m_queryPosition - 1] = request;
        }
        // A recalled list comes back as the kind of list it was, so the commands act on what is shown.
        m_nodeCategory = request.category;
        m_nodeCode = request.code;
        setListTitle(request.title);
        // The tree shows the node of the recalled list.
        // A refresh stays on the node it is on: nothing changes there, and its icon stays.
        if (QTreeWidgetItem* node = treeNode(request.category + request.code);
            node && node != m_ui->tvTreeView->currentItem()) {
            const QSignalBlocker quiet(m_ui->tvTreeView);
            QTreeWidgetItem* before = m_ui->tvTreeView->currentItem();
            m_ui->tvTreeView->setCurrentItem(node);
            refreshNodeIcon(before);
            refreshNodeIcon(node);
        }
        m_searchTag = request.isPatientList() ? QStringLiteral("Last Name") : QStringLiteral("Room #");
        m_ui->cboSearch->setCurrentText(m_searchTag);
    }
    return request;
}

void frmMainNew::showList(const ListRequest& request, ListRead read)
{
    QTableView* grid = m_ui->grdPatient;
    ResultRows rows = std::move(read.rows);
    if (read.error) {
        ui::msgBox(QStringLiteral("Load PatientList ") + *read.error);
        techLog(QStringLiteral("Load PatientList failed: ") + *read.error + QStringLiteral(" | statement: ") +
                read.statement);
        rows = {};
        if (request.isPatientList())
            rows.headings = patientHeadings();
    }
    const bool patientView = request.isPatientList();
    const int count = static_cast<int>(patientView ? rows.patients.size() : rows.rooms.size());
    if (rows.headings.isEmpty())
        rows.headings = m_model->headings();
    // An empty patient list is cleared whole, headings included; an empty room list keeps them.
    if (patientView && count == 0)
        rows.headings = QStringList(PatientColumnCount);
    if (patientView)
        m_model->setPatients(rows.headings, std::move(rows.patients));
    else
        m_model->setRows(rows.headings, std::move(rows.rooms));
    LastSortColumn = -1;
    grid->setEnabled(count > 0);
    pnlRecord->setText(QStringLiteral("Tot.Rec.: %1").arg(count));
    if (patientView) {
        for (int c = 0; c < m_model->columnCount(); ++c)
            grid->setColumnHidden(c, false);
        SetPatientGridColumnWidths();
    } else {
        for (int c = 0; c < m_model->columnCount(); ++c)
            grid->setColumnHidden(c, false);
        if (count > 0) {
            const int* widths = request.kind == ListKind::RoomAvailability ? kAvailabilityWidths : kStatusWidths;
            for (int c = 0; c < m_model->columnCount() && c < 9; ++c)
                grid->setColumnWidth(c, ui::twips(widths[c]));
        }
    }
    if (count > 0)
        widenColumnsToContents();
    // Like the hospital's grid, a list that holds rows starts on its first row: that patient
    // goes into the header boxes. An empty patient list leaves no patient selected; a room
    // list leaves the boxes as they were (they hold patients only).
    if (patientView) {
        if (count > 0)
            selectGridRow(0);
        else
            clearHeaderBoxes();
    } else if (count > 0) {
        grid->selectionModel()->setCurrentIndex(m_model->index(0, 1),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    LoadColor();
    unsetCursor();
}

void frmMainNew::LoadColor()
{
    m_model->clearColours();
    if (!m_isPatientView)
        return;
    const QColor windowColour = palette().color(QPalette::Base);
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const PatientRow* p = m_model->patient(r);
        if (!p)
            continue;
        if (p->mayGoHome)
            m_model->setRowColours(r, kMayGoHome, kMayGoHomeText);
        else if (p->confidential && !p->discharged() && !p->billed()) // marked "!" alone
            m_model->setRowColours(r, kConfidential, windowColour);
        if (p->withInsurance)
            m_model->setCellBackground(r, colInsurance, kInsurance);
        if (p->billed())
            m_model->setCellBackground(r, colBilled, kBilled);
        if (p->multiDiagnosis)
            m_model->setCellBackground(r, colMultiDiag, kMultiDiag);
        if (p->cashBasis)
            m_model->setCellBackground(r, colCashBasis, kCashBasis);
    }
}

void frmMainNew::grdPatient_HeaderClick(int column)
{
    setCursor(Qt::WaitCursor);
    const int key = column == colAdmDate && m_isPatientView ? colAdmDateSort : column;
    if (key == LastSortColumn) {
        SortOrder = SortOrder == 1 ? 2 : 1;
    } else {
        LastSortColumn = key;
        SortOrder = 1;
    }
    m_model->sortRows(key, SortOrder == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    unsetCursor();
}

void frmMainNew::grdPatient_KeyPress(const QString& text)
{
    if (text.size() != 1)
        return;
    const QChar c = text.at(0).toUpper();
    if (!c.isLetterOrNumber())
        return;
    // Typing in the grid starts a search text.
    m_ui->txtSearch->setFocus();
    m_ui->txtSearch->clear();
    m_ui->txtSearch->insert(QString(c));
}

void frmMainNew::grdPatient_ContextMenu(const QPoint& pos)
{
    QMenu* menu = m_isPatientView ? m_ui->mnuAdmission : m_ui->mnuRoom;
    menu->popup(m_ui->grdPatient->viewport()->mapToGlobal(pos));
}

bool frmMainNew::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->grdPatient) {
        if (event->type() == QEvent::FocusIn)
            ShowGuideline(kGuideline);
        else if (event->type() == QEvent::FocusOut)
            ShowGuideline(QString());
        else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                openGridRow(); // as a double-click
                return true;
            }
            if (k->text().size() == 1 && k->text().at(0).isLetterOrNumber() &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                grdPatient_KeyPress(k->text());
                return true;
            }
        }
    } else if (watched == m_ui->txtSearch && event->type() == QEvent::ShortcutOverride) {
        // The menu's Ctrl+A (New Admission) and Ctrl+X (Exit) win over the box's select-all and cut:
        // the box has the focus after every search.
        const auto* k = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(k->keyCombination());
        for (const QAction* a : {m_ui->mnuFileNew, m_ui->mnuFileExit})
            if (a->isEnabled() && a->shortcut() == pressed)
                return true; // not taken by the box: the shortcut goes to the menu
    } else if (watched == m_ui->txtSearch && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Down && m_ui->grdPatient->isVisible()) {
            m_ui->grdPatient->setFocus();
            return true;
        }
    } else if (watched == m_ui->lblLegend && event->type() == QEvent::MouseButtonRelease) {
        if (!fraLegend)
            buildLegendFrame();
        fraLegend->setVisible(fraLegend->isHidden());
        placeLegend();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the selected patient

int frmMainNew::currentGridRow() const
{
    // The grid's current row, as the clerk moved to it with the mouse (either button) or the keys.
    const QModelIndex i = m_ui->grdPatient->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void frmMainNew::selectGridRow(int row)
{
    QItemSelectionModel* sm = m_ui->grdPatient->selectionModel();
    if (row < 0 || row >= m_model->rowCount()) {
        sm->clear();
        GetRowData();
        return;
    }
    sm->setCurrentIndex(m_model->index(row, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    GetRowData();
}

void frmMainNew::clearHeaderBoxes()
{
    for (QLineEdit* b : {m_ui->txtHospNum, m_ui->txtIDNum, m_ui->txtPatientName, m_ui->txtBirthDate, m_ui->txtAdmDate,
                         m_ui->txtDCRDate, m_ui->txtRoomID})
        b->clear();
}

void frmMainNew::GetRowData()
{
    if (!m_isPatientView)
        return; // a room list: no patient is shown (the boxes were emptied when it loaded)
    const PatientRow* p = m_model->patient(currentGridRow());
    if (!p || !m_ui->grdPatient->isEnabled()) {
        clearHeaderBoxes();
        return;
    }
    m_ui->txtHospNum->setText(p->hospNum);
    m_ui->txtIDNum->setText(p->idNum.trimmed());
    m_ui->txtPatientName->setText(p->lastName.trimmed() + QStringLiteral(", ") + p->firstName.trimmed() +
                                  QLatin1Char(' ') + p->middleName.trimmed());
    // The dates as the grid shows them.
    m_ui->txtBirthDate->setText(formatListDay(p->birthDate));
    m_ui->txtAdmDate->setText(formatListDate(p->admDate));
    m_ui->txtDCRDate->setText(formatListDate(p->dcrDate));
    m_ui->txtRoomID->setText(p->room);
    fitHeaderBoxes();
}

bool frmMainNew::LoadPatient()
{
    using namespace modAdmitPatient;
    int line = 1;
    try {
        GetRowData();
        line = 2;
        // Commands act only on a patient selected in the patient list shown now: with no row
        // there is no patient, and the boxes' last patient is not acted on in its place.
        const PatientRow* p = m_isPatientView ? m_model->patient(currentGridRow()) : nullptr;
        if (!p || !m_ui->grdPatient->isEnabled() || m_ui->txtIDNum->text().trimmed().isEmpty()) {
            ui::msgBox(QStringLiteral("No patient selected"), ui::Buttons::OK, ui::Icon::Information);
            return false;
        }
        // A patient whose birth date is not known has no age text; the admission still opens.
        if (!p->birthDate.isValid())
            m_patientAgeText.clear();
        else
            ComputeAdmissionAge();
        line = 3;
        bool numeric = false;
        m_patientAgeText.toInt(&numeric);
        if (numeric)
            m_patientAgeText = QString::number(ComputeAgeInYears(p->birthDate, p->admDate.date()));
        line = 4;
        if (!CurrentAdmission)
            throw std::runtime_error("The admission object is missing.");
        return CurrentAdmission->OpenAdmission(m_ui->txtIDNum->text(), m_ui->txtHospNum->text());
    } catch (const std::exception& e) {
        ui::applicationError(errorText(e), QStringLiteral("frmMainNew"), QStringLiteral("LoadPatient"), line);
        return false;
    }
}

void frmMainNew::ComputeAdmissionAge()
{
    const PatientRow* p = m_model->patient(currentGridRow());
    const QString text =
        p ? selectedpatient::AdmissionAgeText(p->birthDate, p->admDate.date(), modAdmitPatient::ClientName) : QString();
    if (text.isEmpty())
        throw std::invalid_argument("The birth date or the admission date is not a date.");
    m_patientAgeText = text;
}

bool frmMainNew::IsPatientBlacklisted()
{
    GetRowData();
    return selectedpatient::IsPatientBlacklisted(connection(), m_ui->txtHospNum->text());
}

bool frmMainNew::LoadSelectedRoom()
{
    using namespace modAdmitPatient;
    QString room;
    if (m_isPatientView) {
        GetRowData();
        room = m_ui->txtRoomID->text();
    } else {
        const int r = currentGridRow();
        if (r >= 0) {
            if (m_nodeCategory == QLatin1String("R") || m_nodeCategory == QLatin1String("E") ||
                m_nodeCategory == QLatin1String("F"))
                room = m_model->text(r, 1).trimmed();
            else if (m_nodeCategory == QLatin1String("S") || m_nodeCategory == QLatin1String("V") ||
                     m_nodeCategory == QLatin1String("G"))
                room = m_model->text(r, 0).trimmed();
        }
    }
    if (TrimmedLength(room) > 0) {
        if (!CurrentPatientClass)
            return false;
        try {
            return CurrentPatientClass->clsRoom.LoadRoom(room);
        } catch (const std::exception& e) {
            techLog(QStringLiteral("Loading a room failed: ") + errorText(e));
            return false;
        }
    }
    ui::msgBox(QStringLiteral("Select a room from this list first."));
    return false;
}

void frmMainNew::ShowGuideline(const QString& text)
{
    pnlGuideline->setText(QStringLiteral("Guideline: ") + text);
}

QString frmMainNew::GetOPDIDNum(const QString& idNum)
{
    return selectedpatient::GetOPDIDNum(connection(), idNum);
}

bool frmMainNew::IsPhilHealthMember(const QString& idNum)
{
    return selectedpatient::IsPhilHealthMember(connection(), idNum);
}
