#pragma once
// Writing an exported file (Excel, PDF) the safe way: the target is checked first (open in another
// program, read-only, folder missing or not writable, disk full), the file is written under a
// temporary name in the same folder and only renamed over the chosen name once it is complete, so a
// failed export leaves an existing file as it was. Every failure becomes one English message that
// names the file.

#include <QString>

namespace report {

struct Document;

// Why an export file could not be written.
enum class ExportFault : quint8 {
    None,
    FileInUse,      // another program has the file open (its lock file stands beside it)
    FileReadOnly,   // the file exists and may not be replaced
    FolderMissing,  // the folder does not exist (or is not a folder)
    FolderReadOnly, // the folder may not be written to
    DiskFull,
    NoMemory,
    Failed          // anything else; the message carries the system's words
};

// The fault a system error number (errno) stands for; Failed when it is none of them.
ExportFault faultOfErrno(int errnoValue);

// What stands in the way of writing path, found before anything is written: None when nothing.
ExportFault exportPathFault(const QString& path);

// The message for a fault, naming the file (and its folder where the folder is the fault). detail
// completes the message of Failed ("cannot be written: <detail>.").
QString exportErrorText(ExportFault fault, const QString& path, const QString& detail = {});

// A file written under a temporary name beside its final one. commit() renames it over the final
// name (keeping the permissions of the file it replaces); otherwise the destructor removes it.
class ReplacingFile {
public:
    explicit ReplacingFile(const QString& finalPath);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const QString& tempPath() const { return m_temp; }
    const QString& finalPath() const { return m_final; }
    // false with the message when the rename fails.
    bool commit(QString* error);

private:
    QString m_final;
    QString m_temp;
    bool m_committed = false;
};

// ---- Where an exported or printed file goes ----
// A name with the characters that would make it name folders ("/", "\\", ":") turned into "-": a
// title's dates ("11/30/2026") stay readable.
QString withoutPathCharacters(QString name);

// The day or period the report covers, as its header lines print it: the first date, or the first
// and the last ("11/01/2026 to 11/30/2026"), else a month and year ("November 2026"), else a year
// ("For the year 2026": "2026"), else the day it was printed; empty when none is known.
QString dayOrPeriodOf(const Document& doc);

// The name first offered for the report's file, without a folder or an extension: the title (for a
// printout without one its file title, else the report file's name) and its day or period unless the title holds a day already,
// without path characters ("GRAND CENSUS REPORT 11-20-2026").
QString exportBaseName(const Document& doc);

// The folder a save dialog opens in: the last folder the clerk wrote a report file to, while it
// exists, else the clerk's documents folder (the home folder when there is none). Kept in the
// per-user settings, group "Report Files", key "LastFolder".
QString exportFolder();
void rememberExportFolder(const QString& writtenFile);

// The file first offered for the report: exportFolder()/exportBaseName(doc) + extension (".pdf").
QString offeredExportFile(const Document& doc, const QString& extension);

} // namespace report
