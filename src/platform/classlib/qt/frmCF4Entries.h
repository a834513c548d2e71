#pragma once
// The class library's CF4 entry window: the four sections of an admission's CF4 (chief complaint,
// history of present illness, physical examination on admission, course in the ward) under the
// patient's PhilHealth membership as the MEDICARE tables hold it. Save writes them at once, in one
// transaction, with the station and the clerk the window was opened for, and only while that clerk
// may see the patient whole (confidential::MaySavePatient, read at the save: a patient marked
// confidential meanwhile, or a right taken, refuses the save as the window's opening would, and what
// was typed stays); the sections still empty are named under them. The window is told where it was opened from ("From:", the program's station
// name); while the CF4 holds no chief complaint, its box shows the one the admission form stored.

#include "platform/classlib/Medicare.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmCF4Entries;
}

class frmCF4Entries : public QDialog {
    Q_OBJECT
public:
    explicit frmCF4Entries(const classlib::CF4EntryRequest& request, QWidget* parent = nullptr);
    ~frmCF4Entries() override;

    // Makes it the window of the class library's CF4 object (showEntry).
    static void registerAsEntryWindow();
    // Shows the window modally for the admission of the request ("No patient selected" without one).
    static void Show(const classlib::CF4EntryRequest& request);

    // Reads the admission's CF4 into the boxes again; false (with the error shown) on a failure.
    bool LoadEntries();
    // Writes the boxes; false (with the refusal or the error shown) when nothing was written.
    bool cmdSave_Click();

private:
    void showMissing(const std::optional<classlib::CF4Record>& record);
    classlib::CF4Record typed() const;

    std::unique_ptr<Ui::frmCF4Entries> m_ui;
    classlib::CF4EntryRequest m_request;
};
