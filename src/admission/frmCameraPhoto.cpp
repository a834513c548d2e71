/*
 * Takes one still picture from the default camera in a modal window. take() runs the window, and a
 * click asks the camera for a picture that arrives later by signal. That signal stores the picture
 * and accepts the dialog; errors arrive by signal too and leave the window open.
 */
#include "admission/frmCameraPhoto.h"

#include "platform/ui/Boxes.h"
#include "ui_frmCameraPhoto.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>

bool frmCameraPhoto::cameraPresent()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

std::optional<QImage> frmCameraPhoto::take(QWidget* parent)
{
    frmCameraPhoto window(parent);
    // An accepted dialog can still hold a null picture, so both are checked before the picture is
    // handed over.
    if (window.exec() != QDialog::Accepted || window.taken().isNull())
        return std::nullopt;
    return window.taken();
}

// Members are destroyed in reverse order: the session goes first, while the camera and the capture
// it joins still exist.
struct frmCameraPhoto::Devices {
    QCamera camera{QMediaDevices::defaultVideoInput()};
    QImageCapture capture;
    QMediaCaptureSession session;
};

frmCameraPhoto::frmCameraPhoto(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmCameraPhoto>()), m_devices(std::make_unique<Devices>())
{
    m_ui->setupUi(this);
    m_devices->session.setCamera(&m_devices->camera);
    m_devices->session.setImageCapture(&m_devices->capture);
    m_devices->session.setVideoOutput(m_ui->vidCamera);
    connect(m_ui->cmdTakePhoto, &QPushButton::clicked, this, &frmCameraPhoto::cmdTakePhoto_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_devices->capture, &QImageCapture::imageCaptured, this, [this](int, const QImage& picture) {
        m_taken = picture;
        accept();
    });
    connect(&m_devices->capture, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString& why) {
        ui::msgBox(QStringLiteral("The camera did not take the photo: ") + why, ui::Buttons::OK, ui::Icon::Warning);
        m_ui->cmdTakePhoto->setEnabled(true);
    });
    connect(&m_devices->camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& why) {
        ui::msgBox(QStringLiteral("The camera cannot be used: ") + why, ui::Buttons::OK, ui::Icon::Warning);
        m_ui->cmdTakePhoto->setEnabled(false);
    });
    // Started after the connections are made, so an error raised while starting reaches the
    // handler above.
    m_devices->camera.start();
}

frmCameraPhoto::~frmCameraPhoto()
{
    m_devices->camera.stop();
}

void frmCameraPhoto::cmdTakePhoto_Click()
{
    if (!m_devices->capture.isReadyForCapture())
        return;
    // Stays disabled until the capture answers, so a second click cannot ask for another picture.
    // A capture error enables it again; a picture closes the window.
    m_ui->cmdTakePhoto->setEnabled(false);
    m_devices->capture.capture();
}
