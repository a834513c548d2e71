#include "platform/report/Prepare.h"

#include "platform/report/SortKeys.h"

#include "platform/report/Progress.h"
#include "platform/report/Template.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <numeric>

namespace report {

PrepareError::PrepareError(const QString& what) : std::runtime_error(what.toStdString()) { }

namespace {

Align alignOf(const QJsonValue& v, Align fallback)
{
    const QString a = v.toString();
    if (a == u"right")
        return Align::Right;
    if (a == u"center")
        return Align::Center;
    if (a == u"left")
        return Align::Left;
    return fallback;
}

// The kinds of value compareValues compares as numbers.
bool sortsAsNumber(int typeId)
{
    return typeId == QMetaType::Int || typeId == QMetaType::LongLong || typeId == QMetaType::Double ||
           typeId == QMetaType::UInt || typeId == QMetaType::ULongLong || typeId == QMetaType::Float ||
           typeId == QMetaType::Short;
}

// Compares two source values for sorting: numbers as numbers, dates as dates, texts without case.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const int ta = a.typeId(), tb = b.typeId();
    if (sortsAsNumber(ta) && sortsAsNumber(tb)) {
        const double x = numberOf(a), y = numberOf(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((ta == QMetaType::QDateTime || ta == QMetaType::QDate) && (tb == QMetaType::QDateTime || tb == QMetaType::QDate)) {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

// Whether a field in this format has a typed value behind it (typedValue gives null for any other).
bool typedFormat(Format format)
{
    switch (format) {
    case Format::Money:
    case Format::Count:
    case Format::Percent:
    case Format::Dec2:
    case Format::Dec1:
    case Format::Date:
    case Format::DateTime:
    case Format::Time:
        return true;
    default:
        return false;
    }
}

// The value behind a printed field, typed for Excel: the number under a numeric format, the day, the
// date and time or the time under a date format; null where the page prints a text.
QVariant typedValue(const QVariant& value, Format format)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (format) {
    case Format::Money:
    case Format::Count:
    case Format::Percent:
    case Format::Dec2:
    case Format::Dec1: {
        if (isNumberType(value))
            return value;
        if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray)
            return {};
        bool ok = false;
        const double n = value.toString().trimmed().toDouble(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    case Format::Date:
    case Format::DateTime:
    case Format::Time: {
        const QDateTime dt = toDateTime(value);
        if (!dt.isValid())
            return {};
        if (format == Format::Date)
            return dt.date();
        return format == Format::Time ? QVariant(dt.time()) : QVariant(dt);
    }
    default:
        return {};
    }
}

// The rows a template is evaluated over: a row set, the rows of the current group (for aggregates),
// one current row, and the report's values, parameters and texts behind them.
struct Scope {
    const RowSet* set = nullptr;
    const QVector<int>* rows = nullptr; // aggregate rows (indices into set)
    int row = -1;                       // the current row, or -1
    const QVariantMap* values = nullptr;
    const QVariantMap* fixed = nullptr; // parameters by name and the report texts
    const QHash<QString, int>* columnIndex = nullptr; // set's columns by name, when known
    mutable QHash<QString, QVariant> aggregates;

    int columnOf(const QString& name) const
    {
        if (!columnIndex)
            return set->column(name);
        const auto it = columnIndex->constFind(name);
        return it == columnIndex->constEnd() ? -1 : *it;
    }

    QVariant aggregate(const QString& name) const
    {
        if (!set || !rows)
            return {};
        const auto cached = aggregates.constFind(name);
        if (cached != aggregates.constEnd())
            return *cached;
        QVariant result;
        if (name == u"count") {
            result = rows->size();
        } else {
            const int colon = name.indexOf(u':');
            const QString fn = name.left(colon);
            const int col = columnOf(name.mid(colon + 1));
            if (col < 0)
                return {};
            if (fn == u"sum") {
                double sum = 0;
                for (int r : *rows)
                    sum += numberOf(set->rows.at(r).value(col));
                result = sum;
            } else if (fn == u"count") {
                int n = 0;
                for (int r : *rows)
                    n += isTrue(set->rows.at(r).value(col)) ? 1 : 0;
                result = n;
            } else if (fn == u"min" || fn == u"max") {
                QVariant best;
                for (int r : *rows) {
                    const QVariant v = set->rows.at(r).value(col);
                    if (v.isNull())
                        continue;
                    if (best.isNull() || (fn == u"min" ? compareValues(v, best) < 0 : compareValues(v, best) > 0))
                        best = v;
                }
                result = best;
            }
        }
        aggregates.insert(name, result);
        return result;
    }

    QVariant lookup(const QString& name) const
    {
        if (set && row >= 0) {
            const int col = columnOf(name);
            if (col >= 0)
                return set->rows.at(row).value(col);
        }
        if (name == u"count" || name.contains(u':')) {
            const QVariant a = aggregate(name);
            if (a.isValid())
                return a;
        }
        if (values) {
            const auto it = values->constFind(name);
            if (it != values->constEnd())
                return *it;
        }
        if (fixed) {
            const auto it = fixed->constFind(name);
            if (it != fixed->constEnd())
                return *it;
        }
        return {};
    }

    QString eval(const Template& t) const
    {
        return t.evaluate([this](const QString& n) { return lookup(n); });
    }
    QString eval(const QJsonValue& v) const { return v.isString() ? eval(Template(v.toString())) : QString(); }
    // The typed value of a template that is one field, else null.
    QVariant typed(const Template& t) const
    {
        const Template::Part* sole = t.soleField();
        return sole ? typedValue(lookup(sole->text), sole->format) : QVariant();
    }
    QVariant typed(const QJsonValue& v) const { return v.isString() ? typed(Template(v.toString())) : QVariant(); }
    // A line of labels and figures ("Deaths: 3 (< 48 h: 1, ≥ 48 h: 2)", "ICU: beds 4    occupied 3",
    // "Adult 23 / Pedia 0 / Newborn 0") with its typed fields apart: the runs of text between them
    // and each typed field as printed, with its value beside it. A field stands apart when it opens
    // the line, follows a label ending in ":", or follows a label word and is followed by nothing but
    // the next label word of a list ("beds 4    occupied 3", "patients 62, days 205") or the line's
    // end; a run holding a heading and such a label ("ICU: beds") is cut after its ":". The runs
    // lose the separators between the pairs (", ", " / ", an unmatched parenthesis). A figure inside
    // a sentence ("there were 5 patients in the hospital") stays in its text. Nothing when no field
    // stands apart.
    void pieces(const Template& t, QStringList* cells, QVariantList* values) const
    {
        QStringList out;
        QVariantList typedValues;
        QString run;
        const auto push = [&](const QString& raw) {
            const QString text = labelRun(raw);
            if (!text.isEmpty()) {
                out << text;
                typedValues << QVariant();
            }
        };
        bool anyTyped = false;
        const QVector<Template::Part>& parts = t.parts();
        for (int k = 0; k < parts.size(); ++k) {
            const Template::Part& p = parts.at(k);
            if (!p.field) {
                run += p.text;
                continue;
            }
            const QVariant v = lookup(p.text);
            const QVariant typedV = typedValue(v, p.format);
            const QString before = run.trimmed();
            const bool afterLabel = before.isEmpty() || before.endsWith(u':');
            const bool inList = !afterLabel && !before.isEmpty() && before.back().isLetter() && listGoesOn(parts, k);
            if (typedV.isNull() || !(afterLabel || inList)) {
                run += formatValue(v, p.format);
                continue;
            }
            if (inList) {
                // "ICU: beds": the heading and the label apart.
                const qsizetype colon = run.lastIndexOf(u':');
                if (colon >= 0) {
                    push(run.left(colon + 1));
                    run.remove(0, colon + 1);
                }
            }
            push(run);
            run.clear();
            out << formatValue(v, p.format);
            typedValues << typedV;
            anyTyped = true;
        }
        push(run);
        if (anyTyped) {
            *cells = out;
            *values = typedValues;
        }
    }
    // Whether what follows field k of a line is the line's end or one label word before the next
    // field ("    occupied ", ", days "), the separators between pairs aside.
    static bool listGoesOn(const QVector<Template::Part>& parts, int k)
    {
        QString after;
        int next = k + 1;
        for (; next < parts.size() && !parts.at(next).field; ++next)
            after += parts.at(next).text;
        after = labelRun(after);
        if (after.isEmpty())
            return true;
        static const QRegularExpression word(QStringLiteral("^\\p{L}[\\p{L}'\\-]*$"));
        return next < parts.size() && word.match(after).hasMatch();
    }
    // A run of text between figures as the sheet shows it: trimmed, without the separators that
    // stand between label and figure pairs (",", ";", "/") at either end, without a parenthesis that
    // opens or closes outside it.
    static QString labelRun(const QString& raw)
    {
        static const QString separators = QStringLiteral(",;/");
        QString text = raw.trimmed();
        bool changed = true;
        while (changed && !text.isEmpty()) {
            changed = false;
            if (separators.contains(text.front())
                || (text.front() == u'(' && !text.contains(u')'))) {
                text = text.mid(1).trimmed();
                changed = true;
            }
            if (!text.isEmpty()
                && (separators.contains(text.back()) || (text.back() == u')' && !text.contains(u'(')))) {
                text = text.chopped(1).trimmed();
                changed = true;
            }
        }
        return text;
    }
    bool when(const QJsonValue& v) const { return !v.isString() || isTrue(lookup(v.toString())); }
};

struct Column {
    QString id;
    Template heading;
    Template value;
    Template typed; // the typed field behind a text the source made ready, or empty
    // typed is a line of several fields ("Adult {Adult|count} / Pedia {Pedia|count}"): the sheet
    // gets the cell's labels and figures in pieces (Scope::pieces) where the row has them and the
    // line is what the cell prints.
    bool typedInPieces = false;
    double width = 1;
    Align align = Align::Left;
    bool wrap = false;
};

struct PrintLine {
    QString when;
    QVector<Column> columns;
};

// A detail cell's fields, found among the table's columns once for all its rows: the column of each
// part of the value (-1: a literal, or a name that is not a column), and the column of the typed
// field (-1: not a column, -2: no sole field).
struct CellFields {
    QVector<int> value;
    int typed = -2;
};

CellFields cellFields(const Column& c, const Scope& top)
{
    CellFields f;
    for (const Template::Part& part : c.value.parts())
        f.value.append(part.field ? top.columnOf(part.text) : -1);
    if (const Template::Part* sole = (c.typed.isEmpty() ? c.value : c.typed).soleField())
        f.typed = top.columnOf(sole->text);
    return f;
}

// The value of a row's column, read where it is rather than copied (a cell reads thousands of rows);
// NULL past the row's end, as QList::value gives.
const QVariant& cellValue(const QVariantList& row, int column)
{
    static const QVariant none;
    return column < row.size() ? row.at(column) : none;
}

// A detail cell's text, as Scope::eval gives it, with the fields that are columns taken from the row.
QString cellText(const Template& t, const QVector<int>& columns, const QVariantList& row, const Scope& rs)
{
    const QVector<Template::Part>& parts = t.parts();
    if (parts.size() == 1 && !parts.first().field)
        return parts.first().text;
    // One field of a text, unformatted (most cells of a list): the row's text itself, as formatValue
    // gives it back.
    if (parts.size() == 1 && columns.at(0) >= 0 && parts.first().format == Format::None) {
        const QVariant& v = cellValue(row, columns.at(0));
        if (v.typeId() == QMetaType::QString)
            return v.isNull() ? QString() : *static_cast<const QString*>(v.constData());
    }
    QString out;
    for (int k = 0; k < parts.size(); ++k) {
        const Template::Part& part = parts.at(k);
        if (!part.field)
            out += part.text;
        else
            out += columns.at(k) >= 0 ? formatValue(cellValue(row, columns.at(k)), part.format)
                                      : formatValue(rs.lookup(part.text), part.format);
    }
    return out;
}

// A detail cell's typed value, as Scope::typed gives it.
QVariant cellTyped(const Column& c, int column, const QVariantList& row, const Scope& rs)
{
    if (column == -2)
        return {};
    const Template::Part* sole = (c.typed.isEmpty() ? c.value : c.typed).soleField();
    if (!typedFormat(sole->format))
        return {};
    return column >= 0 ? typedValue(cellValue(row, column), sole->format) : typedValue(rs.lookup(sole->text), sole->format);
}

// Expands a column that repeats ("repeat": a count) into its copies, "{i}" standing for 1..N.
QVector<Column> readColumns(const QJsonArray& list, const Scope& scope)
{
    QVector<Column> out;
    for (const QJsonValue& v : list) {
        const QJsonObject c = v.toObject();
        const auto make = [&](const QString& index) {
            const auto sub = [&](const QString& key) {
                QString t = c.value(key).toString();
                if (!index.isNull())
                    t.replace(QStringLiteral("{i}"), index);
                return t;
            };
            Column col;
            col.id = sub(QStringLiteral("id"));
            col.heading = Template(sub(QStringLiteral("heading")));
            col.value = Template(sub(QStringLiteral("value")));
            col.width = c.value(QStringLiteral("width")).toDouble(1);
            col.wrap = c.value(QStringLiteral("wrap")).toBool();
            col.typed = Template(sub(QStringLiteral("typed")));
            col.typedInPieces = !col.typed.isEmpty() && !col.typed.soleField();
            const Template::Part* sole = col.value.soleField();
            col.align = alignOf(c.value(QStringLiteral("align")),
                                sole && isNumericFormat(sole->format) ? Align::Right : Align::Left);
            out.append(col);
        };
        if (c.contains(QStringLiteral("repeat"))) {
            // "from" and "to" keep the copies of a stretch of the count (days 17 to the month's last).
            const int n = std::min(scope.lookup(c.value(QStringLiteral("repeat")).toString()).toInt(),
                                   c.value(QStringLiteral("to")).toInt(std::numeric_limits<int>::max()));
            for (int i = std::max(1, c.value(QStringLiteral("from")).toInt(1)); i <= n; ++i)
                make(QString::number(i));
        } else {
            make(QString());
        }
    }
    return out;
}

class Builder {
public:
    Builder(Document& doc, const PrepareInput& input, const SourceResult& result, const QVariantMap& fixed)
        : m_doc(doc), m_input(input), m_result(result), m_fixed(fixed)
    {
    }

    void sections(const QJsonArray& list, const QString& heading, bool treeAllowed)
    {
        QString pendingHeading = heading;
        const Scope top = topScope();
        const int first = m_doc.blocks.size();
        for (qsizetype k = 0; k < list.size(); ++k) {
            const QJsonObject s = list.at(k).toObject();
            if (!top.when(s.value(QStringLiteral("when"))))
                continue;
            const QVector<Stretch> stretches = stretchesOf(s, top);
            if (stretches.size() < 2) {
                section(s, treeAllowed, first, pendingHeading);
                continue;
            }
            // A table too wide for its page: the tables under it that take its columns and repeat the
            // same count stretch with it, each stretch of them under the stretch of the table.
            QVector<QJsonObject> run{s};
            while (k + 1 < list.size() && stretchesWith(list.at(k + 1).toObject(), s)) {
                const QJsonObject under = list.at(++k).toObject();
                if (top.when(under.value(QStringLiteral("when"))))
                    run.append(under);
            }
            QVector<int> firstStretch(run.size(), -1);
            for (int st = 0; st < stretches.size(); ++st) {
                for (int r = 0; r < run.size(); ++r) {
                    const int before = m_doc.blocks.size();
                    int lead = 0;
                    section(stretchSection(run.at(r), stretches, st, &lead), treeAllowed && st == 0, first,
                            pendingHeading);
                    if (m_doc.blocks.size() == before)
                        continue;
                    if (st == 0) {
                        firstStretch[r] = before;
                    } else if (firstStretch.at(r) >= 0) {
                        m_doc.blocks.last().stretchOf = firstStretch.at(r);
                        m_doc.blocks.last().stretchLead = lead;
                    }
                }
            }
        }
    }

    // The table below takes the columns of the table above when it has the same print lines and
    // columns (a table of the same definition whose repeated columns came to another count stays
    // laid out on its own).
    static void shareColumns(const Block& above, Block& below, int aboveIndex)
    {
        if (above.kind != Block::Table || below.kind != Block::Table || above.layout.size() != below.layout.size())
            return;
        for (int l = 0; l < above.layout.size(); ++l)
            if (above.layout[l].size() != below.layout[l].size())
                return;
        below.columnsOf = above.columnsOf >= 0 ? above.columnsOf : aboveIndex;
    }

    // One section as its blocks: first is the first block of this list of sections (a table under
    // the table above takes its columns only within it); pendingHeading goes above the first block
    // the section gives.
    void section(const QJsonObject& s, bool treeAllowed, int first, QString& pendingHeading)
    {
        const Scope top = topScope();
        const int before = m_doc.blocks.size();
        const QString type = s.value(QStringLiteral("type")).toString();
        if (type == u"table")
            table(s, treeAllowed);
        else if (type == u"fields")
            fields(s);
        else if (type == u"text")
            text(s);
        else if (type == u"barcode")
            barcode(s);
        else if (type == u"picture")
            picture(s);
        if (m_doc.blocks.size() == before)
            return;
        Block& b = m_doc.blocks.last();
        b.heading = top.eval(s.value(QStringLiteral("heading")));
        b.newPage = s.value(QStringLiteral("newPage")).toBool();
        if (s.value(QStringLiteral("columnsAsAbove")).toBool() && before > first)
            shareColumns(m_doc.blocks[before - 1], b, before - 1);
        if (!pendingHeading.isEmpty()) {
            b.heading = b.heading.isEmpty() ? pendingHeading : pendingHeading + QLatin1Char('\n') + b.heading;
            pendingHeading.clear();
        }
    }

    // The copies from..to of a repeated column that one stretch of its table prints.
    struct Stretch {
        int from = 1;
        int to = 0;
    };

    // The column of a table section that repeats and may stretch ("fits"), or -1.
    static int stretchingColumn(const QJsonObject& s)
    {
        if (s.value(QStringLiteral("type")).toString() != u"table")
            return -1;
        const QJsonArray columns = s.value(QStringLiteral("columns")).toArray();
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (columns.at(c).toObject().contains(QStringLiteral("fits")))
                return int(c);
        return -1;
    }

    // The stretches a table section prints as: none when it does not stretch or its copies fit its
    // page ("fits"), else stretches of "stretch" copies (of "fits" when it gives none), the last one
    // the rest (31 days where 24 fit, by 16: 1 to 16, then 17 to 31).
    static QVector<Stretch> stretchesOf(const QJsonObject& s, const Scope& top)
    {
        const int at = stretchingColumn(s);
        if (at < 0)
            return {};
        const QJsonObject c = s.value(QStringLiteral("columns")).toArray().at(at).toObject();
        const int count = top.lookup(c.value(QStringLiteral("repeat")).toString()).toInt();
        const int fits = std::max(1, c.value(QStringLiteral("fits")).toInt());
        if (count <= fits)
            return {};
        const int length = std::max(1, c.value(QStringLiteral("stretch")).toInt(fits));
        QVector<Stretch> out;
        for (int from = 1; from <= count; from += length)
            out.append(Stretch{from, std::min(count, from + length - 1)});
        return out;
    }

    // Whether a table section stretches with the table section above it: it takes its columns and
    // has a column that repeats the same count.
    static bool stretchesWith(const QJsonObject& under, const QJsonObject& above)
    {
        if (under.value(QStringLiteral("type")).toString() != u"table"
            || !under.value(QStringLiteral("columnsAsAbove")).toBool())
            return false;
        const QString count = above.value(QStringLiteral("columns"))
                                  .toArray()
                                  .at(stretchingColumn(above))
                                  .toObject()
                                  .value(QStringLiteral("repeat"))
                                  .toString();
        for (const QJsonValue& c : under.value(QStringLiteral("columns")).toArray())
            if (c.toObject().value(QStringLiteral("repeat")).toString() == count)
                return true;
        return false;
    }

    // Stretch st of a table section: its repeated column keeps that stretch's copies, the columns
    // after it print in the last stretch alone; the heading, the "empty" line and newPage go with the
    // first stretch, the footer with the last. *lead: the columns before the repeated one.
    static QJsonObject stretchSection(const QJsonObject& s, const QVector<Stretch>& stretches, int st, int* lead)
    {
        const bool firstOne = st == 0;
        const bool lastOne = st == stretches.size() - 1;
        QJsonObject out = s;
        QJsonArray columns;
        bool after = false;
        *lead = 0;
        for (const QJsonValue& v : s.value(QStringLiteral("columns")).toArray()) {
            QJsonObject c = v.toObject();
            if (c.contains(QStringLiteral("repeat")) && !after) {
                after = true;
                c.remove(QStringLiteral("fits"));
                c.remove(QStringLiteral("stretch"));
                c.insert(QStringLiteral("from"), stretches.at(st).from);
                c.insert(QStringLiteral("to"), stretches.at(st).to);
            } else if (after && !lastOne) {
                continue;
            } else if (!after) {
                ++*lead;
            }
            columns.append(c);
        }
        out.insert(QStringLiteral("columns"), columns);
        if (!firstOne) {
            out.remove(QStringLiteral("heading"));
            out.remove(QStringLiteral("newPage"));
            out.remove(QStringLiteral("empty"));
        }
        if (!lastOne)
            out.remove(QStringLiteral("footer"));
        return out;
    }

    void message(const QString& text)
    {
        Block b;
        b.kind = Block::Text;
        Paragraph p;
        p.text = text;
        b.paragraphs.append(p);
        m_doc.blocks.append(b);
    }

private:
    Scope topScope() const
    {
        Scope s;
        s.values = &m_result.values;
        s.fixed = &m_fixed;
        return s;
    }

    const RowSet& rowSet(const QJsonObject& s, bool required) const
    {
        static const RowSet empty;
        const QString name = s.value(QStringLiteral("rows")).toString(QStringLiteral("rows"));
        const auto it = m_result.sets.constFind(name);
        if (it != m_result.sets.constEnd())
            return *it;
        if (required)
            throw PrepareError(QStringLiteral("The report's source gave no rows named \"%1\".").arg(name));
        return empty;
    }

    void check() const
    {
        if (m_input.progress && !m_input.progress())
            throw Cancelled();
    }

    void table(const QJsonObject& s, bool treeAllowed)
    {
        const RowSet& set = rowSet(s, true);
        // Every cell looks its fields up by name: the first column of each name.
        QHash<QString, int> columnIndex;
        for (int c = int(set.columns.size()) - 1; c >= 0; --c)
            columnIndex.insert(set.columns.at(c), c);
        const Scope top = [&] {
            Scope t = topScope();
            t.columnIndex = &columnIndex;
            return t;
        }();

        QVector<PrintLine> printLines;
        if (s.contains(QStringLiteral("columns"))) {
            printLines.append(PrintLine{QString(), readColumns(s.value(QStringLiteral("columns")).toArray(), top)});
        } else {
            for (const QJsonValue& l : s.value(QStringLiteral("lines")).toArray()) {
                if (l.isObject())
                    printLines.append(PrintLine{l.toObject().value(QStringLiteral("when")).toString(),
                                                readColumns(l.toObject().value(QStringLiteral("columns")).toArray(), top)});
                else
                    printLines.append(PrintLine{QString(), readColumns(l.toArray(), top)});
            }
        }

        QVector<QVector<CellFields>> printFields;
        for (const PrintLine& pl : printLines) {
            QVector<CellFields> line;
            for (const Column& c : pl.columns)
                line.append(cellFields(c, top));
            printFields.append(line);
        }

        Block block;
        block.kind = Block::Table;
        block.pointSize = s.value(QStringLiteral("size")).toDouble(8);
        for (const PrintLine& pl : printLines) {
            QVector<ColumnLayout> layout;
            for (const Column& c : pl.columns)
                layout.append(ColumnLayout{top.eval(c.heading), c.width, c.align, c.wrap});
            block.layout.append(layout);
        }

        // Order: the source's, or the definition's sort keys (stable, so the source's order breaks ties).
        QVector<int> order(set.rows.size());
        std::iota(order.begin(), order.end(), 0);
        const QStringList sort = [&] {
            QStringList out;
            for (const QJsonValue& v : s.value(QStringLiteral("sort")).toArray())
                out << v.toString();
            return out;
        }();
        if (!sort.isEmpty()) {
            QVector<QPair<int, bool>> keys;
            for (const QString& k : sort) {
                const bool desc = k.startsWith(u'-');
                const int col = set.column(desc ? k.mid(1) : k);
                if (col < 0)
                    throw PrepareError(QStringLiteral("The report sorts by \"%1\", which its rows do not have.").arg(k));
                keys.append({col, desc});
            }
            const std::vector<int> sorted = sortedOrder(set.rows, keys, SortRules{sortsAsNumber, compareValues});
            order = QVector<int>(sorted.cbegin(), sorted.cend());
        }

        struct Group {
            Template by, header, totals;
            QJsonArray footer;
            bool tree = false;
        };
        QVector<Group> groups;
        for (const QJsonValue& gv : s.value(QStringLiteral("groups")).toArray()) {
            const QJsonObject g = gv.toObject();
            groups.append(Group{Template(g.value(QStringLiteral("by")).toString()),
                                Template(g.value(QStringLiteral("header")).toString()),
                                Template(g.value(QStringLiteral("totals")).toString()),
                                g.value(QStringLiteral("footer")).toArray(), g.value(QStringLiteral("tree")).toBool()});
        }
        const QJsonObject totals = s.value(QStringLiteral("totals")).toObject();
        const bool hasTotals = s.contains(QStringLiteral("totals"));
        const QString styleField = s.value(QStringLiteral("styleField")).toString();
        const int styleCol = styleField.isEmpty() ? -1 : set.column(styleField);

        // Group keys per row and level; a group is a run of rows with the same keys down to its level.
        const int levels = groups.size();
        QVector<QStringList> keys(order.size());
        for (int i = 0; i < order.size(); ++i) {
            Scope rs = top;
            rs.set = &set;
            rs.row = order.at(i);
            for (const Group& g : groups)
                keys[i].append(rs.eval(g.by));
        }
        const auto runEnd = [&](int start, int level) {
            int end = start + 1;
            while (end < order.size()) {
                bool same = true;
                for (int l = 0; l <= level && same; ++l)
                    same = keys.at(end).at(l) == keys.at(start).at(l);
                if (!same)
                    break;
                ++end;
            }
            return end;
        };

        const int blockIndex = m_doc.blocks.size();
        const auto totalLine = [&](const Scope& scope, const QString& label, int level) {
            TableLine t;
            t.kind = TableLine::Total;
            t.level = quint8(level);
            t.bold = true;
            const QJsonObject cells = totals.value(QStringLiteral("cells")).toObject();
            const QVector<Column>& cols = printLines.first().columns;
            for (int c = 0; c < cols.size(); ++c) {
                const QJsonValue cell = cells.value(cols.at(c).id);
                if (cell.isString() && !cols.at(c).id.isEmpty()) {
                    const Template tt(cell.toString());
                    t.cells.append(scope.eval(tt));
                    t.values.append(scope.typed(tt));
                } else {
                    t.cells.append(QString());
                    t.values.append(QVariant());
                }
            }
            if (!t.cells.isEmpty() && t.cells.first().isEmpty())
                t.cells.first() = label;
            block.lines.append(t);
        };
        const auto footerLines = [&](const QJsonArray& lines, const Scope& scope, TableLine::Kind kind, int level) {
            for (const QJsonValue& l : lines) {
                const QJsonValue textV = l.isObject() ? l.toObject().value(QStringLiteral("text")) : l;
                if (l.isObject() && !scope.when(l.toObject().value(QStringLiteral("when"))))
                    continue;
                TableLine t;
                t.kind = kind;
                t.level = quint8(level);
                t.bold = l.isObject() && l.toObject().value(QStringLiteral("bold")).toBool();
                t.text = scope.eval(textV);
                if (textV.isString())
                    scope.pieces(Template(textV.toString()), &t.cells, &t.values);
                block.lines.append(t);
            }
        };

        // The rows of each open group, for its aggregates.
        QVector<QVector<int>> groupRows(levels);
        QVector<int> groupFirst(levels, 0);
        QVector<int> groupEnd(levels, 0);
        QVector<int> allRows;
        allRows.reserve(order.size());
        // Room for every record's print lines at once: a list of thousands of records grew its lines
        // a step at a time, moving them all at every step.
        block.lines.reserve(block.lines.size() + order.size() * printLines.size() + 8);

        for (int i = 0; i < order.size(); ++i) {
            if ((i & 63) == 0)
                check();
            // Open the groups that start here, outermost first.
            for (int l = 0; l < levels; ++l) {
                if (i != 0 && i < groupEnd.at(l))
                    continue;
                groupFirst[l] = i;
                groupEnd[l] = runEnd(i, l);
                groupRows[l].clear();
                for (int k = i; k < groupEnd.at(l); ++k)
                    groupRows[l].append(order.at(k));
                Scope gs = top;
                gs.set = &set;
                gs.rows = &groupRows.at(l);
                gs.row = order.at(i);
                if (!groups.at(l).header.isEmpty()) {
                    TableLine h;
                    h.kind = TableLine::GroupHeader;
                    h.level = quint8(l);
                    h.bold = true;
                    h.text = gs.eval(groups.at(l).header);
                    gs.pieces(groups.at(l).header, &h.cells, &h.values);
                    if (l == 0 && treeAllowed && groups.at(l).tree)
                        m_doc.tree.append(TreeNode{h.text, blockIndex, int(block.lines.size())});
                    block.lines.append(h);
                }
            }
            // The record's print lines.
            Scope rs = top;
            rs.set = &set;
            rs.row = order.at(i);
            const bool bold = styleCol >= 0 && [&] {
                const QString style = set.rows.at(order.at(i)).value(styleCol).toString();
                return style == u"total" || style == u"bold";
            }();
            for (int p = 0; p < printLines.size(); ++p) {
                const PrintLine& pl = printLines.at(p);
                if (!pl.when.isEmpty() && !isTrue(rs.lookup(pl.when)))
                    continue;
                TableLine d;
                d.kind = TableLine::Detail;
                d.printLine = quint8(p);
                d.bold = bold;
                d.cells.reserve(pl.columns.size());
                d.values.reserve(pl.columns.size());
                const QVariantList& rowValues = set.rows.at(order.at(i));
                for (int k = 0; k < pl.columns.size(); ++k) {
                    const Column& c = pl.columns.at(k);
                    const CellFields& f = printFields.at(p).at(k);
                    d.cells.append(cellText(c.value, f.value, rowValues, rs));
                    d.values.append(cellTyped(c, f.typed, rowValues, rs));
                    if (c.typedInPieces) {
                        QStringList pieces;
                        QVariantList pieceValues;
                        rs.pieces(c.typed, &pieces, &pieceValues);
                        // Only a line that is the text printed: the sheet shows what the page does.
                        if (!pieces.isEmpty() && rs.eval(c.typed) == d.cells.last()) {
                            d.cellPieces.resize(pl.columns.size());
                            d.cellPieceValues.resize(pl.columns.size());
                            d.cellPieces[k] = pieces;
                            d.cellPieceValues[k] = pieceValues;
                        }
                    }
                }
                block.lines.append(std::move(d));
            }
            allRows.append(order.at(i));
            // Close the groups that end after this row, innermost first.
            for (int l = levels - 1; l >= 0; --l) {
                if (groupEnd.at(l) != i + 1)
                    continue;
                Scope gs = top;
                gs.set = &set;
                gs.rows = &groupRows.at(l);
                gs.row = order.at(i);
                if (hasTotals && !groups.at(l).totals.isEmpty())
                    totalLine(gs, gs.eval(groups.at(l).totals), l);
                footerLines(groups.at(l).footer, gs, TableLine::GroupFooter, l);
            }
        }

        Scope all = top;
        all.set = &set;
        all.rows = &allRows;
        if (order.isEmpty() && s.contains(QStringLiteral("empty"))) {
            TableLine t;
            t.kind = TableLine::Note;
            t.text = top.eval(s.value(QStringLiteral("empty")));
            if (s.value(QStringLiteral("empty")).isString())
                top.pieces(Template(s.value(QStringLiteral("empty")).toString()), &t.cells, &t.values);
            block.lines.append(t);
        } else {
            if (hasTotals)
                totalLine(all, all.eval(totals.value(QStringLiteral("label"))), 0);
            footerLines(s.value(QStringLiteral("footer")).toArray(), all, TableLine::Note, 0);
        }
        m_doc.blocks.append(block);
    }

    void fields(const QJsonObject& s)
    {
        const bool hasRows = s.contains(QStringLiteral("rows"));
        const RowSet& set = rowSet(s, hasRows);
        Scope scope = topScope();
        if (hasRows && !set.rows.isEmpty()) {
            scope.set = &set;
            scope.row = 0;
        }
        Block b;
        b.kind = Block::Fields;
        b.fieldColumns = std::max(1, s.value(QStringLiteral("columns")).toInt(1));
        b.pointSize = s.value(QStringLiteral("size")).toDouble(9);
        for (const QJsonValue& v : s.value(QStringLiteral("items")).toArray()) {
            const QJsonObject it = v.toObject();
            if (!scope.when(it.value(QStringLiteral("when"))))
                continue;
            b.fields.append({scope.eval(it.value(QStringLiteral("label"))), scope.eval(it.value(QStringLiteral("value")))});
            b.fieldValues.append(scope.typed(it.value(it.contains(QStringLiteral("typed")) ? QStringLiteral("typed")
                                                                                           : QStringLiteral("value"))));
        }
        m_doc.blocks.append(b);
    }

    void text(const QJsonObject& s)
    {
        const Scope scope = topScope();
        Block b;
        b.kind = Block::Text;
        for (const QJsonValue& v : s.value(QStringLiteral("paragraphs")).toArray()) {
            Paragraph p;
            if (v.isObject()) {
                const QJsonObject o = v.toObject();
                if (!scope.when(o.value(QStringLiteral("when"))))
                    continue;
                p.text = scope.eval(o.value(QStringLiteral("text")));
                p.align = alignOf(o.value(QStringLiteral("align")), Align::Left);
                p.pointSize = o.value(QStringLiteral("size")).toDouble(10);
                p.bold = o.value(QStringLiteral("bold")).toBool();
            } else {
                p.text = scope.eval(v);
            }
            const QJsonValue text = v.isObject() ? v.toObject().value(QStringLiteral("text")) : v;
            if (text.isString())
                scope.pieces(Template(text.toString()), &p.pieces, &p.values);
            b.paragraphs.append(p);
        }
        m_doc.blocks.append(b);
    }

    void barcode(const QJsonObject& s)
    {
        const Scope scope = topScope();
        Block b;
        b.kind = Block::Barcode;
        b.barcodeData = scope.eval(s.value(QStringLiteral("value")));
        b.symbology = s.value(QStringLiteral("symbology")).toString(QStringLiteral("code128"));
        b.humanReadable = s.value(QStringLiteral("humanReadable")).toBool(true);
        b.sizeIn = QSizeF(s.value(QStringLiteral("widthIn")).toDouble(2.5), s.value(QStringLiteral("heightIn")).toDouble(0.6));
        b.align = alignOf(s.value(QStringLiteral("align")), Align::Left);
        if (!b.barcodeData.isEmpty())
            m_doc.blocks.append(b);
    }

    void picture(const QJsonObject& s)
    {
        const Scope scope = topScope();
        Block b;
        b.kind = Block::Picture;
        if (s.value(QStringLiteral("logo")).toBool()) {
            b.picture = m_input.logo;
        } else {
            const Template t(s.value(QStringLiteral("value")).toString());
            const Template::Part* sole = t.soleField();
            b.picture = sole ? scope.lookup(sole->text).toByteArray() : QByteArray();
        }
        b.sizeIn = QSizeF(s.value(QStringLiteral("widthIn")).toDouble(1.5), s.value(QStringLiteral("heightIn")).toDouble(1.5));
        b.align = alignOf(s.value(QStringLiteral("align")), Align::Left);
        if (!b.picture.isEmpty())
            m_doc.blocks.append(b);
    }

    Document& m_doc;
    const PrepareInput& m_input;
    const SourceResult& m_result;
    const QVariantMap& m_fixed;
};

QVariantMap fixedValues(const PrepareInput& input, const QStringList& names, const QVariantList& params)
{
    QVariantMap fixed;
    fixed.insert(QStringLiteral("HospitalCompany"), input.hospitalName);
    fixed.insert(QStringLiteral("HospitalAddress"), input.hospitalAddress);
    fixed.insert(QStringLiteral("UserName"), input.userName);
    fixed.insert(QStringLiteral("Now"), input.now);
    // A field the caller did not fill stays empty (a null value, which prints empty).
    for (int i = 0; i < names.size(); ++i)
        fixed.insert(names.at(i), i < params.size() ? params.at(i) : QVariant());
    return fixed;
}

// Every word of the definition's texts (names of fields, sorts, groups, totals, and the words around
// them): more than the names it uses, never fewer.
QSet<QString> wordsOf(const QJsonValue& v, QSet<QString> words = {})
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    if (v.isString()) {
        for (auto it = word.globalMatch(v.toString()); it.hasNext();)
            words.insert(it.next().captured());
    } else if (v.isArray()) {
        for (const QJsonValue& e : v.toArray())
            words = wordsOf(e, std::move(words));
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            words = wordsOf(it.value(), std::move(words));
    }
    return words;
}

SourceResult runSource(const QString& name, const PrepareInput& input, const QStringList& names,
                       const QVariantList& params, const std::shared_ptr<ReadCache>& reads,
                       const QJsonObject& definition)
{
    if (name.isEmpty())
        return {};
    const Source source = findSource(name);
    if (!source)
        throw PrepareError(QStringLiteral("The report's source \"%1\" is not known.").arg(name));
    SourceContext ctx;
    ctx.db = input.db;
    ctx.database = input.database;
    ctx.params = params.mid(0, names.size());
    ctx.paramNames = names;
    ctx.now = input.now;
    ctx.progress = input.progress;
    ctx.reads = reads;
    ctx.namesUsed = wordsOf(definition);
    if (reads)
        if (std::optional<SourceResult> kept = reads->find<SourceResult>(sourceResultKey(name, ctx.params)))
            return *kept;
    try {
        return source(ctx);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& e) {
        throw PrepareError(QStringLiteral("The report's source \"%1\" failed: %2").arg(name, QString::fromUtf8(e.what())));
    }
}

} // namespace

Document prepare(const Definition& def, const PrepareInput& input)
{
    Document doc;
    doc.reportName = input.reportName;
    doc.page = def.page;
    doc.standardHeader = def.json.value(QStringLiteral("header")).toString(QStringLiteral("standard")) == u"standard";
    doc.standardFooter = def.json.value(QStringLiteral("footer")).toString(QStringLiteral("standard")) == u"standard";
    doc.printedAt = input.now;
    doc.reads = input.reads ? input.reads : std::make_shared<ReadCache>();
    const ProgressScope watched(input.progress);

    const QVariantMap fixed = fixedValues(input, def.params, input.params);
    const SourceResult result = runSource(def.source, input, def.params, input.params, doc.reads, def.json);
    if (input.progress && !input.progress())
        throw Cancelled();

    Scope top;
    top.values = &result.values;
    top.fixed = &fixed;
    const auto text = [&](const char* key, const QString& fallback) {
        const QJsonValue v = def.json.value(QLatin1String(key));
        return v.isString() ? top.eval(v) : fallback;
    };
    doc.hospitalName = text("hospitalName", input.hospitalName);
    doc.hospitalAddress = text("hospitalAddress", input.hospitalAddress);
    doc.printedBy = text("printedBy", input.userName);
    doc.title = text("title", QString());
    doc.fileTitle = text("fileTitle", QString());
    for (const QJsonValue& l : def.json.value(QStringLiteral("headerLines")).toArray()) {
        if (l.isObject() && !top.when(l.toObject().value(QStringLiteral("when"))))
            continue;
        const QString line = top.eval(l.isObject() ? l.toObject().value(QStringLiteral("text")) : l);
        if (!line.isEmpty())
            doc.headerLines.append(line);
    }

    Builder builder(doc, input, result, fixed);
    if (!result.message.isEmpty())
        builder.message(result.message);
    else
        builder.sections(def.json.value(QStringLiteral("sections")).toArray(), QString(), true);
    return doc;
}

void prepareSubreport(Document& doc, const Definition& def, const QString& name, const QVariantList& params,
                      const PrepareInput& input)
{
    const SubreportDefinition* sub = def.subreport(name);
    if (!sub)
        throw PrepareError(QStringLiteral("The report %1 has no sub-report named \"%2\".").arg(def.fileName, name));
    const QVariantMap fixed = fixedValues(input, sub->params, params);
    const ProgressScope watched(input.progress);
    if (!doc.reads)
        doc.reads = std::make_shared<ReadCache>();
    const SourceResult result = runSource(sub->source, input, sub->params, params, doc.reads, sub->json);
    Scope top;
    top.values = &result.values;
    top.fixed = &fixed;
    const QString heading = top.eval(sub->json.value(QStringLiteral("heading")));
    Builder builder(doc, input, result, fixed);
    if (!result.message.isEmpty()) {
        builder.message(result.message);
        if (!heading.isEmpty())
            doc.blocks.last().heading = heading;
    } else {
        builder.sections(sub->json.value(QStringLiteral("sections")).toArray(), heading, false);
    }
}

} // namespace report
