#pragma once
// "Mother List": the mothers confined under the obstetric service, for a newborn admitted at the
// desk. The clerk marks one row (a click marks it, a second click on it clears it; one mark at most)
// and selects it with "Select" or the Space key; the search box moves the highlight to the first
// mother whose admission number or name begins with the typed text. Select keeps the mother's
// admission number and her spouse's data (the newborn's father) in the window's fields and closes;
// a window closed without a mother tells the clerk one is needed. Shown modally; the admission form
// reads the fields of the closed window (see registerAsOpener).

#include "handover/rules/MotherList.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmMotherList;
}
class QLabel;
class QTableWidget;
class QToolButton;

class frmMotherList : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strMotherIDNum MEMBER strMotherIDNum)
    Q_PROPERTY(QString strFatherName MEMBER strFatherName)
    Q_PROPERTY(QString strFatherAddress MEMBER strFatherAddress)
    Q_PROPERTY(QString strFatherPosition MEMBER strFatherPosition)
    Q_PROPERTY(QString strFatherTelNum MEMBER strFatherTelNum)
    Q_PROPERTY(QString strFatherEmpName MEMBER strFatherEmpName)
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmMotherList");

public:
    explicit frmMotherList(QWidget* parent = nullptr);
    ~frmMotherList() override;

    // Registers the opener of "frmMotherList": the list is shown modally, and the opener returns the
    // closed window, which its caller owns and deletes after reading the fields below (as Qt
    // properties of the same names).
    static void registerAsOpener();

    // The chosen mother's admission number; empty while (and when) no mother is chosen.
    QString strMotherIDNum;
    // Her spouse's name, address, position, telephone and employer, read on Select.
    QString strFatherName;
    QString strFatherAddress;
    QString strFatherPosition;
    QString strFatherTelNum;
    QString strFatherEmpName;

    void LoadMotherList();
    void FormatMotherGrid();
    void grdList_Click(int row);
    void btnSelect_Click();
    void btnExit_Click() { close(); }
    void txtSearch_Change(const QString& text);
    void LoadSpouseInfo();

    QTableWidget* grid() const;
    // The row that carries the mark, or -1.
    int markedRow() const;

public Q_SLOTS:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMark(int row, bool marked);

    std::unique_ptr<Ui::frmMotherList> m_ui;
    QList<handover::ConfinedMother> m_mothers;
    bool m_unloaded = false;
};
