#pragma once
// Texts at and just past a column's size, counted in characters as the engines count them: plain
// letters, letters outside the basic plane (two UTF-16 units each) and letters with a combining mark
// (two characters each). A save takes each that fits exactly as it is and refuses the others whole.
// The rows of a Qt Test _data table: box (QString), text (QString), fits (bool).

#include "platform/db/TextLimits.h"

#include <QString>
#include <QtTest>
#include <functional>

namespace hostile {

inline void addColumns()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
}

// The rows for one box whose column holds `size` characters.
inline void addRows(const QString& box, int size)
{
    const QString astral = QString::fromUcs4(U"\U0001D400");  // one character, two UTF-16 units
    const QString marked = QStringLiteral("e\u0301");          // two characters: a letter and its accent
    auto row = [&](const char* what, const QString& text, bool fits) {
        QTest::newRow(qPrintable(box + QLatin1Char(' ') + QLatin1String(what))) << box << text << fits;
    };
    row("at its size", QString(size, u'A'), true);
    row("one past its size", QString(size + 1, u'A'), false);
    row("outside the basic plane at its size", astral.repeated(size), true);
    row("outside the basic plane one past", astral.repeated(size) + astral, false);
    row("combining marks at its size", marked.repeated(size / 2) + QString(size % 2, u'B'), true);
    row("combining marks one past", marked.repeated(size / 2) + QString(size % 2, u'B') + QChar(0x0301), false);
}

// What refused a save: the fault of the db::TooLongError it threw, or an empty box when it saved.
inline db::LengthFault refusal(const std::function<void()>& save)
{
    try {
        save();
    } catch (const db::TooLongError& e) {
        return e.fault();
    }
    return {};
}

} // namespace hostile
