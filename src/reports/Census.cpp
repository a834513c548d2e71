#include "reports/Census.h"

#include "mainwindow/rules/SelectedPatient.h"
#include "platform/db/Dialect.h"
#include "platform/db/Rows.h"
#include "platform/db/procedures/Patient_Data_Rooms.h"
#include "services/modAdmitPatient.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>

namespace census {

namespace {

QString trimmedPart(const QString& text)
{
    return text.trimmed();
}

// The text without the ASCII blanks around it (db::trimBlanks of a view).
QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

const QString kDateForm = QStringLiteral("MM/dd/yyyy");

// "P.Column" for the alias.
QString col(const QString& alias, const char* column)
{
    return alias + QLatin1Char('.') + QLatin1String(column);
}

// A clause that selects nothing (a period whose first day is after its last).
Clause nothing()
{
    return {QStringLiteral("1 = 0"), {}};
}

QString newbornFilter(Newborns newborns)
{
    return newborns == Newborns::LeftOut ? QStringLiteral(" AND NOT (") + isNewborn() + QLatin1Char(')') : QString();
}

int countWhere(const QSqlDatabase& db, const Clause& where, Newborns newborns)
{
    return db::scalar(db,
                      QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbPatient P WHERE ") + where.sql +
                          newbornFilter(newborns),
                      where.params)
        .toInt();
}

} // namespace

// ---- Days and periods ----

std::optional<QDate> parseReportDate(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{2}/\\d{2}/\\d{4}$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch())
        return std::nullopt;
    const QDate d = QDate::fromString(t, kDateForm);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<DateParameter> parseDateParameter(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() > 10 && t.at(10) == QLatin1Char('-')) {
        const std::optional<QDate> from = parseReportDate(t.left(10));
        const std::optional<QDate> to = parseReportDate(t.mid(11));
        if (!from || !to)
            return std::nullopt;
        return DateParameter{{*from, *to}, true};
    }
    const std::optional<QDate> d = parseReportDate(t);
    if (!d)
        return std::nullopt;
    return DateParameter{Period::day(*d), false};
}

QString dateText(const QDate& d)
{
    return d.toString(kDateForm);
}

QString yearFirstDateText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

QString periodText(const QDate& from, const QDate& to)
{
    return dateText(from) + QLatin1Char('-') + dateText(to);
}

// ---- Selecting admissions ----

Clause andAlso(Clause c, const QString& condition)
{
    c.sql = QLatin1Char('(') + c.sql + QStringLiteral(") AND (") + condition + QLatin1Char(')');
    return c;
}

QVariant midnightValue(const QDate& d)
{
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

Clause admittedIn(const Period& p, const QString& alias)
{
    if (p.isEmpty())
        return nothing();
    return {col(alias, "AdmDate") + QStringLiteral(" >= ? AND ") + col(alias, "AdmDate") + QStringLiteral(" < ?"),
            {midnightValue(p.from), midnightValue(p.to.addDays(1))}};
}

Clause dischargedIn(const Period& p, const QString& alias)
{
    if (p.isEmpty())
        return nothing();
    return {col(alias, "DcrDate") + QStringLiteral(" IS NOT NULL AND ") + col(alias, "DcrDate") +
                QStringLiteral(" >= ? AND ") + col(alias, "DcrDate") + QStringLiteral(" < ?"),
            {midnightValue(p.from), midnightValue(p.to.addDays(1))}};
}

namespace {

// Admitted before the midnight that starts `before` and not discharged before the one that starts
// `notBefore`. The stays are found by their discharge date (none, or a late one), which only a few
// admissions have; the admission date is compared through COALESCE so that no engine walks the index
// of admission dates instead, which nearly every admission passes.
Clause confinedBetween(const QString& alias, const QDate& before, const QDate& notBefore)
{
    const QString admDate = col(alias, "AdmDate");
    return {QStringLiteral("(") + col(alias, "DcrDate") + QStringLiteral(" IS NULL OR ") + col(alias, "DcrDate") +
                QStringLiteral(" >= ?) AND COALESCE(") + admDate + QStringLiteral(", ") + admDate +
                QStringLiteral(") < ?"),
            {midnightValue(notBefore), midnightValue(before)}};
}

} // namespace

Clause confinedAtEndOf(const QDate& d, const QString& alias)
{
    if (!d.isValid())
        return nothing();
    return confinedBetween(alias, d.addDays(1), d.addDays(1));
}

Clause confinedDuring(const Period& p, const QString& alias)
{
    if (p.isEmpty())
        return nothing();
    return confinedBetween(alias, p.to.addDays(1), p.from);
}

QString confinedNow(const QString& alias)
{
    return col(alias, "DcrDate") + QStringLiteral(" IS NULL");
}

QString isNewborn(const QString& alias)
{
    return QStringLiteral("TRIM(COALESCE(") + col(alias, "ServiceID") + QStringLiteral(", '')) = '13'");
}

QString isDeath(const QString& alias)
{
    return QStringLiteral("(") + col(alias, "DcrDate") + QStringLiteral(" IS NOT NULL AND (TRIM(COALESCE(") +
           col(alias, "ResultID") +
           QStringLiteral(", '')) = '4' OR EXISTS (SELECT 1 FROM Patient_Data.tbAdmResult XR WHERE XR.ResultID = ") +
           col(alias, "ResultID") + QStringLiteral(" AND LOWER(TRIM(XR.Result)) IN ('died', 'expired'))))");
}

QString sourceOfAdmission(const QString& alias)
{
    // The ER record is looked up by the admission's number, one index probe a row. Written as EXISTS,
    // PostgreSQL may instead hash every ER record on file first, which costs a list of a month's
    // admissions more than the rest of its statement.
    const QString opd = col(alias, "OPDIDNum");
    return QStringLiteral("CASE WHEN TRIM(COALESCE(") + opd +
           QStringLiteral(", '')) <> '' THEN CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient XO "
                          "WHERE XO.IDNum = TRIM(") +
           opd +
           QStringLiteral(") AND TRIM(COALESCE(XO.ERNum, '')) <> '') THEN 'ER' ELSE 'OPD' END "
                          "WHEN (SELECT 1 FROM Patient_Data.tbERMaster XE WHERE XE.IDNum = ") +
           col(alias, "IDNum") + QStringLiteral(" LIMIT 1) IS NOT NULL THEN 'ER' ELSE 'DIRECT' END");
}

QString newOld(const QString& alias)
{
    return QStringLiteral("CASE WHEN TRIM(COALESCE(") + col(alias, "AdmType") +
           QStringLiteral(", '')) = 'N' THEN 'N' ELSE 'O' END");
}

QString hospPlan(const QString& alias)
{
    return QStringLiteral("UPPER(TRIM(COALESCE(") + col(alias, "HospPlan") + QStringLiteral(", '')))");
}

QString isPhilHealth(const QString& alias)
{
    return QStringLiteral("CASE WHEN TRIM(COALESCE(") + col(alias, "Used_PHICMemberNumber") +
           QStringLiteral(", '')) <> '' THEN 1 ELSE 0 END");
}

Clause roomAt(const QString& momentSql, const QVariantList& params, const QString& alias)
{
    // The last move made by the moment gives the room moved into; before the first move the
    // patient was in the room the first move left; without moves, in the admission's room.
    const QString id = col(alias, "IDNum");
    return {QStringLiteral("COALESCE((SELECT XT.NewRoomID FROM Patient_Data.tbAdmRoomTransfer XT WHERE XT.IDNum = ") +
                id + QStringLiteral(" AND XT.TransferDate <= ") + momentSql +
                QStringLiteral(" ORDER BY XT.TransferDate DESC, XT.TransferID DESC LIMIT 1), "
                               "(SELECT XF.OldRoomID FROM Patient_Data.tbAdmRoomTransfer XF WHERE XF.IDNum = ") +
                id +
                QStringLiteral(" AND XF.TransferDate IS NOT NULL ORDER BY XF.TransferDate, XF.TransferID LIMIT 1), ") +
                col(alias, "RoomID") + QLatin1Char(')'),
            params};
}

Clause roomAt(const QDateTime& moment, const QString& alias)
{
    return roomAt(QStringLiteral("?"), {db::toDb(db::toSeconds(moment))}, alias);
}

QString admissionRoom(const QString& alias)
{
    return roomAt(col(alias, "AdmDate"), {}, alias).sql;
}

// ---- The same rules on stored values ----

bool isConfinedAtEndOf(const QDateTime& admDate, const QDateTime& dcrDate, const QDate& d)
{
    // Before d+1 00:00 is a date up to d, at or after it a date after d: the stored texts' order, the
    // one the SQL rule compares, on dates alone (no local time is worked out for a midnight).
    return admDate.isValid() && admDate.date() <= d && (!dcrDate.isValid() || dcrDate.date() > d);
}

bool isConfinedAtEndOf(const QDate& admDay, const QDate& dcrDay, const QDate& d)
{
    return admDay.isValid() && admDay <= d && (!dcrDay.isValid() || dcrDay > d);
}

int censusDays(const QDateTime& admDate, const QDate& d)
{
    return int(admDate.date().daysTo(d)) + 1;
}

int lengthOfStay(const QDateTime& admDate, const QDateTime& dcrDate)
{
    return std::max(1, int(admDate.date().daysTo(dcrDate.date())));
}

int lengthOfStay(const QDate& admDay, const QDate& dcrDay)
{
    return std::max(1, int(admDay.daysTo(dcrDay)));
}

int patientDays(const QDateTime& admDate, const QDateTime& dcrDate, const Period& p)
{
    return patientDays(admDate.isValid() ? admDate.date() : QDate(), dcrDate.isValid() ? dcrDate.date() : QDate(), p);
}

int patientDays(const QDate& admitted, const QDate& discharged, const Period& p)
{
    if (p.isEmpty() || !admitted.isValid())
        return 0;
    // The midnight censuses of the period that count the admission: from the day of admission to
    // the day before the discharge.
    const QDate first = std::max(p.from, admitted);
    const QDate last = discharged.isValid() ? std::min(p.to, discharged.addDays(-1)) : p.to;
    int days = first <= last ? int(first.daysTo(last)) + 1 : 0;
    if (discharged.isValid() && discharged == admitted && p.contains(admitted))
        ++days; // a same-day stay counts one day
    return days;
}

QDate storedDay(const QVariant& stored)
{
    // The stored form read for its day alone, without the local time worked out for the whole
    // (which takes the C library's time zone search every time); any other form as the database
    // layer reads it.
    QDate day;
    QTime time;
    if (stored.typeId() == QMetaType::QString &&
        db::readStoredForm(*static_cast<const QString*>(stored.constData()), &day, &time))
        return day;
    return db::fromDb(stored).date();
}

bool isNewbornService(const QString& serviceId)
{
    return serviceId.trimmed() == QLatin1String("13");
}

bool isDeathResult(const QString& resultId, const QString& resultText)
{
    const QString text = resultText.trimmed().toLower();
    return resultId.trimmed() == QLatin1String("4") || text == QLatin1String("died") ||
           text == QLatin1String("expired");
}

QString sourceText(const QString& opdIdNum, bool visitHasErNum, bool erRecordNamesAdmission)
{
    if (!opdIdNum.trimmed().isEmpty())
        return visitHasErNum ? QStringLiteral("ER") : QStringLiteral("OPD");
    return erRecordNamesAdmission ? QStringLiteral("ER") : QStringLiteral("DIRECT");
}

// ---- Describing an admission ----

namespace {
const QMap<QString, QString>& patientTypeTitles()
{
    static const QMap<QString, QString> titles{{QStringLiteral("H"), QStringLiteral("HOUSE CASE")},
                                               {QStringLiteral("P"), QStringLiteral("PRIVATE CASE")},
                                               {QStringLiteral("S"), QStringLiteral("SERVICE CASE")},
                                               {QStringLiteral("W"), QStringLiteral("WALK-IN CASE")}};
    return titles;
}
} // namespace

bool isOfPatientType(const QString& letter, const QString& classCode, const QString& source)
{
    const QString l = letter.trimmed().toUpper();
    if (l == u"W")
        return source == u"DIRECT";
    if (patientTypeTitles().contains(l))
        return classCode.trimmed().toUpper() == l;
    return true;
}

QString patientTypeTitle(const QString& letter)
{
    return patientTypeTitles().value(letter.trimmed().toUpper(), QStringLiteral("ALL PATIENT TYPES"));
}

QString planText(const QString& hospPlan)
{
    const QString p = hospPlan.trimmed().toUpper();
    if (p == u"C")
        return QStringLiteral("Company");
    if (p == u"I")
        return QStringLiteral("HMO/Insurance");
    if (p == u"O")
        return QStringLiteral("Others");
    return QStringLiteral("Self-Pay");
}

QString accountText(const QString& hospPlan, const QString& hospNum, const QString& accountNum,
                    const QVariant& companyOfAccountNum, const QString& accountNumII,
                    const QVariant& companyOfAccountNumII)
{
    const QString p = hospPlan.trimmed().toUpper();
    auto companyOr = [](const QString& code, const QVariant& company) {
        const QString name = db::trimmedText(company);
        return name.isEmpty() ? code.trimmed() : name;
    };
    if (p == u"C" || p == u"O") {
        if (!accountNum.trimmed().isEmpty() && accountNum.trimmed() == hospNum.trimmed())
            return QStringLiteral("PERSONAL");
        return companyOr(accountNum, companyOfAccountNum);
    }
    if (p == u"I")
        return companyOr(accountNumII, companyOfAccountNumII);
    return {};
}

QString planAccountText(const QString& plan, const QString& account)
{
    return account.isEmpty() ? plan : plan + QStringLiteral(" / ") + account;
}

QString ageAtAdmission(const QDate& birthDate, const QDate& admDate, const QString& clientName)
{
    if (!birthDate.isValid() || !admDate.isValid())
        return {};
    // As the main window's age text: the age helper's text, whole years where it gives a number.
    const QString text = selectedpatient::AdmissionAgeText(birthDate, admDate, clientName);
    bool numeric = false;
    text.toInt(&numeric);
    if (!numeric)
        return text;
    // The whole years of the ages a list prints, each made once and shared by its rows.
    static const std::array<QString, 151> years = [] {
        std::array<QString, 151> texts;
        for (int n = 0; n < int(texts.size()); ++n)
            texts[size_t(n)] = QString::number(n);
        return texts;
    }();
    const int age = modAdmitPatient::ComputeAgeInYears(birthDate, admDate);
    return age >= 0 && age < int(years.size()) ? years[size_t(age)] : QString::number(age);
}

QString ageSex(const QString& ageText, const QString& sex)
{
    const QString s = sex.trimmed();
    if (ageText.isEmpty() && s.isEmpty())
        return {};
    return ageText + QLatin1Char('/') + s;
}

QString patientName(const QString& last, const QString& first, const QString& middle, bool masked)
{
    return patientName(QStringView(last), QStringView(first), QStringView(middle), masked);
}

QString patientName(QStringView last, QStringView first, QStringView middle, bool masked)
{
    // Each part as the program reads a stored text (db::trimmedText: only the ASCII blanks around it
    // dropped), masked as the lists mask it: a no-break, ideographic or other blank of the name is a
    // character of it there, and so it is here.
    const auto put = [masked](QString& out, QStringView part) {
        const QStringView t = withoutBlanks(part);
        if (masked)
            out.append(Patient_Data::ReplaceCharsAsterisks(t.toString()));
        else
            out.append(t);
    };
    // Put together in one text (every list names each of its rows).
    QString out;
    out.reserve(last.size() + first.size() + middle.size() + 3);
    put(out, last);
    out.append(QLatin1String(", "));
    put(out, first);
    out.append(QLatin1Char(' '));
    put(out, middle);
    const QStringView whole = withoutBlanks(out);
    return whole.size() == out.size() ? out : whole.toString();
}

QString groupLetter(const QString& printedName)
{
    // Two ASCII characters other than a CR before its LF (nearly every name) are two characters.
    const qsizetype n = printedName.size();
    if (n == 1 || (n > 1 && printedName.at(0).unicode() < 0x80 && printedName.at(1).unicode() < 0x80 &&
                   !(printedName.at(0) == u'\r' && printedName.at(1) == u'\n')))
        return printedName.left(1).toUpper();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, printedName);
    const qsizetype end = graphemes.toNextBoundary();
    return end <= 0 ? QString() : printedName.left(end).toUpper();
}

QString doctorName(const QString& code, bool found, const QString& last, const QString& first, const QString& middle)
{
    if (!found)
        return code.trimmed();
    return (trimmedPart(last) + QStringLiteral(", ") + trimmedPart(first) + QLatin1Char(' ') + trimmedPart(middle))
        .trimmed();
}

QString userName(const QString& code, bool found, const QString& last, const QString& first)
{
    if (!found)
        return code.trimmed();
    return (trimmedPart(last) + QStringLiteral(", ") + trimmedPart(first)).trimmed();
}

QString clientName(const QSqlDatabase& db)
{
    return db::trimmedText(
        db::scalar(db, QStringLiteral("SELECT ClientName FROM Patient_Data.tbHospitalInfo ORDER BY HospitalID") +
                           db::Dialect(db).limit(1)));
}

// ---- Account figures ----

AccountFigures accountFigures(const AccountSums& s)
{
    AccountFigures f;
    f.charges = s.debitWithoutMedicalFees;
    f.pf = s.medicalFeeDebit - s.medicalFeeCredit;
    f.deposits = s.deposit;
    f.payments = s.payment;
    f.balance = s.debitWithoutMedicalFees - s.creditWithoutMedicalFees;
    return f;
}

QHash<QString, AccountFigures> accountFigures(const QSqlDatabase& db, const Clause& admissionIds)
{
    // The lines as the account status reads them (sp_transactions_with_doctor_related_entries): the
    // amount as its exact decimal text.
    static const QString lines =
        QStringLiteral("SELECT S.IDNum, S.DRCR, S.RevenueID, CAST(S.Amount AS VARCHAR(40)) AS Amount FROM Billing.%1 S "
                       "WHERE S.IDNum IN (%2)");
    const QString sql = lines.arg(QStringLiteral("BillingDrugsSOA"), admissionIds.sql) + QStringLiteral(" UNION ALL ") +
                        lines.arg(QStringLiteral("BillingOthersSOA"), admissionIds.sql);
    db::Rows q = db::read(db, sql, admissionIds.params + admissionIds.params);
    QHash<QString, AccountSums> sums;
    while (q.next()) {
        const QString idNum = q.value(0).toString();
        AccountSums& s = sums[idNum]; // an account with lines of any kind has figures
        const QString kind = q.value(1).toString();
        if (!AccountSums::isSummedKind(kind))
            continue;
        const std::optional<Money> amount = Money::fromDb(q.value(3));
        if (!amount)
            throw db::DbError(QStringLiteral("The amount \"%1\" of a billing transaction of account %2 is not a "
                                             "number of whole centavos.")
                                  .arg(q.value(3).toString(), idNum.trimmed()));
        s.add(kind, q.value(2).toString(), *amount);
    }
    QHash<QString, AccountFigures> out;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        out.insert(it.key(), accountFigures(it.value()));
    return out;
}

// ---- Counts over the hospital ----

int censusAt(const QSqlDatabase& db, const QDate& d, Newborns newborns)
{
    return countWhere(db, confinedAtEndOf(d), newborns);
}

int admittedCount(const QSqlDatabase& db, const Period& p, Newborns newborns)
{
    return countWhere(db, admittedIn(p), newborns);
}

int dischargedCount(const QSqlDatabase& db, const Period& p, Newborns newborns)
{
    return countWhere(db, dischargedIn(p), newborns);
}

qint64 patientDaysIn(const QSqlDatabase& db, const Period& p, Newborns newborns)
{
    const Clause during = confinedDuring(p);
    db::Rows q = db::read(db,
                           QStringLiteral("SELECT P.AdmDate, P.DcrDate FROM Patient_Data.tbPatient P WHERE ") +
                               during.sql + newbornFilter(newborns),
                           during.params);
    qint64 days = 0;
    while (q.next())
        days += patientDays(db::fromDb(q.value(0)), db::fromDb(q.value(1)), p);
    return days;
}

std::optional<AdmissionFacts> admissionFacts(const QSqlDatabase& db, const QString& idNum, const QDateTime& moment)
{
    const Clause room = roomAt(moment);
    const QString sql = QStringLiteral("SELECT ") + room.sql + QStringLiteral(", P.DcrDate, CASE WHEN ") + isDeath() +
                        QStringLiteral(" THEN 1 ELSE 0 END, ") + sourceOfAdmission() + QStringLiteral(", CASE WHEN ") +
                        isNewborn() + QStringLiteral(" THEN 1 ELSE 0 END, ") + newOld() + QStringLiteral(", ") +
                        isPhilHealth() + QStringLiteral(" FROM Patient_Data.tbPatient P WHERE P.IDNum = ?");
    const db::RowRead r = db::readRow(db, sql, room.params + QVariantList{idNum.trimmed()});
    if (!r.found)
        return std::nullopt;
    AdmissionFacts f;
    f.roomAtMoment = db::trimmedText(r.record.value(0));
    f.discharged = !r.record.value(1).isNull();
    f.death = r.record.value(2).toInt() == 1;
    f.source = r.record.value(3).toString();
    f.newborn = r.record.value(4).toInt() == 1;
    f.newOld = r.record.value(5).toString();
    f.philHealth = r.record.value(6).toInt() == 1;
    return f;
}

} // namespace census
