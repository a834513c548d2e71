#include "mainwindow/rules/PatientList.h"

#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/Rows.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <QTimeZone>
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

const QString kPatientSelect = QStringLiteral(
    "SELECT P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.RoomID, M.BirthDate, M.Sex, P.AdmDate, P.DcrDate, "
    "P.HospNum, D.LastName AS DrLastName, D.FirstName AS DrFirstName, P.BillingDate, "
    // A patient may go home when a nursing station's notice with a date stands (not recalled);
    // an admission with several notices is still one row.
    "CASE WHEN EXISTS (SELECT 1 FROM Station.tbNurseDischargeNotice DN WHERE DN.IDNum = P.IDNum "
    "AND DN.NoticeDate IS NOT NULL AND COALESCE(DN.RecordStatus, '') <> 'R') THEN 1 ELSE 0 END AS MayGoHome, "
    "P.AccountNumII, "
    "CASE WHEN EXISTS (SELECT 1 FROM Station.tbPatientProblem PP WHERE PP.IDNum = P.IDNum "
    "AND PP.AllowSeparateClaim = 1) THEN 1 ELSE 0 END AS MultiDiag, "
    "COALESCE(P2.Confidential, 0) AS Confidential, COALESCE(P2.AskCashBasis, 0) AS AskCashBasis "
    "FROM Patient_Data.tbPatient P "
    "INNER JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
    "LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = P.AttendingDr1 "
    "LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = P.RoomID "
    "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = P.IDNum "
    "WHERE 1 = 1");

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
    // The conditions of the list. namesFirst: the beginning of a name keeps few patients, and the
    // statement is to read the names first rather than in the order of their index.
    const auto conditionsOf = [&](bool namesFirst) {
        const auto name = [&](const QString& condition) { return namesFirst ? d.selective(condition) : condition; };
        QString sql;
        QVariantList p;
        // Each key the request gives narrows the list by one bound condition.
        const std::pair<const QString*, const char*> conditions[] = {{&hospNum, " AND P.HospNum = ?"},
                                                                     {&idNum, " AND P.IDNum = ?"},
                                                                     {&card, " AND M.CardNumber = ?"},
                                                                     {&room, " AND P.RoomID = ?"},
                                                                     {&station, " AND R.StationID = ?"},
                                                                     {&service, " AND P.ServiceID = ?"},
                                                                     {&accommodation, " AND R.AccomodationID = ?"}};
        for (const auto& [value, condition] : conditions) {
            if (!value->isEmpty()) {
                sql += QLatin1String(condition);
                p << *value;
            }
        }
        if (in.filter == PatientFilter::Confined)
            sql += QStringLiteral(" AND P.DcrDate IS NULL");
        // A last-name search narrows by each part that was typed: ", Z" (no last name) still finds
        // the patients whose first name starts with Z.
        if (!lastName.isEmpty()) {
            // Names are stored upper-case; the typed value is upper-cased here because the engine's
            // own case folding covers ASCII letters only (Ñ, accented letters).
            const QString last = lastName.toUpper();
            QString apostropheForm = last;
            apostropheForm.replace(QLatin1Char('\''), QLatin1Char('`'));
            if (apostropheForm != last) {
                // The admission form stores an apostrophe as a backquote: either spelling finds the patient.
                sql += QStringLiteral(" AND ") +
                       name(QStringLiteral("(") + d.likeNoCase(QStringLiteral("M.LastName")) +
                            QStringLiteral(" ESCAPE '\\' OR ") + d.likeNoCase(QStringLiteral("M.LastName")) +
                            QStringLiteral(" ESCAPE '\\')"));
                p << likePrefix(last) << likePrefix(apostropheForm);
            } else {
                sql += QStringLiteral(" AND ") +
                       name(d.likeNoCase(QStringLiteral("M.LastName")) + QStringLiteral(" ESCAPE '\\'"));
                p << likePrefix(last);
            }
        }
        if (!firstName.isEmpty()) {
            sql += QStringLiteral(" AND ") +
                   name(d.likeNoCase(QStringLiteral("M.FirstName")) + QStringLiteral(" ESCAPE '\\'"));
            p << likePrefix(firstName.toUpper());
        }
        // A clerk who may not see confidential admissions finds one only by the whole name.
        Patient_Data::appendWholeNameCondition(d,
                                               {QStringLiteral("COALESCE(P2.Confidential, 0)"),
                                                QStringLiteral("M.LastName"), QStringLiteral("M.FirstName")},
                                               lastName, firstName, in.mayViewConfidential, sql, p);
        if (in.filter == PatientFilter::Discharged) {
            sql += QStringLiteral(" AND P.DcrDate IS NOT NULL");
        } else if (in.filter == PatientFilter::CurrentDischarge) {
            const QDate today = (in.now.isValid() ? in.now : QDateTime::currentDateTime()).date();
            sql += QStringLiteral(" AND P.DcrDate IS NOT NULL AND P.DcrDate >= ? AND P.DcrDate < ?");
            p << db::toDb(today.startOfDay()) << db::toDb(today.addDays(1).startOfDay());
        }
        return std::pair{sql, p};
    };
    // Ordered by last and first name as the list shows them, then by admission number: a confidential
    // admission's names are masked for every clerk, and the masked row stands where its masked names
    // sort, not where the names it hides would. The admissions shown whole are read in the order of
    // the names' index as far as the list's limit (the read stops there); the confidential ones, few,
    // are read apart, their names looked up first; the two are then ordered together.
    const auto [whole, wholeParams] = conditionsOf(false);
    const auto [masked, maskedParams] = conditionsOf(true);
    r.sql = QStringLiteral("SELECT * FROM (SELECT * FROM (") + kPatientSelect + whole +
            QStringLiteral(" AND COALESCE(P2.Confidential, 0) <> 1 ORDER BY M.LastName, M.FirstName") + d.limit(1000) +
            QStringLiteral(") W UNION ALL SELECT * FROM (") + kPatientSelect + masked +
            QStringLiteral(" AND P2.Confidential = 1) C) F ORDER BY ") +
            Patient_Data::ShownNameOrder(d, QStringLiteral("F.Confidential"),
                                         {QStringLiteral("F.LastName"), QStringLiteral("F.FirstName")},
                                         QStringLiteral("F.IDNum"), true) +
            d.limit(1000);
    r.params = wholeParams + maskedParams;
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
    db::Rows q = db::read(db, request.sql, request.params);
    const RowReader row(q);
    while (q.next()) {
        PatientRow r;
        r.confidential = row.flag(16);
        r.idNum = row.string(0);
        r.lastName = row.string(1);
        r.firstName = row.string(2);
        r.middleName = row.string(3);
        if (r.confidential) {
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
