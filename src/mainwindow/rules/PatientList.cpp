#include "mainwindow/rules/PatientList.h"

#include "platform/db/Dialect.h"

#include <QLocale>
#include <QSqlQuery>

namespace patientlist {

QStringList PatientHeadings()
{
    return {QString(), QStringLiteral("Adm.#"), QStringLiteral("Last Name"), QStringLiteral("First Name"),
            QStringLiteral("Middle Name"), QStringLiteral("Room"), QStringLiteral("Birthdate"), QStringLiteral("Sex"),
            QStringLiteral("Adm.Date"), QStringLiteral("Dcr.Date"), QStringLiteral("Hosp.#"),
            QStringLiteral("Attending Doctor"), QStringLiteral("Billing Date"), QStringLiteral("MayGoHome"),
            QStringLiteral("I"), QStringLiteral("B"), QStringLiteral("MultiDiag"), QStringLiteral("AdmDateSort"),
            QStringLiteral("IsConfidential"), QStringLiteral("CashBasis")};
}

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
    QString v = value;
    v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    v.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    v.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return v + QLatin1Char('%');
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

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A stored date read without time-zone work: the list shows thousands of them.
struct ListDate {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    bool valid = false;
};

bool digits(const QString& t, int at, int n, int& out)
{
    out = 0;
    if (at + n > t.size())
        return false;
    for (int i = at; i < at + n; ++i) {
        const char16_t c = t.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        out = out * 10 + (c - u'0');
    }
    return true;
}

ListDate readDate(const QVariant& v)
{
    ListDate r;
    if (v.isNull() || !v.isValid())
        return r;
    if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate) {
        const QDateTime dt = db::fromDb(v);
        if (!dt.isValid())
            return r;
        r = {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
             dt.time().second(), true};
        return r;
    }
    const QString t = v.toString();
    // "yyyy-MM-dd", optionally followed by " HH:mm" and ":ss"
    if (t.size() >= 10 && digits(t, 0, 4, r.y) && t.at(4) == u'-' && digits(t, 5, 2, r.mo) && t.at(7) == u'-' &&
        digits(t, 8, 2, r.d)) {
        if (t.size() >= 16 && digits(t, 11, 2, r.h) && digits(t, 14, 2, r.mi)) {
            if (t.size() >= 19)
                digits(t, 17, 2, r.s);
        }
        r.valid = r.mo >= 1 && r.mo <= 12 && r.d >= 1 && r.d <= 31;
        return r;
    }
    const QDateTime dt = db::fromDb(v);   // any other stored form
    if (dt.isValid())
        r = {dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
             dt.time().second(), true};
    return r;
}

QString pad(int n, int width, char16_t fill = u'0')
{
    QString s = QString::number(n);
    while (s.size() < width)
        s.prepend(QChar(fill));
    return s;
}

QString listStyle(const ListDate& d)
{
    if (!d.valid)
        return {};
    int hour = d.h % 12;
    if (hour == 0)
        hour = 12;
    return QLatin1String(kMonths[d.mo - 1]) + u' ' + pad(d.d, 2, u' ') + u' ' + QString::number(d.y) + u' ' +
           pad(hour, 2, u' ') + u':' + pad(d.mi, 2) + (d.h < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

QString dayStyle(const ListDate& d)
{
    return d.valid ? pad(d.mo, 2) + u'/' + pad(d.d, 2) + u'/' + pad(d.y, 4) : QString();
}

QString sortKey(const ListDate& d)
{
    return d.valid ? pad(d.y, 4) + pad(d.mo, 2) + pad(d.d, 2) + pad(d.h, 2) + pad(d.mi, 2) + pad(d.s, 2) : QString();
}

} // namespace

ListRequest BuildListRequest(const ListInput& in)
{
    ListRequest r;
    r.category = in.category;
    r.code = in.code;
    r.title = in.title;
    r.kind = KindOfCategory(in.category);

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

    const db::Dialect d(in.engine);
    QString sql = kPatientSelect;
    QVariantList p;
    // Each key the request gives narrows the list by one bound condition.
    const std::pair<const QString*, const char*> conditions[] = {
        {&hospNum, " AND P.HospNum = ?"},        {&idNum, " AND P.IDNum = ?"},
        {&card, " AND M.CardNumber = ?"},        {&room, " AND P.RoomID = ?"},
        {&station, " AND R.StationID = ?"},      {&service, " AND P.ServiceID = ?"},
        {&accomodation, " AND R.AccomodationID = ?"}};
    for (const auto& [value, condition] : conditions) {
        if (!value->isEmpty()) {
            sql += QLatin1String(condition);
            p << *value;
        }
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
            p << likePrefix(last) << likePrefix(apostropheForm);
        } else {
            sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("M.LastName")) + QStringLiteral(" ESCAPE '\\'");
            p << likePrefix(last);
        }
        if (!firstName.isEmpty()) {
            sql += QStringLiteral(" AND ") + d.likeNoCase(QStringLiteral("M.FirstName")) + QStringLiteral(" ESCAPE '\\'");
            p << likePrefix(firstName.toUpper());
        }
    }
    if (in.filter == PatientFilter::Discharged) {
        sql += QStringLiteral(" AND P.DcrDate IS NOT NULL");
    } else if (in.filter == PatientFilter::CurrentDischarge) {
        const QDate today = (in.now.isValid() ? in.now : QDateTime::currentDateTime()).date();
        sql += QStringLiteral(" AND P.DcrDate IS NOT NULL AND P.DcrDate >= ? AND P.DcrDate < ?");
        p << db::toDb(today.startOfDay()) << db::toDb(today.addDays(1).startOfDay());
    }
    sql += QStringLiteral(" ORDER BY M.LastName, M.FirstName") + d.limit(1000);
    r.sql = sql;
    r.params = p;
    return r;
}

QString TreeStatement(TreeSource source)
{
    switch (source) {
    case TreeSource::Stations:
        return QStringLiteral("SELECT StationID AS Code, Station AS ItemDesc FROM Build_File.tbCoStation "
                              "WHERE Status = 'A' ORDER BY Station");
    case TreeSource::Accomodations:
        return QStringLiteral("SELECT AccomodationID AS Code, Accomodation AS ItemDesc FROM Build_File.tbCoAccomodation "
                              "WHERE Status = 'A' ORDER BY Accomodation");
    case TreeSource::Services:
        return QStringLiteral("SELECT ServiceID AS Code, Service AS ItemDesc FROM Build_File.tbCoService "
                              "WHERE Status = 'A' ORDER BY Service");
    }
    return {};
}

QList<TreeLeaf> ReadTreeLeaves(const QSqlDatabase& db, const QString& statement)
{
    QList<TreeLeaf> leaves;
    QSqlQuery q = db::exec(db, statement);
    while (q.next())
        leaves.append({q.value(0).toString().trimmed(), q.value(1).toString()});
    return leaves;
}

QString FormatListDate(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    return listStyle({dt.date().year(), dt.date().month(), dt.date().day(), dt.time().hour(), dt.time().minute(),
                      dt.time().second(), true});
}

QDateTime ParseListDate(const QString& text)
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

Patient_Data::ResultRows RunListRequest(const QSqlDatabase& db, const ListRequest& request)
{
    if (request.kind == ListKind::RoomAvailability)
        return Patient_Data::sp_Adm_LoadRooms(db, request.station, request.accomodation, request.room,
                                              request.allRooms);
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
        const ListDate adm = readDate(q.value(7));
        const ListDate dcr = readDate(q.value(8));
        const ListDate billing = readDate(q.value(12));
        const ListDate birth = readDate(q.value(5));
        QString marks;
        if (dcr.valid)
            marks += u'*';
        if (confidential)
            marks += u'!';
        if (billing.valid)
            marks += u'B';
        QString last = text(1), first = text(2), middle = text(3);
        if (confidential) {
            last = Patient_Data::ReplaceCharsAsterisks(last);
            first = Patient_Data::ReplaceCharsAsterisks(first);
            middle = Patient_Data::ReplaceCharsAsterisks(middle);
        }
        const QString drLast = text(10).trimmed(), drFirst = text(11).trimmed();
        QStringList row;
        row.reserve(PatientColumnCount);
        row << marks << text(0) << last << first << middle << text(4) << dayStyle(birth) << text(6)
            << listStyle(adm) << listStyle(dcr) << text(9)
            << ((drLast.isEmpty() && drFirst.isEmpty()) ? QString() : drLast + QStringLiteral(", ") + drFirst)
            << listStyle(billing) << (q.value(13).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0"))
            << (text(14).trimmed().isEmpty() ? QString() : QStringLiteral("Y"))
            << (billing.valid ? QStringLiteral("Y") : QString())
            << (q.value(15).toInt() == 1 ? QStringLiteral("1") : QString())
            << sortKey(adm)
            << (confidential ? QStringLiteral("YES") : QString())
            << (q.value(17).toInt() == 1 ? QStringLiteral("YES") : QString());
        out.rows.append(row);
    }
    return out;
}

} // namespace patientlist
