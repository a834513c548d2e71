#pragma once
// The seafarer information of one admission (the class library's registration object shows it for
// "Member Info" of the admission form and of the patient inquiry window): the patient, the
// admission's number, and the vessel, manning agency, rank and principal stored with the admission.
// It only shows them; the admission form's "Seafarer" tab is where they are entered.

#include "platform/classlib/TAVRENClasses.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmSeafarerInfo;
}

class frmSeafarerInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmSeafarerInfo(const classlib::SeafarerRequest& request, QWidget* parent = nullptr);
    ~frmSeafarerInfo() override;

    // Makes it the window of the class library's LoadSeafarer.
    static void registerAsSeafarerWindow();
    // Shows the window modally for the request's admission.
    static void Show(const classlib::SeafarerRequest& request);

private:
    std::unique_ptr<Ui::frmSeafarerInfo> m_ui;
};
