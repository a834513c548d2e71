/*
 * Keeps one process-wide table of row sources by name, fills row sets by column and builds the
 * keys under which a run's reads are shared. A name has to be registered before it can be found.
 */
#include "platform/report/Sources.h"

#include <QHash>

namespace report {

namespace {
QHash<QString, Source>& registry()
{
    // Built at the first call, so a registration made during static initialization already finds a
    // live table.
    static QHash<QString, Source> sources;
    return sources;
}
} // namespace

void RowSet::append(const QVariantMap& row)
{
    QVariantList values;
    values.reserve(columns.size());
    for (const QString& c : columns)
        values.append(row.value(c));
    rows.append(std::move(values));
}

QVariant SourceContext::param(const QString& name) const
{
    const int i = paramNames.indexOf(name);
    return i < 0 ? QVariant() : params.value(i);
}

QString sourceResultKey(const QString& source, const QVariantList& params)
{
    QString key = QStringLiteral("source result ") + source;
    // The type name keeps equal texts apart: the int 1 adds "int:1", the text "1" adds
    // "QString:1".
    for (const QVariant& v : params)
        key += QChar(0x1f) + QString::fromLatin1(v.typeName()) + u':' + v.toString();
    return key;
}

void registerSource(const QString& name, Source source)
{
    registry().insert(name, std::move(source));
}

bool hasSource(const QString& name)
{
    return registry().contains(name);
}

Source findSource(const QString& name)
{
    return registry().value(name);
}

void clearSources()
{
    registry().clear();
}

} // namespace report
