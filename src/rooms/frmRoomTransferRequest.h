#pragma once
// The list of the nursing stations' pending room-transfer requests. Accept opens the request's
// admission and the room-transfer window prefilled with the request; Revoke sets a request revoked,
// only while it is still pending; Refresh reads the list again. Shown without blocking the others.

#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class frmRoomTransferRequest;
}
class QTableWidget;
class frmRoomTransfer;

class frmRoomTransferRequest : public QWidget {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmRoomTransferRequest");

public:
    explicit frmRoomTransferRequest(QWidget* parent = nullptr);
    ~frmRoomTransferRequest() override;

    // Registers the opener of "frmRoomTransferRequest" (a new list, shown without blocking).
    static void registerAsOpener();

    void LoadRequestList();
    bool CheckWithPendingRequest();
    bool OpenRequestAdmission();
    void cmAccept_Click();
    void cmdRevoke_Click();
    void cmdRefresh_Click() { LoadRequestList(); }

    QTableWidget* grid() const;
    // The transfer window the last Accept opened (nullptr when none, or closed since).
    frmRoomTransfer* lastTransferWindow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString cellText(int column) const;

    std::unique_ptr<Ui::frmRoomTransferRequest> m_ui;
    QPointer<frmRoomTransfer> m_transfer;
};
