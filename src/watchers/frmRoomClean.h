#pragma once
// The room cleaning board ("Clean Rooms"): the rooms of one accommodation that still have a free bed
// and are not inactive, coloured by their housekeeping state. It reads only; Show_Room refreshes it
// when an accommodation is picked or Enter is pressed in the room number box. The main window opens
// it without waiting (tool-bar button 11) and blinks that button once when it is gone.

#include <QColor>
#include <QWidget>
#include <memory>

namespace Ui {
class frmRoomClean;
}

class frmRoomClean : public QWidget {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmRoomClean");

public:
    explicit frmRoomClean(QWidget* parent = nullptr);
    ~frmRoomClean() override;

    static void registerAsOpener();

    void Form_Load();
    void Show_Room();

    // The back colour of a row for its housekeeping state (white for a room ready).
    static QColor housekeepingColour(const QString& hkStatus);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpGrid();

    std::unique_ptr<Ui::frmRoomClean> m_ui;
};
