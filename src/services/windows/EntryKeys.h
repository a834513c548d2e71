#pragma once
// The keys of the entry windows (discharge, room status, room transfer): Enter, either key, moves to
// the next control as Tab does, except on a button, which takes it as its own press; an apostrophe is
// never typed into any control. One filter object for a whole window, installed on each of its
// controls; whatever else a window does with its keys stays in its own eventFilter.

#include <QObject>

class QWidget;

class EntryKeys : public QObject {
public:
    // Installs the filter on every control that window has now; the filter belongs to the window.
    static EntryKeys* installOn(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
