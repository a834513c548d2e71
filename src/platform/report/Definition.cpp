/*
 * Turns the JSON text of a report into a Definition, or throws at the first fault with the file
 * name and the faulty place in words. Loading reads the file and passes its bytes to the parser,
 * which checks the top-level entries, the page and the sections, then puts the sections of each
 * sub-report through the same rules. The checks return normally only when their part passed, so
 * the code after them reads values without testing them again. A few entries are copied into
 * fields of their own, and the JSON objects are kept beside them.
 */
#include "platform/report/Definition.h"

#include "platform/report/Sources.h"
#include "platform/report/Template.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

namespace report {

// The exception's own text joins both parts as "file: fault" in UTF-8, while the two members keep
// them apart for a caller that wants to show them separately.
DefinitionError::DefinitionError(const QString& f, const QString& why)
    : std::runtime_error((f + QStringLiteral(": ") + why).toStdString()), file(f), fault(why)
{
}

namespace {

// Checks one definition (the report, or a sub-report) and reports the first fault in words.
class Checker {
public:
    explicit Checker(QString file) : m_file(std::move(file)) { }

    // Since this never returns, the checks need no else branch or return after a fault, and
    // nothing behind a failed check runs.
    [[noreturn]] void fail(const QString& fault) const { throw DefinitionError(m_file, fault); }

    // Names are compared exactly, letter case included: "Title" is refused where "title" is known.
    // A misspelt optional entry is therefore reported instead of being taken as absent.
    void keys(const QJsonObject& o, const QString& where, std::initializer_list<const char*> known) const
    {
        QSet<QString> allowed;
        for (const char* k : known)
            allowed.insert(QString::fromLatin1(k));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(QStringLiteral("%1 has an unknown entry \"%2\"").arg(where, it.key()));
    }

    void templ(const QJsonValue& v, const QString& where) const
    {
        // Undefined means the entry is absent, which is accepted here; a caller that needs the
        // entry tests for it first. A JSON null is not undefined and fails the text check below.
        if (v.isUndefined())
            return;
        if (!v.isString())
            fail(QStringLiteral("%1 must be a text").arg(where));
        try {
            // The Template is built only so that its constructor parses the text; the object is
            // dropped at once. Its error is thrown again as a DefinitionError, which adds the file
            // and the place.
            Template t(v.toString());
        } catch (const TemplateError& e) {
            fail(QStringLiteral("%1: %2").arg(where, QString::fromUtf8(e.what())));
        }
    }

    QStringList texts(const QJsonValue& v, const QString& where) const
    {
        // An absent list and an empty one both give an empty result.
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fail(QStringLiteral("%1 must be a list of texts").arg(where));
        QStringList out;
        for (const QJsonValue& e : v.toArray()) {
            if (!e.isString())
                fail(QStringLiteral("%1 must be a list of texts").arg(where));
            out << e.toString();
        }
        return out;
    }

    // A list of lines, each a text or {"text", "when"}.
    void lines(const QJsonValue& v, const QString& where) const
    {
        if (v.isUndefined())
            return;
        if (!v.isArray())
            fail(QStringLiteral("%1 must be a list").arg(where));
        int n = 0;
        for (const QJsonValue& e : v.toArray()) {
            const QString at = QStringLiteral("%1, line %2").arg(where).arg(++n);
            if (e.isObject()) {
                keys(e.toObject(), at, {"text", "when", "align", "size", "bold"});
                templ(e.toObject().value(QStringLiteral("text")), at);
                align(e.toObject().value(QStringLiteral("align")), at);
            } else {
                templ(e, at);
            }
        }
    }

    void align(const QJsonValue& v, const QString& where) const
    {
        if (v.isUndefined())
            return;
        // A value that is not a text converts to an empty string, which matches none of the three
        // names, so a number or a null is refused here too.
        const QString a = v.toString();
        if (a != u"left" && a != u"right" && a != u"center")
            fail(QStringLiteral("%1: unknown alignment \"%2\" (left, right or center)").arg(where, a));
    }

    void source(const QJsonValue& v, const QString& where) const
    {
        if (v.isUndefined())
            return;
        if (!v.isString())
            fail(QStringLiteral("%1 must be a text").arg(where));
        // An empty name passes without a lookup; any other name must be one that hasSource knows.
        if (!v.toString().isEmpty() && !hasSource(v.toString()))
            fail(QStringLiteral("the source \"%1\" is not known").arg(v.toString()));
    }

    void column(const QJsonValue& v, const QString& where) const
    {
        if (!v.isObject())
            fail(QStringLiteral("%1 must be an object").arg(where));
        const QJsonObject c = v.toObject();
        keys(c, where,
             {"id", "heading", "value", "width", "align", "repeat", "from", "to", "fits", "stretch", "wrap", "typed"});
        if (!c.contains(QStringLiteral("value")))
            fail(QStringLiteral("%1 has no \"value\"").arg(where));
        // These four entries are optional, but each needs "repeat" on the same column. The check
        // in columns() that "stretch" goes with "fits" builds on this, as does its use of "fits"
        // as a plain number.
        for (const char* bound : {"from", "to", "fits", "stretch"}) {
            const QJsonValue b = c.value(QLatin1String(bound));
            if (b.isUndefined())
                continue;
            if (!c.contains(QStringLiteral("repeat")))
                fail(QStringLiteral("%1: \"%2\" is only for a column that repeats").arg(where, QLatin1String(bound)));
            // toInt() gives 0 for a number that is not whole or does not fit an int, so the last
            // comparison refuses 2.5 (2.5 against 0) and accepts 3 (3 against 3). Zero and
            // negative numbers already fail the test before it.
            if (!b.isDouble() || b.toDouble() < 1 || b.toDouble() != double(b.toInt()))
                fail(QStringLiteral("%1: \"%2\" must be a whole number from 1").arg(where, QLatin1String(bound)));
        }
        templ(c.value(QStringLiteral("value")), where);
        templ(c.value(QStringLiteral("heading")), where);
        templ(c.value(QStringLiteral("typed")), where);
        align(c.value(QStringLiteral("align")), where);
        if (c.contains(QStringLiteral("width")) && (!c.value(QStringLiteral("width")).isDouble() ||
                                                    c.value(QStringLiteral("width")).toDouble() <= 0))
            fail(QStringLiteral("%1: the width must be a number above 0").arg(where));
    }

    // printLine: the columns are one of several print lines of a record ("lines"), which do not
    // stretch over tables.
    void columns(const QJsonValue& v, const QString& where, bool printLine = false) const
    {
        // An absent list fails here, unlike the optional lists above, because an undefined value
        // is not an array.
        if (!v.isArray() || v.toArray().isEmpty())
            fail(QStringLiteral("%1 must be a list of columns").arg(where));
        int n = 0;
        int repeats = 0;
        bool fits = false;
        for (const QJsonValue& c : v.toArray()) {
            const QString at = QStringLiteral("%1, column %2").arg(where).arg(++n);
            // column() runs first, so the lines after it can rely on c being an object whose
            // bounds are whole numbers from 1.
            column(c, at);
            repeats += c.toObject().contains(QStringLiteral("repeat")) ? 1 : 0;
            if (c.toObject().contains(QStringLiteral("stretch")) && !c.toObject().contains(QStringLiteral("fits")))
                fail(QStringLiteral("%1: \"stretch\" goes with \"fits\"").arg(at));
            if (!c.toObject().contains(QStringLiteral("fits")))
                continue;
            fits = true;
            if (printLine)
                fail(QStringLiteral("%1: \"fits\" is only for a table of \"columns\"").arg(at));
            if (c.toObject().contains(QStringLiteral("from")) || c.toObject().contains(QStringLiteral("to")))
                fail(QStringLiteral("%1: \"fits\" keeps every copy; it goes without \"from\" and \"to\"").arg(at));
            // With "fits" 6, a "stretch" of 4 or 6 passes and one of 8 is refused. An absent
            // "stretch" reads as 0, which is never above "fits".
            const int fitting = c.toObject().value(QStringLiteral("fits")).toInt();
            if (c.toObject().value(QStringLiteral("stretch")).toInt() > fitting)
                fail(QStringLiteral("%1: a \"stretch\" holds no more copies than the page \"fits\"").arg(at));
        }
        // This can be judged only after the loop, because the second repeating column may stand
        // before or after the one with "fits". A table without "fits" may have several columns
        // that repeat.
        if (fits && repeats > 1)
            fail(QStringLiteral("%1: a table that stretches (\"fits\") has one column that repeats").arg(where));
    }

    // Checks one section by its type. The entries allowed depend on the type, so each branch has
    // its own list of known names, and an entry that is right for a table, such as "groups", is
    // refused in a text section. The heading is checked before the type is looked at, so a faulty
    // heading is reported first.
    void section(const QJsonValue& v, const QString& where) const
    {
        if (!v.isObject())
            fail(QStringLiteral("%1 must be an object").arg(where));
        const QJsonObject s = v.toObject();
        const QString type = s.value(QStringLiteral("type")).toString();
        templ(s.value(QStringLiteral("heading")), where + QStringLiteral(" heading"));
        if (type == u"table") {
            keys(s, where,
                 {"type", "heading", "when", "newPage", "rows", "columns", "lines", "sort", "groups", "totals",
                  "footer", "empty", "styleField", "size", "columnsAsAbove"});
            // The two tests are equal when both entries are present and when both are missing, so
            // this one comparison refuses either case and leaves exactly one of them for the
            // branches below.
            if (s.contains(QStringLiteral("columns")) == s.contains(QStringLiteral("lines")))
                fail(QStringLiteral("%1 needs either \"columns\" or \"lines\"").arg(where));
            if (s.contains(QStringLiteral("columns"))) {
                columns(s.value(QStringLiteral("columns")), where);
            } else {
                const QJsonValue ls = s.value(QStringLiteral("lines"));
                if (!ls.isArray() || ls.toArray().isEmpty())
                    fail(QStringLiteral("%1: \"lines\" must be a list of print lines").arg(where));
                int n = 0;
                for (const QJsonValue& l : ls.toArray()) {
                    const QString at = QStringLiteral("%1, print line %2").arg(where).arg(++n);
                    // A print line is either an object with "columns" and an optional "when", or
                    // just the list of columns. Both forms pass true for printLine, so "fits" is
                    // refused in either.
                    if (l.isObject()) {
                        keys(l.toObject(), at, {"when", "columns"});
                        columns(l.toObject().value(QStringLiteral("columns")), at, true);
                    } else {
                        columns(l, at, true);
                    }
                }
            }
            // Called for its check alone; the list it returns is dropped, and the sort entries
            // stay in the section's JSON.
            texts(s.value(QStringLiteral("sort")), where + QStringLiteral(" sort"));
            const QJsonValue groups = s.value(QStringLiteral("groups"));
            if (!groups.isUndefined() && !groups.isArray())
                fail(QStringLiteral("%1: \"groups\" must be a list").arg(where));
            int g = 0;
            // Absent groups convert to an empty array, so the loop does not run.
            for (const QJsonValue& gv : groups.toArray()) {
                const QString at = QStringLiteral("%1, group %2").arg(where).arg(++g);
                if (!gv.isObject())
                    fail(QStringLiteral("%1 must be an object").arg(at));
                const QJsonObject go = gv.toObject();
                keys(go, at, {"by", "header", "footer", "totals", "tree"});
                // The presence of "by" is tested here because templ() accepts an absent entry;
                // header, totals and footer may be left out.
                if (!go.contains(QStringLiteral("by")))
                    fail(QStringLiteral("%1 has no \"by\"").arg(at));
                templ(go.value(QStringLiteral("by")), at);
                templ(go.value(QStringLiteral("header")), at + QStringLiteral(" header"));
                templ(go.value(QStringLiteral("totals")), at + QStringLiteral(" totals"));
                lines(go.value(QStringLiteral("footer")), at + QStringLiteral(" footer"));
            }
            const QJsonValue totals = s.value(QStringLiteral("totals"));
            if (!totals.isUndefined()) {
                if (!totals.isObject())
                    fail(QStringLiteral("%1: \"totals\" must be an object").arg(where));
                keys(totals.toObject(), where + QStringLiteral(" totals"), {"label", "cells"});
                templ(totals.toObject().value(QStringLiteral("label")), where + QStringLiteral(" totals"));
                // Totals with a label and no "cells" give an empty object, and the loop has
                // nothing to check. Each cell is a template of its own, and its key is named in
                // the message.
                const QJsonObject cells = totals.toObject().value(QStringLiteral("cells")).toObject();
                for (auto it = cells.begin(); it != cells.end(); ++it)
                    templ(it.value(), QStringLiteral("%1 totals \"%2\"").arg(where, it.key()));
            }
            lines(s.value(QStringLiteral("footer")), where + QStringLiteral(" footer"));
            templ(s.value(QStringLiteral("empty")), where + QStringLiteral(" empty"));
        } else if (type == u"fields") {
            keys(s, where, {"type", "heading", "when", "newPage", "rows", "columns", "items", "size"});
            const QJsonValue items = s.value(QStringLiteral("items"));
            // An absent "items" fails this test as well, so a fields section has at least one
            // item.
            if (!items.isArray() || items.toArray().isEmpty())
                fail(QStringLiteral("%1: \"items\" must be a list of label and value pairs").arg(where));
            int n = 0;
            for (const QJsonValue& it : items.toArray()) {
                const QString at = QStringLiteral("%1, item %2").arg(where).arg(++n);
                if (!it.isObject())
                    fail(QStringLiteral("%1 must be an object").arg(at));
                keys(it.toObject(), at, {"label", "value", "when", "typed"});
                templ(it.toObject().value(QStringLiteral("label")), at);
                templ(it.toObject().value(QStringLiteral("value")), at);
                templ(it.toObject().value(QStringLiteral("typed")), at);
            }
        } else if (type == u"text") {
            keys(s, where, {"type", "heading", "when", "newPage", "paragraphs"});
            // lines() accepts an absent list, so this test is what makes "paragraphs" required. An
            // empty list still passes.
            if (!s.value(QStringLiteral("paragraphs")).isArray())
                fail(QStringLiteral("%1: \"paragraphs\" must be a list").arg(where));
            lines(s.value(QStringLiteral("paragraphs")), where);
        } else if (type == u"barcode") {
            keys(s, where, {"type", "heading", "when", "newPage", "value", "symbology", "widthIn", "heightIn",
                            "humanReadable", "align"});
            if (!s.contains(QStringLiteral("value")))
                fail(QStringLiteral("%1 has no \"value\"").arg(where));
            templ(s.value(QStringLiteral("value")), where);
            // A barcode without a "symbology" counts as code128, so the entry is needed only for
            // code39 or qr.
            const QString sym = s.value(QStringLiteral("symbology")).toString(QStringLiteral("code128"));
            if (sym != u"code128" && sym != u"code39" && sym != u"qr")
                fail(QStringLiteral("%1: unknown symbology \"%2\"").arg(where, sym));
            align(s.value(QStringLiteral("align")), where);
        } else if (type == u"picture") {
            keys(s, where, {"type", "heading", "when", "newPage", "value", "logo", "widthIn", "heightIn", "align"});
            // "logo": false counts the same as no logo, so a picture with that entry and no
            // "value" is refused. A picture may have both a value and the logo.
            if (!s.contains(QStringLiteral("value")) && !s.value(QStringLiteral("logo")).toBool())
                fail(QStringLiteral("%1 needs a \"value\" or \"logo\": true").arg(where));
            templ(s.value(QStringLiteral("value")), where);
            align(s.value(QStringLiteral("align")), where);
        } else if (type.isEmpty()) {
            // An absent type and one that is not a text both read as empty and end here, apart
            // from a type that is given but unknown.
            fail(QStringLiteral("%1 has no \"type\"").arg(where));
        } else {
            fail(QStringLiteral("%1 has an unknown type \"%2\" (table, fields, text, barcode or picture)")
                     .arg(where, type));
        }
    }

    void sections(const QJsonValue& v, const QString& where) const
    {
        if (v.isUndefined())
            return;
        if (!v.isArray())
            fail(QStringLiteral("%1 must be a list").arg(where));
        int n = 0;
        QString typeAbove;
        for (const QJsonValue& s : v.toArray()) {
            // The report's own sections are named "section 2", those of a sub-report "section 2 of
            // sub-report "x"". The comparison relies on fromJson() passing the word sections with
            // its quotes; change one and the other must follow.
            const QString at = QStringLiteral("section %1%2")
                                   .arg(++n)
                                   .arg(where == u"\"sections\"" ? QString() : QStringLiteral(" of ") + where);
            // section() must run before the next lines: it makes sure s is an object, and it
            // accepts "columnsAsAbove" in a table only, so the entry can be set below only on a
            // table.
            section(s, at);
            const QJsonValue under = s.toObject().value(QStringLiteral("columnsAsAbove"));
            if (!under.isUndefined() && !under.isBool())
                fail(QStringLiteral("%1: \"columnsAsAbove\" must be true or false").arg(at));
            // typeAbove is still empty at the first section, so a first table that asks for the
            // columns above it is refused. Several tables in a row may each take the columns of
            // the one before.
            if (under.toBool() && typeAbove != u"table")
                fail(QStringLiteral("%1 takes the columns of the section above, which is not a table").arg(at));
            // Set last, so that during the checks it still holds the type of the previous section.
            typeAbove = s.toObject().value(QStringLiteral("type")).toString();
        }
    }

    // Builds the page setup in inches. An absent "page" gives PageSetup's own defaults; a "page"
    // without a size is Letter, and one without an orientation is portrait.
    PageSetup page(const QJsonValue& v) const
    {
        PageSetup p;
        if (v.isUndefined())
            return p;
        if (!v.isObject())
            fail(QStringLiteral("\"page\" must be an object"));
        const QJsonObject o = v.toObject();
        keys(o, QStringLiteral("\"page\""), {"size", "orientation", "widthIn", "heightIn", "marginIn"});
        const QString size = o.value(QStringLiteral("size")).toString(QStringLiteral("Letter"));
        if (size == u"Letter")
            p.sizeIn = QSizeF(8.5, 11);
        else if (size == u"Legal")
            p.sizeIn = QSizeF(8.5, 14);
        else if (size == u"A4")
            p.sizeIn = QSizeF(8.27, 11.69);
        else
            fail(QStringLiteral("unknown page size \"%1\" (Letter, Legal or A4)").arg(size));
        // Explicit measures replace the named size, but the name has been checked by then, so an
        // unknown "size" is refused even when both measures are given. If only one is given, the
        // other reads as 0 and fails.
        if (o.contains(QStringLiteral("widthIn")) || o.contains(QStringLiteral("heightIn"))) {
            const double w = o.value(QStringLiteral("widthIn")).toDouble();
            const double h = o.value(QStringLiteral("heightIn")).toDouble();
            if (w <= 0 || h <= 0)
                fail(QStringLiteral("the page needs both \"widthIn\" and \"heightIn\" above 0"));
            p.sizeIn = QSizeF(w, h);
        }
        const QString orientation = o.value(QStringLiteral("orientation")).toString(QStringLiteral("portrait"));
        if (orientation != u"portrait" && orientation != u"landscape")
            fail(QStringLiteral("unknown orientation \"%1\" (portrait or landscape)").arg(orientation));
        // Only the flag is set; sizeIn keeps width and height as given and is not swapped here.
        p.landscape = orientation == u"landscape";
        if (o.contains(QStringLiteral("marginIn"))) {
            // The default of -1 makes a margin that is not a number fail the test below instead of
            // passing as 0.
            p.marginIn = o.value(QStringLiteral("marginIn")).toDouble(-1);
            // Both margins together must stay below the shorter side, so that some width is left
            // to print on. On Letter the shorter side is 8.5: a margin of 4 passes (8 in all), one
            // of 4.25 does not (8.5). The shorter side is the same in either orientation, so
            // landscape needs no test of its own.
            if (p.marginIn < 0 || 2 * p.marginIn >= std::min(p.sizeIn.width(), p.sizeIn.height()))
                fail(QStringLiteral("the margin does not fit the page"));
        }
        return p;
    }

private:
    QString m_file;
};

} // namespace

Definition Definition::load(const QString& path)
{
    QFile file(path);
    // Tested apart from opening, so that a missing file and one that cannot be read give different
    // messages.
    if (!file.exists())
        throw DefinitionError(path, QStringLiteral("the report file does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw DefinitionError(path, QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    // The path goes along as the name that later faults are reported under.
    return fromJson(file.readAll(), path);
}

Definition Definition::fromJson(const QByteArray& text, const QString& fileName)
{
    Checker check(fileName);
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parse);
    if (parse.error != QJsonParseError::NoError) {
        const int line = int(text.left(parse.offset).count('\n')) + 1;
        check.fail(QStringLiteral("it is not valid JSON: %1 (line %2)").arg(parse.errorString()).arg(line));
    }
    // A JSON text may also hold an array at its top, which parses without an error and is refused
    // here.
    if (!doc.isObject())
        check.fail(QStringLiteral("it must hold one JSON object"));
    const QJsonObject o = doc.object();
    check.keys(o, QStringLiteral("the report"),
               {"title", "fileTitle", "page", "header", "footer", "hospitalName", "hospitalAddress", "printedBy", "params",
                "source", "headerLines", "sections", "subreports"});

    // Filled while the checks run. A fault throws out of the function and def is lost with it, so
    // a caller never receives a half-checked definition.
    Definition def;
    def.fileName = fileName;
    def.json = o;
    def.params = check.texts(o.value(QStringLiteral("params")), QStringLiteral("\"params\""));
    check.source(o.value(QStringLiteral("source")), QStringLiteral("\"source\""));
    // Read after its check, so the value is a text or absent; an absent source is stored as an
    // empty text.
    def.source = o.value(QStringLiteral("source")).toString();
    def.page = check.page(o.value(QStringLiteral("page")));
    for (const char* key : {"header", "footer"}) {
        const QJsonValue v = o.value(QLatin1String(key));
        // An absent header or footer is accepted. A value that is not a text reads as empty and is
        // refused along with unknown words.
        if (!v.isUndefined() && v.toString() != u"standard" && v.toString() != u"none")
            check.fail(QStringLiteral("\"%1\" must be \"standard\" or \"none\"").arg(QLatin1String(key)));
    }
    for (const char* key : {"title", "fileTitle", "hospitalName", "hospitalAddress", "printedBy"})
        check.templ(o.value(QLatin1String(key)), QStringLiteral("\"%1\"").arg(QLatin1String(key)));
    check.lines(o.value(QStringLiteral("headerLines")), QStringLiteral("\"headerLines\""));
    check.sections(o.value(QStringLiteral("sections")), QStringLiteral("\"sections\""));

    const QJsonValue subs = o.value(QStringLiteral("subreports"));
    if (!subs.isUndefined() && !subs.isObject())
        check.fail(QStringLiteral("\"subreports\" must be an object of named sub-reports"));
    const QJsonObject subObj = subs.toObject();
    // QJsonObject walks its entries sorted by key, so the sub-reports are stored in the order of
    // their names, not in the order the file lists them.
    for (auto it = subObj.begin(); it != subObj.end(); ++it) {
        const QString where = QStringLiteral("sub-report \"%1\"").arg(it.key());
        if (!it.value().isObject())
            check.fail(QStringLiteral("%1 must be an object").arg(where));
        const QJsonObject so = it.value().toObject();
        // "subreports" is not among the known entries, so a sub-report cannot hold sub-reports of
        // its own; "page", "header" and "footer" are refused here too.
        check.keys(so, where, {"params", "source", "heading", "sections"});
        SubreportDefinition sub;
        sub.name = it.key();
        sub.params = check.texts(so.value(QStringLiteral("params")), where + QStringLiteral(" \"params\""));
        check.source(so.value(QStringLiteral("source")), where + QStringLiteral(" \"source\""));
        sub.source = so.value(QStringLiteral("source")).toString();
        check.templ(so.value(QStringLiteral("heading")), where + QStringLiteral(" heading"));
        // The sub-report's label is passed as the place, which sections() adds to each section's
        // name in its messages.
        check.sections(so.value(QStringLiteral("sections")), where);
        sub.json = so;
        def.subreports.append(sub);
    }
    return def;
}

// Finds a sub-report by its exact name, letter case included, or gives nullptr. The pointer leads
// into this definition's own list, so it must not be used after the definition is gone or its list
// has changed.
const SubreportDefinition* Definition::subreport(const QString& name) const
{
    for (const SubreportDefinition& s : subreports)
        if (s.name == name)
            return &s;
    return nullptr;
}

} // namespace report
