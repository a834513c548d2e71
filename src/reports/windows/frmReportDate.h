#pragma once
// "Report Date Entry": asks for one report date and produces the daily report of its report code
// (reports/DateReports.h). The Report menu opens it through the window-opener registry with the
// properties ReportType, then CaseType (for the patient case report), written before the window
// loads: Form_Load sets the picker to the server's today and the caption from the code. OK hands the
// code's report to the engine (reports/windows/ReportRun.h), closes the dialog and shows the viewer;
// a code outside the catalogue leaves the dialog open and runs nothing. Cancel and Esc close it.
// Shown modally, without an owner window; each opening is a new window with its own code.

#include <QDate>
#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmReportDate;
}
class QPushButton;

class frmReportDate : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ reportType WRITE setReportType)
    Q_PROPERTY(QString CaseType READ caseType WRITE setCaseType)
    // The window's name in its error reports and in the opener registry.
    static inline const QString kWindow = QStringLiteral("frmReportDate");

public:
    explicit frmReportDate(QWidget* parent = nullptr);
    ~frmReportDate() override;

    // Registers the opener of "frmReportDate": a new dialog, the properties written in the order
    // given, Form_Load, then shown modally; returns once it is closed.
    static void registerAsOpener();

    QString reportType() const { return m_reportType; }
    void setReportType(const QString& code) { m_reportType = code; }
    QString caseType() const { return m_caseType; }
    void setCaseType(const QString& letter) { m_caseType = letter; }

    void Form_Load();
    // OK (index 0) or Cancel (index 1).
    void cmdOptions_Click(int index);

    QDate reportDate() const;
    void setReportDate(const QDate& d);

    QList<QPushButton*> cmdOptions;

private:
    std::unique_ptr<Ui::frmReportDate> m_ui;
    QString m_reportType;
    QString m_caseType;
};
