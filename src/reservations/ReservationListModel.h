#pragma once
// The reservation list's rows for its grid: a row label ("#1", "#2" ...; the header reads "Q#")
// followed by the list's sixteen columns, read from one table of texts that a reload swaps in whole.
// The grid asks only for the cells it draws, so thousands of rows cost one swap per reload.

#include "reservations/rules/ReservationList.h"

#include <QAbstractTableModel>

namespace reservations {

class ReservationListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Grid columns: 0 the row label, then the list's columns in their order (1 the number ... 16 the
    // status).
    static constexpr int LabelColumn = 0;
    static constexpr int ColumnCount = kListColumns + 1;
    static int gridColumn(ListColumn c) { return int(c) + 1; }

    explicit ReservationListModel(QObject* parent = nullptr);

    // Shows these rows in place of the ones before.
    void setTable(ListTable table);
    const ListTable& table() const { return m_table; }
    // The text of a row's column; empty for a row that is not there.
    QString text(int row, ListColumn c) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ListTable m_table;
};

} // namespace reservations
