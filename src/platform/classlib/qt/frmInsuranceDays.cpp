/*
 * Lists the PhilHealth days a patient has used this year, one confinement a row, with their total.
 * Everything is read once, in the constructor, and nothing is written back. Show is the entry
 * point handed to the class library; it refuses a request without a patient before building the
 * window.
 */
#include "platform/classlib/qt/frmInsuranceDays.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/WindowOwner.h"
#include "ui_frmInsuranceDays.h"

#include <QHeaderView>

frmInsuranceDays::frmInsuranceDays(const classlib::InsuranceRequest& request, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmInsuranceDays>())
{
    m_ui->setupUi(this);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    QTableWidget* grid = m_ui->grdDays;
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("Adm. #"), QStringLiteral("Admitted"),
                                     QStringLiteral("Discharged"), QStringLiteral("Days")});
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    m_ui->lblHospNum->setText(request.hospNum.trimmed());
    try {
        const QSqlDatabase db = request.db;
        // The patient object takes a function that supplies the connection; the lambda holds its
        // own copy of the handle.
        classlib::AdmissionPatient patient([db] { return db; });
        // A patient who is not found leaves the name unset, and the days are still read.
        if (patient.LoadPatient(request.hospNum))
            m_ui->lblPatient->setText(patient.CompleteName());
        // One server date serves both the year label and the query, so the two agree even if
        // midnight of New Year passes between them.
        const QDate today = db::serverNow(db).date();
        m_ui->lblYear->setText(QString::number(today.year()));
        const QList<classlib::DaysUsedRow> rows = classlib::PhilHealthDaysUsed(db, request.hospNum, today);
        // Must precede the loop: setItem has no effect on a row outside the table.
        grid->setRowCount(int(rows.size()));
        const QString format = QStringLiteral("MM/dd/yyyy");
        for (int i = 0; i < rows.size(); ++i) {
            const classlib::DaysUsedRow& r = rows[i];
            grid->setItem(i, 0, new QTableWidgetItem(r.idNum));
            grid->setItem(i, 1, new QTableWidgetItem(r.admitted.toString(format)));
            grid->setItem(i, 2, new QTableWidgetItem(r.discharged.toString(format)));
            grid->setItem(i, 3, new QTableWidgetItem(QString::number(r.days)));
            // Confinements of 3 and 5 days give 8.
            m_total += r.days;
        }
    } catch (const std::exception& e) {
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
    }
    // Outside the try, so after a failed read the label shows 0, the starting value.
    m_ui->lblTotal->setText(QString::number(m_total));
}

frmInsuranceDays::~frmInsuranceDays() = default;

void frmInsuranceDays::registerAsInsuranceWindow()
{
    classlib::clsInsurance::setInsuranceWindow(&frmInsuranceDays::Show);
}

void frmInsuranceDays::Show(const classlib::InsuranceRequest& request)
{
    // "NEW" in place of a hospital number counts as no patient, also with blanks around it.
    if (request.hospNum.trimmed().isEmpty() || request.hospNum.trimmed() == u"NEW") {
        ui::msgBox(QStringLiteral("No patient selected"), ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    ui::ModalDialog<frmInsuranceDays> window(request);
    window.exec();
}
