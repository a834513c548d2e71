#pragma once
// "Monthly Report": the admitting section's statistics window. For a period it counts admissions or
// discharges day by day (count, night/AM/PM, babies, cancelled, ER, direct and, with "Age", the age
// bands), or shows the summary of activities of the month, or lists the admissions of the period
// (optionally of one admission type, txtFilter). The figures come from reports/MonthlyStatistics.h;
// the window reads its controls once when Refresh starts, and those options hold for the whole run.
//
// The Report menu's "Monthly Report" opens it through the window-opener registry without an owner
// and without waiting; one window at a time: opened again, it comes to the front as it is.
//
// A run yields to the window after every record and shows each row as soon as it is made. While it runs, Refresh, the options, the Age box,
// the filter and the dates are disabled (no second run can start inside it); Stop ends it after the
// record in progress; closing the window stops the run first and closes once it has ended. A run
// that is stopped or fails keeps the rows made so far and says in its last grid row that the figures
// are incomplete; a failure is shown in the "Application Error" box and written to the technical log
// as "Error on <step>. <description>".
// A count of the summary that fails shows "failed" in its row.
//
// Print hands the grid as it stands, with its title, to the class library's PrintGrid. Refresh and
// Print each ask the Report menu's right (Reports) of the clerk logged in now first; after a Lock the
// window comes back only to a clerk who holds it.

#include "reports/MonthlyStatistics.h"

#include <QList>
#include <QWidget>
#include <memory>

namespace Ui {
class frmMonthlyReport;
}
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmMonthlyReport : public QWidget {
    Q_OBJECT
    // The window's name in its error reports and in the opener registry.
    static inline const QString kWindow = QStringLiteral("frmMonthlyReport");

public:
    explicit frmMonthlyReport(QWidget* parent = nullptr);
    ~frmMonthlyReport() override;

    // Registers the opener of "frmMonthlyReport": the window open now brought to the front, or a new
    // one loaded and shown without waiting; returns the window.
    static void registerAsOpener();
    // The window open now, if any.
    static frmMonthlyReport* current();

    // The last grid row of a run that did not end normally.
    static inline const QString kIncomplete = QStringLiteral("Incomplete: the run was stopped");
    static inline const QString kFailed = QStringLiteral("Incomplete: the run failed");

    void Form_Load();
    void optAdmissions_Click(int index);
    void cmdOK_Click(); // Refresh
    void cmdPrint_Click();
    void cmdStop_Click();
    void cmdCancel_Click();
    // The title Print gives the grid.
    QString printTitle() const;
    bool isRunning() const { return m_running; }

    QList<QRadioButton*> optAdmissions;
    QCheckBox* chkType = nullptr; // chkType(2), "Age"
    QLineEdit* txtFilter = nullptr;
    QList<QDateEdit*> dtpPeriod;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdStop = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTableWidget* Grid1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    statistics::Options readOptions() const;
    void setGridHeaders();
    void setRunning(bool running);
    bool keepGoing();
    void RunDayStatistics(const statistics::Options& options);
    void RunActivityReport(const statistics::Options& options);
    void RunPatientList(const statistics::Options& options);
    void markIncomplete(bool stopped, const QString& error, const QString& step, const QString& procedure);

    std::unique_ptr<Ui::frmMonthlyReport> m_ui;
    bool StopRequested = false;
    bool m_running = false;
    bool m_closeAfterRun = false;
};
