#pragma once
// The clerk's paste: the box takes the focus, its whole text is selected and Ctrl+V puts the
// clipboard's text over it, as a paste from another program does. A NUL or a noncharacter, which no
// key types, reaches a box only this way. For a line edit or a box of several lines.

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QtTest>

namespace testsupport {

template <class Box> void pasteOver(Box* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace testsupport
