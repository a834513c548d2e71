#pragma once
// "Monthly Report": asks for one month and produces the monthly report of its report name
// (reports/MonthReports.h). The Report menu opens it through the window-opener registry with the
// properties ReportType, then CaseType (for the patient-type report), written before the window
// loads: Form_Load sets the picker to the server's today and the caption to the name exactly as the
// caller wrote it. OK (Enter) asks the Report menu's right (Reports) of the clerk logged in now, then
// hands the month's report to the engine (reports/windows/ReportRun.h), closes the dialog and shows
// the viewer; a name outside the catalogue leaves the dialog open and runs nothing. Cancel and Esc
// close it. After a Lock the dialog comes back only to a clerk who holds that right.
//
// The dialog is one window at a time. The menus open it modally, without an owner window, or
// without blocking ("List of Direct to Room Admission" and "Membership" pass ui::ShowWithoutBlocking).
// Opened again while it is open (a second menu item while one opened without blocking is still
// up), it does not open a second time: the open dialog takes the new ReportType and CaseType, its
// caption follows the new name, it keeps the month the clerk picked, and it comes to the front; the
// opener then returns it at once, whichever way it was asked to show.

#include <QDate>
#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmReportMonth;
}
class QPushButton;

class frmReportMonth : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ reportType WRITE setReportType)
    Q_PROPERTY(QString CaseType READ caseType WRITE setCaseType)
    // The window's name in its error reports and in the opener registry.
    static inline const QString kWindow = QStringLiteral("frmReportMonth");

public:
    explicit frmReportMonth(QWidget* parent = nullptr);
    ~frmReportMonth() override;

    // Registers the opener of "frmReportMonth": the properties written in the order given into the
    // dialog open now, or into a new one that then loads and shows (modally, returning once it has
    // closed; or without blocking, returning the window).
    static void registerAsOpener();
    // The dialog the opener shows now, if any.
    static frmReportMonth* current();

    QString reportType() const { return m_reportType; }
    void setReportType(const QString& name) { m_reportType = name; }
    QString caseType() const { return m_caseType; }
    void setCaseType(const QString& letter) { m_caseType = letter; }

    void Form_Load();
    // OK (index 0) or Cancel (index 1).
    void cmdOptions_Click(int index);

    QDate reportDate() const;
    void setReportDate(const QDate& d);

    QList<QPushButton*> cmdOptions;

private:
    std::unique_ptr<Ui::frmReportMonth> m_ui;
    QString m_reportType;
    QString m_caseType;
};
