#include "mainwindow/PatientListModel.h"

#include <algorithm>

int PatientListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int PatientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return text(index.row(), index.column());
    case Qt::BackgroundRole: {
        const QColor c = background(index.row(), index.column());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor c = foreground(index.row(), index.column());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

QVariant PatientListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_headings.size() ? m_headings.at(section) : QVariant();
    return {};
}

void PatientListModel::setRows(const QStringList& headings, QList<QStringList> rows)
{
    beginResetModel();
    m_headings = headings;
    m_rows = std::move(rows);
    m_colours = QList<RowColours>(m_rows.size());
    endResetModel();
}

void PatientListModel::clearRows()
{
    beginResetModel();
    m_rows.clear();
    m_colours.clear();
    endResetModel();
}

QString PatientListModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QStringList& r = m_rows.at(row);
    return column >= 0 && column < r.size() ? r.at(column) : QString();
}

void PatientListModel::clearColours()
{
    m_colours = QList<RowColours>(m_rows.size());
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void PatientListModel::setRowColours(int row, const QColor& back, const QColor& fore)
{
    if (row < 0 || row >= m_colours.size())
        return;
    m_colours[row].back = back;
    m_colours[row].fore = fore;
}

void PatientListModel::setCellBackground(int row, int column, const QColor& back)
{
    if (row < 0 || row >= m_colours.size())
        return;
    m_colours[row].cells.insert(column, back);
}

QColor PatientListModel::background(int row, int column) const
{
    if (row < 0 || row >= m_colours.size())
        return {};
    const RowColours& c = m_colours.at(row);
    return c.cells.value(column, c.back);
}

QColor PatientListModel::foreground(int row, int column) const
{
    if (row < 0 || row >= m_colours.size())
        return {};
    return m_colours.at(row).fore;
}

void PatientListModel::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    QList<int> order_(m_rows.size());
    for (int i = 0; i < order_.size(); ++i)
        order_[i] = i;
    auto less = [&](int a, int b) {
        const QString& x = text(a, column);
        const QString& y = text(b, column);
        bool okx = false, oky = false;
        const double nx = x.toDouble(&okx);
        const double ny = y.toDouble(&oky);
        if (okx && oky)
            return nx < ny;
        return QString::localeAwareCompare(x.toUpper(), y.toUpper()) < 0;
    };
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
    });
    Q_EMIT layoutAboutToBeChanged();
    QList<QStringList> rows;
    QList<RowColours> colours;
    rows.reserve(order_.size());
    colours.reserve(order_.size());
    for (int i : order_) {
        rows.append(m_rows.at(i));
        colours.append(m_colours.value(i));
    }
    m_rows = std::move(rows);
    m_colours = std::move(colours);
    // The selected row stays with its patient.
    QList<int> newRowOf(order_.size());
    for (int i = 0; i < order_.size(); ++i)
        newRowOf[order_.at(i)] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& i : before)
        after.append(index(newRowOf.value(i.row(), i.row()), i.column()));
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}
