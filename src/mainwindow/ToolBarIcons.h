#pragma once
// The pictures of the main window's tool-bar buttons and tree, drawn by the program itself.
#include <QIcon>
#include <QString>

namespace mainwindow {
QIcon toolBarIcon(int index);
// "CloseFolder", "OpenFolder", "Patient".
QIcon treeIcon(const QString& key);
QIcon findIcon();
} // namespace mainwindow
