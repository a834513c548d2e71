/*
 * Builds a modal dialog from a single request. The constructor reads the patient and the seafarer
 * record and fills the labels and boxes, so by the time Show starts the event loop there is
 * nothing left to fetch. Show is also the function given to the registration class as its seafarer
 * window.
 */
#include "admission/frmSeafarerInfo.h"

#include "admission/rules/Seafarer.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/qt/WindowOwner.h"
#include "ui_frmSeafarerInfo.h"

#include <QPushButton>

frmSeafarerInfo::frmSeafarerInfo(const classlib::SeafarerRequest& request, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmSeafarerInfo>())
{
    m_ui->setupUi(this);
    connect(m_ui->cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    const QString idNum = request.idNum.trimmed();
    m_ui->lblHospNum->setText(request.hospNum.trimmed());
    m_ui->lblIdNum->setText(idNum);
    try {
        const QSqlDatabase db = request.db;
        // The patient object takes a function that yields the connection. The lambda keeps its own
        // QSqlDatabase, which is a handle to the same connection, not a second one.
        classlib::AdmissionPatient patient([db] { return db; });
        if (patient.LoadPatient(request.hospNum))
            m_ui->lblPatient->setText(patient.CompleteName());
        // With an empty number or "NEW" the record is not read, and the four boxes stay as setupUi
        // left them.
        if (!idNum.isEmpty() && idNum != u"NEW") {
            const admission::SeafarerRecord r = admission::LoadSeafarer(db, idNum);
            m_ui->txtVessel->setText(r.Vessel);
            m_ui->txtAgency->setText(r.Agency);
            m_ui->txtRank->setText(r.Rank);
            m_ui->txtPrincipal->setText(r.Principal);
        }
    } catch (const std::exception& e) {
        // A failed read does not stop the window: after the message it opens with whatever was
        // filled before the error.
        ui::msgBox(ui::errorDescription(e), ui::Buttons::OK, ui::Icon::Warning);
    }
}

frmSeafarerInfo::~frmSeafarerInfo() = default;

void frmSeafarerInfo::registerAsSeafarerWindow()
{
    classlib::clsRegistration::setSeafarerWindow(&frmSeafarerInfo::Show);
}

void frmSeafarerInfo::Show(const classlib::SeafarerRequest& request)
{
    ui::ModalDialog<frmSeafarerInfo> window(request);
    window.exec();
}
