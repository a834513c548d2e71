/*
 * Creates a folder path from the topmost missing folder down, each with owner-only rights.
 */
#include "platform/user/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace user {

bool makePrivateFolder(const QString& path)
{
    QString dir = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo(dir).exists()) {
        missing.prepend(dir);
        const QString up = QFileInfo(dir).absolutePath();
        // The root is its own parent, so the climb ends there.
        if (up == dir)
            break;
        dir = up;
    }
    // A failed mkdir is forgiven if the folder exists by then.
    for (const QString& d : missing)
        if (!QDir().mkdir(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner) &&
            !QFileInfo(d).isDir())
            return false;
    return QFileInfo(path).isDir();
}

} // namespace user
