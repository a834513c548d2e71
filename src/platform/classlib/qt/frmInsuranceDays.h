#pragma once
// The class library's "Check Days Used" window: the PhilHealth days the patient has used this year,
// one row per confinement PhilHealth paid, and their total. It only shows them.

#include "platform/classlib/Insurance.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmInsuranceDays;
}

class frmInsuranceDays : public QDialog {
    Q_OBJECT
public:
    explicit frmInsuranceDays(const classlib::InsuranceRequest& request, QWidget* parent = nullptr);
    ~frmInsuranceDays() override;

    // Makes it the window of the class library's insurance.ShowForm.
    static void registerAsInsuranceWindow();
    // Shows the window modally for the request's patient ("No patient selected" without one).
    static void Show(const classlib::InsuranceRequest& request);

    int TotalDays() const { return m_total; }

private:
    std::unique_ptr<Ui::frmInsuranceDays> m_ui;
    int m_total = 0;
};
