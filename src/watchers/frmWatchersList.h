#pragma once
// The watcher pick list: the watchers of one admission still staying, narrowed by the start of a
// last name as the clerk types, and the clerk's choice of one of them. The watcher window sets
// IdNum and the last name typed so far (watcherID), shows the list modally and reads back watcherID:
// the chosen watcher's number, or empty when the clerk chose none. The list only reads. To a clerk
// without View Patient Info the watchers of a confidential admission are listed masked, in the grid
// and in the search box a row's choice fills, and her search finds them only by the whole last name.

#include <QDialog>
#include <memory>

namespace Ui {
class frmWatchersList;
}
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmWatchersList : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmWatchersList");

public:
    explicit frmWatchersList(QWidget* parent = nullptr);
    ~frmWatchersList() override;

    // In: the search text; out: the chosen watcher's number, empty without a choice.
    QString watcherID;
    // The chosen watcher's name; empty until a watcher is picked.
    QString CompleteName;
    // The admission whose watchers are listed.
    QString IdNum;

    // The list's loading: clears SelectedWatcherID, takes the search text and searches. Runs when the
    // window is first shown.
    void Form_Load();
    // Searches with the text of the search box (the by-name list when it holds any text, blanks
    // included; else every watcher of the admission).
    void Search();
    void SelectCurrentRow();
    // Picks the current row (Enter or a double-click in the grid, "&Select").
    void Pick();
    void Cancel();

    void reject() override { Cancel(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtWatcherID_Change();

    std::unique_ptr<Ui::frmWatchersList> m_ui;
    bool m_suppressSearch = false;
    bool m_loaded = false;
};
