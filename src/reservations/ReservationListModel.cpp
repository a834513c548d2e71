#include "reservations/ReservationListModel.h"

namespace reservations {

namespace {

// The grid's headers: the row labels' "Q#", then the names the list's query gives its columns.
const char* const kHeaders[ReservationListModel::ColumnCount] = {
    "Q#",           "#",         "Name",          "FirstName", "MiddleName",       "RoomID",
    "Accomodation", "Revoked",   "Clerk",         "Remarks",   "DateReserved",     "EndDateReserved",
    "StatusDate",   "ServiceID", "AdmissionType", "TraveskID", "ReservationStatus"};

} // namespace

ReservationListModel::ReservationListModel(QObject* parent) : QAbstractTableModel(parent) { }

void ReservationListModel::setTable(ListTable table)
{
    beginResetModel();
    m_table = std::move(table);
    endResetModel();
}

QString ReservationListModel::text(int row, ListColumn c) const
{
    return m_table.cell(row, c);
}

int ReservationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_table.rows();
}

int ReservationListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReservationListModel::data(const QModelIndex& index, int role) const
{
    // A cell narrower than its text shows it elided; the whole text is its tool tip, as in the patient list.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid() || index.row() >= m_table.rows())
        return {};
    if (index.column() == LabelColumn)
        return QStringLiteral("#%1").arg(index.row() + 1);
    return m_table.cell(index.row(), ListColumn(index.column() - 1));
}

QVariant ReservationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QStringLiteral("#%1").arg(section + 1);
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromLatin1(kHeaders[section]);
}

} // namespace reservations
