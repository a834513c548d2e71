/*
 * Text, date and small database helpers that work on shared module state. The text helpers and
 * ParseDate depend only on their arguments, while the database helpers read through the connection
 * of modAdmitPatient::ActiveUser. Failure is told differently by each: ParseDate returns an
 * invalid value, GetCompleteAddress throws, and GetServerDate shows a message and falls back to
 * the workstation's date.
 */
#include "services/modFunctions.h"

#include "platform/db/procedures/Patient_Data.h"
#include "platform/ui/Boxes.h"
#include "services/modAdmitPatient.h"

namespace modFunctions {

// The first character keeps its case, since the loop starts at 1; each later one is raised after a
// comma, hyphen or space and lowered otherwise. "DELA CRUZ-SANTOS" becomes "Dela Cruz-Santos", but
// "juan" stays "juan".
QString ProperCase(const QString& text)
{
    QString out = text;
    for (int i = 1; i < out.size(); ++i) {
        const QChar prev = text.at(i - 1);
        const bool startWord = prev == u',' || prev == u'-' || prev == u' ';
        out[i] = startWord ? text.at(i).toUpper() : text.at(i).toLower();
    }
    return out;
}

QString SplitToken(QString& source, const QString& delimiter)
{
    // An empty delimiter leaves source untouched, so a loop that runs until source is empty must
    // not pass one.
    if (delimiter.isEmpty())
        return {};
    const int at = source.indexOf(delimiter, 0, Qt::CaseSensitive);
    // The last token has no delimiter after it: "A,B" gives "A" and leaves "B", and the next call
    // gives "B" and leaves source empty.
    if (at < 0) {
        QString all = source;
        source.clear();
        return all;
    }
    QString before = source.left(at);
    source = source.mid(at + delimiter.size());
    return before;
}

QDateTime ParseDate(const QString& input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    // Tried in order and the first match wins; slashed dates that start with the month read
    // 10/05/2024 as October 5.
    static const char* const formats[] = {"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy HH:mm",    "MM/dd/yyyy",
                                          "M/d/yyyy HH:mm:ss",   "M/d/yyyy h:mm:ss AP", "M/d/yyyy",
                                          "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd",
                                          "yyyy/MM/dd"};
    for (const char* f : formats) {
        const QString fmt = QString::fromLatin1(f);
        QDateTime dt = QDateTime::fromString(text, fmt);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(text, fmt);
            if (d.isValid())
                dt = d.startOfDay();
        }
        if (dt.isValid())
            return dt;
    }
    return {};
}

void GetServerDate()
{
    using namespace modAdmitPatient;
    try {
        // Thrown only to reach the catch below, so a missing user takes the same fallback as a
        // failed query.
        if (!ActiveUser)
            throw db::DbError(QStringLiteral("No connection."));
        const QSqlDatabase conn = ActiveUser->sqlconnection();
        // The query needs the hospital information row, as the other programs' clock query does: both
        // in one statement.
        const QDateTime now = db::serverNowWithRowOf(conn, QStringLiteral("Patient_Data.tbHospitalInfo"));
        if (!now.isValid())
            throw db::DbError(QStringLiteral("No hospital information row."));
        ServerCurDate = now;
    } catch (const std::exception&) {
        const QDate today = db::workstationNow().date();
        ui::msgBox(QStringLiteral("Cannot get date and time from server, using system date/time. ") +
                   today.toString(QStringLiteral("MM/dd/yyyy")));
        // The fallback carries no time of day: ServerCurDate becomes the start of the day.
        ServerCurDate = today.startOfDay();
    }
}

QString GetCompleteAddress(const QString& hospNum)
{
    const QVariant v = Patient_Data::fn_GetCompleteAddress(modAdmitPatient::ActiveUser->sqlconnection(), hospNum);
    if (v.isNull())
        throw db::DbError(QStringLiteral("The patient %1 has no address.").arg(hospNum));
    return v.toString();
}

QString GetRoomCreditLimit(const QString& roomID)
{
    if (!modAdmitPatient::IsAllowCreditLine)
        return QStringLiteral("0");
    QSqlQuery q = db::exec(modAdmitPatient::ActiveUser->sqlconnection(),
                           QStringLiteral("SELECT COALESCE(A.CreditLimitRate, 0) AS CreditLimit "
                                          "FROM Build_File.tbCoRoom R LEFT OUTER JOIN Build_File.tbCoAccomodation A "
                                          "ON R.AccomodationID = A.AccomodationID WHERE R.RoomID = ?"),
                           {roomID});
    // An unknown room gives an empty string, whereas a room without a matching accommodation row
    // gives "0" through the outer join and COALESCE.
    if (!q.next())
        return {};
    const double v = q.value(0).toDouble();
    // Whole amounts print without decimals, others with two: 1500 gives "1500" and 1500.5 gives
    // "1500.50".
    return QString::number(v, 'f', v == static_cast<qint64>(v) ? 0 : 2);
}

} // namespace modFunctions
