/*
 * Answers single questions about an admission by reading the hospital tables, with codes and
 * numbers passed as bound parameters, and returns a flag, a value or a ready text for the caller
 * to act on. The functions share no state and write nothing, so their order matters only against a
 * save: RoomChanged and AdmissionDateMovedMonthEarlier compare the form with the stored row and
 * must be asked before that row is overwritten. FirstCharge supplies the date that
 * AdmissionLaterThanCharge compares. A row that is not found gives a quiet answer such as false or
 * std::nullopt, while a date needed for a comparison but unreadable throws in FirstCharge and
 * AdmissionDateMovedMonthEarlier.
 */
#include "admission/rules/AdmissionRules.h"

#include "admission/rules/AgeRules.h"
#include "platform/db/Dialect.h"

#include <QDate>
#include <QSqlQuery>

namespace admission {

// ---------------------------------------------------------------- room and doctor

bool IsIntensiveCareRoom(const QSqlDatabase& db, const QString& roomCode)
{
    if (roomCode.isEmpty())
        return false;
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT AccomodationID FROM Build_File.tbCoRoom WHERE RoomID = ?"),
                           {roomCode.trimmed()});
    if (!q.next())
        return false;
    const QString accommodation = db::textOf(q.value(0));
    return accommodation == u"Z" || accommodation == u"K" || accommodation == u"T";
}

bool IsVisitingDoctor(const QSqlDatabase& db, const QString& doctorCode)
{
    const QString code = doctorCode.trimmed();
    if (code.isEmpty())
        return false;
    QSqlQuery q =
        db::exec(db, QStringLiteral("SELECT CategoryID FROM Build_File.tbCoDoctor WHERE DoctorID = ?"), {code});
    // The row test comes first: a value may be read only once next() has reached a row.
    return q.next() && db::textOf(q.value(0)) == u"V";
}

bool RoomChanged(const QSqlDatabase& db, const QString& idNum, const QString& roomOnForm)
{
    if (idNum.isEmpty())
        return false;
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    if (!q.next() || q.value(0).isNull())
        return false;
    // Neither side is trimmed or case-folded, so a trailing blank on the form alone counts as a
    // change.
    return q.value(0).toString() != roomOnForm;
}

// ---------------------------------------------------------------- admission date

std::optional<QDateTime> FirstCharge(const QSqlDatabase& db, const QString& idNum)
{
    // Each inner SELECT aggregates without GROUP BY, so it gives one row even when nothing
    // matches: count 0 and a NULL date. MAX of the counts then tells whether any source had a
    // charge, and MIN skips the NULL dates. Counts of 0, 3 and 1 give 3 and the earlier of the two
    // dates present. A daily-bill line whose RevenueID is NULL fails the <> tests and is left out.
    QSqlQuery q = db::exec(
        db,
        QStringLiteral("SELECT MAX(RCount), MIN(TransDate) FROM ("
                       "SELECT COUNT(IdNum) AS RCount, MIN(TransDate) AS TransDate FROM Billing.tbBillDailyBill "
                       "WHERE RevenueID <> 'RA' AND RevenueID <> 'MC' AND COALESCE(Refnum, '') <> '' AND IdNum = ? "
                       "UNION ALL "
                       "SELECT COUNT(IdNum) AS RCount, MIN(TransDate) AS TransDate FROM Inventory.tbInvStockCard "
                       "WHERE IdNum = ? "
                       "UNION ALL "
                       "SELECT COUNT(IdNum) AS RCount, MIN(TransDate) AS TransDate FROM Billing.tbCashAssessment "
                       "WHERE IdNum = ?) a"),
        {idNum, idNum, idNum});
    if (!q.next() || q.value(0).toLongLong() <= 0)
        return std::nullopt;
    const QDateTime first = db::fromDb(q.value(1));
    // Charges exist here but carry no usable date. Returning std::nullopt would tell the caller
    // that there are none.
    if (!first.isValid())
        throw db::DbError(QStringLiteral("The first charge of admission %1 has no valid date.").arg(idNum));
    return first;
}

bool AdmissionLaterThanCharge(const QDateTime& admission, const QDateTime& firstCharge)
{
    // Seconds are dropped from both sides, so an admission at 10:15:40 is not later than a charge
    // at 10:15:05, while one at 10:16:00 is.
    const auto toMinute = [](const QDateTime& dt) {
        return QDateTime(dt.date(), QTime(dt.time().hour(), dt.time().minute()));
    };
    return toMinute(admission) > toMinute(firstCharge);
}

bool AdmissionDateMovedMonthEarlier(const QSqlDatabase& db, const QString& idNum, const QDate& dateOnForm)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?"), {idNum});
    if (!q.next())
        return false;
    const QDate stored = db::fromDb(q.value(0)).date();
    // QDate::daysTo gives 0 when either date is invalid, which would pass for a date that was not
    // moved; hence the exception.
    if (!stored.isValid() || !dateOnForm.isValid())
        throw db::DbError(QStringLiteral("The admission date of admission %1 cannot be compared.").arg(idNum));
    // The count is negative when the form's date is the earlier one. Stored March 31 and form
    // March 3 give -28, which is true; March 4 gives -27, which is false. A later date on the form
    // gives a positive count and is false.
    return stored.daysTo(dateOnForm) <= -28;
}

// ---------------------------------------------------------------- PhilHealth

std::optional<QString> PreviousPhicConfinementWithin90Days(const QSqlDatabase& db, const QString& hospNum,
                                                           const QDate& today)
{
    const db::Dialect d(db);
    // Only the latest discharged admission is examined; an older one that PhilHealth paid is not
    // looked for when this one fails a test. IDNum settles the choice between equal admission
    // dates.
    QSqlQuery latest = db::exec(db,
                                QStringLiteral("SELECT IDNum, AdmDate FROM Patient_Data.tbPatient "
                                               "WHERE DcrDate IS NOT NULL AND HospNum = ? "
                                               "ORDER BY AdmDate DESC, IDNum DESC") +
                                    d.limit(1),
                                {hospNum});
    if (!latest.next())
        return std::nullopt;
    const QString idNum = latest.value(0).toString();
    const QDate admitted = db::fromDb(latest.value(1)).date();
    // Both values are copied out before the query is released, since they cannot be read from it
    // afterwards.
    latest.finish();
    // Day 90 still counts: admitted January 1, 2023, the patient is reported up to April 1 (90
    // days) and no longer on April 2 (91).
    if (!admitted.isValid() || admitted.daysTo(today) > 90)
        return std::nullopt;
    // Any one of the four amounts missing leaves the sum unknown: not a PhilHealth confinement.
    QSqlQuery paid = db::exec(db,
                              QStringLiteral("SELECT C.LastName, C.FirstName, C.MiddleName "
                                             "FROM Patient_Data.tbPatient A "
                                             "JOIN MEDICARE.tbMedActual B ON A.IDNum = B.IDNum "
                                             "LEFT OUTER JOIN Patient_Data.tbMaster C ON A.HospNum = C.HospNum "
                                             "WHERE A.IDNum = ? AND B.MedRoomBoard + B.MedDrug + B.MedOthers + "
                                             "B.MedOR > 0") +
                                  d.limit(1),
                              {idNum});
    if (!paid.next())
        return std::nullopt;
    // The master record is outer-joined, so a paid confinement is reported even when no name is on
    // file.
    return db::textOf(paid.value(0)) + QStringLiteral(", ") + db::textOf(paid.value(1)) + QLatin1Char(' ') +
           db::textOf(paid.value(2));
}

bool GetPHICMemberFlag(const QSqlDatabase& db, const QString& membershipType)
{
    QSqlQuery q = db::exec(db, QStringLiteral("SELECT Member FROM MEDICARE.tbAdmPHICTable WHERE PHICCode = ?"),
                           {membershipType.trimmed()});
    // A membership type that is not listed, or whose Member is NULL, counts as no member; any
    // non-zero value counts as one.
    return q.next() && !q.value(0).isNull() && q.value(0).toInt() != 0;
}

QString GetHospNumBySSSGSISNum(const QSqlDatabase& db, const QString& phicNum)
{
    const QString number = phicNum.trimmed();
    const db::Dialect d(db);
    // An empty number needs its own query because a comparison with = never matches NULL. Where
    // several patients fit, ORDER BY with the limit makes the choice repeatable: the first HospNum
    // in order.
    const QVariant v =
        number.isEmpty()
            ? db::scalar(db, QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE SSSGSISNum IS NULL OR "
                                            "SSSGSISNum = '' ORDER BY HospNum") +
                                 d.limit(1))
            : db::scalar(db,
                         QStringLiteral("SELECT HospNum FROM Patient_Data.tbMaster WHERE SSSGSISNum = ? ORDER BY "
                                        "HospNum") +
                             d.limit(1),
                         {number});
    return v.isValid() ? db::textOf(v) : QString();
}

// ---------------------------------------------------------------- civil status

CivilStatusCheck CheckCivilStatus(const QString& ageText, const QString& civilStatus, int pediaAgeLimit)
{
    const int years = yearsOfAgeText(ageText);
    // Only these two spellings count as the child status; any other goes on to the test below.
    // With a limit of 18, a child aged 18 is allowed and one aged 19 is refused.
    if (civilStatus == u"CHILD" || civilStatus == u"Child")
        return years > pediaAgeLimit ? CivilStatusCheck::ChildAbovePediatric : CivilStatusCheck::Allowed;
    // Without an age text there is nothing to doubt, so the clerk is not asked. With a limit of
    // 18, a patient of 18 with another status leads to the question, one of 19 does not.
    if (years > pediaAgeLimit || ageText.isEmpty())
        return CivilStatusCheck::Allowed;
    return CivilStatusCheck::AskBelowPediatric;
}

bool WidowerAdded(const QSqlDatabase& db)
{
    return db::scalar(db, QStringLiteral("SELECT COUNT(CivilStatus) FROM Build_File.tbCoCivilStatus WHERE CivilStatus "
                                         "= 'WIDOWER'"))
               .toInt() > 0;
}

// ---------------------------------------------------------------- the first doctor

DoctorAccreditation DoctorAccredited(const QSqlDatabase& db, const QString& doctorCode)
{
    QString licence, accreditation, name;
    QVariant licenceExpiry, accreditationExpiry;
    {
        // The block ends the query before serverNow reads on the same connection; what is needed
        // later is copied to the variables outside. For a doctor not on file they stay empty, so
        // the report lists missing details under a blank name.
        QSqlQuery q = db::exec(db,
                               QStringLiteral("SELECT COALESCE(TRIM(PhilhealthNum), ''), "
                                              "COALESCE(TRIM(CAST(PRC AS VARCHAR(100))), ''), PRCDateExpired, "
                                              "PHICExpireDate, DoctorID, LastName || ', ' || FirstName || ' ' || "
                                              "MiddleName FROM Build_File.tbCoDoctor WHERE DoctorID = ?"),
                               {doctorCode});
        if (q.next()) {
            accreditation = db::textOf(q.value(0));
            licence = db::textOf(q.value(1));
            licenceExpiry = q.value(2);
            accreditationExpiry = q.value(3);
            name = db::textOf(q.value(5));
        }
    }
    const QDateTime now = db::serverNow(db);
    DoctorAccreditation a;
    const auto line = [&](const char* ending) {
        a.text += QStringLiteral("\r\nDoctor ") + name + QLatin1String(ending);
    };
    if (licence.isEmpty())
        line(" has no PRC Number. ");
    if (accreditation.isEmpty())
        line(" no PHIC number. ");
    const QDateTime licenceDate = db::fromDb(licenceExpiry);
    // A missing date adds a line but leaves expired false; only a date already passed sets it. The
    // accreditation below follows the same rule, and either one is enough to set the flag.
    if (!licenceDate.isValid()) {
        line(" No PRC expire date.. ");
    } else if (now > licenceDate) {
        line(" PRC is expired. ");
        a.expired = true;
    }
    const QDateTime accreditationDate = db::fromDb(accreditationExpiry);
    if (!accreditationDate.isValid()) {
        line(" No PHIC expire date. ");
    } else if (now > accreditationDate) {
        line(" PHIC is expired. ");
        a.expired = true;
    }
    return a;
}

std::optional<DoctorService> AutoSelectService(const QSqlDatabase& db, const QString& doctorCode)
{
    // The left joins keep a doctor who has no specialisation or service, with COALESCE turning the
    // gaps into empty texts, so std::nullopt can only mean that the doctor was not found.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT COALESCE(B.ServiceID, ''), COALESCE(C.Service, '') "
                                          "FROM Build_File.tbCoDoctor A "
                                          "LEFT JOIN Build_File.tbCoSpecialization B "
                                          "ON A.SpecializationID = B.SpecializationID "
                                          "LEFT JOIN Build_File.tbCoService C ON B.ServiceID = C.ServiceID "
                                          "WHERE A.DoctorID = ?"),
                           {doctorCode});
    if (!q.next())
        return std::nullopt;
    return DoctorService{db::textOf(q.value(0)), db::textOf(q.value(1))};
}

bool BirthDateReadable(const QString& text)
{
    // Slashes are removed from a copy, so an untouched mask of blanks and slashes comes out empty
    // and passes as no date given. The original text is what gets parsed below.
    QString digits = text;
    digits.remove(QLatin1Char('/'));
    if (digits.trimmed().isEmpty())
        return true;
    return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy")).isValid();
}

QString UnreadableBirthDateText(const QString& text)
{
    return QStringLiteral("Patient's birthdate %1 is not a date (mm/dd/yyyy).").arg(text.trimmed());
}

} // namespace admission
