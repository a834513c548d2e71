/*
 * Runs one patient search as a modal dialog and returns the clerk's choice to the caller. Typing
 * in a name box or changing the birth date starts a delay timer, whose timeout lists the matches;
 * Search or Enter lists without the wait. Both ways end in listMatches, which queries the database
 * and passes the result to showPatients. That fills the grid and m_listed together, and a pick
 * reads m_listed by the grid's row number, so the two must stay in step. Picking or going on with
 * a new patient stores m_choice before accept closes the dialog, and Ask reads it afterwards.
 */
#include "platform/classlib/qt/frmPatientSearch.h"

#include "platform/db/TextLimits.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/DateEntry.h"
#include "platform/ui/qt/ScreenPlacement.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOwner.h"
#include "ui_frmPatientSearch.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

const int kListLimit = 500;
const QString kDateForm = QStringLiteral("MM/dd/yyyy");

// The order is shared by the header labels, kColumnTwips and the texts array in showPatients; a
// column added or moved has to change in all of them, and in the literal 7 of the loops.
enum PatientColumn { colHospNum, colLastName, colFirstName, colMiddleName, colBirthDate, colSex, colLastAdmission };
// The widths add up to 10600 of the window's 11700 twips; the last column is stretched over what
// remains, so its 2200 is not kept as such.
const int kColumnTwips[] = {1000, 2000, 2000, 1700, 1200, 500, 2200};

// The characters a name takes: letters A to Z, Ñ, comma, dash, apostrophe, period, slash,
// parentheses and blanks.
bool isNameText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'A' && u <= u'Z') || u == u'\u00D1' || u == u',' || u == u'-' || u == u'\'' ||
                        u == u'.' || u == u'/' || u == u'(' || u == u')' || u == u' ';
        if (!ok)
            return false;
    }
    return true;
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Without the editable flag a double click opens no cell editor and can serve as a pick.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

frmPatientSearch::frmPatientSearch(const classlib::PatientSearchRequest& request, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmPatientSearch>()), m_request(request)
{
    m_ui->setupUi(this);
    // A paste past a box's limit is not taken, and the box says so.
    ui::announceLengthLimits(this);
    setWindowModality(Qt::ApplicationModal);
    resize(ui::twips(11700), ui::twips(7500));

    QTableWidget* grid = m_ui->grdPatients;
    grid->setColumnCount(7);
    grid->setHorizontalHeaderLabels({QStringLiteral("Hosp.#"), QStringLiteral("Last Name"),
                                     QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                                     QStringLiteral("Birthdate"), QStringLiteral("Sex"),
                                     QStringLiteral("Last Admission")});
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < 7; ++c)
        grid->setColumnWidth(c, ui::twips(kColumnTwips[c]));
    // The grid and the birth date box pass their key presses through eventFilter, which gives
    // Enter its meaning in each.
    grid->installEventFilter(this);

    // Hiding a button does not close the other ways to its action (a double click, Enter, a direct
    // call), so the handlers test the same flags again.
    m_ui->cmdNewPatient->setVisible(m_request.allowNewPatient);
    m_ui->cmdSelect->setVisible(m_request.allowRegistered);

    // The list follows the typing after a short pause; Enter lists at once.
    m_searchDelay = new QTimer(this);
    m_searchDelay->setObjectName(QStringLiteral("tmrSearch"));
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(400);
    connect(m_searchDelay, &QTimer::timeout, this, &frmPatientSearch::searchAsTyped);
    for (QLineEdit* box : {m_ui->txtLastName, m_ui->txtFirstName}) {
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& t) {
            nameEdited(box, t);
            // Each edit starts the 400 ms anew: letters typed at 0 and 300 ms give one search, at
            // 700 ms.
            m_searchDelay->start();
        });
        connect(box, &QLineEdit::returnPressed, this, &frmPatientSearch::cmdSearch_Click);
    }
    // The birth date is typed as in every date box of the program, or left empty; it is looked up
    // once it is a whole date (or gone), and Enter in it lists at once.
    m_ui->dtpBirthDate->allowBlank();
    m_ui->dtpBirthDate->installEventFilter(this);
    connect(m_ui->dtpBirthDate, &QDateEdit::dateChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(m_ui->cmdSearch, &QPushButton::clicked, this, &frmPatientSearch::cmdSearch_Click);
    connect(m_ui->cmdSelect, &QPushButton::clicked, this, &frmPatientSearch::cmdSelect_Click);
    connect(m_ui->cmdNewPatient, &QPushButton::clicked, this, &frmPatientSearch::cmdNewPatient_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmPatientSearch::cmdCancel_Click);
    // The flag is tested before the call because cmdSelect_Click would otherwise answer the double
    // click with its "Select a patient" message.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (m_request.allowRegistered)
            cmdSelect_Click();
    });
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });
    updateButtons();
}

// Defined here, where ui_frmPatientSearch.h makes the Ui class complete; the header only declares
// it, and unique_ptr needs the whole type to delete it.
frmPatientSearch::~frmPatientSearch() = default;

void frmPatientSearch::registerAsSearchWindow()
{
    classlib::clsPatientSearch::setSearchWindow(&frmPatientSearch::Ask);
}

// Each search builds a new window, so no typed text or earlier choice carries over. The window is
// tested again after exec, and one that is gone by then counts as no choice.
std::optional<classlib::PatientSearchChoice> frmPatientSearch::Ask(const classlib::PatientSearchRequest& request)
{
    ui::ModalDialog<frmPatientSearch> window(request);
    ui::centreOnScreen(window.get());
    window.exec();
    return window ? window->Choice() : std::nullopt;
}

void frmPatientSearch::nameEdited(QLineEdit* box, const QString& text)
{
    const QString up = text.toUpper();
    if (up != text) {
        // setText puts the cursor at the end, so the position is kept and put back for a clerk
        // correcting the middle of a name. It does not emit textEdited, so this handler is not
        // entered again.
        const int at = box->cursorPosition();
        box->setText(up);
        box->setCursorPosition(at);
    }
    box->setStyleSheet(isNameText(up) ? QString() : QStringLiteral("QLineEdit { background-color: #FFC0C0; }"));
}

// Three answers come out of this: a blank box gives an optional holding an invalid QDate, a whole
// date gives that date, and half-typed text gives nullopt. Callers must tell the first from the
// last, since a blank box still allows a search by name.
std::optional<QDate> frmPatientSearch::typedBirthDate() const
{
    const ui::DateEntry* box = m_ui->dtpBirthDate;
    if (box->isBlank())
        return QDate();
    return box->typedDate();
}

QString frmPatientSearch::typedSex() const
{
    if (m_ui->optSex_0->isChecked())
        return QStringLiteral("M");
    if (m_ui->optSex_1->isChecked())
        return QStringLiteral("F");
    return {};
}

void frmPatientSearch::cmdSearch_Click()
{
    // The pending timer is stopped first, so the same typing is not listed a second time after the
    // click.
    m_searchDelay->stop();
    if (!ui::typedDatesTaken({m_ui->dtpBirthDate}))
        return;
    listMatches(typedBirthDate().value_or(QDate()));
}

void frmPatientSearch::searchAsTyped()
{
    // While the birth date is half typed the list stays as it is; nothing is said until the clerk asks.
    if (const std::optional<QDate> birth = typedBirthDate())
        listMatches(*birth);
}

void frmPatientSearch::listMatches(const QDate& birth)
{
    m_searchDelay->stop();
    const classlib::PatientSearchCriteria criteria{m_ui->txtLastName->text(), m_ui->txtFirstName->text(), birth};
    // A name the database cannot look for as it is: the list stays as it was.
    if (ui::showRefusal(this,
                        db::firstUnsearchable(
                            {{QStringLiteral("txtLastName"), QStringLiteral("Last Name"), criteria.lastName},
                             {QStringLiteral("txtFirstName"), QStringLiteral("First Name"), criteria.firstName}})))
        return;
    classlib::PatientSearchResult result;
    // With nothing typed the database is not asked, and the empty result clears the grid.
    if (!criteria.isEmpty()) {
        try {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            result = classlib::FindPatients(m_request.db, criteria, kListLimit, m_request.mayViewConfidential);
            QApplication::restoreOverrideCursor();
        } catch (const std::exception& e) {
            // Override cursors stack, so the one set above has to be taken off on this path too,
            // and before the message box, which would otherwise show the wait cursor.
            QApplication::restoreOverrideCursor();
            ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
        }
    }
    showPatients(result);
    // showPatients has just written "No patient on file matches." for the empty result; no search
    // was made, so the text is taken away again.
    if (criteria.isEmpty())
        m_ui->lblFound->clear();
}

void frmPatientSearch::showPatients(const classlib::PatientSearchResult& result)
{
    QTableWidget* grid = m_ui->grdPatients;
    // Replaced before the grid changes, because shrinking the grid can move the current cell and
    // so call updateButtons, which compares the row with m_listed. Grid row r shows
    // m_listed.at(r); sorting the grid by itself would make cmdSelect_Click pick another patient.
    m_listed = result.patients;
    grid->clearContents();
    grid->setRowCount(static_cast<int>(m_listed.size()));
    for (int r = 0; r < m_listed.size(); ++r) {
        const classlib::FoundPatient& p = m_listed.at(r);
        QString last = p.lastAdmission.isValid() ? p.lastAdmission.toString(kDateForm) : QString();
        if (p.confined)
            last += QStringLiteral("  (confined)");
        const QString texts[] = {p.hospNum,
                                 p.lastName,
                                 p.firstName,
                                 p.middleName,
                                 p.birthDate.isValid() ? p.birthDate.toString(kDateForm) : QString(),
                                 p.sex,
                                 last};
        for (int c = 0; c < 7; ++c)
            grid->setItem(r, c, cell(texts[c]));
    }
    // The first match becomes current, so Select or Enter in the grid takes it without a click.
    if (!m_listed.isEmpty())
        grid->setCurrentCell(0, colLastName);
    if (result.more)
        m_ui->lblFound->setText(
            QStringLiteral("More than %1 patients match; type more of the name to see them all.").arg(kListLimit));
    else if (m_listed.isEmpty())
        m_ui->lblFound->setText(QStringLiteral("No patient on file matches."));
    else
        m_ui->lblFound->setText(QStringLiteral("%1 patient(s) on file match.").arg(m_listed.size()));
    // Called outright because currentCellChanged stays silent when the current cell is the same as
    // before the new list.
    updateButtons();
}

void frmPatientSearch::updateButtons()
{
    // currentRow is -1 when no cell is current, hence the lower bound here and in cmdSelect_Click.
    const int row = m_ui->grdPatients->currentRow();
    m_ui->cmdSelect->setEnabled(m_request.allowRegistered && row >= 0 && row < m_listed.size());
}

void frmPatientSearch::cmdSelect_Click()
{
    const int row = m_ui->grdPatients->currentRow();
    if (!m_request.allowRegistered || row < 0 || row >= m_listed.size()) {
        ui::msgBox(QStringLiteral("Select a patient from the list."), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    const classlib::FoundPatient& p = m_listed.at(row);
    // The leading false marks a patient on file; cmdNewPatient_Click passes true with an empty
    // hospital number. The values are copied out of m_listed, so the choice outlives the list.
    m_choice =
        classlib::PatientSearchChoice{false, p.hospNum, p.lastName, p.firstName, p.middleName, p.birthDate, p.sex};
    accept();
}

void frmPatientSearch::cmdNewPatient_Click()
{
    if (!m_request.allowNewPatient)
        return;
    // Trimmed so that a name of blanks alone counts as missing. Upper-cased again because
    // nameEdited follows only the clerk's typing, not text set by code.
    const QString last = m_ui->txtLastName->text().trimmed().toUpper();
    const QString first = m_ui->txtFirstName->text().trimmed().toUpper();
    if (last.isEmpty() || first.isEmpty()) {
        ui::msgBox(QStringLiteral("Type the new patient's last name and first name."), ui::Buttons::OK,
                   ui::Icon::Information);
        (last.isEmpty() ? m_ui->txtLastName : m_ui->txtFirstName)->setFocus();
        return;
    }
    if (!ui::typedDatesTaken({m_ui->dtpBirthDate}))
        return;
    // The birth date and the sex may both be left out: a blank box gives an invalid QDate, and no
    // sex button checked gives an empty string.
    const QDate birth = typedBirthDate().value_or(QDate());
    m_choice = classlib::PatientSearchChoice{true, QString(), last, first, QString(), birth, typedSex()};
    accept();
}

void frmPatientSearch::cmdCancel_Click()
{
    m_choice.reset();
    reject();
}

bool frmPatientSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->dtpBirthDate && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            cmdSearch_Click();
            // Returning true consumes the key; passed on, Enter could reach the dialog and press
            // its default button as well.
            return true;
        }
    }
    if (watched == m_ui->grdPatients && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // Where registered patients may not be picked, Enter is not consumed and takes its usual
        // course.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_request.allowRegistered) {
            cmdSelect_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
