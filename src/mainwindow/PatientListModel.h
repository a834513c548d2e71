#pragma once
// The grid's model: the rows of the last list load, with the colours the list gives them. A patient
// list keeps its rows as values and formats a cell when it is shown (patientlist::patientCellText);
// a room list keeps the room procedure's texts.

#include "mainwindow/rules/PatientList.h"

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

    // A patient list (its columns are patientlist::Column).
    void setPatients(const QStringList& headings, QList<patientlist::PatientRow> rows);
    // A room list.
    void setRows(const QStringList& headings, QList<QStringList> rows);
    // No rows; the headings and the kind of list stay.
    void clearRows();
    // The admission in a row of a patient list; nullptr in a room list or out of range.
    const patientlist::PatientRow* patient(int row) const;
    // A cell's text as the grid shows it.
    QString text(int row, int column) const;
    // text(row, column).size(), without making a patient row's text.
    qsizetype textLength(int row, int column) const;
    // For each column: the rows, in their order and at most `most` of them, whose texts in the
    // column are within `within` characters of the column's longest text (measured by textLength).
    QList<QList<int>> longestTextRows(qsizetype within, int most) const;
    const QStringList& headings() const { return m_headings; }

    // Colours: a whole row, or one cell (a cell's own colour wins over its row's).
    void clearColours();
    void setRowColours(int row, const QColor& back, const QColor& fore);
    void setCellBackground(int row, int column, const QColor& back);
    QColor background(int row, int column) const;
    QColor foreground(int row, int column) const;

    // Sorts the rows by the texts of one column as shown: numbers as numbers, other texts
    // alphabetically.
    void sortRows(int column, Qt::SortOrder order);

private:
    struct RowColours {
        QColor back, fore;
    };
    // No colours, for count rows: the rows' list is filled where it stands.
    void resetColours(int count);
    static quint64 cellKey(int row, int column) { return quint64(quint32(row)) << 32 | quint32(column); }
    QStringList m_headings;
    bool m_patientList = true;
    QList<patientlist::PatientRow> m_patients; // a patient list
    QList<QStringList> m_texts;                // a room list
    QList<RowColours> m_colours;
    // The cells with a colour of their own, by cellKey: a few columns of some rows.
    QHash<quint64, QColor> m_cellColours;
};
