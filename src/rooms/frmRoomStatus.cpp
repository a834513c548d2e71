#include "rooms/frmRoomStatus.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/qt/CharacterLimits.h"
#include "platform/ui/qt/ControlArrays.h"
#include "platform/ui/qt/WindowOpeners.h"
#include "platform/ui/qt/WindowOwner.h"
#include "rooms/rules/RoomInfo.h"
#include "rooms/rules/RoomTexts.h"
#include "services/UserConnection.h"
#include "services/WorkRights.h"
#include "services/modAdmitPatient.h"
#include "services/windows/EntryKeys.h"
#include "ui_frmRoomStatus.h"

#include <QLineEdit>
#include <stdexcept>

using namespace modAdmitPatient;

namespace {

classlib::clsRoom& room()
{
    if (!CurrentPatientClass)
        throw std::runtime_error("No room is loaded.");
    return CurrentPatientClass->clsRoom;
}
} // namespace

frmRoomStatus::frmRoomStatus(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::frmRoomStatus>())
{
    m_ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    optRoomStatus = ui::controlArray<QRadioButton>(this, "optRoomStatus", 3);
    ui::limitBoxes(this, rooms::statusBoxTexts({}));
    connect(m_ui->cmdOptions_0, &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(m_ui->cmdOptions_1, &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
    EntryKeys::installOn(this);
    Form_Load();
}

frmRoomStatus::~frmRoomStatus() = default;

void frmRoomStatus::registerAsOpener()
{
    ui::registerOpener(kWindow, []() -> QWidget* {
        if (!workrights::MayDo(workrights::Work::UpdateRoomStatus))
            return nullptr;
        ui::ModalDialog<frmRoomStatus> window;
        window.exec();
        return static_cast<QWidget*>(nullptr);
    });
}

void frmRoomStatus::Form_Load()
{
    ui::guarded(kWindow, QStringLiteral("Form_Load"), 1, [this] {
        const classlib::clsRoom& r = room();
        m_ui->txtRoom->setText(r.RoomID);
        m_ui->txtStation->setText(r.Station.Description);
        m_ui->txtAccomodation->setText(r.Accomodation.Description);
        m_ui->txtRemarks->setText(r.Remarks);
        // Long names read from their start.
        for (QLineEdit* box : {m_ui->txtStation, m_ui->txtAccomodation, m_ui->txtRemarks}) {
            box->setCursorPosition(0);
            box->setMinimumWidth(260);
        }
        const int option = rooms::StatusOption(r.RoomStatus);
        if (option >= 0) {
            optRoomStatus.at(option)->setChecked(true);
        } else {
            // None selected: the options are exclusive only once the clerk picks one.
            for (QRadioButton* b : optRoomStatus) {
                b->setAutoExclusive(false);
                b->setChecked(false);
                b->setAutoExclusive(true);
            }
        }
    });
}

void frmRoomStatus::cmdOptions_Click(int index)
{
    if (index == 1) {
        if (ui::msgBox(rooms::Text::ConfirmExitStatus, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
            done(QDialog::Rejected);
        return;
    }
    int option = -1;
    for (int i = 0; i < optRoomStatus.size() && option < 0; ++i)
        if (optRoomStatus.at(i)->isChecked())
            option = i;
    // A room whose stored status is none of the three keeps it until the clerk chooses one.
    if (option < 0) {
        ui::msgBox(rooms::Text::ChooseStatus, ui::Buttons::OK, ui::Icon::Information);
        return;
    }
    const QString letter = rooms::StatusLetter(option);
    // Every statement of the save, its checks before the transaction too, is given up as soon as a
    // statement inside the transaction would be when the server stops answering.
    const db::SaveScope saving(modAdmitPatient::userConnection());
    // The right again, as the clerk logged in now holds it, before anything is written.
    if (!workrights::MayDo(workrights::Work::UpdateRoomStatus))
        return;
    for (;;) {
        // Read again on every Retry: a remark its column cannot take is refused at its box before the
        // update, and never leads to the question below, which is for an update that was not stored.
        const QString remarks = m_ui->txtRemarks->text();
        if (ui::showRefusal(this, db::firstTooLong(rooms::statusBoxTexts(remarks))))
            return;
        bool stored = false;
        // The status and the remark of the log-in row in one transaction.
        ui::guarded(kWindow, QStringLiteral("cmdOptions_Click"), 2, [&stored, &letter, &remarks] {
            stored = rooms::SaveRoomStatus(modAdmitPatient::userConnection(), room(), letter, remarks, UserEmployeeCode,
                                           LoginSequence);
        });
        if (stored)
            break;
        if (ui::msgBox(rooms::Text::StatusNotSaved, ui::Buttons::RetryCancel, ui::Icon::Critical) != ui::Answer::Retry)
            return;
    }
    done(QDialog::Accepted);
}

void frmRoomStatus::reject()
{
    cmdOptions_Click(1);
}
