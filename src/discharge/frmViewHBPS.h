#pragma once
// "List of Discharge Orders": the nursing stations' standing discharge notices, one row per notice,
// read once on opening. "&Reserve" hands the room of the selected notice to a new room reservation
// (the patient is about to leave it); a header click sorts by that column, flipping one order for
// the whole list. Shown modally.

#include <QDialog>
#include <memory>

namespace Ui {
class frmViewHBPS;
}
class QTreeWidget;

class frmViewHBPS : public QDialog {
    Q_OBJECT
    // The window's name in its error reports.
    static inline const QString kWindow = QStringLiteral("frmViewHBPS");

public:
    explicit frmViewHBPS(QWidget* parent = nullptr);
    ~frmViewHBPS() override;

    // Registers the opener of "frmViewHBPS" (modal; returns when it is closed).
    static void registerAsOpener();

    void FormatDischargeOrderList();
    void LoadDischargeOrders();
    void cmdReserve_Click();
    void cmdClose_Click() { close(); }
    void lvwLookUp_ColumnClick(int column);

    QTreeWidget* list() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::frmViewHBPS> m_ui;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
