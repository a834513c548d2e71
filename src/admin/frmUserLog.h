#pragma once
// The user-log window: the log-ins of the admitting section, filtered by employee and log-in date
// (by default the last seven days), newest first, with the details of the chosen row; it prints the
// log report for all users, one user or the chosen row. It only reads. Opened modally from the main
// window's Maintenance menu.

#include <QDialog>
#include <memory>

namespace Ui {
class frmUserLog;
}

class frmUserLog : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmUserLog");

public:
    explicit frmUserLog(QWidget* parent = nullptr);
    ~frmUserLog() override;

    static void registerAsOpener();

    void Search_Log();
    void Clear_Fields();
    void Grid_Init();

    void chkLogDate_Click();
    void cmdNewSearch_Click();
    void picPrint_Click();
    void cmdPrint1_Click();
    void cmdCancel_Click();

private:
    void ShowLogDetail();
    std::unique_ptr<Ui::frmUserLog> m_ui;
};
