#pragma once
// "Report by Range": asks for a first and a last date and produces the period report of its report
// code (reports/PeriodReports.h). The Report menu opens it through the window-opener registry with
// the property ReportType, written before the window loads: Form_Load sets both pickers to the
// server's today and the caption from the code. Enter in a picker moves the focus to the next
// control (OK is not a default button, so Enter never runs a report). OK hands the code's report to
// the engine (reports/windows/ReportRun.h), closes the dialog and shows the viewer; a code outside
// the catalogue leaves the dialog open and runs nothing. Cancel and Esc close it. Shown modally,
// without an owner window; each opening is a new window with its own code.

#include <QDate>
#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmReportPeriod;
}
class QDateEdit;

class frmReportPeriod : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ reportType WRITE setReportType)
    // The window's name in its error reports and in the opener registry.
    static inline const QString kWindow = QStringLiteral("frmReportPeriod");

public:
    explicit frmReportPeriod(QWidget* parent = nullptr);
    ~frmReportPeriod() override;

    // Registers the opener of "frmReportPeriod": a new dialog, the properties written in the order
    // given, Form_Load, then shown modally; returns once it is closed.
    static void registerAsOpener();

    QString reportType() const { return m_reportType; }
    void setReportType(const QString& code) { m_reportType = code; }

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click() { reject(); }

    // The pickers dtpPeriod(0) (F) and dtpPeriod(1) (T).
    QList<QDateEdit*> dtpPeriod;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::frmReportPeriod> m_ui;
    QString m_reportType;
};
