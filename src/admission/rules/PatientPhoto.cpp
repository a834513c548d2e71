/*
 * Checks, stores, deletes and loads an admission's photo as one database row. Storing from a path
 * first checks the file on disk, then reads it and passes the bytes to the storing function, which
 * checks them again and replaces the old row. The statements share one key, so a photo stored here
 * is the one found by loading and deleting.
 */
#include "admission/rules/PatientPhoto.h"

#include "platform/db/Dialect.h"

#include <QFile>
#include <QFileInfo>

namespace admission {

namespace {

const QString kTable = QStringLiteral("tbMaster");
const QString kField = QStringLiteral("PatientImages");

// Looks at the leading signature only and does not decode the picture. The longest signature has
// eight bytes, so the first 16 bytes of a file are enough for the test.
bool isImage(const QByteArray& d)
{
    return d.startsWith("\xFF\xD8\xFF") || d.startsWith("\x89PNG\r\n\x1A\n") || d.startsWith("GIF87a") ||
           d.startsWith("GIF89a") || d.startsWith("BM");
}

QString tooLarge()
{
    return QStringLiteral("The picture is larger than %1 MB and is not stored. Choose a smaller picture.")
        .arg(kMaxPhotoBytes / (1024 * 1024));
}

} // namespace

QString PhotoDataProblem(const QByteArray& data)
{
    if (data.isEmpty())
        return QStringLiteral("The file is empty and is not stored.");
    if (data.size() > kMaxPhotoBytes)
        return tooLarge();
    if (!isImage(data))
        return QStringLiteral("The file is not a picture (JPEG, PNG, GIF or BMP) and is not stored.");
    return {};
}

QString PhotoFileProblem(const QString& path)
{
    const QFileInfo info(path);
    if (path.trimmed().isEmpty() || !info.isFile())
        return QStringLiteral("The file %1 cannot be found.").arg(path);
    if (info.size() == 0)
        return QStringLiteral("The file is empty and is not stored.");
    // The size comes from the file's directory entry, so a file that is too large is refused
    // before its content is read into memory. Exactly 2,097,152 bytes still pass; one more does
    // not.
    if (info.size() > kMaxPhotoBytes)
        return tooLarge();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("The file %1 cannot be read: %2").arg(path, f.errorString());
    if (!isImage(f.read(16)))
        return QStringLiteral("The file is not a picture (JPEG, PNG, GIF or BMP) and is not stored.");
    return {};
}

QString PhotoTransDate(const QDateTime& when)
{
    return when.toString(QStringLiteral("M/d/yy H:mm"));
}

void StorePhoto(const QSqlDatabase& db, const QString& idNum, const QByteArray& data, const QDateTime& now)
{
    // Callers may come here with bytes directly, and a file can change between its check and its
    // reading, so the bytes themselves are tested.
    const QString problem = PhotoDataProblem(data);
    if (!problem.isEmpty())
        throw db::DbError(problem);
    const QString id = idNum.trimmed();
    // The text NEW counts as no number, compared in capitals after trimming; a photo stored under
    // it would belong to no particular admission.
    if (id.isEmpty() || id == u"NEW")
        throw db::DbError(QStringLiteral("The admission has no number."));
    // Removing the old row first keeps one photo per admission. The caller's transaction must span
    // both statements, or a failed insert would leave the admission without its former photo.
    DeletePhoto(db, id);
    db::execute(db,
                QStringLiteral("INSERT INTO Patient_Files.tbdbimage (TableName, FieldName, IDKEY, FileType, ImgNote, "
                               "TransDate, DbImage, FileSize) VALUES (?, ?, ?, '.jpeg', 'Image', ?, ?, ?)"),
                {kTable, kField, id, PhotoTransDate(now), data, QString::number(data.size())});
}

void StorePhotoFile(const QSqlDatabase& db, const QString& idNum, const QString& path, const QDateTime& now)
{
    const QString problem = PhotoFileProblem(path);
    if (!problem.isEmpty())
        throw db::DbError(problem);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("The file %1 cannot be read: %2").arg(path, f.errorString()));
    StorePhoto(db, idNum, f.readAll(), now);
}

int DeletePhoto(const QSqlDatabase& db, const QString& idNum)
{
    return db::execute(db,
                       QStringLiteral("DELETE FROM Patient_Files.tbdbimage WHERE TableName = ? AND FieldName = ? "
                                      "AND IDKEY = ?"),
                       {kTable, kField, idNum.trimmed()});
}

QByteArray LoadPhoto(const QSqlDatabase& db, const QString& idNum)
{
    // Should several rows share the key, the one with the highest ImageID is taken.
    const QVariant v = db::scalar(db,
                                  QStringLiteral("SELECT DbImage FROM Patient_Files.tbdbimage WHERE TableName = ? "
                                                 "AND FieldName = ? AND IDKEY = ? ORDER BY ImageID DESC") +
                                      db::Dialect(db).limit(1),
                                  {kTable, kField, idNum.trimmed()});
    return v.isValid() ? v.toByteArray() : QByteArray();
}

} // namespace admission
