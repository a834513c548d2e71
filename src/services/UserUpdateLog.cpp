#include "services/UserUpdateLog.h"
#include "platform/classlib/Confidentiality.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>
#include <stdexcept>

namespace userupdatelog {

namespace {

QString text(const QSqlQuery& q, int column)
{
    const QVariant v = q.value(column);
    return v.isNull() ? QString() : v.toString();
}

QString pad(int value, int width, QChar fill = u'0')
{
    return QString::number(value).rightJustified(width, fill);
}

// The bound value of one date box; throws when the text is not a date.
QDateTime boxDate(const QString& box, const QString& text, bool* hasTime)
{
    const std::optional<QDateTime> dt = ParseDateText(text, hasTime);
    if (!dt)
        throw std::invalid_argument(QStringLiteral("The %1 \"%2\" is not a date.").arg(box, text).toStdString());
    return *dt;
}

} // namespace

QString NotADateText(const QString& box, const QString& text)
{
    return QStringLiteral("The %1 \"%2\" is not a date. Type it as mm/dd/yyyy.").arg(box, text.trimmed());
}

std::optional<QDateTime> ParseDateText(const QString& text, bool* hasTime)
{
    const QString t = text.simplified().toUpper();
    if (t.isEmpty())
        return std::nullopt;
    static const char* const days[] = {"M/d/yyyy", "yyyy-MM-dd", "MMM d yyyy"};
    static const char* const times[] = {"", " H:mm", " H:mm:ss", " h:mm AP", " h:mm:ss AP", " h:mmAP", " h:mm:ssAP"};
    const QLocale c = QLocale::c();
    for (const char* day : days)
        for (const char* time : times) {
            const QDateTime dt = c.toDateTime(t, QLatin1String(day) + QLatin1String(time));
            if (dt.isValid()) {
                if (hasTime)
                    *hasTime = *time != '\0';
                return dt;
            }
        }
    return std::nullopt;
}

QString FormatTransDate(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = dt.date();
    const QTime t = dt.time();
    int hour = t.hour() % 12;
    if (hour == 0)
        hour = 12;
    return QLatin1String(months[d.month() - 1]) + u' ' + pad(d.day(), 2, u' ') + u' ' + pad(d.year(), 4) + u' ' +
           pad(hour, 2, u' ') + u':' + pad(t.minute(), 2) + u':' + pad(t.second(), 2) + u':' + pad(t.msec(), 3) +
           (t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
}

QList<Row> Search(const QSqlDatabase& db, const Filter& filter, bool mayViewConfidential)
{
    QString sql =
        QStringLiteral("SELECT A.Hospnum, A.IDNum, M.LastName, M.FirstName, M.MiddleName, A.TransDate, A.UserID, "
                       "E.FirstName AS UserFirstName, E.LastName AS UserLastName, A.Remarks, A.Module, A.Version, "
                       "COALESCE(C.Confidential, 0) "
                       "FROM Patient_Data.tbAdmPatientInfoUpdate A "
                       "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = A.Hospnum "
                       "LEFT OUTER JOIN Patient_Data.tbPatient2 C ON C.IDNum = A.IDNum "
                       "LEFT OUTER JOIN Password.tbPasswordMain E ON E.EmployeeID = A.UserID "
                       "WHERE 1 = 1");
    QVariantList params;
    if (!filter.hospNum.isEmpty()) {
        sql += QStringLiteral(" AND A.Hospnum = ?");
        params << filter.hospNum;
    }
    if (!filter.idNum.isEmpty()) {
        sql += QStringLiteral(" AND A.IDNum = ?");
        params << filter.idNum;
    }
    if (!filter.userID.isEmpty()) {
        sql += QStringLiteral(" AND A.UserID = ?");
        params << filter.userID;
    }
    if (!filter.startDate.isEmpty()) {
        sql += QStringLiteral(" AND A.TransDate >= ?");
        params << db::toDb(boxDate(QStringLiteral("start date"), filter.startDate, nullptr));
    }
    if (!filter.endDate.isEmpty()) {
        bool hasTime = false;
        const QDateTime end = boxDate(QStringLiteral("end date"), filter.endDate, &hasTime);
        if (hasTime) {
            sql += QStringLiteral(" AND A.TransDate <= ?");
            params << db::toDb(end);
        } else {
            // The whole of the day: everything before the next midnight.
            sql += QStringLiteral(" AND A.TransDate < ?");
            params << db::toDb(end.date().addDays(1).startOfDay());
        }
    }
    const QString module = filter.module.trimmed().toUpper();
    if (!module.isEmpty() && module != AllModules) {
        sql += QStringLiteral(" AND UPPER(TRIM(A.Module)) = ?");
        params << module;
    }
    sql += QStringLiteral(" ORDER BY A.TransDate, A.ID") + db::Dialect(db).limit(MaxRows);

    QList<Row> rows;
    QSqlQuery q = db::exec(db, sql, params);
    while (q.next()) {
        Row r;
        r.hospNum = text(q, 0);
        r.idNum = text(q, 1);
        const bool confidential = q.value(12).toInt() == 1;
        QString parts[] = {text(q, 2).trimmed(), text(q, 3).trimmed(), text(q, 4).trimmed()};
        r.remarks = text(q, 9);
        for (QString& part : parts) {
            const QString shown = confidential::ShownName(part, confidential, mayViewConfidential);
            if (shown != part) // the part as a whole word, however the remark wrote its letters' case
                r.remarks.replace(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(part) +
                                                         QStringLiteral("\\b"),
                                                     QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption),
                                  shown);
            part = shown;
        }
        const auto& [last, first, middle] = parts;
        if (!last.isEmpty() || !first.isEmpty())
            r.patientName = (last + QStringLiteral(", ") + first + u' ' + middle).trimmed();
        r.transDate = db::fromDb(q.value(5));
        r.userID = text(q, 6);
        r.userName = (text(q, 7).trimmed() + u' ' + text(q, 8).trimmed()).trimmed();
        r.module = text(q, 10);
        r.version = text(q, 11);
        rows.append(r);
    }
    return rows;
}

QStringList Modules(const QSqlDatabase& db)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT DISTINCT UPPER(TRIM(Module)) FROM "
                                              "Patient_Data.tbAdmPatientInfoUpdate WHERE Module IS NOT NULL "
                                              "AND TRIM(Module) <> '' ORDER BY 1"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace userupdatelog
