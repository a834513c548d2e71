/*
 * Works out the order of rows as a list of indexes and leaves the rows themselves where they are.
 * Each key value is first classified into a flat table of cells, so the many comparisons of a sort
 * need not inspect variants again. Two cells of the same known kind are compared directly; mixed
 * or other kinds go to the caller's rules.
 */
#include "platform/report/SortKeys.h"

#include "platform/report/Template.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <numeric>
#include <optional>

namespace report {

namespace {

struct Key {
    enum Kind : quint8 { Other, Null, Number, Day, Moment, Text };
    Kind kind = Other;
    double number = 0; // a number, or a day's number
    // Points into the caller's rows or at the shared null, so the rows must not change while the
    // sort runs.
    const QVariant* value = nullptr;
    // A text's caselessAscii, made the first time the text is compared (rows in order by a first
    // key compare their texts only where that key ties).
    bool caselessMade = false;
    // Stays empty when caselessAscii gives no result; caselessMade tells that apart from not yet
    // tried.
    std::optional<QString> caseless;
    const std::optional<QString>& caselessText()
    {
        if (!caselessMade) {
            caseless = caselessAscii(*static_cast<const QString*>(value->constData()));
            caselessMade = true;
        }
        return caseless;
    }
};

} // namespace

std::vector<int> sortedOrder(const QList<QVariantList>& rows, const QList<QPair<int, bool>>& keys,
                             const SortRules& rules)
{
    static const QVariant kNone;
    const std::size_t n = std::size_t(rows.size());
    const std::size_t k = std::size_t(keys.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (k == 0 || n < 2)
        return order;
    // Row r's key j sits at r * k + j: with two keys, row 3 has cells 6 and 7.
    std::vector<Key> cells(n * k);
    for (std::size_t r = 0; r < n; ++r) {
        const QVariantList& row = rows.at(qsizetype(r));
        for (std::size_t j = 0; j < k; ++j) {
            const int col = keys.at(qsizetype(j)).first;
            Key& key = cells[r * k + j];
            // A column outside the row, as in a short row, sorts as null instead of failing.
            key.value = col >= 0 && col < row.size() ? &row.at(col) : &kNone;
            const QVariant& v = *key.value;
            // Tested before the types, so a null date or text is Null and its content is never
            // read.
            if (v.isNull()) {
                key.kind = Key::Null;
            } else if (rules.isNumber(v.typeId())) {
                key.kind = Key::Number;
                key.number = numberOf(v);
            } else if (v.typeId() == QMetaType::QDate) {
                key.kind = Key::Day;
                key.number = double(static_cast<const QDate*>(v.constData())->toJulianDay());
            } else if (v.typeId() == QMetaType::QDateTime) {
                key.kind = Key::Moment;
            } else if (v.typeId() == QMetaType::QString) {
                key.kind = Key::Text;
            }
        }
    }
    const auto compareKeys = [&rules](Key& a, Key& b) {
        if (a.kind != b.kind)
            return rules.compare(*a.value, *b.value);
        switch (a.kind) {
        case Key::Null: return 0;
        case Key::Number:
        case Key::Day: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        case Key::Moment: {
            const QDateTime& x = *static_cast<const QDateTime*>(a.value->constData());
            const QDateTime& y = *static_cast<const QDateTime*>(b.value->constData());
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case Key::Text:
            // The prepared forms serve only when both texts have one; otherwise both originals are
            // compared without regard to case.
            if (a.caselessText() && b.caselessText())
                return QString::compare(*a.caseless, *b.caseless, Qt::CaseSensitive);
            return QString::compare(*static_cast<const QString*>(a.value->constData()),
                                    *static_cast<const QString*>(b.value->constData()), Qt::CaseInsensitive);
        case Key::Other: break;
        }
        return rules.compare(*a.value, *b.value);
    };
    const auto before = [&](int a, int b) {
        Key* x = &cells[std::size_t(a) * k];
        Key* y = &cells[std::size_t(b) * k];
        for (std::size_t j = 0; j < k; ++j) {
            const int c = compareKeys(x[j], y[j]);
            // The flag true means descending. With keys (2, false) and (0, true), rows tied on
            // column 2 come with the larger column 0 first.
            if (c != 0)
                return keys.at(qsizetype(j)).second ? c > 0 : c < 0;
        }
        // Full ties must answer false: the standard sorts need a strict order, and the stable sort
        // then keeps tied rows in source order.
        return false;
    };
    // Rows already in order (most sources give them so) stay as they are, at the cost of one look.
    if (!std::is_sorted(order.cbegin(), order.cend(), before))
        std::stable_sort(order.begin(), order.end(), before);
    return order;
}

} // namespace report
