#pragma once
// The admission's photo in the hospital's file store (Patient_Files.tbdbimage): one row per
// admission, found by TableName "tbMaster", FieldName "PatientImages" and IDKEY the admission number.
// The row holds the chosen file's bytes unchanged, FileType ".jpeg" whatever the format, ImgNote
// "Image", TransDate the workstation's "M/d/yy H:mm" and FileSize the count of bytes as text.
//
// Only image files (JPEG, PNG, GIF or BMP, by their first bytes) of at most kMaxPhotoBytes are
// taken; anything else is refused with a message that says why, and nothing is stored.

#include "platform/db/Database.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace admission {

inline constexpr qint64 kMaxPhotoBytes = 2 * 1024 * 1024; // 2 MiB

// Why the file cannot be the photo ("" when it can): missing or unreadable, empty, too large, or no
// image.
QString PhotoFileProblem(const QString& path);
// The same for bytes already read.
QString PhotoDataProblem(const QByteArray& data);
// "M/d/yy H:mm".
QString PhotoTransDate(const QDateTime& when);

// Replaces the admission's photo with the file's bytes, inside the caller's transaction. Throws
// db::DbError (the reason of PhotoFileProblem) when the file cannot be the photo.
void StorePhotoFile(const QSqlDatabase& db, const QString& idNum, const QString& path, const QDateTime& now);
void StorePhoto(const QSqlDatabase& db, const QString& idNum, const QByteArray& data, const QDateTime& now);
// Deletes the admission's photo; the count of rows deleted (0: none was stored).
int DeletePhoto(const QSqlDatabase& db, const QString& idNum);
// The admission's photo, empty when none is stored.
QByteArray LoadPhoto(const QSqlDatabase& db, const QString& idNum);

} // namespace admission
