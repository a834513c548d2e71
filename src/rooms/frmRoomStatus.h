#pragma once
// The room-status window: the room the main window loaded into the room object (CurrentPatientClass's
// clsRoom) gets its status (Active, Defective, Inactive) and remarks through the room object. Modal.

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmRoomStatus;
}
class QRadioButton;

class frmRoomStatus : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmRoomStatus");

public:
    explicit frmRoomStatus(QWidget* parent = nullptr);
    ~frmRoomStatus() override;

    // Registers the opener of "frmRoomStatus" (modal; returns once it has closed).
    static void registerAsOpener();

    void Form_Load();
    void cmdOptions_Click(int index);
    void reject() override; // Esc and the close box: Exit

    QList<QRadioButton*> optRoomStatus;

private:
    std::unique_ptr<Ui::frmRoomStatus> m_ui;
};
