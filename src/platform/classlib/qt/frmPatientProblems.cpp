/*
 * Lists the problems recorded for an admission and lets a clerk add one, remove one or tick its
 * separate claim. LoadProblems reads them into m_problems and rebuilds the grid in the same order;
 * the remove and tick handlers find their record by grid row. Each change first passes the
 * read-only test and maySave. Adding and removing then load the list again, while a successful
 * tick updates m_problems in place.
 */
#include "platform/classlib/qt/frmPatientProblems.h"

#include "platform/classlib/Confidentiality.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/Twips.h"
#include "platform/ui/qt/WindowOwner.h"
#include "ui_frmPatientProblems.h"

#include <QHeaderView>

namespace {

// The order must match the header labels and the column count of 3 set in the constructor.
enum ProblemColumn { colCode, colProblem, colSeparateClaim };

void showFailure(const std::exception& e)
{
    ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
}

} // namespace

frmPatientProblems::frmPatientProblems(const classlib::PatientProblemsRequest& request, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmPatientProblems>()), m_request(request)
{
    m_ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    resize(ui::twips(9000), ui::twips(5400));

    QTableWidget* grid = m_ui->grdProblems;
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Problem"), QStringLiteral("Separate Claim")});
    grid->verticalHeader()->hide();
    grid->setColumnWidth(colCode, ui::twips(1200));
    grid->setColumnWidth(colProblem, ui::twips(5000));
    grid->horizontalHeader()->setStretchLastSection(true);

    m_ui->lblIDNum->setText(m_request.idNum.trimmed());
    // A failure here is shown and the window still opens, with whatever part of the problem list
    // was added before it.
    try {
        classlib::AdmissionPatient patient([db = m_request.db] { return db; });
        if (patient.LoadPatient(m_request.hospNum))
            m_ui->lblPatient->setText(patient.CompleteName());
        // The text is for the clerk, as in "description (code)"; the bare code travels as item
        // data, which cmdAdd_Click reads.
        for (const classlib::ProblemCode& c : classlib::ProblemList(m_request.db))
            m_ui->cboProblem->addItem(c.description + QStringLiteral(" (") + c.code + QLatin1Char(')'), c.code);
    } catch (const std::exception& e) {
        showFailure(e);
    }
    // Qt selects the first item added to an empty combo box. Clearing that makes the clerk choose,
    // instead of adding the first problem by accident.
    m_ui->cboProblem->setCurrentIndex(-1);
    m_ui->fraAdd->setEnabled(!readOnly());
    m_ui->cmdRemove->setEnabled(!readOnly());

    connect(m_ui->cmdAdd, &QPushButton::clicked, this, &frmPatientProblems::cmdAdd_Click);
    connect(m_ui->cmdRemove, &QPushButton::clicked, this, &frmPatientProblems::cmdRemove_Click);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // itemChanged fires for changes made by code as well as by the clerk, so m_loading keeps the
    // filling of the grid from being written back as ticks.
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!m_loading && item->column() == colSeparateClaim)
            separateClaimToggled(item->row(), item->checkState() == Qt::Checked);
    });
    LoadProblems();
}

frmPatientProblems::~frmPatientProblems() = default;

void frmPatientProblems::registerAsProblemsWindow()
{
    classlib::TAVRENClasses::setPatientProblemsWindow(&frmPatientProblems::Show);
}

void frmPatientProblems::Show(const classlib::PatientProblemsRequest& request)
{
    if (request.idNum.trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No patient selected"), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    ui::ModalDialog<frmPatientProblems> window(request);
    window.exec();
}

// "I", "i" and " i " are read-only; any other mode, an empty one included, allows changes.
bool frmPatientProblems::readOnly() const
{
    return m_request.mode.trimmed().compare(QLatin1String("I"), Qt::CaseInsensitive) == 0;
}

// Asked again at each change, so a right or a confidential mark altered while the window is open
// takes effect.
bool frmPatientProblems::maySave() const
{
    return confidential::MaySavePatient(m_request.db, m_request.hospNum, m_request.userID);
}

// Row r of the grid is m_problems[r]. Sorting the grid or changing one without the other would
// make the handlers act on the wrong record.
bool frmPatientProblems::LoadProblems()
{
    QTableWidget* grid = m_ui->grdProblems;
    // Has to cover the whole fill, down to the last setCheckState.
    m_loading = true;
    grid->clearContents();
    grid->setRowCount(0);
    bool ok = true;
    try {
        m_problems = classlib::ReadPatientProblems(m_request.db, m_request.idNum);
    } catch (const std::exception& e) {
        m_problems.clear();
        showFailure(e);
        ok = false;
    }
    grid->setRowCount(static_cast<int>(m_problems.size()));
    for (int r = 0; r < m_problems.size(); ++r) {
        const classlib::PatientProblem& p = m_problems.at(r);
        for (int c : {colCode, colProblem}) {
            auto* item = new QTableWidgetItem(c == colCode ? p.code : p.description);
            // Leaves out the editable flag, so the code and description cannot be typed over.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(r, c, item);
        }
        auto* claim = new QTableWidgetItem();
        // In read-only mode the tick is still shown but cannot be changed.
        claim->setFlags(readOnly() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        claim->setCheckState(p.separateClaim ? Qt::Checked : Qt::Unchecked);
        grid->setItem(r, colSeparateClaim, claim);
    }
    m_loading = false;
    return ok;
}

void frmPatientProblems::cmdAdd_Click()
{
    if (readOnly())
        return;
    const QString code = m_ui->cboProblem->currentData().toString();
    // With no selection currentData() is an invalid variant, whose text is empty.
    if (code.isEmpty()) {
        ui::msgBox(QStringLiteral("Choose a problem from the list."), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    if (!maySave())
        return;
    try {
        switch (classlib::AddPatientProblem(m_request.db, m_request.idNum, code, m_ui->chkSeparateClaim->isChecked(),
                                            m_request.userID)) {
        // Leaves the switch for the reset and reload below. The other two results return early and
        // keep the clerk's choice in the boxes.
        case classlib::AddProblemResult::Added: break;
        case classlib::AddProblemResult::AlreadyListed:
            ui::msgBox(QStringLiteral("The problem is already listed for this admission."), ui::Buttons::OK,
                       ui::Icon::Information);
            return;
        case classlib::AddProblemResult::UnknownCode:
            ui::msgBox(QStringLiteral("The problem is no longer on the list."), ui::Buttons::OK, ui::Icon::Information);
            return;
        }
    } catch (const std::exception& e) {
        showFailure(e);
        return;
    }
    m_ui->cboProblem->setCurrentIndex(-1);
    m_ui->chkSeparateClaim->setChecked(false);
    LoadProblems();
}

void frmPatientProblems::cmdRemove_Click()
{
    if (readOnly())
        return;
    const int row = m_ui->grdProblems->currentRow();
    // currentRow() is -1 when no cell is current.
    if (row < 0 || row >= m_problems.size()) {
        ui::msgBox(QStringLiteral("Select a problem from the list."), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    if (!maySave())
        return;
    // A copy, so the record named in the question is the one removed, whatever happens to
    // m_problems while the question is open.
    const classlib::PatientProblem p = m_problems.at(row);
    if (ui::msgBox(QStringLiteral("Remove the problem \"%1\" from this admission?").arg(p.description),
                   ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    try {
        classlib::RemovePatientProblem(m_request.db, p.id);
    } catch (const std::exception& e) {
        showFailure(e);
    }
    // Runs after a failure too, so the grid shows what is really stored.
    LoadProblems();
}

void frmPatientProblems::separateClaimToggled(int row, bool on)
{
    if (row < 0 || row >= m_problems.size() || readOnly())
        return;
    // A refused or failed change: the box shows what is stored again once the grid has finished with
    // its change.
    const auto showStored = [this] {
        // LoadProblems deletes the grid's items, and the one that changed is still in use while
        // itemChanged is being delivered. Queuing the call lets that finish first.
        QMetaObject::invokeMethod(
            this, [this] { LoadProblems(); }, Qt::QueuedConnection);
    };
    if (!maySave()) {
        showStored();
        return;
    }
    try {
        classlib::SetSeparateClaim(m_request.db, m_problems.at(row).id, on);
        // Reached only when the write did not throw, which keeps m_problems in step with the tick
        // without another read.
        m_problems[row].separateClaim = on;
    } catch (const std::exception& e) {
        showFailure(e);
        showStored();
    }
}
