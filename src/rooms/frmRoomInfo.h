#pragma once
// The room-information window: what the room object (CurrentPatientClass's clsRoom) holds of the room
// the main window loaded, and its amenities; read only. Modal; it closes itself after 30 seconds.

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmRoomInfo;
}
class QLineEdit;
class QTimer;

class frmRoomInfo : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmRoomInfo");

public:
    explicit frmRoomInfo(QWidget* parent = nullptr);
    ~frmRoomInfo() override;

    static void registerAsOpener();

    void Form_Load();
    void Command1_Click() { done(QDialog::Accepted); }
    void Timer1_Timer() { done(QDialog::Accepted); }

    QList<QLineEdit*> txtRoomInfo; // 0 amenities, 1 station ... 7 remarks
    QTimer* Timer1 = nullptr;

private:
    std::unique_ptr<Ui::frmRoomInfo> m_ui;
};
