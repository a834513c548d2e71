#include "services/windows/frmSearcher.h"

#include "platform/ui/qt/ScreenPlacement.h"
#include "services/clsSearch.h"

#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/qt/Twips.h"
#include "services/modAdmitPatient.h"
#include "services/windows/modFunctions_Window.h"
#include "ui_frmSearcher.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStyle>
#include <QTimer>

namespace {
// "Patient_Data..sp_Adm_SearchX '##'": the look-up's name; empty when the call has another form.
QString lookupName(const QString& query)
{
    static const QRegularExpression call(QStringLiteral("^\\s*([\\w.]+)\\s+'##'\\s*$"));
    const QRegularExpressionMatch m = call.match(query);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString headerText(const QString& field)
{
    // PostgreSQL gives the column names in small letters.
    if (field.compare(QLatin1String("description"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Description");
    if (field.compare(QLatin1String("code"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Code");
    return field;
}
} // namespace

frmSearcher::frmSearcher(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmSearcher>())
{
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    resize(ui::twips(10110), ui::twips(12450));
    m_ui->imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    QFont bold = m_ui->grdDispWindow->horizontalHeader()->font();
    bold.setBold(true);
    m_ui->grdDispWindow->horizontalHeader()->setFont(bold);
    m_ui->grdDispWindow->verticalHeader()->hide();

    connect(m_ui->txtSearchStr, &QLineEdit::textChanged, this, &frmSearcher::txtSearchStr_Change);
    connect(m_ui->cmdSelect, &QPushButton::clicked, this, &frmSearcher::cmdSelect_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmSearcher::cmdCancel_Click);
    // A double click anywhere on the list (also below its last row) picks the current row.
    m_ui->grdDispWindow->viewport()->installEventFilter(this);

    // The window sees the keys before its controls.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->txtSearchStr), static_cast<QWidget*>(m_ui->grdDispWindow),
                       static_cast<QWidget*>(m_ui->cmdSelect), static_cast<QWidget*>(m_ui->cmdCancel)})
        w->installEventFilter(this);
}

frmSearcher::~frmSearcher() = default;

void frmSearcher::registerAsPickWindow()
{
    clsSearch::setPickWindow([](const clsSearch::PickRequest& r) -> std::optional<clsSearch::Picked> {
        const frmSearcher* picker = showPick(r.caption, r.criteria, r.query);
        if (!picker)
            return std::nullopt;
        return clsSearch::Picked{picker->code, picker->Description};
    });
}

const frmSearcher* frmSearcher::showPick(const QString& caption, const QString& criteria, const QString& query)
{
    frmSearcher& picker = instance();
    picker.SearchCaption = caption;
    picker.Criteria = criteria;
    picker.Query = query;
    picker.ShowModal();
    return picker.Valid ? &picker : nullptr;
}

frmSearcher& frmSearcher::instance()
{
    // Made once and kept for the whole run, like the hospital's other shared windows.
    static QPointer<frmSearcher> window;
    if (!window)
        window = new frmSearcher();
    return *window;
}

QLabel* frmSearcher::lblTitle() const
{
    return m_ui->lblTitle;
}
QLabel* frmSearcher::lblHospital() const
{
    return m_ui->lblHospital;
}
QLineEdit* frmSearcher::txtSearchStr() const
{
    return m_ui->txtSearchStr;
}
QTableWidget* frmSearcher::grdDispWindow() const
{
    return m_ui->grdDispWindow;
}
QPushButton* frmSearcher::cmdSelect() const
{
    return m_ui->cmdSelect;
}
QPushButton* frmSearcher::cmdCancel() const
{
    return m_ui->cmdCancel;
}

bool frmSearcher::ShowModal()
{
    Valid = false;
    Form_Load();
    ui::centreOnScreen(this);
    exec();
    return Valid;
}

void frmSearcher::Form_Load()
{
    {
        const QSignalBlocker quiet(m_ui->txtSearchStr);
        m_ui->txtSearchStr->clear();
    }
    RunSearchQuery(Criteria);
    m_ui->lblHospital->setText(modAdmitPatient::HospitalCompany);
    setWindowTitle(SearchCaption);
    m_ui->lblTitle->setText(SearchCaption + QStringLiteral("   "));

    QTableWidget* grid = m_ui->grdDispWindow;
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 1);
    if (grid->columnCount() > 0)
        grid->setColumnWidth(0, ui::twips(200));
    if (grid->columnCount() > 1)
        grid->setColumnWidth(1, ui::twips(4150));
    if (grid->columnCount() > 2)
        grid->setColumnWidth(2, ui::twips(2000));
}

void frmSearcher::RunSearchQuery(const QString& text)
{
    const QString name = lookupName(Query);
    const Patient_Data::LookupProcedure procedure = Patient_Data::findLookupProcedure(name);
    if (!procedure)
        throw db::DbError(QStringLiteral("Unknown look-up \"%1\".").arg(name.isEmpty() ? Query : name));
    if (!modAdmitPatient::ActiveUser)
        throw db::DbError(QStringLiteral("No user is logged in."));
    QSqlQuery q = procedure(modAdmitPatient::ActiveUser->sqlconnection(), text);

    QTableWidget* grid = m_ui->grdDispWindow;
    const QSqlRecord record = q.record();
    QStringList headers{QString()};
    for (int c = 0; c < record.count(); ++c)
        headers << headerText(record.fieldName(c));
    grid->clearContents();
    grid->setRowCount(0);
    grid->setColumnCount(static_cast<int>(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    const QBrush fixed = palette().brush(QPalette::Button);
    int row = 0;
    while (q.next()) {
        grid->insertRow(row);
        auto* lead = new QTableWidgetItem();
        lead->setFlags(Qt::ItemIsEnabled);
        lead->setBackground(fixed);
        grid->setItem(row, 0, lead);
        for (int c = 0; c < record.count(); ++c)
            grid->setItem(row, c + 1, new QTableWidgetItem(q.value(c).toString()));
        ++row;
    }
    m_ui->cmdSelect->setEnabled(grid->rowCount() > 0);
}

void frmSearcher::txtSearchStr_Change(const QString& text)
{
    // Errors may not leave an event handler: the clerk is told and the list stays as it was.
    try {
        RunSearchQuery(text.trimmed());
    } catch (const std::exception& e) {
        ui::applicationError(QString::fromUtf8(e.what()), QStringLiteral("frmSearcher"),
                             QStringLiteral("txtSearchStr_Change"), __LINE__);
    }
}

int frmSearcher::topVisibleRow() const
{
    const QTableWidget* grid = m_ui->grdDispWindow;
    if (grid->rowCount() == 0)
        return -1;
    const int top = grid->rowAt(0);
    return top < 0 ? 0 : top;
}

void frmSearcher::pickCurrentRow()
{
    if (m_ui->cmdSelect->isEnabled())
        cmdSelect_Click();
}

void frmSearcher::cmdSelect_Click()
{
    const QTableWidget* grid = m_ui->grdDispWindow;
    int row = grid->currentRow();
    if (row < 0 && grid->rowCount() > 0)
        row = 0;
    if (row < 0)
        return;
    const auto text = [grid, row](int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    };
    code = text(2);
    Description = text(1);
    Valid = true;
    accept();
}

void frmSearcher::cmdCancel_Click()
{
    Valid = false;
    QDialog::reject();
}

void frmSearcher::reject()
{
    cmdCancel_Click(); // Esc
}

void frmSearcher::closeEvent(QCloseEvent* event)
{
    // The close box: no pick.
    if (result() != QDialog::Accepted)
        Valid = false;
    QDialog::closeEvent(event);
}

void frmSearcher::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_ui->txtSearchStr->setFocus(Qt::ActiveWindowFocusReason);
}

bool frmSearcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == m_ui->txtSearchStr) {
        QTimer::singleShot(0, m_ui->txtSearchStr, [box = m_ui->txtSearchStr] { box->selectAll(); });
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_ui->grdDispWindow->viewport()) {
        pickCurrentRow();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    QTableWidget* grid = m_ui->grdDispWindow;

    if (watched == grid) {
        if (enter) {
            pickCurrentRow();
            return true;
        }
        return false;
    }

    if (watched == m_ui->txtSearchStr) {
        if (key->key() == Qt::Key_Down) {
            const int top = topVisibleRow();
            if (top >= 0)
                grid->setCurrentCell(top, 1);
            grid->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (enter) {
            const int top = topVisibleRow();
            if (top >= 0) {
                grid->setCurrentCell(top, 1);
                cmdSelect_Click();
            } else {
                modFunctions::SendTabKey();
            }
            return true;
        }
    } else if (enter) {
        // A button with the focus: Enter moves on like Tab.
        modFunctions::SendTabKey();
        return true;
    }

    const QString text = key->text();
    if (text == QLatin1String("'"))
        return true; // an apostrophe is never typed in
    if (watched == m_ui->txtSearchStr && !text.isEmpty() && text.at(0).isPrint() && text != text.toUpper() &&
        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_ui->txtSearchStr->insert(text.toUpper());
        return true;
    }
    return false;
}
