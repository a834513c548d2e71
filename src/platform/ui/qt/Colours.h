#pragma once
// The colours the windows give a control to show what it needs: a required entry's blue caption,
// a box that holds a wrong entry.

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace ui {

// The text of a caption: a label's, or the caption of a check box or option button.
inline void setCaptionColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// The background of a box the clerk types in.
inline void setBoxColour(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

} // namespace ui
