#include "reports/AdmissionRows.h"

#include "platform/db/procedures/Patient_Data.h"
#include "reports/CensusPeriods.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace reports {

namespace {

// "NAME (CODE)", or whichever of the two there is.
QString nameAndCode(const QString& name, const QString& code)
{
    if (name.isEmpty())
        return code;
    return code.isEmpty() ? name : name + QStringLiteral(" (") + code + QLatin1Char(')');
}

} // namespace

QVector<QVariantMap> admissionRows(const QSqlDatabase& db, const census::Clause& where)
{
    // The admissions with what the census rules say of them, then their names, codes, contacts,
    // mothers and discharge records joined: one statement.
    const QString sql =
        QStringLiteral("SELECT X.*, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, M.Occupation, "
                       "M.HouseStreet, M.Barangay, AD.Town, AD.Province, M.CivilStatus AS CivilStatusID, "
                       "CS.CivilStatus, M2.ReligionID, RG.Religion, COALESCE(P2.Confidential, 0) AS Confidential, "
                       "P2.AdmissionTypeID, TY.AdmissionType, P2.PackageID, PK.Company AS Package, "
                       "COALESCE(NULLIF(TRIM(P2.PatientClass), ''), M.PatientType) AS PatientClassID, "
                       "PC.PatientClass, R.StationID, ST.Station, RC.StationID AS PresentStationID, "
                       "SC.Station AS PresentStation, SV.Service, D.DoctorID AS DrFound, D.LastName AS DrLast, "
                       "D.FirstName AS DrFirst, D.MiddleName AS DrMiddle, DA.DoctorID AS AdmDrFound, "
                       "DA.LastName AS AdmDrLast, DA.FirstName AS AdmDrFirst, DA.MiddleName AS AdmDrMiddle, "
                       "U.EmployeeID AS ClerkFound, U.LastName AS ClerkLast, U.FirstName AS ClerkFirst, "
                       "UD.EmployeeID AS DcrClerkFound, UD.LastName AS DcrClerkLast, UD.FirstName AS DcrClerkFirst, "
                       "C1.Company AS Company1, C2.Company AS Company2, H.AdmDiagnosis AS Diagnosis, H.Weight, "
                       "H.Height, I.InformantName, I.InformantRelation, G.GuarantorName, PH.PHICDescription, "
                       "RS.Result, DS.Disposition, RF.ReferredFrom, MP.RoomID AS MotherRoomID, "
                       "MP.DcrDate AS MotherDcrDate, MM.LastName AS MotherLast, MM.FirstName AS MotherFirst, "
                       "MM.MiddleName AS MotherMiddle, COALESCE(MP2.Confidential, 0) AS MotherConfidential "
                       "FROM (SELECT P.IDNum, P.HospNum, P.AdmDate, P.DcrDate, P.RoomID, ") +
        census::admissionRoom() +
        QStringLiteral(" AS AdmRoomID, P.ServiceID, P.AttendingDr1, P.AdmittingDr, P.AdmittingClerk, P.HospPlan, "
                       "P.AccountNum, P.AccountNumII, P.MedicareType, P.OPDIDNum, P.HMONum, "
                       "P.PrincipalCardHolderName, P.PrincipalCardHolderNumber, P.isWellBaby, P.isOutborn, "
                       "P.isCaesarianDelivery, P.MotherIDNum, P.ResultID, P.HospID, P.ReferredTo, "
                       "P.ReasonReferredTo, P.TransferDate, ") +
        census::isPhilHealth() + QStringLiteral(" AS PHICFlag, ") + census::newOld() + QStringLiteral(" AS NewOld, ") +
        census::sourceOfAdmission() + QStringLiteral(" AS Source, CASE WHEN ") + census::isNewborn() +
        QStringLiteral(" THEN 1 ELSE 0 END AS Newborn, CASE WHEN ") + census::isDeath() +
        QStringLiteral(" THEN 1 ELSE 0 END AS Death, ") + census::dischargeDispositionId() +
        QStringLiteral(" AS DispositionID, ") + census::dischargeClerkId() +
        QStringLiteral(" AS DcrClerkID FROM Patient_Data.tbPatient P WHERE ") + where.sql +
        QStringLiteral(") X "
                       "LEFT OUTER JOIN Patient_Data.tbMaster M ON M.HospNum = X.HospNum "
                       "LEFT OUTER JOIN Patient_Data.tbMaster2 M2 ON M2.HospNum = X.HospNum "
                       "LEFT OUTER JOIN Build_File.tbCoAddress AD ON AD.ZipCode = M.ZipCode "
                       "LEFT OUTER JOIN Build_File.tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus "
                       "LEFT OUTER JOIN Build_File.tbCoReligion RG ON RG.ReligionID = M2.ReligionID "
                       "LEFT OUTER JOIN Patient_Data.tbPatient2 P2 ON P2.IDNum = X.IDNum "
                       "LEFT OUTER JOIN Build_File.tbCoAdmissionType TY ON TY.AdmissionTypeID = P2.AdmissionTypeID "
                       "LEFT OUTER JOIN Build_File.tbCoCompany PK ON PK.AccountNum = P2.PackageID "
                       "LEFT OUTER JOIN Build_File.tbCoPatientClass PC "
                       "ON PC.PatientClassID = COALESCE(NULLIF(TRIM(P2.PatientClass), ''), M.PatientType) "
                       "LEFT OUTER JOIN Build_File.tbCoRoom R ON R.RoomID = X.AdmRoomID "
                       "LEFT OUTER JOIN Build_File.tbCoStation ST ON ST.StationID = R.StationID "
                       "LEFT OUTER JOIN Build_File.tbCoRoom RC ON RC.RoomID = X.RoomID "
                       "LEFT OUTER JOIN Build_File.tbCoStation SC ON SC.StationID = RC.StationID "
                       "LEFT OUTER JOIN Build_File.tbCoService SV ON SV.ServiceID = X.ServiceID "
                       "LEFT OUTER JOIN Build_File.tbCoDoctor D ON D.DoctorID = X.AttendingDr1 "
                       "LEFT OUTER JOIN Build_File.tbCoDoctor DA ON DA.DoctorID = X.AdmittingDr "
                       "LEFT OUTER JOIN Password.tbPasswordMain U ON U.EmployeeID = X.AdmittingClerk "
                       "LEFT OUTER JOIN Password.tbPasswordMain UD ON UD.EmployeeID = X.DcrClerkID "
                       "LEFT OUTER JOIN Build_File.tbCoCompany C1 ON C1.AccountNum = X.AccountNum "
                       "LEFT OUTER JOIN Build_File.tbCoCompany C2 ON C2.AccountNum = X.AccountNumII "
                       "LEFT OUTER JOIN Patient_Data.tbPatientHistory H ON H.IDNum = X.IDNum "
                       "LEFT OUTER JOIN Patient_Data.tbPatientInformant I ON I.IDNum = X.IDNum "
                       "LEFT OUTER JOIN Patient_Data.tbPatientGuarantor G ON G.IDNum = X.IDNum "
                       "LEFT OUTER JOIN Patient_Data.tbAdmPHICTable PH ON PH.PHICCode = X.MedicareType "
                       "LEFT OUTER JOIN Patient_Data.tbAdmResult RS ON RS.ResultID = X.ResultID "
                       "LEFT OUTER JOIN Patient_Data.tbAdmDisposition DS ON DS.DispositionID = X.DispositionID "
                       "LEFT OUTER JOIN Build_File.tbCoReferredFrom RF ON RF.ReferredFromID = X.HospID "
                       "LEFT OUTER JOIN Patient_Data.tbPatient MP ON MP.IDNum = X.MotherIDNum "
                       "LEFT OUTER JOIN Patient_Data.tbMaster MM ON MM.HospNum = MP.HospNum "
                       "LEFT OUTER JOIN Patient_Data.tbPatient2 MP2 ON MP2.IDNum = MP.IDNum");
    const QString client = census::clientName(db);
    QSqlQuery q = db::exec(db, sql, where.params);
    // The columns by name, found once (names are compared without letter case: PostgreSQL gives
    // them in small letters).
    const QSqlRecord record = q.record();
    QHash<QString, int> at;
    const auto col = [&](const char* name) {
        const QString key = QLatin1String(name);
        auto it = at.constFind(key);
        if (it == at.constEnd()) {
            const int i = record.indexOf(key);
            if (i < 0)
                throw db::DbError(QStringLiteral("The admission list has no column %1.").arg(key));
            it = at.insert(key, i);
        }
        return *it;
    };

    QVector<QVariantMap> out;
    while (q.next()) {
        const auto value = [&](const char* name) { return q.value(col(name)); };
        const auto text = [&](const char* name) { return db::trimmedText(value(name)); };
        const auto described = [&](const char* description, const char* code) {
            const QString d = text(description);
            return d.isEmpty() ? text(code) : d;
        };
        const auto date = [&](const char* name) {
            const QDateTime d = db::fromDb(value(name));
            return d.isValid() ? QVariant(d) : QVariant();
        };
        const QString idNum = text("IDNum");
        const QString hospNum = text("HospNum");
        const QDateTime admDate = db::fromDb(value("AdmDate"));
        const QDateTime dcrDate = db::fromDb(value("DcrDate"));
        const bool confidential = value("Confidential").toInt() == 1;
        const QString sex = text("Sex");
        const QDateTime birth = db::fromDb(value("BirthDate"));
        const QString age = census::ageAtAdmission(birth.date(), admDate.date(), client);
        const QString hospPlan = text("HospPlan");
        const QString plan = census::planText(hospPlan);
        const QString account = census::accountText(hospPlan, hospNum, text("AccountNum"), value("Company1"),
                                                    text("AccountNumII"), value("Company2"));
        const bool phic = value("PHICFlag").toInt() == 1;
        const QString medicareType = text("MedicareType");
        const QString membership = medicareType.isEmpty() || medicareType.toUpper() == u"NN"
                                       ? QStringLiteral("NON-PHIC")
                                       : described("PHICDescription", "MedicareType");
        const QString newOld = value("NewOld").toString();
        const QString source = value("Source").toString();
        const QString cardName = text("PrincipalCardHolderName");
        const QString cardNumber = text("PrincipalCardHolderNumber");
        const QString informant = text("InformantName");
        const QString relation = text("InformantRelation");
        const QString motherIdNum = text("MotherIDNum");
        const bool motherConfined = !value("MotherLast").isNull() && value("MotherDcrDate").isNull();

        QVariantMap r;
        r.insert(QStringLiteral("IDNum"), idNum);
        r.insert(QStringLiteral("HospNum"), hospNum);
        r.insert(QStringLiteral("PatientName"),
                 census::patientName(text("LastName"), text("FirstName"), text("MiddleName"), confidential));
        r.insert(QStringLiteral("Confidential"), confidential);
        r.insert(QStringLiteral("AgeText"), age);
        r.insert(QStringLiteral("Sex"), sex);
        r.insert(QStringLiteral("AgeSex"), census::ageSex(age, sex));
        r.insert(QStringLiteral("BirthDate"), date("BirthDate"));
        r.insert(QStringLiteral("CivilStatus"), described("CivilStatus", "CivilStatusID"));
        r.insert(QStringLiteral("Religion"), described("Religion", "ReligionID"));
        r.insert(QStringLiteral("Occupation"), text("Occupation"));
        r.insert(QStringLiteral("Address"), Patient_Data::completeAddressText({text("HouseStreet"), text("Barangay"),
                                                                               text("Town"), text("Province")}));
        r.insert(QStringLiteral("AdmDate"), admDate);
        r.insert(QStringLiteral("AdmDay"), admDate.date());
        r.insert(QStringLiteral("DcrDate"), dcrDate.isValid() ? QVariant(dcrDate) : QVariant());
        r.insert(QStringLiteral("RoomID"), text("AdmRoomID"));
        r.insert(QStringLiteral("Station"), described("Station", "StationID"));
        r.insert(QStringLiteral("PresentRoomID"), text("RoomID"));
        r.insert(QStringLiteral("PresentStation"), described("PresentStation", "PresentStationID"));
        r.insert(QStringLiteral("ServiceID"), text("ServiceID"));
        r.insert(QStringLiteral("Service"), described("Service", "ServiceID"));
        r.insert(QStringLiteral("AttendingDr"), census::doctorName(text("AttendingDr1"), !value("DrFound").isNull(),
                                                                   text("DrLast"), text("DrFirst"), text("DrMiddle")));
        r.insert(QStringLiteral("AdmittingDrID"), text("AdmittingDr"));
        r.insert(QStringLiteral("AdmittingDr"),
                 census::doctorName(text("AdmittingDr"), !value("AdmDrFound").isNull(), text("AdmDrLast"),
                                    text("AdmDrFirst"), text("AdmDrMiddle")));
        r.insert(QStringLiteral("AdmissionType"), described("AdmissionType", "AdmissionTypeID"));
        r.insert(QStringLiteral("PatientClass"), described("PatientClass", "PatientClassID"));
        r.insert(QStringLiteral("HospPlan"), hospPlan);
        r.insert(QStringLiteral("Plan"), plan);
        r.insert(QStringLiteral("Account"), account);
        r.insert(QStringLiteral("PlanAccount"), census::planAccountText(plan, account));
        r.insert(QStringLiteral("PHIC"), phic ? QStringLiteral("Y") : QString());
        r.insert(QStringLiteral("IsPHIC"), phic);
        r.insert(QStringLiteral("Membership"), membership);
        r.insert(QStringLiteral("PHICMembership"), phic ? QStringLiteral("Y / ") + membership : membership);
        r.insert(QStringLiteral("NewOld"), newOld);
        r.insert(QStringLiteral("IsNew"), newOld == u"N");
        r.insert(QStringLiteral("IsOld"), newOld != u"N");
        r.insert(QStringLiteral("Source"), source);
        r.insert(QStringLiteral("IsER"), source == u"ER");
        r.insert(QStringLiteral("IsOPD"), source == u"OPD");
        r.insert(QStringLiteral("IsDirect"), source == u"DIRECT");
        r.insert(QStringLiteral("IsNewborn"), value("Newborn").toInt() == 1);
        r.insert(QStringLiteral("Clerk"), census::userName(text("AdmittingClerk"), !value("ClerkFound").isNull(),
                                                           text("ClerkLast"), text("ClerkFirst")));
        r.insert(QStringLiteral("Diagnosis"), text("Diagnosis"));
        r.insert(QStringLiteral("Informant"), relation.isEmpty() || informant.isEmpty()
                                                  ? informant
                                                  : informant + QStringLiteral(" (") + relation + QLatin1Char(')'));
        r.insert(QStringLiteral("Guarantor"), text("GuarantorName"));
        r.insert(QStringLiteral("OPDIDNum"), text("OPDIDNum"));
        r.insert(QStringLiteral("PackageID"), text("PackageID"));
        r.insert(QStringLiteral("Package"), described("Package", "PackageID"));
        r.insert(QStringLiteral("HMONum"), text("HMONum"));
        r.insert(QStringLiteral("CardHolderName"), cardName);
        r.insert(QStringLiteral("CardHolderNumber"), cardNumber);
        r.insert(QStringLiteral("CardHolder"), nameAndCode(cardName, cardNumber));
        r.insert(QStringLiteral("WellBaby"), text("isWellBaby"));
        r.insert(QStringLiteral("Outborn"), text("isOutborn"));
        r.insert(QStringLiteral("Caesarian"), text("isCaesarianDelivery"));
        r.insert(QStringLiteral("Weight"), text("Weight"));
        r.insert(QStringLiteral("Length"), text("Height"));
        r.insert(QStringLiteral("MotherIDNum"), motherIdNum);
        r.insert(QStringLiteral("MotherName"),
                 value("MotherLast").isNull()
                     ? QString()
                     : census::patientName(text("MotherLast"), text("MotherFirst"), text("MotherMiddle"),
                                           value("MotherConfidential").toInt() == 1));
        r.insert(QStringLiteral("MotherRoom"), motherConfined ? text("MotherRoomID") : QString());
        if (dcrDate.isValid()) {
            const QString referredTo = described("ReferredTo", "ReferredFrom");
            r.insert(QStringLiteral("LOS"), census::lengthOfStay(admDate, dcrDate));
            r.insert(QStringLiteral("Result"), described("Result", "ResultID"));
            r.insert(QStringLiteral("DispositionID"), text("DispositionID"));
            r.insert(QStringLiteral("Disposition"), described("Disposition", "DispositionID"));
            r.insert(QStringLiteral("IsDeath"), value("Death").toInt() == 1);
            r.insert(QStringLiteral("DischargedBy"),
                     census::userName(text("DcrClerkID"), !value("DcrClerkFound").isNull(), text("DcrClerkLast"),
                                      text("DcrClerkFirst")));
            r.insert(QStringLiteral("HospID"), text("HospID"));
            r.insert(QStringLiteral("ReferredTo"), referredTo);
            r.insert(QStringLiteral("TransferredTo"), nameAndCode(referredTo, text("HospID")));
            r.insert(QStringLiteral("ReasonReferredTo"), text("ReasonReferredTo"));
            r.insert(QStringLiteral("TransferDate"), date("TransferDate"));
        } else {
            r.insert(QStringLiteral("IsDeath"), false);
        }
        out.append(std::move(r));
    }
    // In the order of admission, then of number; sorted here rather than by the statement.
    std::stable_sort(out.begin(), out.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const QDateTime x = a.value(QStringLiteral("AdmDate")).toDateTime();
        const QDateTime y = b.value(QStringLiteral("AdmDate")).toDateTime();
        return x != y ? x < y
                      : a.value(QStringLiteral("IDNum")).toString() < b.value(QStringLiteral("IDNum")).toString();
    });
    return out;
}

} // namespace reports
