/*
 * Turns the chosen list category, code, search text and filter into a request, and runs that
 * request into rows of display text. BuildListRequest needs no connection: it decides the kind of
 * list and fills either the parameters of a room procedure or an SQL text with its bound values.
 * RunListRequest then follows the kind stored in the request, so a request has to be built before
 * it is run. The patient select, the cells made from it and the headings are tied together by
 * position. FormatListDate and ParseListDate are a pair, the second reading back what the first
 * writes.
 */
#include "mainwindow/PatientList.h"

#include "platform/db/Dialect.h"

#include <QLocale>
#include <QSqlQuery>

namespace patientlist {

// Twenty headings, in the order in which RunListRequest appends its cells; a new column has to go
// to the same place in both.
QStringList PatientHeadings()
{
    return {QString(), QStringLiteral("Adm.#"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
            QStringLiteral("Middle Name"), QStringLiteral("Room"), QStringLiteral("Birthdate"), QStringLiteral("Sex"),
            QStringLiteral("Adm.Date"), QStringLiteral("Dcr.Date"), QStringLiteral("Hosp.#"),
            QStringLiteral("Attending Doctor"), QStringLiteral("Billing Date"), QStringLiteral("MayGoHome"),
            QStringLiteral("I"), QStringLiteral("B"), QStringLiteral("MultiDiag"), QStringLiteral("AdmDateSort"),
            QStringLiteral("IsConfidential"), QStringLiteral("CashBasis")};
}

// A category that is not named here, an empty one included, is a patient list.
ListKind KindOfCategory(const QString& category)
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
    // The backslash has to be doubled first, otherwise the ones put before % and _ would be
    // doubled as well. "A_B%" becomes "A\_B\%%", where just the last % is a wildcard. The
    // statement must name the backslash in its ESCAPE clause.
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    v.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return v + QLatin1Char('%');
}

// RunListRequest reads these columns by number, from 0 for P.IDNum to 17 for AskCashBasis. The
// inner join leaves out an admission without a master row, while a missing doctor, room or
// tbPatient2 row still leaves the admission in the list. WHERE 1 = 1 lets every condition be
// appended with a leading AND.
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

} // namespace

ListRequest BuildListRequest(const ListInput& in)
{
    ListRequest r;
    r.category = in.category;
    r.code = in.code;
    r.title = in.title;
    r.kind = KindOfCategory(in.category);

    // The code means something different in each category, so it goes into one of these and the
    // others stay empty; an empty one adds no condition. Other categories, such as R or S, use no
    // code here.
    QString station, accomodation, service, statusStation;
    if (in.category == QLatin1String("B") || in.category == QLatin1String("E"))
        station = in.code;
    else if (in.category == QLatin1String("C") || in.category == QLatin1String("F"))
        accomodation = in.code;
    else if (in.category == QLatin1String("D"))
        service = in.code;
    else if (in.category == QLatin1String("V"))
        statusStation = in.code;

    QString lastName, firstName, hospNum, idNum, room, card;
    if (!in.searchText.isEmpty()) {
        const QString& mode = in.searchMode;
        if (mode == QLatin1String("Last Name")) {
            // "CRUZ, ANA" searches last name "CRUZ" and first name "ANA"; without a comma the
            // whole text is the last name.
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

    // Both kinds of room list leave here or just below with sql and params empty, since they are
    // run through procedures; the patient filter plays no part in them.
    if (r.kind == ListKind::RoomAvailability) {
        r.station = station.trimmed();
        r.accomodation = accomodation.trimmed();
        r.room = room.trimmed();
        r.allRooms = in.showAllRooms ? QStringLiteral("Y") : QStringLiteral("N");
        return r;
    }
    if (r.kind == ListKind::RoomStatus) {
        r.station = statusStation;
        r.room = room;
        return r;
    }

    // The dialect supplies the engine's own wording for the case-insensitive match and the row
    // limit.
    const db::Dialect d(in.engine);
    QString sql = kPatientSelect;
    QVariantList p;
    // Each condition is appended together with its value. The placeholders are filled by position,
    // so the two must stay in step through the rest of the function. The conditions add up: a
    // search made inside a station's list finds just patients of that station.
    if (!hospNum.isEmpty()) {
        sql += QStringLiteral(" AND P.HospNum = ?");
        p << hospNum;
    }
    if (!idNum.isEmpty()) {
        sql += QStringLiteral(" AND P.IDNum = ?");
        p << idNum;
    }
    if (!card.isEmpty()) {
        sql += QStringLiteral(" AND M.CardNumber = ?");
        p << card;
    }
    if (!room.isEmpty()) {
        sql += QStringLiteral(" AND P.RoomID = ?");
        p << room;
    }
    // The station and the accomodation are read from the room's row, so an admission without a
    // known room drops out of such a list.
    if (!station.isEmpty()) {
        sql += QStringLiteral(" AND R.StationID = ?");
        p << station;
    }
    if (!service.isEmpty()) {
        sql += QStringLiteral(" AND P.ServiceID = ?");
        p << service;
    }
    if (!accomodation.isEmpty()) {
        sql += QStringLiteral(" AND R.AccomodationID = ?");
        p << accomodation;
    }
    if (in.filter == PatientFilter::Confined)
        sql += QStringLiteral(" AND P.DcrDate IS NULL");
    if (!lastName.isEmpty()) {
        // Names are stored upper-case; the typed value is upper-cased here because the engine's
        // own case folding covers ASCII letters only (Ñ, accented letters).
        const QString last = lastName.toUpper();
        QString apostropheForm = last;
        apostropheForm.replace(QLatin1Char('\''), QLatin1Char('`'));
        if (apostropheForm != last) {
            // The admission form stores an apostrophe as a backquote: either spelling finds the patient.
            sql += QStringLiteral(" AND (") + d.likeNoCase(QStringLiteral("M.LastName")) +
                   QStringLiteral(" ESCAPE '\\' OR ") + d.likeNoCase(QStringLiteral("M.LastName")) +
                   QStringLiteral(" ESCAPE '\\')");
            // Two placeholders were added, so two values follow in the same order: "O'NEIL" is
            // searched as O'NEIL% or O`NEIL%.
            p << likePrefix(last) << likePrefix(apostropheForm);
        } else {
            sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("M.LastName")) + QStringLiteral(" ESCAPE '\\'");
            p << likePrefix(last);
        }
        // The first name narrows a last-name search and is not used without one.
        if (!firstName.isEmpty()) {
            sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("M.FirstName")) + QStringLiteral(" ESCAPE '\\'");
            p << likePrefix(firstName.toUpper());
        }
    }
    if (in.filter == PatientFilter::Discharged) {
        sql += QStringLiteral(" AND P.DcrDate IS NOT NULL");
    } else if (in.filter == PatientFilter::CurrentDischarge) {
        // The time in the input takes precedence over the clock, which lets a caller fix the day.
        const QDate today = (in.now.isValid() ? in.now : QDateTime::currentDateTime()).date();
        // From midnight up to but not including the next midnight: a discharge at 23:59:59 today
        // is in, one at 00:00 tomorrow is not. Comparing with two bounds leaves the time part of
        // the column alone.
        sql += QStringLiteral(" AND P.DcrDate IS NOT NULL AND P.DcrDate >= ? AND P.DcrDate < ?");
        p << db::toDb(today.startOfDay()) << db::toDb(today.addDays(1).startOfDay());
    }
    // The limit follows the ordering, so a longer result keeps the names that come first in the
    // alphabet.
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName") + d.limit(1000);
    r.sql = sql;
    r.params = p;
    return r;
}

// Gives a text such as "Mar  5 2024  2:07PM": day and hour are padded with a blank to two places
// and the month name is English whatever the workstation's locale. Seconds are dropped.
QString FormatListDate(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QLocale c = QLocale::c();
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Twelve-hour clock: 0 and 12 both show as 12, and 14 shows as 2.
    int hour = t.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QStringLiteral("%1 %2 %3 %4:%5%6")
        .arg(c.monthName(d.month(), QLocale::ShortFormat))
        .arg(d.day(), 2, 10, QLatin1Char(' '))
        .arg(d.year())
        .arg(hour, 2, 10, QLatin1Char(' '))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Reads a text written by FormatListDate back, to the minute. Any other shape gives an invalid
// date and not an error.
QDateTime ParseListDate(const QString& text)
{
    // Padding can put two blanks in a row; simplified() makes them one, so that the split gives
    // exactly month, day, year and clock.
    const QString s = text.simplified();
    if (s.isEmpty())
        return {};
    const QStringList parts = s.split(QLatin1Char(' '));
    if (parts.size() == 4) {
        const QLocale c = QLocale::c();
        // Stays 0 for an unknown month name, which makes the date invalid and ends in the empty
        // result.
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
                // The remainder turns 12 into 0 before the afternoon is added: 12:30AM becomes
                // 0:30, 12:30PM becomes 12:30 and 2:07PM becomes 14:07.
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

Patient_Data::ResultRows RunListRequest(const QSqlDatabase& db, const ListRequest& request)
{
    if (request.kind == ListKind::RoomAvailability)
        return Patient_Data::sp_Adm_LoadRooms(db, request.station, request.accomodation, request.room,
                                              request.allRooms);
    // This procedure takes the room before the station, the opposite of the one above.
    if (request.kind == ListKind::RoomStatus)
        return Patient_Data::sp_adm_RoomStatus(db, request.room, request.station);

    Patient_Data::ResultRows out;
    out.headings = PatientHeadings();
    QSqlQuery q = db::exec(db, request.sql, request.params);
    auto text = [&q](int i) {
        const QVariant v = q.value(i);
        return v.isNull() ? QString() : v.toString();
    };
    while (q.next()) {
        const bool confidential = q.value(16).toInt() == 1;
        const QDateTime adm = db::fromDb(q.value(7));
        const QDateTime dcr = db::fromDb(q.value(8));
        const QDateTime billing = db::fromDb(q.value(12));
        const QDateTime birth = db::fromDb(q.value(5));
        // The marks can stand together, in this order: a discharged, confidential and billed
        // admission shows "*!B".
        QString marks;
        if (dcr.isValid())
            marks += u'*';
        if (confidential)
            marks += u'!';
        if (billing.isValid())
            marks += u'B';
        QString last = text(1), first = text(2), middle = text(3);
        // The flag is that of the admission, and no viewing right is passed in, so the names of a
        // confidential admission are masked for every caller.
        if (confidential) {
            last = Patient_Data::ReplaceCharsAsterisks(last);
            first = Patient_Data::ReplaceCharsAsterisks(first);
            middle = Patient_Data::ReplaceCharsAsterisks(middle);
        }
        // With neither name present the doctor's cell stays empty, where joining them would leave
        // a lone comma.
        const QString drLast = text(10).trimmed(), drFirst = text(11).trimmed();
        QStringList row;
        // The cells must follow PatientHeadings. MayGoHome is "1" or "0", while the other flags
        // are blank when not set. The AdmDateSort cell repeats the admission date as
        // yyyyMMddHHmmss, because the shown form begins with the month's name and would not sort
        // by time: 2:07PM on March 5, 2024 gives "20240305140700" when the seconds are zero.
        row.reserve(PatientColumnCount);
        row << marks << text(0) << last << first << middle << text(4)
            << (birth.isValid() ? birth.toString(QStringLiteral("MM/dd/yyyy")) : QString()) << text(6)
            << FormatListDate(adm) << FormatListDate(dcr) << text(9)
            << ((drLast.isEmpty() && drFirst.isEmpty()) ? QString() : drLast + QStringLiteral(", ") + drFirst)
            << FormatListDate(billing) << (q.value(13).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0"))
            << (text(14).trimmed().isEmpty() ? QString() : QStringLiteral("Y"))
            << (billing.isValid() ? QStringLiteral("Y") : QString())
            << (q.value(15).toInt() == 1 ? QStringLiteral("1") : QString())
            << (adm.isValid() ? adm.toString(QStringLiteral("yyyyMMddHHmmss")) : QString())
            << (confidential ? QStringLiteral("YES") : QString())
            << (q.value(17).toInt() == 1 ? QStringLiteral("YES") : QString());
        out.rows.append(row);
    }
    return out;
}

} // namespace patientlist
