/*
 * Asks for a date range and, if wanted, one user, and checks the user code as the focus leaves its
 * boxes. The application's focus signal drives that check: leaving runs the look-up, and a refused
 * code sets a flag that blocks OK and queues the return of the focus. The "..." button uses the
 * same path by raising a flag and sending a Tab out of the code box. Three flags tie these steps
 * together, so the order in which they are set and cleared matters.
 */
#include "reports/windows/frmReportRange.h"

#include "platform/db/Database.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "reports/RangeReports.h"
#include "reports/windows/ReportRun.h"
#include "services/clsSearch.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmReportRange.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <limits>

frmReportRange::frmReportRange(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmReportRange>())
{
    m_ui->setupUi(this);
    // No border, no title bar, no task-bar button.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(QSize(ui::twips(6420), ui::twips(3105)).expandedTo(minimumSizeHint()));
    // The dark blue band with its title in the highlight-text colour.
    QPalette band = m_ui->picBand->palette();
    band.setColor(QPalette::Window, QColor(16, 97, 156));
    m_ui->picBand->setPalette(band);
    QPalette title = m_ui->lblBand->palette();
    // The colour comes from the dialog's own palette, so the title follows the desktop's colours
    // while the band stays fixed.
    title.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    m_ui->lblBand->setPalette(title);

    dtpReportDate = m_ui->dtpReportDate;
    dtpEndDate = m_ui->dtpEndDate;
    optButton = ui::controlArray<QRadioButton>(this, "optButton", 2);
    txtUserID = ui::controlArray<QLineEdit>(this, "txtUserID", 2);
    cmdHelp = ui::controlArray<QPushButton>(this, "cmdHelp", 1);
    cmdOptions = ui::controlArray<QPushButton>(this, "cmdOptions", 2);
    // The name box is locked, light yellow.
    QPalette locked = txtUserID.at(1)->palette();
    locked.setColor(QPalette::Base, QColor(255, 255, 192));
    txtUserID.at(1)->setPalette(locked);

    for (int i = 0; i < optButton.size(); ++i)
        connect(optButton.at(i), &QRadioButton::clicked, this, [this, i] { optButton_Click(i); });
    connect(cmdHelp.at(0), &QPushButton::clicked, this, &frmReportRange::cmdHelp_Click);
    for (int i = 0; i < cmdOptions.size(); ++i)
        connect(cmdOptions.at(i), &QPushButton::clicked, this, [this, i] { cmdOptions_Click(i); });
    for (QLineEdit* box : txtUserID)
        box->installEventFilter(this);
    // This signal reports focus changes of the whole application, other windows included; leaving
    // sorts out those that concern this dialog.
    connect(qApp, &QApplication::focusChanged, this, &frmReportRange::leaving);
}

frmReportRange::~frmReportRange() = default;

void frmReportRange::registerAsOpener()
{
    ui::registerPropertyOpener(kWindow, [](const ui::WindowProperties& properties) {
        frmReportRange window;
        ui::applyProperties(&window, properties);
        window.Form_Load();
        ui::centreOnScreen(&window);
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

void frmReportRange::setReportType(const QVariant& value)
{
    bool ok = false;
    const double n = value.toDouble(&ok);
    // The range is tested before the narrowing cast, which could otherwise wrap. For example 1.6
    // becomes 2, while 40000 and "abc" both become 0. Rounding cannot pass the limits, as they are
    // whole numbers themselves.
    const bool fits = ok && n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max();
    m_reportType = fits ? qint16(qRound(n)) : 0;
}

void frmReportRange::Form_Load()
{
    // The workstation's date, as the window has always taken it.
    const QDate today = db::workstationNow().date();
    dtpReportDate->setDate(today);
    dtpEndDate->setDate(today);
}

void frmReportRange::optButton_Click(int index)
{
    // Choosing "All" only disables the code box and leaves its text, so going back to "Specific"
    // finds the code still there.
    const bool specific = index == 1;
    txtUserID.at(0)->setEnabled(specific);
    cmdHelp.at(0)->setEnabled(specific);
}

void frmReportRange::cmdHelp_Click()
{
    // The flag must be up before the focus moves, because the look-up runs from the focus change
    // and reads it there. The box is focused first so that the Tab has something to leave.
    m_lookupPressed = true;
    txtUserID.at(0)->setFocus();
    modFunctions::SendTabKey();
}

bool frmReportRange::txtUserID_Validate()
{
    QLineEdit* code = txtUserID.at(0);
    // Starting from true lets the focus go on when the code is empty or when the look-up throws
    // before giving an answer.
    bool found = true;
    if (!code->text().trimmed().isEmpty() || m_lookupPressed) {
        const bool whole = m_lookupPressed;
        // A look-up that cannot be made is told, and the clerk may go on.
        ui::guarded(kWindow, QStringLiteral("txtUserID_Validate"), 1, [&] {
            if (!m_search)
                m_search = std::make_unique<clsSearch>();
            found = m_search->SearchUser(whole ? QString() : code->text());
            // A refused code changes neither box, so what was typed stays there to be corrected.
            if (found) {
                code->setText(m_search->code());
                txtUserID.at(1)->setText(m_search->Description());
            }
        });
    } else {
        txtUserID.at(1)->clear();
    }
    // Cleared whatever the outcome, so the next departure looks up the typed code and not the
    // whole list again.
    m_lookupPressed = false;
    return found;
}

void frmReportRange::cmdOptions_Click(int index)
{
    // The choice goes along with the text because the code box may still hold a code while "All"
    // is chosen.
    const QString user = reports::userParameter(optButton.at(1)->isChecked(), txtUserID.at(0)->text());
    if (index == 1) {
        reject();
        return;
    }
    // A mouse press on OK can move the focus, and so run the look-up, before the click arrives;
    // m_refused carries that refusal over to here.
    if (m_refused || !reports::clerkMayReport() || !ui::typedDatesTaken({dtpReportDate, dtpEndDate}))
        return;
    const std::optional<reports::ReportCall> call =
        reports::userStatisticsReportCall(m_reportType, dtpReportDate->date(), dtpEndDate->date(), user);
    if (!call)
        return;
    reports::runReport(*call, *this, kWindow, QStringLiteral("cmdOptions_Click"));
}

void frmReportRange::refocusUserCode()
{
    QPointer<QLineEdit> target(txtUserID.at(0));
    // The zero timer waits until the focus change in progress is over, since leaving calls this
    // from inside it. By then the dialog may have been closed, hence the tests before focusing.
    QTimer::singleShot(0, this, [this, target] {
        if (!target || !isVisible())
            return;
        // setFocus reports a focus change too. If the focus had reached the name box, leaving
        // would look up the same bad code again and queue another return; the flag stops that
        // round.
        m_refocusing = true;
        target->setFocus();
        m_refocusing = false;
    });
}

void frmReportRange::leaving(QWidget* old, QWidget* now)
{
    // Each focus change starts afresh, so a refusal lasts only until the focus next moves.
    m_refused = false;
    // Only a move to another control of this window leaves a box; Cancel looks nothing up.
    if (m_refocusing || !old || !now || !isVisible() || now->window() != this || old->window() != this ||
        now == cmdOptions.at(1))
        return;
    if (old != txtUserID.at(0) && old != txtUserID.at(1))
        return;
    if (!txtUserID_Validate()) {
        // Set after the look-up, not before: windows the look-up opens move the focus, and those
        // nested calls clear the flag.
        m_refused = true;
        refocusUserCode();
    }
}

bool frmReportRange::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && txtUserID.contains(qobject_cast<QLineEdit*>(watched))) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = static_cast<QLineEdit*>(watched);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            modFunctions::SendTabKey();
            return true;
        }
        // Letters go in as capitals.
        const QString text = key->text();
        // Only a single printable character that has a different capital form is taken over, so
        // digits, capitals and editing keys go on as usual. Ctrl and Alt combinations are left
        // alone to keep shortcuts working.
        if (text.size() == 1 && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            text.toUpper() != text) {
            // insert replaces a selection and writes at the cursor, as typing does: "a" typed
            // between "X" and "Y" gives "XAY". It would also write into a read-only box, hence the
            // test.
            if (!box->isReadOnly())
                box->insert(text.toUpper());
            // The key press ends here even for the locked box; passed on, it would add the small
            // letter after the capital.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
