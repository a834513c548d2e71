#include "admission/rules/StoredAdmission.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <cmath>
#include <memory>
#include <vector>

namespace admission {

namespace {

// A number as plain decimal text, without trailing zeros ("1500", "0.5").
QString plainNumber(double v)
{
    QString t = QString::number(v, 'f', 4);
    if (t.contains(QLatin1Char('.'))) { // the fraction's trailing zeros, and its point when nothing is left
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t == u"-0" ? QStringLiteral("0") : t;
}

StoredRow readRow(const QSqlDatabase& db, const QString& table, const QString& idNum)
{
    // Read at once, so the statement stays prepared for the next admission opened.
    return StoredRow(table,
                     db::readRowValues(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE IDNum = ?"),
                                       {idNum}));
}

// The index of a row's columns. The loaders read the same five tables at every opening, and the
// database layer hands out one description of a table's columns for as long as they stay the same, so
// the index of each is made once and found again by its description (compared whole; at once when it
// is the same shared copy). A table given a column gets a new description, and so a new index.
std::shared_ptr<const ColumnIndex> indexOf(const QSqlRecord& columns)
{
    thread_local std::vector<std::pair<QSqlRecord, std::shared_ptr<const ColumnIndex>>> made;
    for (const auto& [described, index] : made)
        if (described == columns)
            return index;
    if (made.size() >= 16) // the tables read so are few; an old description goes
        made.erase(made.begin());
    made.emplace_back(columns, std::make_shared<const ColumnIndex>(columns));
    return made.back().second;
}

QString contactTable(ContactRow kind)
{
    return ContactTable(kind).table;
}

} // namespace

StoredRow::StoredRow(const QString& table, const db::RowValues& row)
    : m_table(table), m_record(row.columns), m_values(row.values), m_columns(indexOf(row.columns)), m_found(row.found)
{
}

int StoredRow::column(const QString& name) const
{
    return m_columns ? m_columns->of(m_record, name) : -1;
}

bool StoredRow::has(const QString& column) const
{
    return this->column(column) >= 0;
}

QVariant StoredRow::value(const QString& column) const
{
    const int i = this->column(column);
    if (i < 0)
        throw db::DbError(QStringLiteral("The column %1 is missing from %2.").arg(column, m_table));
    // A row not found holds no values: each column reads as the Null of its kind, as the record's did.
    return i < m_values.size() ? m_values.at(i) : QVariant(m_record.field(i).metaType());
}

QString StoredRow::text(const QString& column) const
{
    return StoredText(value(column));
}

std::optional<bool> StoredRow::flag(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double: return v.toDouble() != 0;
    default: break;
    }
    const QString t = v.toString().trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double n = QLocale::c().toDouble(t, &ok);
    return ok && n != 0;
}

QString StoredText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("");
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return plainNumber(v.toDouble());
    case QMetaType::QDateTime: return ChangeDateText(v.toDateTime());
    default: break;
    }
    return v.toString();
}

StoredRow ReadStoredAdmission(const QSqlDatabase& db, const QString& idNum)
{
    return readRow(db, QStringLiteral("Patient_Data.tbPatient"), idNum);
}

StoredRow ReadStoredExtras(const QSqlDatabase& db, const QString& idNum)
{
    return readRow(db, QStringLiteral("Patient_Data.tbPatient2"), idNum);
}

StoredRow ReadStoredContact(const QSqlDatabase& db, ContactRow kind, const QString& idNum)
{
    return readRow(db, contactTable(kind), idNum);
}

QString MissingColumnLine(const QString& column)
{
    return QStringLiteral("Cannot Read ") + column + QStringLiteral(". , adding field");
}

QString ReadOptionalColumn(const QSqlDatabase& db, const StoredRow& row, const QString& column, const QString& addAs,
                           bool* missing)
{
    if (missing)
        *missing = !row.has(column);
    if (row.has(column))
        return row.text(column);
    if (!addAs.isEmpty()) {
        // The program's own column names and types only.
        static const QRegularExpression word(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!word.match(column).hasMatch())
            throw db::DbError(QStringLiteral("%1 is not a column name.").arg(column));
        db::exec(db, QStringLiteral("ALTER TABLE Patient_Data.tbPatient") + db::Dialect(db).addColumn() + column +
                         QLatin1Char(' ') + addAs);
    }
    return QStringLiteral("");
}

// ---------------------------------------------------------------- rules

int PlanOption(const QString& hospPlan)
{
    if (hospPlan.trimmed().isEmpty())
        return -1;
    if (hospPlan == u"I")
        return 2;
    if (hospPlan == u"C")
        return 1;
    if (hospPlan == u"O")
        return 3;
    return 0;
}

int LocationOption(const QString& admLocation)
{
    if (admLocation == u"H")
        return 1;
    if (admLocation == u"E")
        return 2;
    return 0;
}

std::optional<int> HowAdmittedOption(const QString& howAdmitted)
{
    if (howAdmitted == u"S")
        return 1;
    if (howAdmitted == u"W")
        return 2;
    if (howAdmitted == u"C")
        return 3;
    if (howAdmitted == u"A")
        return 0;
    return std::nullopt;
}

std::optional<int> PatientTypeOption(const QString& patientType)
{
    bool ok = false;
    const double n = QLocale::c().toDouble(patientType.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    if (n == 1)
        return 0;
    if (n == 2)
        return 1;
    if (n == 3)
        return 2;
    return std::nullopt;
}

double LeadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? QLocale::c().toDouble(m.captured(0).trimmed()) : 0;
}

Money TimesRate(Money rate, double factor)
{
    return Money::fromCentavos(std::llround(double(rate.centavos()) * factor));
}

RoomRateShown RoomRateOf(const QString& storedRate, Money currentRate, bool additionalBed, double additionalRate)
{
    RoomRateShown out;
    out.caption = storedRate.isEmpty() ? QStringLiteral("0") : storedRate;
    if (LeadingNumber(out.caption) == 0) {
        out.caption = currentRate.toPlainText();
        if (additionalBed) {
            out.applied = TimesRate(currentRate, additionalRate);
            out.caption = out.applied->toPlainText();
        }
    }
    return out;
}

QString InformationLines(const QString& admittingClerk, const QString& userID, const QString& registrationDuration)
{
    return QStringLiteral("\nAdmittingClerk:") + admittingClerk + QStringLiteral(" \nUserID:") + userID +
           QStringLiteral(" \nRegistration Duration:") + registrationDuration + QStringLiteral(" seconds ");
}

} // namespace admission
