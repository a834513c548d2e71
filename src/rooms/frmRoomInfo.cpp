/*
 * Shows the room held by the shared CurrentPatientClass in boxes filled once, while the window is
 * built. The room's own fields come from that object in memory; the amenities are read through the
 * active user's connection. The button and the timer both end the dialog through done, which lets
 * the opener's exec return.
 */
#include "rooms/frmRoomInfo.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "platform/user/clsWenlocke.h"
#include "rooms/rules/RoomInfo.h"
#include "services/modAdmitPatient.h"
#include "ui_frmRoomInfo.h"

#include <QLineEdit>
#include <QTimer>
#include <stdexcept>

using namespace modAdmitPatient;

frmRoomInfo::frmRoomInfo(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmRoomInfo>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Comes after setupUi, which makes the boxes, and before Form_Load, which fills them by index
    // 0 to 7.
    txtRoomInfo = ui::controlArray<QLineEdit>(this, "txtRoomInfo", 8);
    connect(m_ui->Command1, &QPushButton::clicked, this, &frmRoomInfo::Command1_Click);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, &frmRoomInfo::Timer1_Timer);
    Form_Load();
    // Started after the load, so that time spent reading the amenities is not taken from the 30
    // seconds.
    Timer1->start();
}

// Defined here because the unique_ptr must see the complete Ui::frmRoomInfo to delete it.
frmRoomInfo::~frmRoomInfo() = default;

void frmRoomInfo::registerAsOpener()
{
    ui::registerOpener(kWindow, [] {
        ui::ModalDialog<frmRoomInfo> window;
        window.exec();
        // exec returns only once the window is closed, so there is no open widget to hand back.
        return static_cast<QWidget*>(nullptr);
    });
}

void frmRoomInfo::Form_Load()
{
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1, [this] {
        if (!CurrentPatientClass)
            throw std::runtime_error("No room is loaded.");
        const classlib::clsRoom& r = CurrentPatientClass->clsRoom;
        m_ui->lblRoomNumber->setText(QStringLiteral("Room ") + r.RoomID);
        txtRoomInfo.at(1)->setText(r.Station.Description);
        txtRoomInfo.at(2)->setText(r.Accomodation.Description);
        txtRoomInfo.at(3)->setText(r.RoomClassID);
        txtRoomInfo.at(4)->setText(QString::number(r.BedCapacity));
        txtRoomInfo.at(5)->setText(QString::number(r.BedsLeft));
        txtRoomInfo.at(6)->setText(rooms::StatusText(r.RoomStatus));
        txtRoomInfo.at(7)->setText(r.Remarks);
    });
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 2, [this] {
        // A missing room has already thrown in step 1, so this step just leaves the amenities box
        // alone.
        if (!ActiveUser || !CurrentPatientClass)
            return;
        txtRoomInfo.at(0)->setText(rooms::Amenities(ActiveUser->sqlconnection(), CurrentPatientClass->clsRoom.RoomID));
    });
    // Long names and the amenities read from their start, in boxes wide enough for most of them.
    for (QLineEdit* box : txtRoomInfo) {
        // setText leaves the cursor at the end, which would show a long text's tail.
        box->setCursorPosition(0);
        box->setMinimumWidth(320);
    }
}
