#pragma once
// How "Select Image" asks for the picture file. The program asks with a file dialog; a test sets a
// chooser of its own that answers as the clerk would (a path, or "" for a cancelled dialog).

#include <QString>
#include <functional>

class QWidget;

namespace admission {

using PhotoChooser = std::function<QString(QWidget* parent)>;

// Sets the chooser; an empty one restores the file dialog.
void setPhotoChooser(PhotoChooser chooser);
// The path the clerk chose, "" when cancelled.
QString choosePhotoPath(QWidget* parent);

} // namespace admission
