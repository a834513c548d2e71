/*
 * Feeds a grid from one of two row stores, patient values or ready texts, with m_patientList
 * saying which is live. A load replaces the rows inside a model reset and drops the colours, so
 * colours are given after the rows. The view's questions arrive in data() and go on to text(),
 * background() and foreground(). Since m_colours runs parallel to the rows and m_cellColours is
 * keyed by row and column, sortRows moves rows, colours and persistent indexes by one permutation.
 */
#include "mainwindow/PatientListModel.h"

#include <algorithm>
#include <vector>

int PatientListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return static_cast<int>(m_patientList ? m_patients.size() : m_texts.size());
}

int PatientListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant PatientListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return text(index.row(), index.column());
    case Qt::BackgroundRole: {
        const QColor c = background(index.row(), index.column());
        // An invalid colour stands for none; the empty variant leaves the view to its own colour.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor c = foreground(index.row(), index.column());
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default: return {};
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

void PatientListModel::setPatients(const QStringList& headings, QList<patientlist::PatientRow> rows)
{
    beginResetModel();
    m_headings = headings;
    m_patientList = true;
    m_patients = std::move(rows);
    m_texts.clear();
    // Comes after the kind and the rows are set, as rowCount() reads both.
    resetColours(rowCount());
    endResetModel();
}

void PatientListModel::setRows(const QStringList& headings, QList<QStringList> rows)
{
    beginResetModel();
    m_headings = headings;
    m_patientList = false;
    m_texts = std::move(rows);
    m_patients.clear();
    resetColours(rowCount());
    endResetModel();
}

void PatientListModel::clearRows()
{
    beginResetModel();
    m_patients.clear();
    m_texts.clear();
    resetColours(0);
    endResetModel();
}

// The pointer leads into m_patients itself, so it holds only until the next load, clear or sort.
const patientlist::PatientRow* PatientListModel::patient(int row) const
{
    if (!m_patientList || row < 0 || row >= m_patients.size())
        return nullptr;
    return &m_patients.at(row);
}

QString PatientListModel::text(int row, int column) const
{
    if (m_patientList) {
        if (row < 0 || row >= m_patients.size())
            return {};
        return patientlist::patientCellText(m_patients.at(row), column);
    }
    if (row < 0 || row >= m_texts.size())
        return {};
    const QStringList& r = m_texts.at(row);
    return column >= 0 && column < r.size() ? r.at(column) : QString();
}

qsizetype PatientListModel::textLength(int row, int column) const
{
    if (m_patientList)
        return row < 0 || row >= m_patients.size() ? 0 : patientlist::patientCellLength(m_patients.at(row), column);
    return text(row, column).size();
}

// Measures all cells first, then picks each column's rows against its longest text. Lengths 4, 9
// and 8 with within 1 give rows 1 and 2, as 8 + 1 reaches 9 and 4 + 1 does not. The cut at most
// goes by row order, not by length: lengths 8 and 9 with most 1 give row 0.
QList<QList<int>> PatientListModel::longestTextRows(qsizetype within, int most) const
{
    const int count = std::max(rowCount(), 0);
    const int columns = columnCount();
    // Every cell's length, a row at a time, each column's longest on the way; then each column's rows.
    std::vector<qsizetype> longest(size_t(columns), 0);
    std::vector<int> lengths(size_t(count) * size_t(columns));
    int* at = lengths.data();
    // Writes at a running pointer, so the calls must come row by row and column by column. A
    // missing cell is passed as 0, which keeps the rows equally long.
    auto put = [&](int column, qsizetype length) {
        *at++ = int(length);
        longest[size_t(column)] = std::max(longest[size_t(column)], length);
    };
    if (m_patientList) {
        patientlist::CellLengths row;
        for (int r = 0; r < count; ++r) {
            patientlist::patientCellLengths(m_patients.at(r), row);
            for (int c = 0; c < columns; ++c)
                put(c, c < patientlist::PatientColumnCount ? row[size_t(c)] : 0);
        }
    } else {
        for (int r = 0; r < count; ++r) {
            const QStringList& row = m_texts.at(r);
            for (int c = 0; c < columns; ++c)
                put(c, c < row.size() ? row.at(c).size() : 0);
        }
    }
    QList<QList<int>> out(columns);
    for (int c = 0; c < columns; ++c) {
        QList<int>& rows = out[c];
        const int* cell = lengths.data() + c;
        for (int r = 0; r < count && rows.size() < most; ++r, cell += columns)
            if (*cell + within >= longest[size_t(c)])
                rows.append(r);
    }
    return out;
}

void PatientListModel::resetColours(int count)
{
    // fill also resizes the list to count; a default RowColours holds two invalid colours.
    m_colours.fill(RowColours(), count);
    m_cellColours.clear();
}

void PatientListModel::clearColours()
{
    resetColours(rowCount());
    if (rowCount() > 0)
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
    // A second colour for a cell replaces the first. An invalid one is kept too and hides the
    // row's colour, because background() returns whatever it finds here.
    m_cellColours.insert(cellKey(row, column), back);
}

QColor PatientListModel::background(int row, int column) const
{
    if (row < 0 || row >= m_colours.size())
        return {};
    if (!m_cellColours.isEmpty())
        if (const auto cell = m_cellColours.constFind(cellKey(row, column)); cell != m_cellColours.cend())
            return *cell;
    return m_colours.at(row).back;
}

QColor PatientListModel::foreground(int row, int column) const
{
    if (row < 0 || row >= m_colours.size())
        return {};
    return m_colours.at(row).fore;
}

// Sorts row numbers, then applies the result to all that hangs on a row. The numbers 9, 10, 2
// ascending give order_ 2, 0, 1 (new row to old) and newRowOf 1, 2, 0 (old row to new).
void PatientListModel::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    const int count = rowCount();
    // Each row's text is read once; the comparisons use what it gives.
    struct Key {
        QString upper;
        double number = 0;
        bool numeric = false;
    };
    QList<Key> keys(count);
    for (int i = 0; i < count; ++i) {
        const QString t = text(i, column);
        keys[i].number = t.toDouble(&keys[i].numeric);
        keys[i].upper = t.toUpper();
    }
    QList<int> order_(count);
    for (int i = 0; i < count; ++i)
        order_[i] = i;
    auto less = [&](int a, int b) {
        const Key& x = keys.at(a);
        const Key& y = keys.at(b);
        // Two numbers compare by value, which puts 9 before 10; a number beside a text is compared
        // as text.
        if (x.numeric && y.numeric)
            return x.number < y.number;
        return QString::localeAwareCompare(x.upper, y.upper) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // order either way.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return order == Qt::AscendingOrder ? less(a, b) : less(b, a); });
    // Must go out before anything moves: views answer it by noting what they have to find again
    // afterwards.
    Q_EMIT layoutAboutToBeChanged();
    QList<RowColours> colours;
    colours.reserve(count);
    for (int i : order_)
        colours.append(m_colours.value(i));
    m_colours = std::move(colours);
    QList<int> newRowOf(count);
    for (int i = 0; i < count; ++i)
        newRowOf[order_.at(i)] = i;
    QHash<quint64, QColor> cellColours;
    cellColours.reserve(m_cellColours.size());
    for (auto c = m_cellColours.cbegin(); c != m_cellColours.cend(); ++c) {
        // The key holds the row in its upper 32 bits and the column in its lower: row 2, column 3
        // is 8589934595. A new hash is filled because a changed key could meet one still waiting
        // to be moved.
        const int row = int(c.key() >> 32);
        cellColours.insert(cellKey(newRowOf.value(row, row), int(quint32(c.key()))), c.value());
    }
    m_cellColours = std::move(cellColours);
    if (m_patientList) {
        QList<patientlist::PatientRow> rows;
        rows.reserve(count);
        for (int i : order_)
            rows.append(m_patients.at(i));
        m_patients = std::move(rows);
    } else {
        QList<QStringList> rows;
        rows.reserve(count);
        for (int i : order_)
            rows.append(m_texts.at(i));
        m_texts = std::move(rows);
    }
    // The selected row stays with its patient.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& i : before)
        after.append(index(newRowOf.value(i.row(), i.row()), i.column()));
    // Has to precede layoutChanged, after which the views rely on their persistent indexes again.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged();
}
