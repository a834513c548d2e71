#pragma once
// "Report Year": asks for one calendar year and produces the yearly report of its report code
// (reports/YearReports.h): the yearly patients by area ("A", caption "Total Outcome of Treatment"),
// the new and returning patients, or the occupancy rate. The Report menu opens it through the
// window-opener registry with the property ReportType, written before the window loads: Form_Load
// sets the picker (which shows the year only) to the server's today and the caption from the code.
//
// OK takes the whole year of the picked date. For "A" it first runs the source procedure under the
// hourglass and the progress dialog, beside the GUI thread on a connection of its own
// (modAdmitPatient::PrepareAside), so the window is never held while the year is read; a procedure that fails is told in the "Application Error"
// box (line 1) and leaves the dialog open with nothing opened. Then it hands the report to the engine
// (reports/windows/ReportRun.h, its steps told as lines 2 to 4), closes the dialog and shows the
// viewer with the group tree. A code outside the catalogue closes the dialog and runs nothing. Cancel
// and Esc close it. Shown modally, without an owner window; each opening is a new window with its own
// code.

#include <QDate>
#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmReportYear;
}
class QPushButton;
class QDateEdit;

class frmReportYear : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ reportType WRITE setReportType)
    // The window's name in its error reports and in the opener registry.
    static inline const QString kWindow = QStringLiteral("frmReportYear");

public:
    explicit frmReportYear(QWidget* parent = nullptr);
    ~frmReportYear() override;

    // Registers the opener of "frmReportYear": a new dialog, the properties written in the order
    // given, Form_Load, then shown modally; returns once it is closed.
    static void registerAsOpener();

    QString reportType() const { return m_reportType; }
    void setReportType(const QString& code) { m_reportType = code; }

    void Form_Load();
    // OK (index 0) or Cancel (index 1).
    void cmdOptions_Click(int index);

    // The date the picker holds (only its year is used).
    QDate pickedDate() const;
    void setPickedDate(const QDate& d);

    QDateEdit* dtpReportMonth = nullptr;
    QList<QPushButton*> cmdOptions;

private:
    std::unique_ptr<Ui::frmReportYear> m_ui;
    QString m_reportType;
};
