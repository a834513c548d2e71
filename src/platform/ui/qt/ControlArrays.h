#pragma once
// A form's control array: the controls named "<name>_0" to "<name>_<count - 1>", in that order. A
// control the form does not have stands in the list as nullptr.

#include <QList>
#include <QString>
#include <QWidget>

namespace ui {

template <typename T> QList<T*> controlArray(const QWidget* form, const char* name, int count)
{
    QList<T*> out;
    for (int i = 0; i < count; ++i)
        out << form->findChild<T*>(QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i));
    return out;
}

} // namespace ui
