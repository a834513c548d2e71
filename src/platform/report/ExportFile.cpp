/*
 * Works out where an exported report goes and puts the finished file there. The offered path joins
 * a folder, the remembered one if it still exists, with a name built from the document's title and
 * the day or period in its header lines. A target path can be tested before writing, and both that
 * test and a failed rename yield an ExportFault, which one function turns into the user's message.
 * ReplacingFile supplies a temporary name beside the target; its content must be complete before
 * commit() renames it over the old file.
 */
#include "platform/report/ExportFile.h"

#include "platform/report/Document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace report {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// Below this, a folder's disk counts as full: no report fits in it.
constexpr qint64 kNearlyFull = 64 * 1024;

} // namespace

ExportFault faultOfErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0:
        // Zero means no cause was recorded, not success: None would give an empty message for an
        // export that failed.
        return ExportFault::Failed;
    case EACCES:
    case EPERM:
    case EROFS:
        // A rename needs write permission on the folder, so a refusal is put down to the folder,
        // not the file.
        return ExportFault::FolderReadOnly;
    case ENOENT:
    case ENOTDIR:
        return ExportFault::FolderMissing;
    case ENOSPC:
    case EDQUOT:
        return ExportFault::DiskFull;
    case EBUSY:
    case ETXTBSY:
        return ExportFault::FileInUse;
    case ENOMEM:
        return ExportFault::NoMemory;
    default:
        return ExportFault::Failed;
    }
}

ExportFault exportPathFault(const QString& path)
{
    // The first fault found is returned, so the order decides the message: a missing folder comes
    // before everything that would look inside it. None describes this moment only; commit() still
    // reports its own failure.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists() || !folder.isDir())
        return ExportFault::FolderMissing;
    // LibreOffice keeps ".~lock.<name>#" beside a file it has open; Excel keeps "~$<name>".
    const QDir dir(folder.absoluteFilePath());
    if (QFileInfo::exists(dir.filePath(QStringLiteral(".~lock.") + file.fileName() + QLatin1Char('#')))
        || QFileInfo::exists(dir.filePath(QStringLiteral("~$") + file.fileName())))
        return ExportFault::FileInUse;
    // Replacing by rename would not be stopped by a read-only target, since only the folder's
    // permission counts there, so it is refused here.
    if (file.exists() && (file.isDir() || !file.isWritable()))
        return file.isDir() ? ExportFault::Failed : ExportFault::FileReadOnly;
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.isReadOnly())
        return ExportFault::FolderReadOnly;
    if (!folder.isWritable())
        return ExportFault::FolderReadOnly;
    // bytesAvailable() is negative when the size is unknown, which must not count as full. With
    // the limit at 65536 bytes, 65535 free is full and 65536 passes.
    if (storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0
        && storage.bytesAvailable() < kNearlyFull)
        return ExportFault::DiskFull;
    return ExportFault::None;
}

QString exportErrorText(ExportFault fault, const QString& path, const QString& detail)
{
    const QString file = native(path);
    const QString folder = native(folderOf(path));
    switch (fault) {
    case ExportFault::None:
        return {};
    case ExportFault::FileInUse:
        return QStringLiteral("The file \"%1\" is open in another program. Close it there, then export again.")
            .arg(file);
    case ExportFault::FileReadOnly:
        return QStringLiteral("The file \"%1\" is read-only and cannot be replaced.").arg(file);
    case ExportFault::FolderMissing:
        return QStringLiteral("The file \"%1\" cannot be written: the folder \"%2\" does not exist.").arg(file, folder);
    case ExportFault::FolderReadOnly:
        return QStringLiteral("The file \"%1\" cannot be written: the folder \"%2\" is not writable.").arg(file, folder);
    case ExportFault::DiskFull:
        return QStringLiteral("The file \"%1\" cannot be written: the disk is full.").arg(file);
    case ExportFault::NoMemory:
        return QStringLiteral("The file \"%1\" cannot be written: there is not enough memory.").arg(file);
    case ExportFault::Failed:
        break;
    }
    if (detail.isEmpty())
        return QStringLiteral("The file \"%1\" cannot be written.").arg(file);
    // Only Failed uses the detail, which should come without a final period. Both texts go into
    // one arg() call, so a "%2" within the path is not taken for a placeholder.
    return QStringLiteral("The file \"%1\" cannot be written: %2.").arg(file, detail);
}

ReplacingFile::ReplacingFile(const QString& finalPath) : m_final(finalPath)
{
    // The temporary file stands in the target's own folder because rename cannot cross file
    // systems. For "Census.xlsx" and the number 42 it is ".Census.xlsx.0000002a.part". Only the
    // name is chosen here; no file is created.
    const QFileInfo info(finalPath);
    const QDir dir(info.absolutePath());
    do {
        m_temp = dir.filePath(QStringLiteral(".%1.%2.part")
                                  .arg(info.fileName())
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    } while (QFileInfo::exists(m_temp));
}

ReplacingFile::~ReplacingFile()
{
    // Without a successful commit the partial file goes and the old target stays as it was.
    if (!m_committed)
        QFile::remove(m_temp);
}

bool ReplacingFile::commit(QString* error)
{
    const QFileInfo old(m_final);
    // The renamed file brings its own permissions along, so the old file's are copied to it
    // beforehand.
    if (old.exists())
        QFile::setPermissions(m_temp, old.permissions());
    // rename(2) replaces the old file in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_final).constData()) != 0) {
        // Saved at once, since the calls that build the message may change errno.
        const int e = errno;
        if (error) {
            const ExportFault fault = faultOfErrno(e);
            *error = exportErrorText(fault, m_final, QString::fromLocal8Bit(std::strerror(e)));
        }
        return false;
    }
    m_committed = true;
    return true;
}

QString withoutPathCharacters(QString name)
{
    // A slash would make folders of a date: "11/20/2026" becomes "11-20-2026".
    for (QChar& c : name)
        if (c == u'/' || c == u'\\' || c == u':')
            c = u'-';
    return name;
}

namespace {
// A day as reports print it ("11/20/2026").
const QRegularExpression& printedDay()
{
    static const QRegularExpression date(QStringLiteral("\\b\\d{1,2}/\\d{1,2}/\\d{4}\\b"));
    return date;
}
} // namespace

QString dayOrPeriodOf(const Document& doc)
{
    // The first line that prints a day names the report's day or period. A second day on that line
    // is the period's end only when "to" or a dash joins the two ("From 11/01/2026 to 11/30/2026");
    // "As of midnight, 12/10/2026; amounts as of 12/15/2026" is a day report read on a later day.
    static const QRegularExpression period(
        QStringLiteral("\\b(\\d{1,2}/\\d{1,2}/\\d{4})\\s*(?:to|-|\u2013)\\s*(\\d{1,2}/\\d{1,2}/\\d{4})\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Each pass reads all header lines before the next, so a full day in a later line wins over a
    // month in an earlier one.
    for (const QString& line : doc.headerLines) {
        const QRegularExpressionMatch day = printedDay().match(line);
        if (!day.hasMatch())
            continue;
        const QRegularExpressionMatch both = period.match(line);
        // A period whose two ends are equal falls through and is named as the single day.
        if (both.hasMatch() && both.captured(1) != both.captured(2))
            return both.captured(1) + QStringLiteral(" to ") + both.captured(2);
        return day.captured(0);
    }
    // Month names are fixed to English, so the user's system language does not change what
    // matches. "November, 2026" gives "November 2026".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << english.monthName(m, QLocale::LongFormat);
    static const QRegularExpression month(
        QStringLiteral("\\b(%1),? (\\d{4})\\b").arg(months.join(u'|')), QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : doc.headerLines) {
        const QRegularExpressionMatch m = month.match(line);
        if (m.hasMatch())
            return m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    // A year report prints its year alone ("For the year 2026").
    static const QRegularExpression year(QStringLiteral("\\byear (\\d{4})\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : doc.headerLines) {
        const QRegularExpressionMatch y = year.match(line);
        if (y.hasMatch())
            return y.captured(1);
    }
    // With no day, month or year in the header lines, the print date stands in; an invalid one
    // gives an empty string, and the name then has no period.
    return doc.printedAt.isValid() ? doc.printedAt.date().toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString exportBaseName(const Document& doc)
{
    // The first non-empty of title, file title and report name is used; "DailyAdmissionList.rpt"
    // gives "DailyAdmissionList".
    QString title = doc.title.simplified();
    if (title.isEmpty())
        title = doc.fileTitle.simplified();
    if (title.isEmpty())
        title = QFileInfo(doc.reportName).completeBaseName();
    // A title that holds its day or period already ("Admission Report for 11/01/2026 to ...").
    const QString period = printedDay().match(title).hasMatch() ? QString() : dayOrPeriodOf(doc);
    // Slashes are replaced after joining, as the period still holds them: "DAILY ADMISSION LIST"
    // and "11/20/2026" give "DAILY ADMISSION LIST 11-20-2026".
    return withoutPathCharacters(period.isEmpty() ? title : title + QLatin1Char(' ') + period).trimmed();
}

namespace {
// Reading and remembering the folder share this group and key; changing either drops the folder
// users have stored.
const QString kFilesGroup = QStringLiteral("Report Files");
const QString kLastFolderKey = QStringLiteral("LastFolder");
} // namespace

QString exportFolder()
{
    QSettings settings;
    const QString last = settings.value(kFilesGroup + QLatin1Char('/') + kLastFolderKey).toString();
    // The remembered folder may have been deleted or its drive unplugged. The setting is kept, so
    // it is offered again once the folder is back.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void rememberExportFolder(const QString& writtenFile)
{
    QSettings settings;
    // Takes the file's path and stores its parent; passing a folder would store the folder above
    // it.
    settings.setValue(kFilesGroup + QLatin1Char('/') + kLastFolderKey, QFileInfo(writtenFile).absolutePath());
}

QString offeredExportFile(const Document& doc, const QString& extension)
{
    // The extension is appended as given, so it must bring its own dot (".xlsx"). An existing file
    // of that name is not looked for.
    return QDir(exportFolder()).filePath(exportBaseName(doc) + extension);
}

} // namespace report
