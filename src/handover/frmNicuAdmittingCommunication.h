#pragma once
// "Newborn Admission": the inbox of the newborns the nursery registered for admission
// (handover/rules/NewbornInbox). Revoke sets a pending registration revoked; Admit (or a
// double-click) opens the admission form for a new patient, filled from the registration and the
// mother's current admission, and closes the inbox; the form's save accepts the registration.
//
// The main window opens it from tool-bar button 10 and runs its newborn poll when it closes. Every
// command acts on the current row; with no row current they do nothing. What one admission keeps
// (the mother's details, the account, the code look-up) lives in this window.

#include "admission/rules/FormData.h"
#include "handover/rules/NewbornInbox.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class frmNicuAdmittingCommunication;
}
class QTableWidget;
class clsSearch;
class frmAdmitPatient;

class frmNicuAdmittingCommunication : public QWidget {
    Q_OBJECT

public:
    // The window's name in its error reports and in the window-opener registry.
    static inline const QString kWindow = QStringLiteral("frmNicuAdmittingCommunication");

    explicit frmNicuAdmittingCommunication(QWidget* parent = nullptr);
    ~frmNicuAdmittingCommunication() override;

    // Registers the opener of "frmNicuAdmittingCommunication" (a new inbox, shown without blocking).
    static void registerAsOpener();

    // Reads the pending registrations into gridBabies.
    void LoadGridRecords();
    // "&Revoke": asks, then revokes the current registration while it is still pending; the list is
    // read again whatever the answer.
    void cmdRevoke_Click();
    // "&Admit" and a double-click: asks, then opens and fills the admission form.
    void Proc_Admit_Nicu();

    // The fill's steps (frmNicuAdmittingCommunication_Admit.cpp).
    void pGetMotherInfo(const QString& motherIDNum);
    void pCheckBirthDate();
    void pGetAdmissionType();
    void pGetAdmittingDr();
    void pGetAttendingDr();
    void pGetService();
    void pGetNationality();
    void pGetReligion();
    void pGetAccount();
    void pGetNewbornMeasurements(const QString& registrationID);

    QTableWidget* gridBabies() const;
    // The registrations the list shows, in its row order.
    const QList<handover::NewbornRegistration>& registrations() const { return m_rows; }
    const admission::MotherDetails& motherDetails() const { return m_mother; }
    const handover::NewbornMeasurements& measurements() const { return m_measurements; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The registration of the current row; nullptr when no data row is current.
    const handover::NewbornRegistration* currentRegistration() const;
    void fillAdmissionForm(const handover::NewbornRegistration& r);

    std::unique_ptr<Ui::frmNicuAdmittingCommunication> m_ui;
    QList<handover::NewbornRegistration> m_rows;
    admission::MotherDetails m_mother;
    handover::NewbornMeasurements m_measurements;
    std::unique_ptr<clsSearch> m_search; // made on first use
    QPointer<frmAdmitPatient> m_form;    // the form the current admission fills
};
