#pragma once
// The pick window of the code look-ups: lists the rows of a look-up for the typed text, narrows the
// list as the clerk types and hands back the picked row. One window serves the whole program; each
// look-up sets Query, Criteria and SearchCaption, shows it modally and reads Valid, code and Description.

#include <QDialog>
#include <memory>

namespace Ui {
class frmSearcher;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class PickListModel;

class frmSearcher : public QDialog {
    Q_OBJECT
public:
    explicit frmSearcher(QWidget* parent = nullptr);
    ~frmSearcher() override;

    // The one window of the program (made on first use).
    static frmSearcher& instance();
    // Makes the one window ahead, while the program waits for the clerk, and paints it once off the
    // screen, in a turn of the messages of its own after delayMs: the process's first "..." list then
    // does not wait for the window to be built. Nothing is done when the window already exists.
    static void prepareAhead(int delayMs);
    // Makes it the pick window of the code look-ups (clsSearch).
    static void registerAsPickWindow();
    // Makes it the pick window of the class library's searcher too (clsSearcher.SearchListing).
    static void registerAsListingPickWindow();

    // Inputs. Query is a look-up call whose argument is the placeholder "##", for example
    // "Patient_Data..sp_Adm_SearchAdmissionType '##'"; only the known look-ups are accepted, and the
    // text is handed to them as a bound value.
    QString Query;
    QString Criteria;      // the text of the first list
    QString SearchCaption; // caption and title

    // Results of the latest showing.
    bool Valid = false;
    QString code;
    QString Description;

    // Loads the window afresh, shows it modally and returns Valid. Errors of the first list reach the caller.
    bool ShowModal();
    // Lists the look-up's rows for a text. Errors reach the caller.
    void RunSearchQuery(const QString& text);
    // Cancel and Esc: no pick.
    void reject() override;

    QLabel* lblTitle() const;
    QLabel* lblHospital() const;
    QLineEdit* txtSearchStr() const;
    QTableView* grdDispWindow() const;
    // The list's rows and the text of a cell (column 0 is the list's blank lead column, then the
    // look-up's columns: description, code).
    int rowCount() const;
    QString cellText(int row, int column) const;
    void setCurrentCell(int row, int column);
    QPushButton* cmdSelect() const;
    QPushButton* cmdCancel() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the one window for a look-up; the window when a row was picked, otherwise none.
    static const frmSearcher* showPick(const QString& caption, const QString& criteria, const QString& query);
    void Form_Load();
    void txtSearchStr_Change(const QString& text);
    void cmdSelect_Click();
    void cmdCancel_Click();
    void pickCurrentRow();
    int topVisibleRow() const;

    std::unique_ptr<Ui::frmSearcher> m_ui;
    PickListModel* m_model = nullptr;
};
