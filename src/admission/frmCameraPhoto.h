#pragma once
// The patient's photo from a camera: the camera's live picture, "Take Photo" keeps the picture and
// closes, "Cancel" closes without one. The admission form opens it (a double click on the photo)
// only where a camera is present; otherwise it says that no camera was found.

#include <QDialog>
#include <QImage>
#include <memory>
#include <optional>

namespace Ui {
class frmCameraPhoto;
}

class frmCameraPhoto : public QDialog {
    Q_OBJECT
public:
    static inline const QString kNoCamera = QStringLiteral("No camera was found.");

    // True when the workstation has a camera.
    static bool cameraPresent();
    // Shows the window modally on the default camera; the picture taken, or nothing.
    static std::optional<QImage> take(QWidget* parent);

    explicit frmCameraPhoto(QWidget* parent = nullptr);
    ~frmCameraPhoto() override;
    QImage taken() const { return m_taken; }

private:
    void cmdTakePhoto_Click();

    // The camera, its capture and the session joining them to the picture (Qt Multimedia, which only
    // this window's source needs).
    struct Devices;
    std::unique_ptr<Ui::frmCameraPhoto> m_ui;
    std::unique_ptr<Devices> m_devices;
    QImage m_taken;
};
