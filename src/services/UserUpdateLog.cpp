#include "services/UserUpdateLog.h"
#include "platform/classlib/Confidentiality.h"

#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "platform/db/procedures/Patient_Data_Confidential.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "platform/db/procedures/Patient_Data_Revocations.h"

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

// The change lines of the admission form ("LastName from `O'HARA` to `O`HARA`", the first one after
// "Updated "): the field's name, the old and the new value. A value may hold a backquote itself (the
// form stores one for an apostrophe): the old value ends at the first "` to `", the new one at the
// line's last backquote.
const QRegularExpression& changeLine()
{
    static const QRegularExpression line(
        QStringLiteral("^((?:Updated )?(\\w+) from `)(.*?)(` to `)(.*)(`\r?)$"),
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption);
    return line;
}

// The remarks as a clerk is shown them: for a confidential admission she may not see whole, the
// values of the name fields in its change lines, a watcher's name in the remark of a revocation, and
// wherever else it stands, each part of the patient's name as the master record holds it now (as a
// whole word, in any letter case), masked.
QString shownRemarks(const QString& remarks, const QStringList& nameParts, bool confidential, bool mayView)
{
    if (!confidential || mayView)
        return remarks;
    const auto shown = [&](const QString& name) { return confidential::ShownNameText(name, confidential, mayView); };
    QString out = Patient_Data::WatcherLeftAuditTextShown(remarks, shown);
    QString masked;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : changeLine().globalMatch(out)) {
        if (!NameFields.contains(m.captured(2), Qt::CaseInsensitive))
            continue;
        masked += out.mid(at, m.capturedStart() - at) + m.captured(1) + shown(m.captured(3)) + m.captured(4) +
                  shown(m.captured(5)) + m.captured(6);
        at = m.capturedEnd();
    }
    out = masked + out.mid(at);
    for (const QString& part : nameParts) {
        const QString shownPart = confidential::ShownName(part, confidential, mayView);
        if (shownPart != part)
            out.replace(QRegularExpression(QStringLiteral("\\b") + QRegularExpression::escape(part) +
                                               QStringLiteral("\\b"),
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::UseUnicodePropertiesOption),
                        shownPart);
    }
    return out;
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
                       "E.FirstName AS UserFirstName, E.LastName AS UserLastName, A.Remarks, A.Module, A.Version, ") +
        // The row's admission is confidential (also once revoked), or the patient is now: the name
        // column is his name as the master record holds it now.
        Patient_Data::MaskedRowExpression(Patient_Data::ConfidentialStayExpression(QStringLiteral("A.IDNum")),
                                          QStringLiteral("A.Hospnum")) +
        QStringLiteral(" FROM Patient_Data.tbAdmPatientInfoUpdate A "
                       "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = A.Hospnum "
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
        r.remarks = shownRemarks(text(q, 9), {parts[0], parts[1], parts[2]}, confidential, mayViewConfidential);
        for (QString& part : parts)
            part = confidential::ShownName(part, confidential, mayViewConfidential);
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
