#pragma once
// "Patient Information Match": the master records that may be the new patient being entered (same
// last name, birth date on the same day). The admission form's duplicate check sets LastName,
// BirthDate and the Matches it found, sets Cancelled false and shows it modally. It ends one of three ways:
//   - a double-click on a listed patient, confirmed: the main window re-admits that patient through
//     its re-admit frame (txtHospNumR, txtPatientNameR, fraReadmit, tmrReadmit), Outcome Picked;
//   - "&NEW Master File" and the clerk's password re-entered (Patient_Data::sp_Adm_User_Department_Access):
//     the admission form goes on with the new patient, Outcome NewRecord;
//   - "&Cancel" (or Esc): Cancelled true, Outcome Cancelled.
// It has no close button, so there is no other way out.

#include "admission/rules/PreAdmissionChecks.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmPatientMatch;
}

class frmPatientMatch : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmPatientMatch");

public:
    explicit frmPatientMatch(QWidget* parent = nullptr);
    ~frmPatientMatch() override;

    enum class Outcome { Open, Picked, NewRecord, Cancelled };

    bool Cancelled = false;
    void LastName(const QString& value) { m_lastName = value; }
    void BirthDate(const QString& value) { m_birthDate = value; }
    // The records the caller has just read for LastName and BirthDate: exec() lists these instead of
    // reading them again.
    void Matches(const QList<admission::PatientMatch>& matches)
    {
        m_matches = matches;
        m_matchesGiven = true;
    }
    // Fills the list with the matching master records (a failing read shows its error and leaves
    // the list empty).
    void LoadPatientMatch();
    // The records listed.
    const QList<admission::PatientMatch>& matches() const { return m_matches; }
    Outcome outcome() const { return m_outcome; }

    // The double-click on row r of the list.
    void grdPatientMatch_DblClick(int row);
    void cmdAdmit_Click();
    void cmdConfirm_Click();
    void Command2_Click();
    void cmdNo_Click();

    int exec() override;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    bool CheckUserDepartmentAccess();
    // The list's columns, then one row a record of m_matches.
    void showMatches();

    std::unique_ptr<Ui::frmPatientMatch> m_ui;
    QString m_lastName;
    QString m_birthDate;
    QList<admission::PatientMatch> m_matches;
    bool m_matchesGiven = false;
    Outcome m_outcome = Outcome::Open;
};
