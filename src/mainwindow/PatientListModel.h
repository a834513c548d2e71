#pragma once
// The grid's model: the rows of the last list load as texts, with the colours the list gives them.

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>

class PatientListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setRows(const QStringList& headings, QList<QStringList> rows);
    // No rows; the headings stay.
    void clearRows();
    QString text(int row, int column) const;
    const QStringList& headings() const { return m_headings; }

    // Colours: a whole row, or one cell (a cell's own colour wins over its row's).
    void clearColours();
    void setRowColours(int row, const QColor& back, const QColor& fore);
    void setCellBackground(int row, int column, const QColor& back);
    QColor background(int row, int column) const;
    QColor foreground(int row, int column) const;

    // Sorts the rows by one column: numbers as numbers, other texts alphabetically.
    void sortRows(int column, Qt::SortOrder order);

private:
    struct RowColours {
        QColor back, fore;
        QHash<int, QColor> cells;
    };
    QStringList m_headings;
    QList<QStringList> m_rows;
    QList<RowColours> m_colours;
};
