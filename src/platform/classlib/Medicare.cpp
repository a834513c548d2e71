/*
 * Reads an admission's PhilHealth membership and reads, checks, saves and merges its CF4 record.
 * The list from CF4Sections drives the length check, the search for missing sections and the
 * merge, each reaching a section's text through its member pointer. clsCF4 builds on the free
 * functions: showEntry passes the membership to the registered window, ValidateRequirements
 * reports gaps, and ConsolidateRecords fills an admission's gaps from an earlier visit and writes
 * through SaveCF4. The entry window is one callback shared by all clsCF4 objects.
 */
#include "platform/classlib/Medicare.h"

#include "platform/classlib/TAVRENClasses.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Boxes.h"

#include <QSqlQuery>

namespace classlib {

// Runs two independent look-ups, one for the admission and its patient, one for the membership. An
// empty number returns at once with both flags false, so callers must test admissionOnFile and
// member before using the texts.
MemberData ReadMemberData(const QSqlDatabase& db, const QString& idNum)
{
    MemberData m;
    m.idNum = idNum.trimmed();
    if (m.idNum.isEmpty())
        return m;
    // The outer join keeps an admission whose patient has no master row: it still counts as on
    // file, only without a name.
    QSqlQuery a = db::exec(db,
                           QStringLiteral("SELECT P.HospNum, M.LastName, M.FirstName, M.MiddleName "
                                          "FROM Patient_Data.tbPatient P "
                                          "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                                          "WHERE P.IDNum = ?"),
                           {m.idNum});
    if (a.next()) {
        m.admissionOnFile = true;
        m.hospNum = db::trimmedText(a.value(0));
        const QString last = db::trimmedText(a.value(1));
        const QString first = db::trimmedText(a.value(2));
        const QString middle = db::trimmedText(a.value(3));
        // A middle name alone gives no patientName; callers then leave the name out.
        if (!last.isEmpty() || !first.isEmpty())
            m.patientName = (last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle).trimmed();
    }
    a.finish();
    // The outer join keeps a membership whose type code has no description, so member does not
    // depend on the build table.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT A.PHICNum, A.MemberType, T.MedicareType "
                                          "FROM MEDICARE.tbMedActual A "
                                          "LEFT OUTER JOIN Build_File.tbCoMedicareType T "
                                          "ON T.MedicareTypeID = A.MemberType "
                                          "WHERE A.IDNum = ? LIMIT 1"),
                           {m.idNum});
    if (q.next()) {
        m.member = true;
        m.phicNum = db::trimmedText(q.value(0));
        m.memberType = db::trimmedText(q.value(1));
        const QString described = db::trimmedText(q.value(2));
        // "M" and "D" in either case get fixed names ahead of the table's description; another
        // code shows its description, or the code itself when there is none.
        if (m.memberType.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0)
            m.memberTypeName = QStringLiteral("MEMBER");
        else if (m.memberType.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0)
            m.memberTypeName = QStringLiteral("DEPENDENT");
        else
            m.memberTypeName = described.isEmpty() ? m.memberType : described;
    }
    return m;
}

const QList<CF4Section>& CF4Sections()
{
    // A new section needs its CF4Record field and its entry here, and also its column in the SQL
    // of ReadCF4 and SaveCF4, which name their columns one by one. The order here is the order in
    // which missing captions are listed.
    static const QList<CF4Section> sections{
        {QStringLiteral("Chief Complaint"), &CF4Record::chiefComplaint, QStringLiteral("txtChiefComplaint"), 500},
        {QStringLiteral("History of Present Illness"), &CF4Record::historyOfPresentIllness,
         QStringLiteral("txtHistory"), 2000},
        {QStringLiteral("Physical Examination on Admission"), &CF4Record::physicalExamination,
         QStringLiteral("txtPhysicalExam"), 2000},
        {QStringLiteral("Course in the Ward"), &CF4Record::courseInTheWard, QStringLiteral("txtCourseInTheWard"), 2000},
    };
    return sections;
}

QList<db::BoxText> CF4BoxTexts(const CF4Record& record)
{
    QList<db::BoxText> texts;
    // Trimmed as SaveCF4 trims, so blanks at the ends do not count towards a column's limit.
    for (const CF4Section& s : CF4Sections())
        texts.append({s.box, s.caption, (record.*(s.text)).trimmed(), s.characters});
    return texts;
}

std::optional<CF4Record> ReadCF4(const QSqlDatabase& db, const QString& idNum)
{
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT ChiefComplaint, HistoryOfPresentIllness, PhysicalExamination, "
                                          "CourseInTheWard, StationID, EncodedBy, EncodedDate "
                                          "FROM MEDICARE.tbCF4 WHERE IDNum = ?"),
                           {id});
    if (!q.next())
        return std::nullopt;
    // The value positions follow the column order of the SELECT above; change both together.
    CF4Record r;
    r.chiefComplaint = db::trimmedText(q.value(0));
    r.historyOfPresentIllness = db::trimmedText(q.value(1));
    r.physicalExamination = db::trimmedText(q.value(2));
    r.courseInTheWard = db::trimmedText(q.value(3));
    r.stationID = db::trimmedText(q.value(4));
    r.encodedBy = db::trimmedText(q.value(5));
    r.encodedDate = db::fromDb(q.value(6));
    return r;
}

// Replaces the whole record: a section left empty in the given record overwrites stored text with
// null. A caller that wants to keep existing sections must read them first and pass them back, as
// ConsolidateRecords does.
void SaveCF4(const QSqlDatabase& db, const QString& idNum, const CF4Record& record, const QString& stationID,
             const QString& employeeCode)
{
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        throw std::invalid_argument("No admission was given for the CF4 entries.");
    // Checked ahead of the transaction, so a text that is too long leaves the stored CF4
    // untouched.
    db::refuseTooLong(CF4BoxTexts(record));
    // Blank text is stored as null; ReadCF4 gives it back as an empty string, which counts as
    // missing.
    auto value = [](const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); };
    db::Transaction tx(db);
    // One statement serves both the first save and later ones, so no separate look-up for an
    // existing row is needed. It relies on IDNum being unique in the table. The server's clock
    // keeps the entry times of different workstations comparable.
    db::exec(db,
             QStringLiteral("INSERT INTO MEDICARE.tbCF4 (IDNum, ChiefComplaint, HistoryOfPresentIllness, "
                            "PhysicalExamination, CourseInTheWard, StationID, EncodedBy, EncodedDate) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum) DO UPDATE SET "
                            "ChiefComplaint = excluded.ChiefComplaint, "
                            "HistoryOfPresentIllness = excluded.HistoryOfPresentIllness, "
                            "PhysicalExamination = excluded.PhysicalExamination, "
                            "CourseInTheWard = excluded.CourseInTheWard, StationID = excluded.StationID, "
                            "EncodedBy = excluded.EncodedBy, EncodedDate = excluded.EncodedDate"),
             {id, value(record.chiefComplaint), value(record.historyOfPresentIllness),
              value(record.physicalExamination), value(record.courseInTheWard), value(stationID), value(employeeCode),
              db::toDb(db::serverNow(db))});
    tx.commit();
}

QString ReadAdmissionChiefComplaint(const QSqlDatabase& db, const QString& idNum)
{
    const QString id = idNum.trimmed();
    if (id.isEmpty())
        return {};
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT ChiefComplaint FROM Patient_Data.tbPatientHistory WHERE IDNum = ?"),
                           {id});
    return q.next() ? db::trimmedText(q.value(0)) : QString();
}

QStringList MissingCF4Sections(const std::optional<CF4Record>& record)
{
    QStringList missing;
    // Without a record the test short-circuits before the dereference, so all the captions are
    // listed.
    for (const CF4Section& s : CF4Sections())
        if (!record || ((*record).*(s.text)).trimmed().isEmpty())
            missing.append(s.caption);
    return missing;
}

// ---- clsCF4 ----

static CF4EntryWindow& entryWindow()
{
    static CF4EntryWindow w;
    return w;
}

void clsCF4::setEntryWindow(CF4EntryWindow window)
{
    entryWindow() = std::move(window);
}

QSqlDatabase clsCF4::connection() const
{
    return redirectedConnection(m_conn);
}

void clsCF4::showEntry()
{
    CF4EntryRequest r;
    r.idNum = IdNum.trimmed();
    r.stationID = StationID;
    r.title = Title;
    r.employeeCode = employeecode;
    const QSqlDatabase db = connection();
    r.member = ReadMemberData(db, r.idNum);
    // Appended before the connection is set, so the kept copy holds no database handle. It is kept
    // even when no window is registered.
    Shown.append(r);
    if (entryWindow()) {
        r.db = db;
        entryWindow()(r);
    }
}

bool clsCF4::ValidateRequirements()
{
    const QString id = IdNum.trimmed();
    // Reads the stored CF4 anew, so text still unsaved in an entry window does not count.
    Missing = MissingCF4Sections(ReadCF4(connection(), id));
    if (Missing.isEmpty())
        return true;
    ui::msgBox(QStringLiteral("The CF4 entries of admission %1 are not complete. Missing: %2.\n"
                              "Enter them through Admission, CF4 Entries.")
                   .arg(id, Missing.join(QStringLiteral(", "))),
               ui::Buttons::OK, ui::Icon::Warning, QStringLiteral("CF4 Entries"));
    return false;
}

// Fills only empty sections, so the admission's own text wins. If the admission has the complaint
// "Fever" and no history, and the visit has "Cough" and "Three days", the result is "Fever" with
// "Three days".
void clsCF4::ConsolidateRecords(const QString& visitIDNum, const QString& idNum)
{
    const QSqlDatabase db = connection();
    const std::optional<CF4Record> visit = ReadCF4(db, visitIDNum);
    if (!visit || idNum.trimmed().isEmpty())
        return;
    db::Transaction tx(db);
    // Read inside the transaction, so the merge and the save that depends on it belong to one unit
    // of work.
    const std::optional<CF4Record> own = ReadCF4(db, idNum);
    CF4Record merged = own.value_or(CF4Record{});
    // An admission without a CF4 gets a row even if the visit's sections are all empty.
    bool changed = !own;
    for (const CF4Section& s : CF4Sections())
        if ((merged.*(s.text)).isEmpty() && !((*visit).*(s.text)).isEmpty()) {
            merged.*(s.text) = (*visit).*(s.text);
            changed = true;
        }
    // Skipped when nothing was filled in, because a save would stamp a new employee and time on an
    // unchanged record. An existing record keeps its own station; a new one takes the visit's.
    if (changed)
        SaveCF4(db, idNum, merged, own ? own->stationID : visit->stationID, employeecode);
    tx.commit();
}

} // namespace classlib
