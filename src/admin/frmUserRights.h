#pragma once
// The user-rights window: the administrator searches an employee, takes one from the list, ticks the
// rights the employee is to hold and saves them. Saved rights take effect at the employee's next
// start of the program. Opened modally from the main window's Maintenance menu.
//
// The rights are saved for the employee taken from the list, whatever the code box holds by then;
// after a Save no employee is taken and Save is refused until one is taken again. Each Save asks the
// administrator's password again (CheckUserSettings) before its transaction opens.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

namespace Ui {
class frmUserRights;
}

class frmUserRights : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmUserRights");

public:
    explicit frmUserRights(QWidget* parent = nullptr);
    ~frmUserRights() override;

    static void registerAsOpener();

    void LoadRightsCatalogue();
    void SearchUsers();
    void FormatUserGrid();
    void LoadUserRights();

    void cmdSearch_Click();
    void grdUsers_DblClick();
    void chkSelectAll_Click();
    void cmdSave_Click();

    // The employee the rights are for (taken from the list); empty when none is taken.
    QString takenEmployee() const { return m_employeeID; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::frmUserRights> m_ui;
    QString m_employeeID;
};
