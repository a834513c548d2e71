#pragma once
// The update log ("User Updates"): the recorded changes of patient information, filtered by
// hospital number, admission number, user, a date range and the program that wrote them, at most
// userupdatelog::MaxRows at a time; the remarks of the grid's current row show in txtChanges.
//
// Two ways in. The main window's User Updates shows a new window, modal and without filters (the
// start date is today). The admission form's "Update History..." calls ShowForPatient, which fills
// the hospital number (and the admission number of an admission being edited) into the one window it
// keeps for that, shows it without blocking and searches at once. The search itself is
// services/UserUpdateLog. Left open across a Lock, the window searches again for the clerk who
// unlocks, masked as her own search would be.

#include "services/UserUpdateLog.h"

#include <QDialog>
#include <QList>
#include <memory>

namespace Ui {
class frmUserUpdate;
}
class QLineEdit;

class frmUserUpdate : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmUserUpdate");

public:
    explicit frmUserUpdate(QWidget* parent = nullptr);
    ~frmUserUpdate() override;

    // Shows the log on a patient's changes (an empty idNum searches every admission of the patient)
    // and searches. The window opened this way is reused by the next call while it is open.
    static frmUserUpdate* ShowForPatient(const QString& hospNum, const QString& idNum);

    // Searches with the filter boxes as they stand; a failure (a date that is not a date, the
    // database) is shown in the "Application Error" box and the grid keeps what it had.
    void Load_Grid();
    // The grid's columns: headers and widths.
    void Grid_Init();

    // Callers may fill these before Load_Grid.
    QLineEdit* txtHospNum() const;
    QLineEdit* txtIDNum() const;
    // The rows the grid shows.
    const QList<userupdatelog::Row>& rows() const { return m_rows; }

private:
    void Form_Load();
    void cmdSearch_Click();
    void cmdNewSearch_Click();
    void grdLog_RowColChange();
    // After an unlock: the rows found, searched again under the clerk logged in now.
    void readAgain();

    std::unique_ptr<Ui::frmUserUpdate> m_ui;
    QList<userupdatelog::Row> m_rows;
};
