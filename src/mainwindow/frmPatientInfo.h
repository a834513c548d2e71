#pragma once
// The patient inquiry window ("Patient Inquiry"): the main window's selected patient at a glance,
// and on More Info the admission's account, clerks, result and balance. Read-only. The main window's
// View Patient Info opens it (Open), after closing one that is open; it closes itself 30 seconds
// after it opened (Timer1), whatever the clerk is doing in it, and on Close or Esc.
//
// Upper part: the patient's name, the status, the confidential mark and the boxes txtPxInfo 0 to 4
// and 6. More Info opens the admission in the shared admission object (CurrentAdmission) and shows
// the lower frame fraMore; what every box shows is made by mainwindow/rules/PatientInfo. Edit runs
// the main window's Edit Patient Info on its current selection; Menu shows the class library's
// patient window in look-only mode; Member Info, only where the hospital admits seafarers, shows the
// class library's seafarer information of the admission. Those windows stand over the inquiry but are
// not its own (ui::ModalDialog): when its 30 seconds end under one of them, the inquiry closes and the
// window stays, usable, until the clerk closes it.

#include "mainwindow/rules/PatientInfo.h"

#include <QDialog>
#include <QMap>
#include <QPointer>
#include <memory>

namespace Ui {
class frmPatientInfo;
}
class frmMainNew;
class QLineEdit;
class QTimer;

class frmPatientInfo : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmPatientInfo");

public:
    // Closes an open inquiry window and opens a new one (modeless) on the main window's selection.
    // blacklisted: the patient is on the block list (the credit limit stays empty).
    static frmPatientInfo* Open(frmMainNew* main, const patientinfo::Opening& opening, bool blacklisted);
    // The open inquiry window, or nullptr.
    static frmPatientInfo* current();

    ~frmPatientInfo() override;

    void Blacklisted(bool value) { m_blacklisted = value; }

    // Closes the window 30 seconds after it opened.
    QTimer* Timer1 = nullptr;
    void Timer1_Timer();

    void cmdMoreINfo_Click();
    void cmdEdit_Click();
    void cmdPatientMenu_Click();
    void cmdMemberInfo_Click();
    void Command1_Click();

    // The value boxes by index (patientinfo::Box); object names "txtPxInfo_<index>".
    QMap<int, QLineEdit*> txtPxInfo;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmPatientInfo(frmMainNew* main, bool blacklisted);
    void Form_Load(const patientinfo::Opening& opening);
    void Form_Unload();
    void LoadFromMainForm(const patientinfo::Opening& opening);
    void showValues(const patientinfo::Shown& shown);
    // The window's height: the upper part alone, or with the lower frame.
    void fitHeight();

    std::unique_ptr<Ui::frmPatientInfo> m_ui;
    QPointer<frmMainNew> m_main;
    bool m_blacklisted = false;
    // Made by More Info, let go when the window unloads.
    std::unique_ptr<clsAccountStatus> m_account;
    static QPointer<frmPatientInfo> s_current;
};
