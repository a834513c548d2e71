#pragma once
// "Report by Range" of the religion report: the patients of one religion admitted in a date range
// (Patient_By_Religion.rpt, reports/RangeReports.h). The Report menu's "Patient By Religion" opens
// it through the window-opener registry without blocking the main window; one window at a time:
// choosing the item again while it is open brings it to the front. Its OK asks the Report menu's right
// (Reports) of the clerk logged in now; after a Lock the window comes back only to a clerk who holds it.
//
// The religion code box is looked up through the class library's searcher (clsSearcher.SearchListing,
// kind 2) when the clerk leaves the box or presses Enter in it, never while typing: one religion
// fills the code and the description beside it, several open the searcher's pick list, a code of no
// religion is told by the searcher and keeps the focus in the box (and a click on OK that left it is
// not taken). An empty box empties the description. "..." looks up the whole list, whatever the box
// holds; it does not take the focus from the box itself, so that clicking it does not first look up
// what was typed. Enter after a code found moves on to the first date.
//
// OK without a religion found says "Please fill up religion ID box" and stays open; otherwise it
// hands the report to the engine (reports/windows/ReportRun.h), closes the window and shows the
// viewer. Cancel closes it. Neither button is pressed by Enter or Esc.

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmSelectReligion;
}
class QDateEdit;
class QLineEdit;
class QPushButton;

class frmSelectReligion : public QDialog {
    Q_OBJECT
    // The window's name in its error reports and in the opener registry.
    static inline const QString kWindow = QStringLiteral("frmSelectReligion");

public:
    explicit frmSelectReligion(QWidget* parent = nullptr);
    ~frmSelectReligion() override;

    // Registers the opener of "frmSelectReligion": the window open now brought to the front, or a
    // new one loaded and shown without waiting; returns the window.
    static void registerAsOpener();
    // The window open now, if any.
    static frmSelectReligion* current();

    void Form_Load();
    // "...": the whole list of religions.
    void cmdSearchReligion_Click();
    // The look-up of the religion code box; false keeps the focus in it.
    bool txtReligionID_Validate();
    void Command2_Click(); // OK
    void Command1_Click(); // Cancel

    QLineEdit* txtReligionID = nullptr;
    QLineEdit* txtReligion = nullptr;
    QPushButton* cmdSearchReligion = nullptr;
    QList<QDateEdit*> dtpPeriod;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void leaving(QWidget* old, QWidget* now);
    void refocusReligionCode();

    std::unique_ptr<Ui::frmSelectReligion> m_ui;
    QString m_found; // the code the last look-up found, while the box still holds it
    // The focus just left the code box and the look-up refused the code: the focus is on its way
    // back, and the click that took it away is not taken.
    bool m_refused = false;
    bool m_refocusing = false;
};
