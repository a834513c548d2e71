#include "admission/rules/InterimMasterRecord.h"

#include "platform/db/Database.h"

#include <QSqlRecord>

namespace admission {

namespace {

QString text(const QSqlQuery& q, const char* column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    return v.isNull() ? QString() : v.toString();
}

// The tbMaster columns read as text, in the order of the row.
#define MASTER_TEXT_COLUMNS(X)                                                                                         \
    X(HospNum)                                                                                                         \
    X(LastName) X(FirstName) X(MiddleName) X(NameSuffix) X(Title) X(Sex) X(Age) X(CivilStatus) X(BirthPlace)           \
        X(HouseStreet) X(TelNum) X(Barangay) X(ZipCode) X(Occupation) X(CellNum) X(EmailAddress) X(ForeignAddress)     \
            X(Country) X(BloodType) X(SSSGSISNum) X(Own_PHICMemberNumber) X(GSISNum) X(SSSNum) X(SeniorCitizen)        \
                X(SeniorCitizenID) X(PWDID) X(HospPlan) X(AccountNum) X(PatientType) X(CardNumber) X(FileNum)          \
                    X(OPDNum) X(SpouseEmployer) X(PatientStatus) X(CreatedBy)

#define MASTER2_TEXT_COLUMNS(X)                                                                                        \
    X(HospNum)                                                                                                         \
    X(BirthPlace) X(NationalityID) X(ReligionID) X(Father) X(FatherAddress) X(FatherTelNum) X(FatherOccupation)        \
        X(FatherEmployer) X(Mother) X(MotherAddress) X(MotherTelNum) X(MotherOccupation) X(MotherEmployer) X(Spouse)   \
            X(SpouseAddress) X(SpouseTelNum) X(SpousePosition) X(SpouseEmpName) X(ContactName) X(ContactAddress)       \
                X(ContactTelNum) X(ContactRelation) X(Employer) X(EmployerAddress) X(EmployerTelNum)                   \
                    X(EmployerPosition) X(BarangayCaptain) X(PatientFindUs) X(PatientFindUsOtherRemarks) X(PhicNum)

QString columnList(const QStringList& columns, const QString& alias)
{
    QStringList out;
    for (const QString& c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

const QStringList& masterColumns()
{
#define NAME(c) QStringLiteral(#c),
    static const QStringList list{MASTER_TEXT_COLUMNS(NAME) QStringLiteral("BirthDate"),
                                  QStringLiteral("isBDayEstimated")};
    return list;
}

const QStringList& master2Columns()
{
    static const QStringList list{MASTER2_TEXT_COLUMNS(NAME)};
#undef NAME
    return list;
}

} // namespace

MasterRecord ReadMasterRecord(const QSqlDatabase& db, const QString& hospNum, const QString& version)
{
    MasterRecord r;
    const bool historical = !version.isEmpty();
    const QString suffix = historical ? QStringLiteral("Hist") : QString();
    const QString masterTable = QStringLiteral("Patient_Data.tbMaster") + suffix;
    const QString master2Table = QStringLiteral("Patient_Data.tbMaster2") + suffix;

    if (!historical || db::tableExists(db, masterTable)) {
        QString sql = QStringLiteral("SELECT ") + columnList(masterColumns(), QStringLiteral("A")) +
                      QStringLiteral(", TRIM(A.CellNum) AS CellNumTrimmed, TRIM(A.PWDID) AS PWDIDTrimmed, "
                                     "D.PatientClass AS Classification FROM ") +
                      masterTable +
                      QStringLiteral(" A LEFT OUTER JOIN Build_File.tbCoPatientClass D ON A.PatientType = "
                                     "D.PatientClassID WHERE A.HospNum = ?");
        QVariantList params{hospNum};
        if (historical) {
            sql += QStringLiteral(" AND A.VER = ?");
            params << version;
        }
        QSqlQuery q = db::exec(db, sql, params);
        if (q.next()) {
            r.found = true;
            MasterRow& m = r.master;
#define READ(c) m.c = text(q, #c);
            MASTER_TEXT_COLUMNS(READ)
#undef READ
            m.CellNum = text(q, "CellNumTrimmed");
            m.PWDID = text(q, "PWDIDTrimmed");
            m.BirthDate = db::fromDb(q.value(QStringLiteral("BirthDate")));
            const QVariant estimated = q.value(QStringLiteral("isBDayEstimated"));
            if (!estimated.isNull())
                m.isBDayEstimated = estimated.toString();
            if (historical)
                m.VER = version;
            r.Classification = text(q, "Classification");
        }
    }

    if (r.found && db::tableExists(db, QStringLiteral("Build_File.tbcoCompany")) && !r.master.AccountNum.isEmpty()) {
        const QVariant company =
            db::scalar(db, QStringLiteral("SELECT Company FROM Build_File.tbcoCompany WHERE AccountNum = ?"),
                       {r.master.AccountNum});
        r.Company = company.isNull() ? QString() : company.toString();
    }

    if (r.found && db::tableExists(db, master2Table)) {
        QString sql = QStringLiteral("SELECT ") + columnList(master2Columns(), QStringLiteral("B")) +
                      QStringLiteral(" FROM ") + master2Table + QStringLiteral(" B WHERE B.HospNum = ?");
        QVariantList params{hospNum};
        if (historical) {
            sql += QStringLiteral(" AND B.VER = ?");
            params << version;
        }
        QSqlQuery q = db::exec(db, sql, params);
        if (q.next()) {
            r.hasMaster2 = true;
            Master2Row& m = r.master2;
#define READ(c) m.c = text(q, #c);
            MASTER2_TEXT_COLUMNS(READ)
#undef READ
            if (historical)
                m.VER = version;
        }
    }

    if (db::tableExists(db, QStringLiteral("Patient_Data.tbMasterAllergies"))) {
        QSqlQuery q = db::exec(db,
                               QStringLiteral("SELECT HospNum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, "
                                              "AllergyID5 FROM Patient_Data.tbMasterAllergies WHERE HospNum = ?"),
                               {hospNum});
        if (q.next()) {
            r.hasAllergies = true;
            AllergiesRow& a = r.allergies;
            a.HospNum = text(q, "HospNum");
            a.AllergyID1 = text(q, "AllergyID1");
            a.AllergyID2 = text(q, "AllergyID2");
            a.AllergyID3 = text(q, "AllergyID3");
            a.AllergyID4 = text(q, "AllergyID4");
            a.AllergyID5 = text(q, "AllergyID5");
        }
    }
    return r;
}

} // namespace admission
