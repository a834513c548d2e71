#pragma once
// The recommended rooms ("Recommended Rooms"): the rooms the database recommends in place of a
// reservation's room (Patient_Data::sp_Adm_LoadRecommendedRooms), read again whenever the window
// becomes the active one. "&Reserve" (or a double-click) hands the reservation the reservation list
// acted on (modAdmitPatient::SelectedReservationNum) with the room picked to the reservation window,
// in "edit", to be saved there; "&Cancel" (Esc) goes back to the reservation list. It only reads.

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmRecommendedRooms;
}

class frmRecommendedRooms : public QDialog {
    Q_OBJECT
public:
    explicit frmRecommendedRooms(QWidget* parent = nullptr);
    ~frmRecommendedRooms() override;

    // The room of the reservation; set before the window is shown.
    QString strRoomID;

public Q_SLOTS:
    // Reads the recommended rooms for strRoomID into the list (the room picked before stays picked
    // when it is still recommended). A failure shows its error once, not again at each activation.
    void LoadRecommendedRooms();
    // 0 "&Reserve", 1 "&Cancel".
    void cmdOptions_Click(int index);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Reserve();

    std::unique_ptr<Ui::frmRecommendedRooms> m_ui;
    QString m_lastError; // the failure shown last; empty after a load that worked
};
