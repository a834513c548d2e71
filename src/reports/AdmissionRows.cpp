#include "reports/AdmissionRows.h"

#include "discharge/rules/DispositionRules.h"
#include "platform/classlib/Confidentiality.h"
#include "platform/db/Rows.h"
#include "platform/db/procedures/Patient_Data.h"
#include "platform/db/procedures/Patient_Data_MaskedRows.h"
#include "platform/report/SortKeys.h"
#include "platform/report/Template.h"
#include "reports/CensusFigures.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

namespace {
// The columns a row of a list keeps room for beyond its own.
constexpr int kAddedColumnsRoom = 8;
} // namespace

namespace census {

namespace {

const QStringList& describedColumns()
{
    static const QStringList columns{
        QStringLiteral("IDNum"),           QStringLiteral("HospNum"),         QStringLiteral("PatientName"),
        QStringLiteral("Letter"),          QStringLiteral("AgeText"),         QStringLiteral("Sex"),
        QStringLiteral("AgeSex"),          QStringLiteral("IsAdult"),         QStringLiteral("IsPedia"),
        QStringLiteral("AdmDate"),         QStringLiteral("AdmDay"),          QStringLiteral("DcrDate"),
        QStringLiteral("DcrDay"),          QStringLiteral("LOS"),             QStringLiteral("RoomID"),
        QStringLiteral("StationID"),       QStringLiteral("Station"),         QStringLiteral("AccommodationID"),
        QStringLiteral("Accommodation"),   QStringLiteral("BedKind"),         QStringLiteral("ServiceID"),
        QStringLiteral("Service"),         QStringLiteral("AttendingDrID"),   QStringLiteral("AttendingDr"),
        QStringLiteral("AdmittingDr"),     QStringLiteral("AdmissionTypeID"), QStringLiteral("AdmissionType"),
        QStringLiteral("HospPlan"),        QStringLiteral("Plan"),            QStringLiteral("PlanOrder"),
        QStringLiteral("Account"),         QStringLiteral("PlanAccount"),     QStringLiteral("PHIC"),
        QStringLiteral("IsPHIC"),          QStringLiteral("Membership"),      QStringLiteral("PHICMembership"),
        QStringLiteral("NewOld"),          QStringLiteral("IsNew"),           QStringLiteral("IsOld"),
        QStringLiteral("Source"),          QStringLiteral("IsER"),            QStringLiteral("IsOPD"),
        QStringLiteral("IsDirect"),        QStringLiteral("IsNewborn"),       QStringLiteral("ResultID"),
        QStringLiteral("Result"),          QStringLiteral("DispositionID"),   QStringLiteral("Disposition"),
        QStringLiteral("HowDischargeID"),  QStringLiteral("HowDischarged"),   QStringLiteral("IsDischarged"),
        QStringLiteral("IsDeath"),         QStringLiteral("IsAlive"),         QStringLiteral("TimeOfDeath"),
        QStringLiteral("Under48h"),        QStringLiteral("Over48h"),         QStringLiteral("Class48h"),
        QStringLiteral("HoursConfined"),   QStringLiteral("AdmittingClerk"),  QStringLiteral("DischargeClerk"),
        QStringLiteral("DischargeRemarks"), QStringLiteral("CivilStatus"),    QStringLiteral("Religion"),
        QStringLiteral("Occupation"),      QStringLiteral("Address"),         QStringLiteral("Diagnosis"),
        QStringLiteral("Informant"),       QStringLiteral("Guarantor"),       QStringLiteral("HospID"),
        QStringLiteral("ReferredTo"),      QStringLiteral("ReasonReferredTo"), QStringLiteral("TransferredTo"),
        QStringLiteral("CreditLine"),      QStringLiteral("PatientClass"),    QStringLiteral("PatientClassName"),
        QStringLiteral("Confidential"),    QStringLiteral("Masked")};
    return columns;
}

const QStringList& detailColumns()
{
    static const QStringList columns{
        QStringLiteral("PresentRoomID"),   QStringLiteral("AdmittingDrID"),   QStringLiteral("BirthDate"),
        QStringLiteral("OPDIDNum"),        QStringLiteral("PackageID"),       QStringLiteral("Package"),
        QStringLiteral("HMONum"),          QStringLiteral("CardHolderName"),  QStringLiteral("CardHolderNumber"),
        QStringLiteral("CardHolder"),      QStringLiteral("WellBaby"),        QStringLiteral("Outborn"),
        QStringLiteral("Caesarian"),       QStringLiteral("Weight"),          QStringLiteral("Length"),
        QStringLiteral("MotherIDNum"),     QStringLiteral("MotherName"),      QStringLiteral("MotherRoom"),
        QStringLiteral("TransferDate"),    QStringLiteral("TransferredToWithCode")};
    return columns;
}

// A text of a row that several columns print (the patient's name, the age, the account, the
// membership): worked out the first time a column asks for it, then kept for the others.
template <typename Make>
class OnceText {
public:
    explicit OnceText(Make make) : m_make(std::move(make)) {}
    const QString& operator()()
    {
        if (!m_value)
            m_value = m_make();
        return *m_value;
    }

private:
    Make m_make;
    std::optional<QString> m_value;
};

QVariant dateOrNull(const QDateTime& dt)
{
    return dt.isValid() ? QVariant(dt) : QVariant();
}

// "NAME (CODE)", or whichever of the two there is.
QString nameAndCode(const QString& name, const QString& code)
{
    if (name.isEmpty())
        return code;
    return code.isEmpty() ? name : name + QStringLiteral(" (") + code + QLatin1Char(')');
}

} // namespace

Clause roomAsStored()
{
    return {QStringLiteral("P.RoomID"), {}};
}

QString howDischargedText(const QString& howDischargeId)
{
    bool number = false;
    const int n = howDischargeId.trimmed().toInt(&number);
    if (number && n >= 1 && n <= discharge::HowDischargedCaptions.size())
        return discharge::HowDischargedCaptions.at(n - 1);
    return howDischargeId.trimmed();
}

int planOrder(const QString& hospPlan)
{
    const QString p = hospPlan.trimmed().toUpper();
    if (p == u"C")
        return 2;
    if (p == u"I")
        return 3;
    if (p == u"O")
        return 4;
    return 1;
}

QString planOfOrder(int order)
{
    static const char* const letters[] = {"", "", "C", "I", "O"};
    return planText(order >= 1 && order <= 4 ? QLatin1String(letters[order]) : QLatin1String(""));
}

namespace {

// The small code tables a described row names its codes by, read once for the whole list instead of
// joined into every row: the list's statement stays on the admissions' own rows, and each room's
// station and accommodation are found without working out the room again. A code is found as the
// join found it: the stored text as it is (no blanks dropped), never a NULL.
class CodeNames {
public:
    enum Table {
        Room, // StationID, AccomodationID
        Station,
        Accommodation,
        Service,
        Doctor, // LastName, FirstName, MiddleName
        AdmissionType,
        User, // LastName, FirstName
        Company,
        Result,
        Disposition,
        CivilStatus,
        Religion,
        PhilHealthMembership,
        PatientClass,
        TableCount
    };
    struct Row {
        QVariant a, b, c;
    };

    explicit CodeNames(const QSqlDatabase& db)
    {
        db::Rows q = db::read(
            db, QStringLiteral(
                    "SELECT 0, RoomID, StationID, AccomodationID, NULL FROM Build_File.tbCoRoom "
                    "UNION ALL SELECT 1, StationID, Station, NULL, NULL FROM Build_File.tbCoStation "
                    "UNION ALL SELECT 2, AccomodationID, Accomodation, NULL, NULL FROM Build_File.tbCoAccomodation "
                    "UNION ALL SELECT 3, ServiceID, Service, NULL, NULL FROM Build_File.tbCoService "
                    "UNION ALL SELECT 4, DoctorID, LastName, FirstName, MiddleName FROM Build_File.tbCoDoctor "
                    "UNION ALL SELECT 5, AdmissionTypeID, AdmissionType, NULL, NULL FROM Build_File.tbCoAdmissionType "
                    "UNION ALL SELECT 6, EmployeeID, LastName, FirstName, NULL FROM Password.tbPasswordMain "
                    "UNION ALL SELECT 7, AccountNum, Company, NULL, NULL FROM Build_File.tbCoCompany "
                    "UNION ALL SELECT 8, ResultID, Result, NULL, NULL FROM Patient_Data.tbAdmResult "
                    "UNION ALL SELECT 9, DispositionID, Disposition, NULL, NULL FROM Patient_Data.tbAdmDisposition "
                    "UNION ALL SELECT 10, CivilStatusID, CivilStatus, NULL, NULL FROM Build_File.tbCoCivilStatus "
                    "UNION ALL SELECT 11, ReligionID, Religion, NULL, NULL FROM Build_File.tbCoReligion "
                    "UNION ALL SELECT 12, PHICCode, PHICDescription, NULL, NULL FROM Patient_Data.tbAdmPHICTable "
                    "UNION ALL SELECT 13, PatientClassID, PatientClass, NULL, NULL FROM Build_File.tbCoPatientClass"));
        // A NULL is kept as an empty value, which names nothing either.
        const auto stored = [&q](int i) { return q.isNull(i) ? QVariant() : q.value(i); };
        while (q.next()) {
            const qlonglong table = q.value(0).toLongLong();
            if (table >= 0 && table < TableCount && !q.isNull(1))
                m_tables[table].insert(q.value(1).toString(), Row{stored(2), stored(3), stored(4)});
        }
    }

    // The row of `code` in `table`; nullptr for a NULL code or one not on file.
    const Row* find(Table table, const QVariant& code) const
    {
        if (code.isNull())
            return nullptr;
        return find(table, code.toString());
    }
    // The same for a code that is not NULL, as its text.
    const Row* find(Table table, const QString& code) const
    {
        const auto it = m_tables[table].constFind(code);
        return it == m_tables[table].cend() ? nullptr : &*it;
    }
    // The first value of the row of `code` (its name): NULL when it is not on file.
    QVariant name(Table table, const QVariant& code) const
    {
        const Row* r = find(table, code);
        return r ? r->a : QVariant();
    }

private:
    QHash<QString, Row> m_tables[TableCount];
};

} // namespace

report::RowSet describeAdmissions(const QSqlDatabase& db, const Clause& where, const Clause& room, Detail detail,
                                  const Needed& needed, Names names)
{
    // Qt's SQLite driver reads every column of a row as it steps: the details are selected only for
    // the lists that print them.
    const bool full = detail == Detail::Full;
    report::RowSet out;
    out.columns = describedColumns();
    if (full)
        out.columns += detailColumns();

    // Which columns are made; the others stay NULL. The details are made whenever they are selected.
    QVector<bool> made(out.columns.size(), true);
    if (needed)
        for (int c = 0; c < describedColumns().size(); ++c)
            made[c] = needed->contains(out.columns.at(c));

    const CodeNames codes(db);

    // The rows joined for a few columns alone (the discharge record, the patient's religion, the town of
    // the address, the history, the informant, the guarantor) are read only when one of those columns is
    // made: a discharge list reads no informant, a logbook no discharge record. Each is one more look-up
    // a row, and the patient's religion one at random over the whole master file, which grows with the
    // hospital while a day's or a month's admissions do not.
    const auto makes = [&](std::initializer_list<const char*> columns) {
        if (full || !needed)
            return true;
        for (const char* c : columns)
            if (needed->contains(QLatin1String(c)))
                return true;
        return false;
    };
    const bool joinRecord = makes({"DispositionID", "Disposition", "HowDischargeID", "HowDischarged", "TimeOfDeath",
                                   "Under48h", "Over48h", "Class48h", "HoursConfined", "DischargeClerk",
                                   "DischargeRemarks", "TransferredTo"});
    const bool joinReligion = makes({"Religion"});
    const bool joinTown = makes({"Address"});
    const bool joinHistory = makes({"Diagnosis"});
    const bool joinInformant = makes({"Informant"});
    const bool joinGuarantor = makes({"Guarantor"});
    // Whether a list's names are masked by the patient's rule as well as by the admission's own mark
    // (Patient_Data::MaskedRowExpression): worked out only where a masked name is made.
    const bool masksByPatient =
        names == Names::Masked && makes({"PatientName", "Letter", "Informant", "Guarantor", "Masked"});
    const auto joinedOrNull = [](bool joined, const char* columns, const char* nulls) {
        return QLatin1String(joined ? columns : nulls);
    };

    // The admissions with what the census rules say of them, and the rows of the patient and the
    // admission beside them: one statement. The discharge record is the newest tbAdmDischarge row of
    // the admission, found and read once for the five columns read of it. The codes are named from the
    // code tables read above.
    const QString sql =
        QStringLiteral(
            "SELECT X.IDNum, X.HospNum, X.AdmDate, X.DcrDate, X.RoomAt, X.ServiceID, X.HospPlan, X.AccountNum, "
            "X.AccountNumII, X.AttendingDr1, X.AdmittingDr, X.AdmittingClerk, X.PHIC, X.NewOld, X.Source, X.ResultID, "
            "X.BedKind, X.MedicareType, X.HospID, X.ReferredTo, X.ReasonReferredTo, X.DispositionID, X.DischargeClerk, "
            "X.AdmDiagnosis, "
            "M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, M.Occupation, M.HouseStreet, M.Barangay, ") +
        joinedOrNull(joinTown, "AD.Town, AD.Province", "NULL, NULL") +
        QStringLiteral(", COALESCE(P2.Confidential, 0), P2.AdmissionTypeID, P2.CreditLine, "
                       "COALESCE(NULLIF(TRIM(P2.PatientClass), ''), TRIM(M.PatientType)), ") +
        joinedOrNull(joinRecord, "DR.DispositionID, DR.HowDischargeID, DR.Dateofdeath, DR.userid, DR.Remarks",
                     "NULL, NULL, NULL, NULL, NULL") +
        QStringLiteral(", M.CivilStatus, ") + joinedOrNull(joinReligion, "M2.ReligionID", "NULL") +
        QStringLiteral(", ") + joinedOrNull(joinHistory, "H.AdmDiagnosis", "NULL") + QStringLiteral(", ") +
        joinedOrNull(joinInformant, "INF.InformantName, INF.InformantRelation", "NULL, NULL") +
        QStringLiteral(", ") + joinedOrNull(joinGuarantor, "G.GuarantorName", "NULL") +
        (full ? QStringLiteral(", X.RoomID, P2.PackageID, X.OPDIDNum, X.HMONum, "
                               "X.PrincipalCardHolderName, X.PrincipalCardHolderNumber, X.isWellBaby, X.isOutborn, "
                               "X.isCaesarianDelivery, H.Weight, H.Height, X.MotherIDNum, MP.IDNum, MP.RoomID, "
                               "MP.DcrDate, MM.LastName, MM.FirstName, MM.MiddleName, ") +
                    Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(MP2.Confidential, 0)"),
                                                      QStringLiteral("MP.HospNum")) +
                    QStringLiteral(", X.TransferDate")
              : QString()) +
        QStringLiteral(", ") +
        (masksByPatient ? Patient_Data::MaskedRowExpression(QStringLiteral("COALESCE(P2.Confidential, 0)"),
                                                            QStringLiteral("X.HospNum"))
                        : QStringLiteral("COALESCE(P2.Confidential, 0)")) +
        QStringLiteral(" FROM (SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, ") +
        room.sql +
        QStringLiteral(" AS RoomAt, P.ServiceID, P.HospPlan, P.AccountNum, P.AccountNumII, P.AttendingDr1, "
                       "P.AdmittingDr, P.AdmittingClerk, ") +
        isPhilHealth() + QStringLiteral(" AS PHIC, ") + newOld() + QStringLiteral(" AS NewOld, ") +
        sourceOfAdmission() +
        QStringLiteral(" AS Source, P.ResultID, P.BedKind, P.MedicareType, P.HospID, P.ReferredTo, "
                       "P.ReasonReferredTo, P.DispositionID, P.DischargeClerk, P.AdmDiagnosis") +
        (full ? QStringLiteral(", P.RoomID, P.OPDIDNum, P.HMONum, P.PrincipalCardHolderName, "
                               "P.PrincipalCardHolderNumber, P.isWellBaby, P.isOutborn, P.isCaesarianDelivery, "
                               "P.MotherIDNum, P.TransferDate")
              : QString()) +
        QStringLiteral(" FROM Patient_Data.tbPatient P WHERE ") +
        where.sql +
        QStringLiteral(") X") +
        (joinRecord ? joinDischargeRecord(db::Dialect(db), QStringLiteral("DR"),
                                          {QStringLiteral("DispositionID"), QStringLiteral("HowDischargeID"),
                                           QStringLiteral("Dateofdeath"), QStringLiteral("userid"),
                                           QStringLiteral("Remarks")},
                                          QStringLiteral("X"))
                    : QString()) +
        QStringLiteral(" LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = X.HospNum") +
        joinedOrNull(joinReligion, " LEFT OUTER JOIN Patient_Data.tbMaster2 M2 ON M2.HospNum = X.HospNum", "") +
        joinedOrNull(joinTown, " LEFT OUTER JOIN Build_File.tbCoAddress AD ON AD.ZipCode = M.ZipCode", "") +
        QStringLiteral(" LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = X.IDNum") +
        joinedOrNull(joinHistory, " LEFT OUTER JOIN Patient_Data.tbPatientHistory H ON H.IDNum = X.IDNum", "") +
        joinedOrNull(joinInformant, " LEFT OUTER JOIN Patient_Data.tbPatientInformant INF ON INF.IDNum = X.IDNum",
                     "") +
        joinedOrNull(joinGuarantor, " LEFT OUTER JOIN Patient_Data.tbPatientGuarantor G ON G.IDNum = X.IDNum", "") +
        (full ? QStringLiteral(" LEFT OUTER JOIN Patient_Data.tbPatient MP ON MP.IDNum = X.MotherIDNum "
                               "LEFT OUTER JOIN Patient_Data.tbMaster MM ON MM.HospNum = MP.HospNum "
                               "LEFT OUTER JOIN Patient_Data.tbPatient2 MP2 ON MP2.IDNum = MP.IDNum")
              : QString());

    // The last column: whether the row's names are masked.
    const int maskedColumn = full ? 69 : 49;
    const QString client = clientName(db);
    const int limit = pediaAgeLimit(db);
    QHash<QString, QString> doctorNames; // by the code as stored
    QHash<QString, QString> clerkNames;  // the same
    // A stored code as value(i).toString() gives it, read for a look-up: one text whose space every
    // look-up of every row uses again.
    QString key;
    // Texts read only to be put into another (a name's or an address's parts); their space is used
    // again, row after row.
    std::array<QString, 4> parts;
    db::Rows q = db::read(db, sql, room.params + where.params);
    while (q.next()) {
        auto text = [&q](int i) { return q.text(i); };
        // The name the code table gives the code, or the code when it has none.
        auto orCode = [](const QVariant& description, const QString& code) {
            const QString d = db::trimmedText(description);
            return d.isEmpty() ? code : d;
        };
        // The row of `table` for the code stored in column i (codes.find(table, q.value(i))).
        auto codeRow = [&q, &codes, &key](CodeNames::Table table, int i) -> const CodeNames::Row* {
            return q.valueText(i, key) ? codes.find(table, key) : nullptr;
        };
        // Its name (codes.name(table, q.value(i))).
        auto codeName = [&codeRow](CodeNames::Table table, int i) {
            const CodeNames::Row* r = codeRow(table, i);
            return r ? r->a : QVariant();
        };
        // orCode(codeName(table, i), text(i)), the code's text read only when the table has no name.
        auto nameOrCode = [&codeName, &text](CodeNames::Table table, int i) {
            const QString d = db::trimmedText(codeName(table, i));
            return d.isEmpty() ? text(i) : d;
        };
        // The first of two stored values that is not NULL (SQL's COALESCE).
        auto coalesce = [&q](int first, int second) { return q.value(first).isNull() ? q.value(second) : q.value(first); };
        const QString idNum = text(0);
        const QString hospNum = text(1);
        const QDateTime admDate = q.dateTime(2);
        const QDateTime dcrDate = q.dateTime(3);
        const bool discharged = dcrDate.isValid();
        const QString roomId = text(4);
        const CodeNames::Row* roomRow = codeRow(CodeNames::Room, 4);
        const QString stationId = roomRow ? db::trimmedText(roomRow->a) : QString();
        const QString accommodationId = roomRow ? db::trimmedText(roomRow->b) : QString();
        const QString serviceId = text(5);
        const QString hospPlan = text(6);
        const bool phic = q.value(12).toInt() == 1;
        const QString newOldText = q.string(13);
        const QString source = q.string(14);
        const QString resultId = discharged ? text(15) : QString();
        const QString sex = text(27);
        const QDate birth = q.dateTime(28).date();
        const bool newborn = isNewbornService(serviceId);
        const bool adult = !newborn && isAdult(birth, admDate.date(), limit);
        OnceText age([&] { return ageAtAdmission(birth, admDate.date(), client); });
        const QString plan = planText(hospPlan);
        // accountText reads the first account of a company or other plan and the second of an HMO,
        // none of a self-paying patient: only the one it reads is looked up.
        OnceText account([&] {
            const QString p = hospPlan.trimmed().toUpper();
            if (p == u"C" || p == u"O")
                return accountText(hospPlan, hospNum, text(7), codeName(CodeNames::Company, 7), {}, {});
            if (p == u"I")
                return accountText(hospPlan, hospNum, {}, {}, text(8), codeName(CodeNames::Company, 8));
            return accountText(hospPlan, hospNum, {}, {}, {}, {});
        });
        const bool confidential = q.value(34).toInt() == 1;
        // Whether the names of this admission, and of those it names (its informant, guarantor and
        // card holder), are masked: the list's one rule, read in the last column.
        const bool masked = names == Names::Masked && q.value(maskedColumn).toInt() == 1;
        // A name of someone the admission names, kept as one text, as the list shows it.
        const auto shownName = [masked](const QString& name) {
            return confidential::ShownNameText(name, masked, false);
        };
        OnceText name([&] {
            q.textInto(24, parts[0]);
            q.textInto(25, parts[1]);
            q.textInto(26, parts[2]);
            return patientName(QStringView(parts[0]), QStringView(parts[1]), QStringView(parts[2]), masked);
        });
        const QString result = discharged ? orCode(codeName(CodeNames::Result, 15), resultId) : QString();
        const bool death = discharged && isDeathResult(resultId, result);
        const QString dispositionId = discharged ? (text(38).isEmpty() ? text(21) : text(38)) : QString();
        const QString howId = discharged ? text(39) : QString();
        const QDateTime deathAt = death ? timeOfDeath(db::fromDb(q.value(40)), dcrDate) : QDateTime();
        const bool within48 = death && diedWithin48Hours(admDate, deathAt);
        const QString medicareType = text(17);
        OnceText membership([&] {
            return medicareType.isEmpty() || medicareType.compare(u"NN", Qt::CaseInsensitive) == 0
                       ? QStringLiteral("NON-PHIC")
                       : orCode(codeName(CodeNames::PhilHealthMembership, 17), medicareType);
        });
        const auto dischargeClerkCode = [&] { return text(41).isEmpty() ? text(22) : text(41); };
        const auto informant = [&] {
            QStringList parts;
            for (const QString& part : {shownName(text(46)), text(47)})
                if (!part.isEmpty())
                    parts << part;
            return parts.join(QStringLiteral(" / "));
        };
        // A doctor's name as the code in column `code` names him; a list names a few doctors over
        // and over, so each stored code's name is made once.
        auto doctor = [&text, &q, &codes, &doctorNames, &key](int code) {
            if (!q.valueText(code, key))
                return doctorName(text(code), false, {}, {}, {});
            auto it = doctorNames.constFind(key);
            if (it == doctorNames.cend()) {
                const CodeNames::Row* r = codes.find(CodeNames::Doctor, key);
                it = doctorNames.insert(key, r ? doctorName(text(code), true, db::trimmedText(r->a),
                                                            db::trimmedText(r->b), db::trimmedText(r->c))
                                               : doctorName(text(code), false, {}, {}, {}));
            }
            return *it;
        };
        auto user = [](const QString& code, const CodeNames::Row* r) {
            return r ? userName(code, true, db::trimmedText(r->a), db::trimmedText(r->b)) : userName(code, false, {}, {});
        };
        // The admitting clerk's name: a list names a few clerks over and over, so each stored code's
        // name is made once, as the doctors' are.
        auto admittingClerk = [&text, &q, &codes, &user, &clerkNames, &key]() {
            if (!q.valueText(11, key))
                return user(text(11), nullptr);
            auto it = clerkNames.constFind(key);
            if (it == clerkNames.cend())
                it = clerkNames.insert(key, user(text(11), codes.find(CodeNames::User, key)));
            return *it;
        };

        QVariantList row;
        // Room for the columns the sources add after (addColumn), so no row grows one at a time.
        row.reserve(out.columns.size() + kAddedColumnsRoom);
        // The common columns, NULL to start with; each in turn gets its value when the caller needs
        // the column (a list needs a third of them or so).
        row.resize(describedColumns().size());
        QVariant* const cells = row.data();
        int column = 0;
        const auto put = [cells, &column, &made](auto&& make) {
            if (made.at(column))
                cells[column] = QVariant(make());
            ++column;
        };
        put([&] { return idNum; });
        put([&] { return hospNum; });
        put([&] { return name(); });
        put([&] { return groupLetter(name()); });
        put([&] { return age(); });
        put([&] { return sex; });
        put([&] { return ageSex(age(), sex); });
        put([&] { return adult; });
        put([&] { return !newborn && !adult; });
        put([&] { return admDate; });
        put([&] { return admDate.date(); });
        put([&] { return dateOrNull(dcrDate); });
        put([&] { return discharged ? QVariant(dcrDate.date()) : QVariant(); });
        put([&] { return discharged ? QVariant(lengthOfStay(admDate, dcrDate)) : QVariant(); });
        put([&] { return roomId; });
        put([&] { return stationId; });
        put([&] { return orCode(roomRow ? codes.name(CodeNames::Station, roomRow->a) : QVariant(), stationId); });
        put([&] { return accommodationId; });
        put([&] {
            return orCode(roomRow ? codes.name(CodeNames::Accommodation, roomRow->b) : QVariant(), accommodationId);
        });
        put([&] { return text(16).compare(u"A", Qt::CaseInsensitive) == 0 ? QStringLiteral("Add'l") : QString(); });
        put([&] { return serviceId; });
        put([&] { return orCode(codeName(CodeNames::Service, 5), serviceId); });
        put([&] { return text(9); });
        put([&] { return doctor(9); });
        put([&] {
            q.textInto(10, parts[0]);
            return parts[0].isEmpty() ? QString() : doctor(10);
        });
        put([&] { return text(35); });
        put([&] { return nameOrCode(CodeNames::AdmissionType, 35); });
        put([&] { return hospPlan; });
        put([&] { return plan; });
        put([&] { return planOrder(hospPlan); });
        put([&] { return account(); });
        put([&] { return planAccountText(plan, account()); });
        put([&] { return phic ? QStringLiteral("Y") : QString(); });
        put([&] { return phic; });
        put([&] { return membership(); });
        put([&] { return (phic ? QStringLiteral("Y") : QStringLiteral("N")) + QStringLiteral(" / ") + membership(); });
        put([&] { return newOldText; });
        put([&] { return newOldText == u"N"; });
        put([&] { return newOldText != u"N"; });
        put([&] { return source; });
        put([&] { return source == u"ER"; });
        put([&] { return source == u"OPD"; });
        put([&] { return source == u"DIRECT"; });
        put([&] { return newborn; });
        put([&] { return resultId; });
        put([&] { return result; });
        put([&] { return dispositionId; });
        put([&] {
            return discharged ? orCode(codes.name(CodeNames::Disposition, coalesce(38, 21)), dispositionId) : QString();
        });
        put([&] { return howId; });
        put([&] { return howDischargedText(howId); });
        put([&] { return discharged; });
        put([&] { return death; });
        put([&] { return discharged && !death; });
        put([&] { return dateOrNull(deathAt); });
        put([&] { return within48; });
        put([&] { return death && !within48; });
        put([&] { return death ? (within48 ? QStringLiteral("< 48 h") : QStringLiteral("≥ 48 h")) : QString(); });
        put([&] { return death ? QVariant(hoursConfined(admDate, deathAt)) : QVariant(); });
        put([&] { return admittingClerk(); });
        put([&] {
            return discharged ? user(dischargeClerkCode(), codes.find(CodeNames::User, coalesce(41, 22))) : QString();
        });
        put([&] { return discharged ? db::textOf(q.value(42)).trimmed() : QString(); });
        put([&] { return nameOrCode(CodeNames::CivilStatus, 43); });
        put([&] { return nameOrCode(CodeNames::Religion, 44); });
        put([&] { return text(29); });
        put([&] {
            for (int i = 0; i < 4; ++i)
                q.textInto(30 + i, parts[size_t(i)]);
            return Patient_Data::completeAddressText({parts[0], parts[1], parts[2], parts[3]});
        });
        put([&] {
            const QString diagnosis = text(45);
            return diagnosis.isEmpty() ? text(23) : diagnosis;
        });
        put([&] { return informant(); });
        put([&] { return shownName(text(48)); });
        put([&] { return text(18); });
        put([&] { return text(19); });
        put([&] { return text(20); });
        put([&] { return dispositionId == discharge::TransferDispositionID ? text(19) : QString(); });
        put([&] { return q.value(36).isNull() ? QVariant() : QVariant(q.value(36).toDouble()); });
        put([&] { return text(37); });
        put([&] { return nameOrCode(CodeNames::PatientClass, 37); });
        put([&] { return confidential; });
        put([&] { return masked; });
        // The details: the room it is in now (or left from), visit, package, HMO letter and card
        // holder, a newborn's tags, measures and mother, the transfer out.
        if (full) {
            const QString cardName = shownName(text(53));
            const QString cardNumber = text(54);
            const bool motherFound = !q.value(61).isNull();
            row << text(49) << text(10) << dateOrNull(db::fromDb(q.value(28))) << text(51) << text(50)
                << orCode(codes.name(CodeNames::Company, q.value(50)), text(50)) << text(52) << cardName << cardNumber
                << nameAndCode(cardName, cardNumber) << text(55) << text(56) << text(57) << text(58) << text(59)
                << text(60)
                << (q.value(64).isNull() ? QString()
                                         : patientName(text(64), text(65), text(66), q.value(67).toInt() == 1))
                << (motherFound && q.value(63).isNull() ? text(62) : QString())
                << (discharged ? dateOrNull(db::fromDb(q.value(68))) : QVariant())
                << (dispositionId == discharge::TransferDispositionID ? nameAndCode(text(19), text(18)) : QString());
        }
        if (column != describedColumns().size() || row.size() != out.columns.size())
            throw std::logic_error("describeAdmissions: a row does not match its columns");
        out.rows.append(std::move(row));
    }
    return out;
}

void addColumn(report::RowSet& rows, const QString& name, const std::function<QVariant(int row)>& value)
{
    rows.columns.append(name);
    for (int i = 0; i < rows.rows.size(); ++i) {
        QVariantList& row = rows.rows[i];
        // A full row grows by several columns at once: sources add their columns one after another.
        if (row.size() == row.capacity())
            row.reserve(row.size() + kAddedColumnsRoom);
        row.append(value(i));
    }
}

report::RowSet filterRows(const report::RowSet& rows, const std::function<bool(int row)>& keep)
{
    report::RowSet out;
    out.columns = rows.columns;
    for (int i = 0; i < rows.rows.size(); ++i)
        if (keep(i))
            out.rows.append(rows.rows.at(i));
    return out;
}

void sortRows(report::RowSet& rows, const QStringList& columns)
{
    QVector<QPair<int, bool>> keys;
    for (const QString& c : columns) {
        const bool desc = c.startsWith(u'-');
        const int col = rows.column(desc ? c.mid(1) : c);
        if (col >= 0)
            keys.append({col, desc});
    }
    if (keys.isEmpty() || rows.rows.size() < 2)
        return;
    // The kinds of value compared as numbers.
    static constexpr auto isNumber = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Bool;
    };
    // Two values in order: NULL first; then as the first one's kind compares (a moment, a day, a
    // number, else a text without regard to case).
    const auto compare = [](const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull() ? -1 : (!a.isNull() && b.isNull() ? 1 : 0);
        const int t = a.typeId();
        if (t == QMetaType::QDateTime) {
            const QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (t == QMetaType::QDate) {
            const QDate x = a.toDate(), y = b.toDate();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (isNumber(t)) {
            const double x = report::numberOf(a), y = report::numberOf(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    };
    const std::vector<int> order = report::sortedOrder(rows.rows, keys, report::SortRules{isNumber, compare});
    if (std::is_sorted(order.cbegin(), order.cend()))
        return;
    QVector<QVariantList> sorted;
    sorted.reserve(rows.rows.size());
    for (const int i : order)
        sorted.append(std::move(rows.rows[i]));
    rows.rows = std::move(sorted);
}

void numberRows(report::RowSet& rows)
{
    addColumn(rows, QStringLiteral("No"), [](int r) { return r + 1; });
}

int countOf(const report::RowSet& rows, const QString& flagColumn)
{
    const int c = rows.column(flagColumn);
    if (c < 0)
        return 0;
    return int(std::count_if(rows.rows.cbegin(), rows.rows.cend(),
                             [c](const QVariantList& r) { return r.at(c).toBool(); }));
}

Needed neededWith(const Needed& needed, const QStringList& more)
{
    if (!needed)
        return needed;
    QSet<QString> all = *needed;
    for (const QString& c : more)
        all.insert(c);
    return all;
}

report::RowSet admissionsInOrder(const QSqlDatabase& db, const Clause& where, Detail detail, const Needed& needed)
{
    report::RowSet rows = describeAdmissions(db, where, {admissionRoom(), {}}, detail,
                                             neededWith(needed, {QStringLiteral("AdmDate"), QStringLiteral("IDNum")}));
    sortRows(rows, {QStringLiteral("AdmDate"), QStringLiteral("IDNum")});
    return rows;
}

report::RowSet logbookRows(const QSqlDatabase& db, const Clause& where, const Needed& needed)
{
    // The clerk is copied below; the counts the logbooks close with read their flags.
    report::RowSet rows = admissionsInOrder(
        db, where, Detail::Common, neededWith(needed, admissionCountColumns() << QStringLiteral("AdmittingClerk")));
    numberRows(rows);
    const int clerk = rows.column(QStringLiteral("AdmittingClerk"));
    addColumn(rows, QStringLiteral("Clerk"), [&](int r) { return rows.rows.at(r).at(clerk); });
    return rows;
}

QStringList admissionCountColumns()
{
    return {QStringLiteral("IsNew"), QStringLiteral("IsOld"),  QStringLiteral("IsER"),      QStringLiteral("IsOPD"),
            QStringLiteral("IsDirect"), QStringLiteral("IsPHIC"), QStringLiteral("IsNewborn")};
}

void putAdmissionCounts(QVariantMap& values, const report::RowSet& rows)
{
    values.insert(QStringLiteral("Admissions"), int(rows.rows.size()));
    for (const char* flag : {"IsNew", "IsOld", "IsER", "IsOPD", "IsDirect"})
        values.insert(QLatin1String(flag).mid(2), countOf(rows, QLatin1String(flag)));
    values.insert(QStringLiteral("PhilHealth"), countOf(rows, QStringLiteral("IsPHIC")));
    values.insert(QStringLiteral("Newborns"), countOf(rows, QStringLiteral("IsNewborn")));
}

} // namespace census
