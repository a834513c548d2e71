/*
 * Loads and saves what the admission form shows of the clinical history: one header row per
 * admission number, and one entry out of the admission's vital signs. Loading and saving share
 * firstEntryNumber, so both agree on which entry is the admission's first. The two saves write
 * through TrackedRow, which adds the change lines to the caller's changeLog, and they expect to
 * run inside the admission's transaction. SaveFirstVitalSigns returns the entry's number, which
 * the caller passes back as the shown entry so that a later save writes the same one.
 */
#include "admission/rules/ClinicalHistory.h"

#include "platform/db/Dialect.h"

namespace admission {

namespace {

// A NULL column and an empty one read alike, as empty text.
QString historyText(const QSqlRecord& r, const char* column)
{
    const QVariant v = r.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString();
}

// The number of the admission's first vital signs: its first dated entry, else the first marked as the
// admission's (Null for none), as one expression with two "?" for the admission number.
QString firstEntryNumber(const QSqlDatabase& db)
{
    // Each subquery stands where a single value is expected, so without the limit an admission
    // with several entries would make the statement fail. The second subquery catches an entry
    // without a date, which SaveFirstVitalSigns adds when the date box holds no readable date.
    const QString limit = db::Dialect(db).limit(1);
    return QStringLiteral("COALESCE((SELECT TransNum FROM Station.tbNurseVitalSigns WHERE IDNum = ? AND TransDate IS "
                          "NOT NULL ORDER BY TransDate, TransNum") +
           limit +
           QStringLiteral("), (SELECT TransNum FROM Station.tbNurseVitalSigns WHERE IDNum = ? AND AdmissionEntry = 1 "
                          "ORDER BY TransNum") +
           limit + QStringLiteral("))");
}

// The entry shown when it is still the admission's, else the first (firstEntryNumber); 0 when none is.
qint64 findEntry(const QSqlDatabase& db, const QString& idNum, qint64 shown)
{
    // The lookup asks for the admission number as well, so an entry that was deleted or belongs to
    // another admission is not written; the search then falls back to the first entry.
    if (shown > 0) {
        const QVariant v = db::scalar(
            db, QStringLiteral("SELECT TransNum FROM Station.tbNurseVitalSigns WHERE IDNum = ? AND TransNum = ?"),
            {idNum, shown});
        if (v.isValid())
            return v.toLongLong();
    }
    // This SELECT returns a row even when no entry exists, with NULL in it, hence the test for
    // null besides the one for valid.
    const QVariant v = db::scalar(db, QStringLiteral("SELECT ") + firstEntryNumber(db), {idNum, idNum});
    return v.isValid() && !v.isNull() ? v.toLongLong() : 0;
}

} // namespace

const TableDef& ClinicalHeaderTable()
{
    static const TableDef def = [] {
        TableDef d{QStringLiteral("Patient_Data.tbPatientHistory"),
                   QStringLiteral("admission's history"),
                   {textColumn("IDNum", 20)},
                   {textColumn("AdmDiagnosis", 2000), textColumn("ChiefComplaint", 2000),
                    textColumn("AdmImpression", 2000), textColumn("Precautions", 2000), textColumn("MedicoLegal", 1),
                    textColumn("Height", 20), textColumn("Weight", 20), textColumn("AlertTags", 500)}};
        d.upsert = true;
        return d;
    }();
    return def;
}

const TableDef& VitalSignsTable()
{
    // TransDate is not among the columns, so saving through this table leaves the date of an
    // existing entry as it is.
    static const TableDef def{QStringLiteral("Station.tbNurseVitalSigns"),
                              QStringLiteral("vital-sign entry"),
                              {ColumnDef{QStringLiteral("TransNum"), ColumnKind::Integer, 0, false}},
                              {textColumn("NInitial", 20), textColumn("RespRate", 20), textColumn("PulseRate", 20),
                               textColumn("Temperature", 20), textColumn("BP", 20), textColumn("O2Sat", 20)}};
    return def;
}

std::optional<ClinicalHeader> LoadClinicalHeader(const QSqlDatabase& db, const QString& idNum)
{
    const db::RowRead row = db::readRow(db,
                                        QStringLiteral("SELECT AdmDiagnosis, ChiefComplaint, AdmImpression, "
                                                       "Precautions, MedicoLegal, Height, Weight, AlertTags "
                                                       "FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                                        {idNum.trimmed()});
    // No row means that no history was saved yet, which the caller can tell from a history whose
    // fields are all blank.
    if (!row.found)
        return std::nullopt;
    const QSqlRecord& r = row.record;
    ClinicalHeader h;
    h.AdmDiagnosis = historyText(r, "AdmDiagnosis");
    h.ChiefComplaint = historyText(r, "ChiefComplaint");
    h.AdmImpression = historyText(r, "AdmImpression");
    h.Precautions = historyText(r, "Precautions");
    // Just an exact "Y" ticks the box; NULL, "N" or anything else reads as unticked.
    h.MedicoLegal = historyText(r, "MedicoLegal") == u"Y";
    h.Height = historyText(r, "Height");
    h.Weight = historyText(r, "Weight");
    h.AlertTags = historyText(r, "AlertTags");
    return h;
}

std::optional<VitalSignEntry> LoadFirstVitalSigns(const QSqlDatabase& db, const QString& idNum)
{
    const QString id = idNum.trimmed();
    // The entry found and read in one read.
    const db::RowRead row = db::readRow(db,
                                        QStringLiteral("SELECT TransNum, TransDate, NInitial, RespRate, PulseRate, "
                                                       "Temperature, BP, O2Sat FROM Station.tbNurseVitalSigns "
                                                       "WHERE TransNum <> 0 AND TransNum = ") +
                                            firstEntryNumber(db),
                                        {id, id});
    // When the admission has no first entry the number compared with is NULL, which matches no
    // row.
    if (!row.found)
        return std::nullopt;
    const QSqlRecord& r = row.record;
    VitalSignEntry e;
    e.TransNum = r.value(QStringLiteral("TransNum")).toLongLong();
    e.TransDate = db::fromDb(r.value(QStringLiteral("TransDate")));
    e.NInitial = historyText(r, "NInitial");
    e.RespRate = historyText(r, "RespRate");
    e.PulseRate = historyText(r, "PulseRate");
    e.Temperature = historyText(r, "Temperature");
    e.BP = historyText(r, "BP");
    e.O2Sat = historyText(r, "O2Sat");
    return e;
}

QString VitalSignDateText(const QDateTime& when)
{
    // This is the first format ReadVitalSignDate tries, so a text written here reads back to the
    // same second.
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

QDateTime ReadVitalSignDate(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // A format has to match the whole text, and the first that does wins: "03/10/2024 02:30 PM"
    // fails the two formats with seconds and is read by the third as 14:30.
    for (const char* format :
         {"MM/dd/yyyy hh:mm:ss AP", "M/d/yyyy h:mm:ss AP", "MM/dd/yyyy hh:mm AP", "M/d/yyyy h:mm AP",
          "MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return dt;
    }
    // A date without a time is taken as midnight: "03/10/2024" becomes 03/10/2024 00:00.
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(format));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    // An unreadable text gives the same invalid date as a blank one; no error is raised here.
    return {};
}

void SaveClinicalHeader(const QSqlDatabase& db, const QString& idNum, const ClinicalHeader& h, QString& changeLog)
{
    const QString id = SavedAdmissionNumber(
        db, idNum, QStringLiteral("The admission's history is saved only inside the admission's transaction."));
    TrackedRow row(db, ClinicalHeaderTable(), {id});
    // The value is taken by copy, so the header the caller passed stays as it was.
    const auto set = [&row](const char* column, QString value) { row.SetTrackedField(QLatin1String(column), value); };
    set("AdmDiagnosis", h.AdmDiagnosis);
    set("ChiefComplaint", h.ChiefComplaint);
    set("AdmImpression", h.AdmImpression);
    set("Precautions", h.Precautions);
    // A new row's "N" is the default of an unticked box, not a change the clerk made.
    QString medicoLegal = h.MedicoLegal ? QStringLiteral("Y") : QStringLiteral("N");
    // The last argument is true just for a new row with the box unticked. A new row with the box
    // ticked, or an existing row going from "Y" to "N", passes false and counts as the clerk's
    // change.
    row.SetTrackedField(QStringLiteral("MedicoLegal"), medicoLegal, false, !row.exists() && !h.MedicoLegal);
    set("Height", h.Height);
    set("Weight", h.Weight);
    set("AlertTags", h.AlertTags);
    row.Update(changeLog);
}

// Updates the admission's entry when findEntry gives one, and otherwise inserts a bare row first
// and fills it through the same tracked update. The number returned is never 0 after an insert
// that worked as the database numbers its rows from 1.
qint64 SaveFirstVitalSigns(const QSqlDatabase& db, const QString& idNum, qint64 shownTransNum, const VitalSignEntry& e,
                           const QString& dateText, QString& changeLog)
{
    const QString id = SavedAdmissionNumber(
        db, idNum, QStringLiteral("The admission's vital signs is saved only inside the admission's transaction."));
    qint64 transNum = findEntry(db, id, shownTransNum);
    const bool added = transNum == 0;
    if (added) {
        // The date box matters just for a new entry. A text that cannot be read is stored as NULL,
        // and the mark AdmissionEntry = 1 then lets firstEntryNumber find the entry again.
        const QDateTime when = ReadVitalSignDate(dateText);
        QSqlQuery q =
            db::exec(db,
                     QStringLiteral("INSERT INTO Station.tbNurseVitalSigns (IDNum, TransDate, AdmissionEntry) "
                                    "VALUES (?, ?, 1) RETURNING TransNum"),
                     {id, when.isValid() ? db::toDb(when) : QVariant()});
        // Without the number there is no key for the update below; the exception leaves the
        // caller's transaction to be rolled back.
        if (!q.next())
            throw db::DbError(QStringLiteral("The new vital-sign entry gave no number."));
        transNum = q.value(0).toLongLong();
    }
    // The row just added reads as a new one: its values give their change lines as if it were added.
    TrackedRow row(db, VitalSignsTable(), {transNum});
    const auto set = [&row](const char* column, QString value) { row.SetTrackedField(QLatin1String(column), value); };
    // The initials are set once, when the entry is added; a later save changes the measurements
    // and keeps the initials on file.
    if (added)
        set("NInitial", e.NInitial);
    set("RespRate", e.RespRate);
    set("PulseRate", e.PulseRate);
    set("Temperature", e.Temperature);
    set("BP", e.BP);
    set("O2Sat", e.O2Sat);
    row.Update(changeLog);
    return transNum;
}

// Gives the description of the admission's problem with the lowest ProblemID. The outer join keeps
// that problem even when its code is not in the build file, so the answer is then empty and not
// the description of the next problem.
QString PatientProblemDescription(const QSqlDatabase& db, const QString& idNum)
{
    const QVariant v = db::scalar(db,
                                  QStringLiteral("SELECT B.Description FROM Station.tbPatientProblem A "
                                                 "LEFT OUTER JOIN Build_File.tbPatientProblem B ON A.PPCode = B.PPCode "
                                                 "WHERE A.IDNum = ? ORDER BY A.ProblemID") +
                                      db::Dialect(db).limit(1),
                                  {idNum.trimmed()});
    // No problem on file, a code without a match and a NULL description all come back as empty
    // text.
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

} // namespace admission
