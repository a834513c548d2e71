#pragma once
// The inbox of the emergency room's and out-patient department's hand-over requests ("ER/OPD and
// Admitting Communication"), opened from the main window's tool bar without blocking it. It lists
// the pending requests, one line per patient with his newest request. Admit (or a double click)
// opens the admission form in hand-over mode for the selected request and closes the inbox; the
// form's save serves the request, and refuses when another workstation served it first. Revoke sends
// a pending request back to its department; a patient who is still confined is neither opened nor
// revoked. A confidential patient is listed masked, and not opened, for a clerk without View Patient
// Info. The main window pauses and runs its hand-over poll around the inbox.
//
// The list is read aside, through the worker the clerk's windows share (services/AsideReads.h), so the
// window shows at once and stays live while the requests are read; the rows come back through the
// event queue and are dropped when the window has closed first or has asked for the list again.

#include <QWidget>
#include <exception>
#include <memory>
#include "platform/db/AsideWorker.h"

namespace Ui {
class frmER_Communication;
}
class QTreeWidget;
namespace handover {
struct PendingRequest;
}

class frmER_Communication : public QWidget {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmER_Communication");

public:
    explicit frmER_Communication(QWidget* parent = nullptr);
    ~frmER_Communication() override;

    // Registers the opener of "frmER_Communication" (a new inbox, shown without blocking).
    static void registerAsOpener();

    // Reads the list again (aside when a clerk is logged in); a failure is shown
    // and the list is left empty.
    void LoadPendingList();
    // A read of the list is under way: its rows are not shown yet.
    bool isReading() const { return m_answers.waiting(); }
    // Admit: double click on the list, or the Admit button.
    void lsvER_Communication_DblClick();
    void cmdRevoke_Click();

    QTreeWidget* list() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The selected request: hospital number and visit number (empty when nothing is selected).
    bool selectedRequest(QString* hospNum, QString* opdIdNum) const;

    // Fills the list with what a read brought, or shows its failure.
    void showPendingList(const QList<handover::PendingRequest>& rows, std::exception_ptr failure);

    std::unique_ptr<Ui::frmER_Communication> m_ui;
    db::AsideAnswers m_answers;
    bool m_placed = false; // placed at its first showing
};
