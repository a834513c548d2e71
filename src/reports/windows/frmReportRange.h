#pragma once
// "Admitting Statistic": the statistics by user over a date range, for every user ("All") or for one
// user picked by employee code ("Specific"); report code 1 runs StatisticByShifting.rpt
// (reports/RangeReports.h). The Report menu's "Statistics By User" opens it modally through the
// window-opener registry with ReportType, the integer 1, written before the window loads. A window
// without border or title bar, and no task-bar button.
//
// The user code box: typed letters go in as capitals; Enter moves on as Tab does; leaving either box
// of the pair (the code or the name beside it) looks the code up through the code look-up
// (clsSearch.SearchUser, one object kept while the dialog lives): one user fills both boxes, several
// open the look-up's pick list, a code of no user is told by the look-up and keeps the focus in the
// code box (and a click on OK that left it is not taken). An empty code empties the name box. "..."
// looks up the whole list, whatever the box holds; it does not take the focus from the box itself,
// so that clicking it does not first look up what was typed. Cancel, and Esc, close the dialog
// without looking anything up.
//
// OK with code 1 hands the report to the engine (reports/windows/ReportRun.h), closes the dialog and
// shows the viewer; any other code leaves the dialog open and runs nothing.

#include <QDialog>
#include <QList>
#include <QVariant>
#include <memory>

namespace Ui {
class frmReportRange;
}
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsSearch;

class frmReportRange : public QDialog {
    Q_OBJECT
    // Read as a variant; written from any value that converts to a 16-bit integer (else 0, which
    // runs nothing).
    Q_PROPERTY(QVariant ReportType READ reportType WRITE setReportType)
    // The window's name in its error reports and in the opener registry.
    static inline const QString kWindow = QStringLiteral("frmReportRange");

public:
    explicit frmReportRange(QWidget* parent = nullptr);
    ~frmReportRange() override;

    // Registers the opener of "frmReportRange": a new dialog, the properties written in the order
    // given, Form_Load, then shown modally; returns once it is closed.
    static void registerAsOpener();

    QVariant reportType() const { return QVariant(int(m_reportType)); }
    void setReportType(const QVariant& value);

    void Form_Load();
    // "All" (index 0) or "Specific" (index 1).
    void optButton_Click(int index);
    // "...": the whole list of users.
    void cmdHelp_Click();
    // The look-up of the user code box; false keeps the focus in it.
    bool txtUserID_Validate();
    // OK (index 0) or Cancel (index 1).
    void cmdOptions_Click(int index);

    QDateEdit* dtpReportDate = nullptr;
    QDateEdit* dtpEndDate = nullptr;
    QList<QRadioButton*> optButton; // 0 "All", 1 "Specific"
    QList<QLineEdit*> txtUserID;    // 0 the code, 1 the name
    QList<QPushButton*> cmdHelp;    // 0 "..."
    QList<QPushButton*> cmdOptions; // 0 "&OK", 1 "&Cancel"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaving(QWidget* old, QWidget* now);
    void refocusUserCode();

    std::unique_ptr<Ui::frmReportRange> m_ui;
    qint16 m_reportType = 0;
    bool m_lookupPressed = false; // "..." asked for the whole list
    // The focus just left the user code box and its look-up refused the code: the focus is on its
    // way back, and the click that took it away is not taken.
    bool m_refused = false;
    bool m_refocusing = false;
    std::unique_ptr<clsSearch> m_search;
};
