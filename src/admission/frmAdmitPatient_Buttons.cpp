// The admission form's buttons that hand the patient on the form to the class library or the header
// control: "Demographics", "Member Info", the card number's "Save", the patient problems ("set" and
// the problem's description), "Check Days Used", "Auto-Charging", "Consent Form", "Save Window
// Position", and the photo from a camera (a double click on the photo).
//
// Each passes the numbers as the boxes hold them. The card's "Save" writes the one master row the
// form shows (admission::SaveCardNumber) and says "Saved." only when it was written. It and
// "Auto-Charging" write for the patient on the form: each asks first, as the form's Save does, whether
// the clerk logged in now may see him (MaySaveShownPatient). "Consent Form"
// shows the library's consent form of the admission in the report viewer; the library says when there
// is no admission on file to show it for, or the patient is confidential and the clerk may not see him,
// and the form tells the clerk so.
#include "admission/ctlHeader.h"
#include "admission/frmAdmitPatient.h"
#include "admission/frmCameraPhoto.h"
#include "admission/rules/Barcodes.h"
#include "admission/rules/CardNumber.h"
#include "admission/rules/MasterRecord.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/TAVRENClasses.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/DatabaseErrors.h"
#include "platform/ui/Guarded.h"
#include "platform/user/clsWenlocke.h"
#include "services/modAdmitPatient.h"
#include "ui_frmAdmitPatient.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <stdexcept>

using namespace modAdmitPatient;

namespace {

constexpr int kTwipsPerPixel = 15;
// The camera's picture, kept as the chosen photo until the save stores it.
const QString kCameraPhotoFile = QStringLiteral("CameraPhoto.jpg");

classlib::TAVRENClasses& classLibrary()
{
    if (!ActiveUser)
        throw std::runtime_error("No user is logged in.");
    return ActiveUser->TAVRENClasses();
}

// Runs a handler for a click or double click on a label.
class LabelClick : public QObject {
public:
    LabelClick(QObject* label, QEvent::Type type, std::function<void()> action)
        : QObject(label), m_type(type), m_action(std::move(action))
    {
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != m_type)
            return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_action();
        return true;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_action;
};

} // namespace

void frmAdmitPatient::connectClassLibraryButtons()
{
    Ui::frmAdmitPatient& u = *m_ui;
    connect(u.cmdDemographics, &QPushButton::clicked, this, &frmAdmitPatient::cmdDemographics_Click);
    connect(u.cmdMemberInfo, &QPushButton::clicked, this, &frmAdmitPatient::cmdMemberInfo_Click);
    connect(u.cmdSaveCard, &QPushButton::clicked, this, &frmAdmitPatient::cmdSaveCard_Click);
    connect(u.cmdPatientProblems, &QPushButton::clicked, this, &frmAdmitPatient::cmdPatientProblems_Click);
    u.lblPPCodeDesc->installEventFilter(
        new LabelClick(u.lblPPCodeDesc, QEvent::MouseButtonRelease, [this] { lblPPCodeDesc_Click(); }));
    if (QPushButton* checkDays = cmdCheckDays.value(0))
        connect(checkDays, &QPushButton::clicked, this, [this] { cmdCheckDays_Click(0); });
    connect(u.cmdAutoCharges, &QPushButton::clicked, this, &frmAdmitPatient::cmdAutoCharges_Click);
    connect(u.cmdConsent, &QPushButton::clicked, this, &frmAdmitPatient::cmdConsent_Click);
    connect(u.cmdSaveSet, &QPushButton::clicked, this, &frmAdmitPatient::cmdSaveSet_Click);
    u.imgPatPhoto->installEventFilter(
        new LabelClick(u.imgPatPhoto, QEvent::MouseButtonDblClick, [this] { imgPatPhoto_DblClick(); }));
}

void frmAdmitPatient::cmdDemographics_Click()
{
    ui::guarded(kWindow, QStringLiteral("cmdDemographics_Click"), 1, [this] {
        InitPatientHeader();
        ctlHeader* header = m_ui->ctlHeader1;
        header->HospNum = m_ui->txtHospNum->text();
        header->IdNum = m_ui->txtIDNum->text();
        header->Display();
    });
}

void frmAdmitPatient::cmdMemberInfo_Click()
{
    ui::guarded(kWindow, QStringLiteral("cmdMemberInfo_Click"), 1, [this] {
        classlib::clsRegistration& registration = classLibrary().clsRegistration;
        registration.Init();
        registration.mvarHospNum = m_ui->txtHospNum->text();
        registration.mvarAdmissionNumber = m_ui->txtIDNum->text();
        registration.LoadSeafarer();
    });
}

void frmAdmitPatient::cmdSaveCard_Click()
{
    if (!MaySaveShownPatient())
        return;
    const FormState& s = state();
    admission::CardNumberUpdate update;
    update.hospNum = m_ui->txtHospNum->text();
    update.version = s.IsHistorical.isEmpty() ? QString() : m_ui->txtIDNum->text();
    update.cardNumber = m_ui->txtSmartCardNo->text();
    update.idNum = m_ui->txtIDNum->text();
    update.loadedStamp = m_storedMaster ? m_storedMaster->master.EditStamp : 0;
    update.employeecode = ActiveUser ? ActiveUser->employeecode() : QString();
    update.appVersion = s.AppVersion;
    admission::CardSaveResult saved;
    try {
        saved = admission::SaveCardNumber(db(), update);
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("The card number was not saved: ") + ui::errorDescription(e), ui::Buttons::OK,
                   ui::Icon::Warning);
        return;
    }
    if (saved.outcome != admission::CardSaveOutcome::Saved) {
        ui::msgBox(saved.message, ui::Buttons::OK, ui::Icon::Warning);
        return;
    }
    // The form's own save of the record goes on from the row as it now stands.
    if (m_storedMaster) {
        auto record = std::make_shared<admission::MasterRecord>(*m_storedMaster);
        record->master.CardNumber = saved.cardNumber;
        record->master.EditStamp = saved.editStamp;
        record->master.EditedBy = saved.editedBy;
        record->master.EditedOn = saved.editedOn;
        m_storedMaster = std::move(record);
    }
    ui::msgBox(admission::CardText::Saved);
}

void frmAdmitPatient::cmdPatientProblems_Click()
{
    ui::guarded(kWindow, QStringLiteral("cmdPatientProblems_Click"), 1, [this] {
        classlib::TAVRENClasses& lib = classLibrary();
        lib.SetPatient(m_ui->txtHospNum->text(), m_ui->txtIDNum->text(), QString(), false);
        lib.PatientProblems();
    });
}

void frmAdmitPatient::lblPPCodeDesc_Click()
{
    ui::guarded(kWindow, QStringLiteral("lblPPCodeDesc_Click"), 1, [this] { LoadPPCodeDescription(); });
}

void frmAdmitPatient::cmdCheckDays_Click(int index)
{
    Q_UNUSED(index)
    ui::guarded(kWindow, QStringLiteral("cmdCheckDays_Click"), 1, [this] {
        classlib::TAVRENClasses& lib = classLibrary();
        lib.SetPatient(m_ui->txtHospNum->text(), m_ui->txtIDNum->text(), QStringLiteral("I"));
        lib.insurance.ShowForm();
    });
}

// The admission's automatic charges through the class library's billing object. The admission is
// the one on the form: the library is told it first, so that no charge goes to an admission another
// window set earlier.
void frmAdmitPatient::cmdAutoCharges_Click()
{
    if (!MaySaveShownPatient())
        return;
    ui::guarded(kWindow, QStringLiteral("cmdAutoCharges_Click"), 1, [this] {
        classlib::TAVRENClasses& lib = classLibrary();
        lib.SetPatient(m_ui->txtHospNum->text(), m_ui->txtIDNum->text(), QString(), false);
        const classlib::ChargePosting answer = lib.clsbilling.autocharge(QStringLiteral("Quorvande"));
        ui::msgBox(answer.message, ui::Buttons::OK, answer.posted ? ui::Icon::Information : ui::Icon::Warning);
    });
}

void frmAdmitPatient::cmdConsent_Click()
{
    ui::guarded(kWindow, QStringLiteral("cmdConsent_Click"), 1, [this] {
        classlib::TAVRENClasses& lib = classLibrary();
        lib.SetPatient(m_ui->txtHospNum->text(), m_ui->txtIDNum->text(), QStringLiteral("I"), false);
        switch (lib.loadDiagram(classlib::ConsentFormCode)) {
        case classlib::DiagramOutcome::Shown:
            return;
        case classlib::DiagramOutcome::NotPermitted:
            ui::msgBox(confidential::NoPermissionText, ui::Buttons::OK, ui::Icon::Information,
                       confidential::NoPermissionTitle);
            return;
        case classlib::DiagramOutcome::NoAdmission:
            ui::msgBox(NewAdmission() ? classlib::DiagramText::NoConsentFormYet
                                      : classlib::DiagramText::NoConsentFormFor(m_ui->txtIDNum->text()),
                       ui::Buttons::OK, ui::Icon::Information);
            return;
        }
    });
}

// The form's place and size, as the next opening reads them (in twips).
void frmAdmitPatient::cmdSaveSet_Click()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Settings"));
    const QRect r = geometry();
    settings.setValue(QStringLiteral("AdmitPatientLeft"), r.left() * kTwipsPerPixel);
    settings.setValue(QStringLiteral("AdmitPatientTop"), r.top() * kTwipsPerPixel);
    settings.setValue(QStringLiteral("AdmitPatientWidth"), r.width() * kTwipsPerPixel);
    settings.setValue(QStringLiteral("AdmitPatientHeight"), r.height() * kTwipsPerPixel);
}

// The photo from a camera becomes the chosen picture, which the save stores as "Select Image" does.
void frmAdmitPatient::imgPatPhoto_DblClick()
{
    if (NewPatient())
        return;
    if (!frmCameraPhoto::cameraPresent()) {
        ui::msgBox(frmCameraPhoto::kNoCamera, ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    const std::optional<QImage> taken = frmCameraPhoto::take(this);
    if (!taken)
        return;
    ui::guarded(kWindow, QStringLiteral("imgPatPhoto_DblClick"), 1, [&] {
        const QString path = QDir(admission::BarcodeFolder()).filePath(kCameraPhotoFile);
        // Written in the format its name says.
        if (!taken->save(path, QFileInfo(path).suffix().toLatin1().constData()))
            throw std::runtime_error("The camera's picture cannot be written.");
        if (ChoosePhotoFile(path))
            m_ui->imgPatPhoto->setPixmap(QPixmap::fromImage(*taken).scaled(
                m_ui->imgPatPhoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
}
