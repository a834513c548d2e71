#include "mainwindow/rules/PatientList.h"

#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "platform/db/Rows.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <limits>

namespace patientlist {

QStringList patientHeadings()
{
    return {QString(),
            QStringLiteral("Adm.#"),
            QStringLiteral("Last Name"),
            QStringLiteral("First Name"),
            QStringLiteral("Middle Name"),
            QStringLiteral("Room"),
            QStringLiteral("Birthdate"),
            QStringLiteral("Sex"),
            QStringLiteral("Adm.Date"),
            QStringLiteral("Dcr.Date"),
            QStringLiteral("Hosp.#"),
            QStringLiteral("Attending Doctor"),
            QStringLiteral("Billing Date"),
            QStringLiteral("MayGoHome"),
            QStringLiteral("I"),
            QStringLiteral("B"),
            QStringLiteral("MultiDiag"),
            QStringLiteral("AdmDateSort"),
            QStringLiteral("IsConfidential"),
            QStringLiteral("CashBasis")};
}

ListKind kindOfCategory(const QString& category)
{
    if (category == QLatin1String("R") || category == QLatin1String("E") || category == QLatin1String("F"))
        return ListKind::RoomAvailability;
    if (category == QLatin1String("S") || category == QLatin1String("V") || category == QLatin1String("G"))
        return ListKind::RoomStatus;
    return ListKind::Patients;
}

namespace {

// LIKE treats % and _ as wildcards; a typed value is matched as it is.
QString likePrefix(const QString& value)
{
    return db::Dialect::likePrefixValue(value);
}

// The columns of a patient row, read for the admission P of patient M (its doctor D, its extras P2).
const QString kPatientColumns = QStringLiteral(
    "P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, M.BirthDate, M.Sex, P.AdmDate, P.DcrDate, "
    "P.HospNum, D.LastName AS DrLastName, D.FirstName AS DrFirstName, P.BillingDate, "
    // A patient may go home when a nursing station's notice with a date stands (not recalled);
    // an admission with several notices is still one row.
    "CASE WHEN EXISTS (SELECT 1 FROM Station.tbNurseDischargeNotice DN WHERE DN.IDNum = P.IDNum "
    "AND DN.NoticeDate IS NOT NULL AND COALESCE(DN.RecordStatus, '') <> 'R') THEN 1 ELSE 0 END AS MayGoHome, "
    "P.AccountNumII, "
    "CASE WHEN EXISTS (SELECT 1 FROM Station.tbPatientProblem PP WHERE PP.IDNum = P.IDNum "
    "AND PP.AllowSeparateClaim = 1) THEN 1 ELSE 0 END AS MultiDiag, "
    "COALESCE(P2.Confidential, 0) AS Confidential, COALESCE(P2.AskCashBasis, 0) AS AskCashBasis");

// The tables of a list's conditions: the admission P, its patient M, its room R and its extras P2.
const QString kListTables =
    QStringLiteral("Patient_Data.tbPatient P INNER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                   "LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = P.RoomID "
                   "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum");

// Whether the row of admission P is shown masked (its own mark, or its patient's rule).
const QString& maskedRow()
{
    static const QString expression = Patient_Data::MaskedRowExpression(
        QStringLiteral("COALESCE(P2.Confidential, 0)"), QStringLiteral("P.HospNum"));
    return expression;
}

// The list's limit.
constexpr int kListLimit = 1000;

const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Stored dates are read without the general date parser: a list holds thousands of them. SQLite
// gives "yyyy-MM-dd", optionally followed by " HH:mm" and ":ss"; PostgreSQL gives dates and times.
// The text is a QString, or the stored characters themselves when they are all ASCII (the same
// characters at the same places).
inline char16_t unitAt(const QString& t, qsizetype i)
{
    return t.at(i).unicode();
}
inline char16_t unitAt(QLatin1StringView t, qsizetype i)
{
    return uchar(t.at(i).toLatin1());
}

template <typename Text> bool digits(const Text& t, int at, int n, int& out)
{
    out = 0;
    if (at + n > t.size())
        return false;
    for (int i = at; i < at + n; ++i) {
        const char16_t c = unitAt(t, i);
        if (c < u'0' || c > u'9')
            return false;
        out = out * 10 + (c - u'0');
    }
    return true;
}

template <typename Text> bool storedDay(const Text& t, QDate& day)
{
    int y = 0, mo = 0, d = 0;
    if (t.size() < 10 || !digits(t, 0, 4, y) || unitAt(t, 4) != u'-' || !digits(t, 5, 2, mo) || unitAt(t, 7) != u'-' ||
        !digits(t, 8, 2, d))
        return false;
    day = QDate(y, mo, d);
    return day.isValid();
}

template <typename Text> QTime storedTime(const Text& t)
{
    int h = 0, mi = 0, sec = 0;
    if (t.size() >= 16 && digits(t, 11, 2, h) && digits(t, 14, 2, mi)) {
        if (t.size() < 19 || !digits(t, 17, 2, sec))
            sec = 0;
        return QTime(h, mi, sec);
    }
    return QTime(0, 0);
}

QDate readDay(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate: return v.toDate();
    case QMetaType::QDateTime: return v.toDateTime().date();
    default: {
        QDate day;
        if (storedDay(v.toString(), day))
            return day;
        return db::fromDb(v).date(); // any other stored form
    }
    }
}

// A date and time on the workstation's clock. Built in the system's time zone, read once: a
// QDateTime in Qt::LocalTime asks the C library for the zone each time one is made (a check of the
// zone file), which a list of thousands of rows would feel. The same instant and the same clock
// reading either way.
// Working out the zone's offset for a time is still most of a list's date work (the zone's rule is
// read anew each time), so it is worked out once a day: a day on which the zone's offset does not
// change (every day, in a zone without daylight saving) gives each of its times that offset, the same
// instant and clock reading; a day on which the clocks change has each time worked out by the zone.
QDateTime localDateTime(const QDate& day, const QTime& time)
{
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return QDateTime(day, time);
    constexpr int kClocksChange = std::numeric_limits<int>::min();
    thread_local QHash<qint64, int> dayOffsets; // by the day's Julian number
    auto kept = dayOffsets.constFind(day.toJulianDay());
    if (kept == dayOffsets.cend()) {
        // Every moment of the local day falls between the UTC midnights a day either side of it.
        const QDateTime before(day.addDays(-1), QTime(0, 0), Qt::UTC);
        const QDateTime after(day.addDays(2), QTime(0, 0), Qt::UTC);
        const QTimeZone::OffsetData change = zone.hasTransitions() ? zone.nextTransition(before) : QTimeZone::OffsetData();
        const bool steady = !change.atUtc.isValid() || change.atUtc >= after;
        if (dayOffsets.size() > 100000)
            dayOffsets.clear();
        kept = dayOffsets.insert(day.toJulianDay(),
                                 steady ? zone.offsetFromUtc(QDateTime(day, QTime(12, 0), Qt::UTC)) : kClocksChange);
    }
    if (*kept == kClocksChange)
        return QDateTime(day, time, zone);
    return QDateTime(day, time, Qt::OffsetFromUTC, *kept);
}

QDateTime readDateTime(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    const int type = v.metaType().id();
    if (type != QMetaType::QDateTime && type != QMetaType::QDate) {
        const QString t = v.toString();
        QDate day;
        if (storedDay(t, day)) {
            const QTime time = storedTime(t);
            if (time.isValid())
                return localDateTime(day, time);
        }
    }
    return db::fromDb(v); // the program's one conversion, for every other form
}

// ASCII's white space, as QString::trimmed() takes it away.
inline bool asciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

QLatin1StringView trimmedAscii(QLatin1StringView t)
{
    qsizetype from = 0, to = t.size();
    while (from < to && asciiSpace(t.at(from).toLatin1()))
        ++from;
    while (to > from && asciiSpace(t.at(to - 1).toLatin1()))
        --to;
    return t.sliced(from, to - from);
}

// A row's values as the list keeps them, read from the row the statement stands on. Most of the
// list's values are ASCII (codes, dates, flags, doctors' names): those are read from the stored
// characters, without a QString or QVariant between; any other value goes the general way, with
// the same result.
class RowReader {
public:
    explicit RowReader(const db::Rows& q) : m_q(q) { }

    QString string(int column) const { return m_q.string(column); }

    // A one-letter text (the sex) shares the list's one copy of that letter.
    QString letter(int column) const
    {
        QLatin1StringView t;
        if (m_q.asciiText(column, t) && t.size() == 1) {
            static const std::array<QString, 128> letters = [] {
                std::array<QString, 128> all;
                for (int c = 0; c < 128; ++c)
                    all[size_t(c)] = QString(QChar(char16_t(c)));
                return all;
            }();
            return letters[uchar(t.at(0).toLatin1())];
        }
        return m_q.string(column);
    }

    bool flag(int column) const { return m_q.integer(column) == 1; }

    QDate day(int column) const
    {
        QLatin1StringView t;
        QDate d;
        if (m_q.asciiText(column, t) && storedDay(t, d))
            return d;
        if (m_q.isNull(column))
            return {};
        return readDay(m_q.value(column));
    }

    QDateTime dateTime(int column) const
    {
        QLatin1StringView t;
        QDate d;
        if (m_q.asciiText(column, t) && storedDay(t, d)) {
            const QTime time = storedTime(t);
            if (time.isValid())
                return localDateTime(d, time);
        }
        if (m_q.isNull(column))
            return {};
        return readDateTime(m_q.value(column));
    }

    // The text with white space at both ends taken away, told whether it is empty.
    bool blank(int column) const
    {
        QLatin1StringView t;
        if (m_q.asciiText(column, t))
            return trimmedAscii(t).isEmpty();
        if (m_q.isNull(column))
            return true;
        return m_q.text(column).trimmed().isEmpty();
    }

    // "LAST, FIRST" of two name columns, each without white space at its ends; empty when both are.
    QString lastFirst(int lastColumn, int firstColumn) const
    {
        QLatin1StringView last, first;
        if (asciiOrNull(lastColumn, last) && asciiOrNull(firstColumn, first)) {
            last = trimmedAscii(last);
            first = trimmedAscii(first);
            if (last.isEmpty() && first.isEmpty())
                return {};
            // One QString, made at its length.
            QString out(last.size() + 2 + first.size(), Qt::Uninitialized);
            QChar* at = out.data();
            for (const char c : last)
                *at++ = QLatin1Char(c);
            *at++ = u',';
            *at++ = u' ';
            for (const char c : first)
                *at++ = QLatin1Char(c);
            return out;
        }
        const QString l = m_q.text(lastColumn).trimmed(), f = m_q.text(firstColumn).trimmed();
        if (l.isEmpty() && f.isEmpty())
            return {};
        return l + QStringLiteral(", ") + f;
    }

private:
    // An ASCII text as stored, or a NULL as no characters.
    bool asciiOrNull(int column, QLatin1StringView& out) const
    {
        if (m_q.asciiText(column, out))
            return true;
        out = {};
        return m_q.isNull(column);
    }

    const db::Rows& m_q;
};

QString pad(int n, int width, char16_t fill = u'0')
{
    QString s = QString::number(n);
    while (s.size() < width)
        s.prepend(QChar(fill));
    return s;
}

// Two digits, the first one a blank or a zero below 10.
inline void put2(QChar*& at, int n, char16_t fill = u'0')
{
    *at++ = n >= 10 ? QChar(char16_t(u'0' + n / 10)) : QChar(fill);
    *at++ = QChar(char16_t(u'0' + n % 10));
}

inline void put4(QChar*& at, int n)
{
    put2(at, n / 100);
    put2(at, n % 100);
}

} // namespace

ListRequest buildListRequest(const ListInput& in)
{
    ListRequest r;
    r.category = in.category;
    r.code = in.code;
    r.title = in.title;
    r.kind = kindOfCategory(in.category);
    r.input = in;

    QString station, accommodation, service, statusStation;
    if (in.category == QLatin1String("B") || in.category == QLatin1String("E"))
        station = in.code;
    else if (in.category == QLatin1String("C") || in.category == QLatin1String("F"))
        accommodation = in.code;
    else if (in.category == QLatin1String("D"))
        service = in.code;
    else if (in.category == QLatin1String("V"))
        statusStation = in.code;

    QString lastName, firstName, hospNum, idNum, room, card;
    if (!in.searchText.isEmpty()) {
        const QString& mode = in.searchMode;
        if (mode == QLatin1String("Last Name")) {
            const int comma = in.searchText.indexOf(QLatin1Char(','));
            if (comma >= 0) {
                lastName = in.searchText.left(comma).trimmed();
                firstName = in.searchText.mid(comma + 1).trimmed();
            } else {
                lastName = in.searchText;
            }
        } else if (mode == QLatin1String("Hospital #")) {
            hospNum = in.searchText.trimmed();
        } else if (mode == QLatin1String("Admission #")) {
            idNum = in.searchText.trimmed();
        } else if (mode == QLatin1String("Room #")) {
            room = in.searchText;
        } else if (mode == QLatin1String("Card #")) {
            card = in.searchText;
        }
    }

    if (r.kind == ListKind::RoomAvailability) {
        r.station = station.trimmed();
        r.accommodation = accommodation.trimmed();
        r.room = room.trimmed();
        r.allRooms = in.showAllRooms ? QStringLiteral("Y") : QStringLiteral("N");
        return r;
    }
    if (r.kind == ListKind::RoomStatus) {
        r.station = statusStation;
        r.room = room;
        return r;
    }

    const db::Dialect d(in.engine);
    const bool postgres = d.isPostgres();
    const auto likeNoCase = [&](const QString& column) { return d.likeNoCasePlanned(column); };
    // The last name typed, as stored (upper-case), and in the spelling the admission form stores an
    // apostrophe in (a backquote) when it holds one: either finds the patient.
    QStringList lastForms;
    if (!lastName.isEmpty()) {
        lastForms << lastName.toUpper();
        QString stored = lastForms.first();
        stored.replace(QLatin1Char('\''), QLatin1Char('`'));
        if (stored != lastForms.first())
            lastForms << stored;
    }
    const QString first = firstName.toUpper();

    // The list's own conditions, but for the names: each key the request gives narrows the list by one
    // bound condition.
    QString listConditions;
    QVariantList listParams;
    // A condition that keeps few admissions (a day's discharges, the confined, one patient, one room):
    // the masked rows are then looked for among the admissions it keeps.
    bool fewAdmissions = false;
    // A node of rooms (a station's, an accommodation's) keeps the admissions whose room is one of them:
    // told on the admission itself, from the node's rooms read once, so that a list walking the names
    // sets aside another station's admission before asking anything else of it.
    const bool byRoom = !station.isEmpty() || !accommodation.isEmpty();
    // The same conditions for a list that walks the names and looks up each patient's admissions
    // (walkConditions): on SQLite the rooms' test is told on the admissions the patient's index gives (the
    // unary plus keeps SQLite from looking the patient up once for each of the node's rooms in the rooms'
    // index instead).
    QString walkConditions;
    const auto roomsWhere = [](const char* column, bool walking) {
        return QStringLiteral(" AND %1P.RoomID IN (SELECT RoomID FROM Build_File.tbCoRoom WHERE %2 = ?)")
            .arg(walking ? QStringLiteral("+") : QString(), QLatin1String(column));
    };
    const struct {
        const QString* value;
        const char* condition;  // on the admission P or its patient M
        const char* roomColumn; // or, for a node of rooms, the rooms' column
    } conditions[] = {
        {&hospNum, " AND P.HospNum = ?", nullptr},
        {&idNum, " AND P.IDNum = ?", nullptr},
        {&card, " AND M.CardNumber = ?", nullptr},
        {&room, " AND P.RoomID = ?", nullptr},
        {&station, nullptr, "StationID"},
        {&service, " AND P.ServiceID = ?", nullptr},
        {&accommodation, nullptr, "AccomodationID"},
    };
    const auto both = [&](const QString& condition) {
        listConditions += condition;
        walkConditions += condition;
    };
    for (const auto& c : conditions) {
        if (c.value->isEmpty())
            continue;
        if (c.roomColumn) {
            listConditions += roomsWhere(c.roomColumn, false);
            walkConditions += roomsWhere(c.roomColumn, !postgres);
        } else {
            both(QLatin1String(c.condition));
        }
        listParams << *c.value;
        fewAdmissions =
            fewAdmissions || c.value == &hospNum || c.value == &idNum || c.value == &card || c.value == &room;
    }
    if (in.filter == PatientFilter::Confined) {
        both(QStringLiteral(" AND P.DcrDate IS NULL"));
        fewAdmissions = true;
    } else if (in.filter == PatientFilter::Discharged) {
        both(QStringLiteral(" AND P.DcrDate IS NOT NULL"));
    } else if (in.filter == PatientFilter::CurrentDischarge) {
        const QDate today = (in.now.isValid() ? in.now : QDateTime::currentDateTime()).date();
        both(QStringLiteral(" AND P.DcrDate IS NOT NULL AND P.DcrDate >= ? AND P.DcrDate < ?"));
        listParams << db::toDb(today.startOfDay()) << db::toDb(today.addDays(1).startOfDay());
        fewAdmissions = true;
    }

    // The names' conditions of a search, on the columns given: the beginning of the last name in either
    // spelling, and the beginning of the first name. A last-name search narrows by each part that was
    // typed: ", Z" (no last name) still finds the patients whose first name starts with Z.
    const auto nameConditions = [&](const QString& lastColumn, const QString& firstColumn, QString& sql,
                                    QVariantList& params) {
        if (!lastForms.isEmpty()) {
            QStringList either;
            for (const QString& form : lastForms) {
                either << likeNoCase(lastColumn);
                params << likePrefix(form);
            }
            sql += QStringLiteral(" AND ") +
                   (either.size() == 1 ? either.first()
                                       : QLatin1Char('(') + either.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
        }
        if (!first.isEmpty()) {
            sql += QStringLiteral(" AND ") + likeNoCase(firstColumn);
            params << likePrefix(first);
        }
    };
    // The conditions of admissions P (patient M, extras P2) each told masked or not: the list's own, the
    // names searched, and for a clerk who may not see confidential patients a masked row by its whole
    // name alone.
    const auto eachTold = [&](QString& sql, QVariantList& params) {
        sql += listConditions;
        params << listParams;
        nameConditions(QStringLiteral("M.LastName"), QStringLiteral("M.FirstName"), sql, params);
        Patient_Data::appendWholeNameCondition(
            d, {maskedRow(), QStringLiteral("M.LastName"), QStringLiteral("M.FirstName")}, lastName, firstName,
            in.mayViewConfidential, sql, params);
    };
    QString sql;
    QVariantList params;
    if (fewAdmissions) {
        // The admissions the list's own conditions keep are few: each is read once, told masked or not,
        // and they are ordered by the names as the list shows them (a masked row by its masked names;
        // every clerk sees the main list's masked rows masked), then by the admission number. A clerk who
        // may not see confidential patients finds a masked row by a name only when it is the whole name.
        sql = QStringLiteral("SELECT * FROM (SELECT ") + kPatientColumns + QStringLiteral(", ") + maskedRow() +
              QStringLiteral(" AS Masked FROM ") + kListTables +
              QStringLiteral(" LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 WHERE 1 = 1");
        eachTold(sql, params);
        // (The rows are read as they are, before they are ordered: each tells once whether it is masked.)
        sql += (postgres ? QStringLiteral(" OFFSET 0") : QStringLiteral(" LIMIT -1 OFFSET 0")) +
               QStringLiteral(") X ORDER BY ") +
               Patient_Data::ShownNameOrder(d, QStringLiteral("X.Masked"),
                                            {QStringLiteral("X.LastName"), QStringLiteral("X.FirstName")},
                                            QStringLiteral("X.IDNum"), true) +
               d.limit(kListLimit);
        r.sql = sql;
        r.params = params;
        // The short index drives the plan whatever the values: on PostgreSQL the statement is kept
        // prepared for the session, so that the clerk's next Find or Refresh is neither parsed nor
        // planned again (its confidential rules and masked order take longer to plan than to run).
        r.planned = db::Planned::Kept;
        return r;
    }

    // The admissions the list's conditions keep are many (every admission on file, a station's, a name
    // searched among them): it is read in four steps.
    // 1. The rows shown whole, in the order of their names as far as the list's limit: those of the
    // admissions not marked whose patients are not confidential. A name searched is walked in the names'
    // index from what was typed on; the few names its case-blind match takes beside (a name stored with
    // small letters) come from the index of the names holding a small letter.
    // The steps read indexes alone: the names' (with the hospital number), each patient's admissions'
    // (their dates and numbers) and the marked admissions'. SQLite takes the tables in the order
    // written after CROSS JOIN; PostgreSQL weighs them itself.
    const QString then = postgres ? QStringLiteral(" INNER JOIN ") : QStringLiteral(" CROSS JOIN ");
    const QString marked = QStringLiteral("EXISTS (SELECT 1 FROM Patient_Data.tbPatient2 X WHERE X.IDNum = P.IDNum "
                                          "AND X.Confidential = 1)");
    // (Told only of a patient found in the table of those ever marked.)
    const QString patientConfidential = Patient_Data::ConfidentialPatientExpression(QStringLiteral("P.HospNum"), true);
    const QString wholeSelect = QStringLiteral("SELECT M.LastName, M.FirstName, P.IDNum, 0 AS Masked FROM ");
    // A patient never marked confidential (most) is told by one look into the small table of those who
    // were, which holds every patient with a marked admission. For a node of rooms PostgreSQL joins that
    // table to the admissions (its key is the hospital number: one row or none for each admission) and
    // weighs the join as it sees fit; asked as NOT EXISTS, it may look into the table's index once for
    // each admission while walking the names, and a node's walk passes the admissions of every other
    // room before it comes to the node's next one (the rooms' test is a join, told after this filter).
    // A list walking the names with its own condition on the admission's index (a service's, every
    // admission's) stops soon and keeps the look.
    const bool markedJoined = postgres && byRoom;
    const QString wholeTables = then + QStringLiteral("Patient_Data.tbPatient P ON P.HospNum = M.HospNum") +
                                (markedJoined ? QStringLiteral(" LEFT OUTER JOIN %1 FPJ ON FPJ.HospNum = P.HospNum")
                                                    .arg(Patient_Data::ConfidentialPatientsTable)
                                              : QString()) +
                                QStringLiteral(" WHERE 1 = 1");
    const QString neverMarked = markedJoined
                                    ? QStringLiteral("FPJ.HospNum IS NULL")
                                    : QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 FP WHERE FP.HospNum = P.HospNum)")
                                          .arg(Patient_Data::ConfidentialPatientsTable);
    const QString wholeFilter =
        QStringLiteral(" AND (%1 OR (NOT %2 AND %3 <> 1))").arg(neverMarked, marked, patientConfidential);
    const QString wholeOrder = QStringLiteral(" ORDER BY M.LastName, M.FirstName, P.IDNum");
    // A node of rooms on SQLite: walking the names finds a large node's first admissions soon, and a
    // small node's only after most of the names, whose admissions are then read faster from the rooms'
    // index, each told masked or not and ordered with the rest (step 4). The admissions the node keeps
    // are counted as far as a bound (from the same index) and one way is taken: the other's limit is
    // nought, and SQLite reads nothing for it. PostgreSQL joins the node's admissions to the names as it
    // sees fit.
    const bool twoWays = !postgres && byRoom;
    // A way's limit: none (-1) or the list's when its way is taken, else nought; with one way, the limit.
    const auto wayLimit = [&](bool walking, int limit) {
        if (!twoWays)
            return limit < 0 ? QString() : d.limit(limit);
        return QStringLiteral(" LIMIT (SELECT CASE WHEN Walk = %1 THEN %2 ELSE 0 END FROM N)")
            .arg(walking ? 1 : 0)
            .arg(limit);
    };
    sql = QStringLiteral("WITH ");
    if (twoWays) {
        sql += QStringLiteral("N AS (SELECT CASE WHEN COUNT(*) >= %1 THEN 1 ELSE 0 END AS Walk FROM (SELECT 1 FROM "
                              "Patient_Data.tbPatient P WHERE 1 = 1")
                   .arg(std::max(1, in.largeNode)) +
               listConditions + d.limit(std::max(1, in.largeNode)) + QStringLiteral(") C), ");
        params << listParams;
    }
    sql += QStringLiteral("W AS (");
    if (lastForms.isEmpty()) {
        // (On PostgreSQL the names of a node's list are read apart, so that they are joined to the node's
        // admissions rather than each admission looked up in turn.)
        const QString names = byRoom && postgres ? QStringLiteral("(SELECT HospNum, LastName, FirstName FROM "
                                                                  "Patient_Data.tbMaster OFFSET 0) M")
                                                 : QStringLiteral("Patient_Data.tbMaster M");
        sql += QStringLiteral("SELECT * FROM (") + wholeSelect + names + wholeTables + walkConditions;
        params << listParams;
        nameConditions(QStringLiteral("M.LastName"), QStringLiteral("M.FirstName"), sql, params);
        sql += wholeFilter + wholeOrder + wayLimit(true, kListLimit) + QStringLiteral(") W1");
    } else {
        for (const bool exactly : {true, false}) {
            sql += (exactly ? QStringLiteral("SELECT * FROM (") : QStringLiteral(" UNION ALL SELECT * FROM (")) +
                   wholeSelect;
            const bool narrowed = Patient_Data::appendLastNameHalfSource(d, lastForms, exactly, sql, params);
            sql += wholeTables + walkConditions;
            params << listParams;
            if (!narrowed)
                Patient_Data::appendLastNameHalf(d, QStringLiteral("M.LastName"), lastForms, exactly, sql, params);
            if (!first.isEmpty()) {
                sql += QStringLiteral(" AND ") + likeNoCase(QStringLiteral("M.FirstName"));
                params << likePrefix(first);
            }
            sql += wholeFilter + wholeOrder + wayLimit(true, kListLimit) +
                   (exactly ? QStringLiteral(") W1") : QStringLiteral(") W2"));
        }
    }
    sql += QLatin1Char(')');

    // 2. The last name of the limit's last whole row. A masked name keeps its first character, and
    // every later letter is an asterisk, which sorts before every letter and digit: a masked row whose
    // last name begins with a character past that name's first one sorts after all the whole rows the
    // limit keeps, and cannot be in the list. The names are compared by their characters' numbers, as
    // SQLite does and PostgreSQL does in a database of the "C" order (else no such bound is taken).
    const QString firstNumber = postgres ? QStringLiteral("ascii(Z.LastName)") : QStringLiteral("unicode(Z.LastName)");
    const QString character = postgres ? QStringLiteral("chr") : QStringLiteral("char");
    sql += QStringLiteral(", K AS (SELECT CASE WHEN %1 BETWEEN 55295 AND 57343 THEN %2(57344) "
                          "WHEN %1 < 1114111 THEN %2(%1 + 1) END AS Past FROM (SELECT LastName FROM W "
                          "ORDER BY LastName, FirstName, IDNum")
               .arg(firstNumber, character) +
           d.limit(1) + QStringLiteral(" OFFSET %1) Z WHERE Z.LastName <> ''").arg(kListLimit - 1);
    if (postgres)
        sql += QStringLiteral(" AND (SELECT datcollate IN ('C', 'POSIX', 'C.UTF-8', 'C.utf8') AND 'B' < 'a' "
                              "FROM pg_database WHERE datname = current_database())");
    sql += QLatin1Char(')');

    // 3. The masked rows that can fall inside the limit: for a clerk who may see confidential patients
    // as the search finds them, for one who may not only by the whole name (none by a first name alone).
    // They are looked for among the patients ever marked confidential, by the names the database keeps
    // of them beside their records; each such patient's admissions are read once, and the patient rule
    // told from them: he is confidential when one of them is marked and still confined or his latest.
    // An admission is masked when it is marked or its patient is confidential, and listed when the list's
    // own conditions keep it.
    const QString lastColumn = QStringLiteral("FP.LastName");
    const QString firstColumn = QStringLiteral("FP.FirstName");
    QString names;
    QVariantList nameParams;
    bool anyMasked = true;
    if (in.mayViewConfidential)
        nameConditions(lastColumn, firstColumn, names, nameParams);
    else
        anyMasked = Patient_Data::appendConfidentialFound(d, {QStringLiteral("1"), lastColumn, firstColumn}, lastName,
                                                          firstName, names, nameParams);
    QString masked;
    QVariantList maskedParams;
    if (postgres) {
        // Each patient's admissions are read once, and the rule told from them by their windows.
        masked = QStringLiteral(
                     "SELECT LastName, FirstName, IDNum, 1 AS Masked FROM (SELECT A1.*, MAX(CASE WHEN A1.Marked = 1 "
                     "AND (A1.DcrDate IS NULL OR A1.AdmDate = A1.Latest) THEN 1 ELSE 0 END) OVER (PARTITION BY "
                     "A1.HospNum) AS Confidential FROM (SELECT FP.LastName, FP.FirstName, P.HospNum, P.IDNum, "
                     "P.AdmDate, P.DcrDate, CASE WHEN ") +
                 marked + QStringLiteral(" THEN 1 ELSE 0 END AS Marked, CASE WHEN 1 = 1") + listConditions +
                 QStringLiteral(
                     " THEN 1 ELSE 0 END AS Listed, MAX(P.AdmDate) OVER (PARTITION BY P.HospNum) AS Latest FROM ") +
                 Patient_Data::ConfidentialPatientsTable + QStringLiteral(" FP") + then +
                 QStringLiteral("Patient_Data.tbPatient P ON P.HospNum = FP.HospNum WHERE 1 = 1") + names +
                 QStringLiteral(" AND (%1 IS NULL OR (SELECT Past FROM K) IS NULL OR %1 < (SELECT Past FROM K))")
                     .arg(lastColumn) +
                 QStringLiteral(") A1) A2 WHERE Listed = 1 AND (Marked = 1 OR Confidential = 1)");
        maskedParams = listParams + nameParams;
    } else {
        // SQLite tells the rule once for each such patient (the sub-select kept apart), from the indexes
        // of his admissions and of the marked ones, and reads the patients from the index of their names
        // as far as the bound (a name is always less than a blob: no bound, every one).
        masked = QStringLiteral("SELECT * FROM (SELECT C.LastName, C.FirstName, P.IDNum, 1 AS Masked FROM (SELECT "
                                "FP.HospNum, FP.LastName, FP.FirstName, ") +
                 Patient_Data::ConfidentialPatientExpression(QStringLiteral("FP.HospNum"), true) +
                 QStringLiteral(" AS Confidential FROM ") + Patient_Data::ConfidentialPatientsTable +
                 QStringLiteral(" FP WHERE 1 = 1") + names +
                 QStringLiteral(" AND (%1 IS NULL OR %1 < COALESCE((SELECT Past FROM K), x'')) LIMIT -1 OFFSET 0) C "
                                "CROSS JOIN Patient_Data.tbPatient P ON P.HospNum = C.HospNum WHERE 1 = 1")
                     .arg(lastColumn) +
                 walkConditions + QStringLiteral(" AND (C.Confidential = 1 OR ") + marked + QLatin1Char(')') +
                 wayLimit(true, -1) + QLatin1Char(')');
        maskedParams = nameParams + listParams;
    }

    // 4. The two ordered together by the names as the list shows them, a masked row by its masked names
    // (every clerk sees the main list's masked rows masked), then by the admission number, as far as the
    // limit; then the rows' columns read for those alone.
    const auto shown = [&](const QString& column) {
        return QStringLiteral("CASE WHEN U.Masked = 1 THEN %1 ELSE U.%2 END")
            .arg(d.replaceCharsAsterisks(QStringLiteral("U.") + column), column);
    };
    sql += QStringLiteral(", L AS (SELECT U.IDNum, U.Masked, ") + shown(QStringLiteral("LastName")) +
           QStringLiteral(" AS ShownLast, ") + shown(QStringLiteral("FirstName")) +
           QStringLiteral(" AS ShownFirst FROM (SELECT LastName, FirstName, IDNum, Masked FROM W");
    if (anyMasked) {
        sql += QStringLiteral(" UNION ALL ") + masked;
        params << maskedParams;
    }
    if (twoWays) {
        // The small node's way: its admissions from the rooms' index, each read once and told masked or
        // not, the names searched told on each (a masked row found by the whole name alone for a clerk
        // who may not see confidential patients), as the few admissions of a confined list are.
        sql +=
            QStringLiteral(" UNION ALL SELECT * FROM (SELECT M.LastName, M.FirstName, P.IDNum, ") + maskedRow() +
            QStringLiteral(" AS Masked FROM Patient_Data.tbPatient P") + then +
            QStringLiteral("Patient_Data.tbMaster M ON M.HospNum = P.HospNum LEFT OUTER JOIN Patient_Data.tbPatient2 "
                           "P2 ON P2.IDNum = P.IDNum WHERE 1 = 1");
        eachTold(sql, params);
        sql += wayLimit(false, -1) + QStringLiteral(") R");
    }
    sql += QStringLiteral(") U ORDER BY ShownLast, ShownFirst, U.IDNum") + d.limit(kListLimit) +
           QStringLiteral(") SELECT ") + kPatientColumns +
           // (A marked admission is masked by its own mark whatever the steps said.)
           QStringLiteral(", CASE WHEN L.Masked = 1 OR P2.Confidential = 1 THEN 1 ELSE 0 END AS Masked FROM L") + then +
           QStringLiteral("Patient_Data.tbPatient P ON P.IDNum = L.IDNum "
                          "INNER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                          "LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
                          "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
                          "ORDER BY L.ShownLast, L.ShownFirst, L.IDNum");
    r.sql = sql;
    r.params = params;
    return r;
}

QString treeStatement(TreeSource source)
{
    switch (source) {
    case TreeSource::Stations:
        return QStringLiteral("SELECT StationID AS Code, Station AS ItemDesc FROM Build_File.tbCoStation "
                              "WHERE Status = 'A' ORDER BY Station");
    case TreeSource::Accomodations:
        return QStringLiteral(
            "SELECT AccomodationID AS Code, Accomodation AS ItemDesc FROM Build_File.tbCoAccomodation "
            "WHERE Status = 'A' ORDER BY Accomodation");
    case TreeSource::Services:
        return QStringLiteral("SELECT ServiceID AS Code, Service AS ItemDesc FROM Build_File.tbCoService "
                              "WHERE Status = 'A' ORDER BY Service");
    }
    return {};
}

QList<TreeLeaf> readTreeLeaves(const QSqlDatabase& db, const QString& statement)
{
    QList<TreeLeaf> leaves;
    QSqlQuery q = db::exec(db, statement);
    while (q.next())
        leaves.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return leaves;
}

QDateTime parseListDate(const QString& text)
{
    const QString s = text.simplified();
    if (s.isEmpty())
        return {};
    const QStringList parts = s.split(QLatin1Char(' '));
    if (parts.size() == 4) {
        const QLocale c = QLocale::c();
        int month = 0;
        for (int m = 1; m <= 12; ++m)
            if (c.monthName(m, QLocale::ShortFormat).compare(parts.at(0), Qt::CaseInsensitive) == 0)
                month = m;
        const QDate d(parts.at(2).toInt(), month, parts.at(1).toInt());
        QString clock = parts.at(3).toUpper();
        const bool pm = clock.endsWith(QLatin1String("PM"));
        const bool am = clock.endsWith(QLatin1String("AM"));
        if (month > 0 && d.isValid() && (pm || am)) {
            clock.chop(2);
            const QStringList hm = clock.split(QLatin1Char(':'));
            if (hm.size() == 2) {
                int h = hm.at(0).toInt() % 12;
                if (pm)
                    h += 12;
                const QTime t(h, hm.at(1).toInt());
                if (t.isValid())
                    return QDateTime(d, t);
            }
        }
    }
    return {};
}

QString formatListDate(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QDate d = dt.date();
    const QTime t = dt.time();
    int hour = t.hour() % 12;
    if (hour == 0)
        hour = 12;
    const QLatin1String half = t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM");
    if (d.year() < 1000 || d.year() > 9999)
        return QLatin1String(kMonths[d.month() - 1]) + u' ' + pad(d.day(), 2, u' ') + u' ' + QString::number(d.year()) +
               u' ' + pad(hour, 2, u' ') + u':' + pad(t.minute(), 2) + half;
    QString out(19, Qt::Uninitialized); // "Dec  1 2026  9:05AM"
    QChar* at = out.data();
    for (int i = 0; i < 3; ++i)
        *at++ = QLatin1Char(kMonths[d.month() - 1][i]);
    *at++ = u' ';
    put2(at, d.day(), u' ');
    *at++ = u' ';
    put4(at, d.year());
    *at++ = u' ';
    put2(at, hour, u' ');
    *at++ = u':';
    put2(at, t.minute());
    *at++ = QLatin1Char(half.at(0));
    *at++ = u'M';
    return out;
}

QString formatListDay(const QDate& d)
{
    if (!d.isValid())
        return {};
    if (d.year() < 0 || d.year() > 9999)
        return pad(d.month(), 2) + u'/' + pad(d.day(), 2) + u'/' + pad(d.year(), 4);
    QString out(10, Qt::Uninitialized); // "12/01/1960"
    QChar* at = out.data();
    put2(at, d.month());
    *at++ = u'/';
    put2(at, d.day());
    *at++ = u'/';
    put4(at, d.year());
    return out;
}

QString formatSortKey(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (d.year() < 0 || d.year() > 9999)
        return pad(d.year(), 4) + pad(d.month(), 2) + pad(d.day(), 2) + pad(t.hour(), 2) + pad(t.minute(), 2) +
               pad(t.second(), 2);
    QString out(14, Qt::Uninitialized); // "20261201090500"
    QChar* at = out.data();
    put4(at, d.year());
    put2(at, d.month());
    put2(at, d.day());
    put2(at, t.hour());
    put2(at, t.minute());
    put2(at, t.second());
    return out;
}

QString patientCellText(const PatientRow& row, int column)
{
    switch (column) {
    case colMarks: {
        static const QString marks[8] = {
            QString(),           QStringLiteral("B"),  QStringLiteral("!"),  QStringLiteral("!B"),
            QStringLiteral("*"), QStringLiteral("*B"), QStringLiteral("*!"), QStringLiteral("*!B")};
        return marks[(row.discharged() ? 4 : 0) + (row.confidential ? 2 : 0) + (row.billed() ? 1 : 0)];
    }
    case colIDNum: return row.idNum;
    case colLastName: return row.lastName;
    case colFirstName: return row.firstName;
    case colMiddleName: return row.middleName;
    case colRoom: return row.room;
    case colBirthDate: return formatListDay(row.birthDate);
    case colSex: return row.sex;
    case colAdmDate: return formatListDate(row.admDate);
    case colDcrDate: return formatListDate(row.dcrDate);
    case colHospNum: return row.hospNum;
    case colDoctor: return row.attendingDoctor;
    case colBillingDate: return formatListDate(row.billingDate);
    case colMayGoHome: return row.mayGoHome ? QStringLiteral("1") : QStringLiteral("0");
    case colInsurance: return row.withInsurance ? QStringLiteral("Y") : QString();
    case colBilled: return row.billed() ? QStringLiteral("Y") : QString();
    case colMultiDiag: return row.multiDiagnosis ? QStringLiteral("1") : QString();
    case colAdmDateSort: return formatSortKey(row.admDate);
    case colConfidential: return row.confidential ? QStringLiteral("YES") : QString();
    case colCashBasis: return row.cashBasis ? QStringLiteral("YES") : QString();
    default: return {};
    }
}

namespace {

// Dates of four-digit years have one length ("Dec  1 2026  9:05AM", "12/01/1960", "20261201090500").
// The year's range is told by the day's number, without working the year out of it.
const qint64 kFirstOf1000 = QDate(1000, 1, 1).toJulianDay();
const qint64 kFirstOf1 = QDate(1, 1, 1).toJulianDay();
const qint64 kLastOf9999 = QDate(9999, 12, 31).toJulianDay();

qsizetype dateLength(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0;
    const qint64 day = dt.date().toJulianDay();
    return day >= kFirstOf1000 && day <= kLastOf9999 ? 19 : formatListDate(dt).size();
}

qsizetype dayLength(const QDate& d)
{
    if (!d.isValid())
        return 0;
    return d.toJulianDay() >= kFirstOf1 && d.toJulianDay() <= kLastOf9999 ? 10 : formatListDay(d).size();
}

qsizetype sortKeyLength(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0;
    const qint64 day = dt.date().toJulianDay();
    return day >= kFirstOf1 && day <= kLastOf9999 ? 14 : formatSortKey(dt).size();
}

} // namespace

void patientCellLengths(const PatientRow& row, CellLengths& lengths)
{
    const bool discharged = row.discharged(), billed = row.billed();
    lengths[colMarks] = (discharged ? 1 : 0) + (row.confidential ? 1 : 0) + (billed ? 1 : 0);
    lengths[colIDNum] = row.idNum.size();
    lengths[colLastName] = row.lastName.size();
    lengths[colFirstName] = row.firstName.size();
    lengths[colMiddleName] = row.middleName.size();
    lengths[colRoom] = row.room.size();
    lengths[colBirthDate] = dayLength(row.birthDate);
    lengths[colSex] = row.sex.size();
    lengths[colAdmDate] = dateLength(row.admDate);
    lengths[colDcrDate] = discharged ? dateLength(row.dcrDate) : 0;
    lengths[colHospNum] = row.hospNum.size();
    lengths[colDoctor] = row.attendingDoctor.size();
    lengths[colBillingDate] = billed ? dateLength(row.billingDate) : 0;
    lengths[colMayGoHome] = 1;
    lengths[colInsurance] = row.withInsurance ? 1 : 0;
    lengths[colBilled] = billed ? 1 : 0;
    lengths[colMultiDiag] = row.multiDiagnosis ? 1 : 0;
    lengths[colAdmDateSort] = sortKeyLength(row.admDate);
    lengths[colConfidential] = row.confidential ? 3 : 0;
    lengths[colCashBasis] = row.cashBasis ? 3 : 0;
}

qsizetype patientCellLength(const PatientRow& row, int column)
{
    switch (column) {
    case colIDNum: return row.idNum.size();
    case colLastName: return row.lastName.size();
    case colFirstName: return row.firstName.size();
    case colMiddleName: return row.middleName.size();
    case colRoom: return row.room.size();
    case colBirthDate: return dayLength(row.birthDate);
    case colSex: return row.sex.size();
    case colAdmDate: return dateLength(row.admDate);
    case colDcrDate: return dateLength(row.dcrDate);
    case colHospNum: return row.hospNum.size();
    case colDoctor: return row.attendingDoctor.size();
    case colBillingDate: return dateLength(row.billingDate);
    default: return patientCellText(row, column).size();
    }
}

ResultRows runListRequest(const QSqlDatabase& db, const ListRequest& request)
{
    ResultRows out;
    if (request.kind != ListKind::Patients) {
        Patient_Data::ResultRows rooms = request.kind == ListKind::RoomAvailability
                                             ? Patient_Data::sp_Adm_LoadRooms(db, request.station,
                                                                              request.accommodation, request.room,
                                                                              request.allRooms)
                                             : Patient_Data::sp_adm_RoomStatus(db, request.room, request.station);
        out.headings = std::move(rooms.headings);
        out.rooms = std::move(rooms.rows);
        return out;
    }

    out.headings = patientHeadings();
    // Read as sqlite keeps the texts, each value made when it is asked for (Qt's driver would make
    // every column of every row a QVariant, its texts turned to UTF-16 by sqlite, before the first).
    db::Rows q = db::read(db, request.sql, request.params, request.planned);
    const RowReader row(q);
    while (q.next()) {
        PatientRow r;
        r.confidential = row.flag(16);
        r.masked = row.flag(18);
        r.idNum = row.string(0);
        r.lastName = row.string(1);
        r.firstName = row.string(2);
        r.middleName = row.string(3);
        if (r.masked) {
            r.lastName = Patient_Data::ReplaceCharsAsterisks(r.lastName);
            r.firstName = Patient_Data::ReplaceCharsAsterisks(r.firstName);
            r.middleName = Patient_Data::ReplaceCharsAsterisks(r.middleName);
        }
        r.room = row.string(4);
        r.birthDate = row.day(5);
        r.sex = row.letter(6);
        r.admDate = row.dateTime(7);
        r.dcrDate = row.dateTime(8);
        r.hospNum = row.string(9);
        r.attendingDoctor = row.lastFirst(10, 11);
        r.billingDate = row.dateTime(12);
        r.mayGoHome = row.flag(13);
        r.withInsurance = !row.blank(14);
        r.multiDiagnosis = row.flag(15);
        r.cashBasis = row.flag(17);
        out.patients.append(std::move(r));
    }
    return out;
}

} // namespace patientlist
