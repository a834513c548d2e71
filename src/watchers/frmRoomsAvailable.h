#pragma once
// The available beds ("Available Beds"): every active room with a free bed, by accommodation and
// room, with its beds and the beds held (confined patients and staying watchers, as the room ledger
// counts them). It reads only; "Refresh" (LoadReservations) reads again.

#include <QWidget>
#include <memory>

namespace Ui {
class frmRoomsAvailable;
}

class frmRoomsAvailable : public QWidget {
    Q_OBJECT
public:
    explicit frmRoomsAvailable(QWidget* parent = nullptr);
    ~frmRoomsAvailable() override;

    static void registerAsOpener();

    void LoadReservations();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::frmRoomsAvailable> m_ui;
};
