#pragma once
// The class library's patient-problem window: the problems of one admission (code, description and
// whether each is claimed separately). The clerk adds a problem of the hospital's list, removes one,
// or ticks its separate claim; each change is written at once, and only while the clerk the window
// was opened for may see the patient whole (confidential::MaySavePatient, read at each change: a
// patient marked confidential meanwhile, or a right taken, refuses the change as the window's opening
// would). In mode "I" the problems are only shown. Without an admission number nothing opens.

#include "platform/classlib/PatientProblems.h"
#include "platform/classlib/TAVRENClasses.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmPatientProblems;
}

class frmPatientProblems : public QDialog {
    Q_OBJECT
public:
    explicit frmPatientProblems(const classlib::PatientProblemsRequest& request, QWidget* parent = nullptr);
    ~frmPatientProblems() override;

    // Makes it the window of the class library's PatientProblems.
    static void registerAsProblemsWindow();
    // Shows the window modally for the admission of the request ("No patient selected" without one),
    // over the window the clerk works in, which may close meanwhile without taking it along.
    static void Show(const classlib::PatientProblemsRequest& request);

    // Reads the admission's problems into the grid again; false (with the error shown) on a failure.
    bool LoadProblems();
    void cmdAdd_Click();
    void cmdRemove_Click();
    const QList<classlib::PatientProblem>& Problems() const { return m_problems; }

private:
    void separateClaimToggled(int row, bool on);
    // Whether a change may be written for the patient (its refusal is told).
    bool maySave() const;
    bool readOnly() const;

    std::unique_ptr<Ui::frmPatientProblems> m_ui;
    classlib::PatientProblemsRequest m_request;
    QList<classlib::PatientProblem> m_problems;
    bool m_loading = false;
};
