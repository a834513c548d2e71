#pragma once
// The patient master record as the admission form reads and writes it: one member per column of
// Patient_Data.tbMaster, tbMaster2 and tbMasterAllergies, named as the column, plus the two
// descriptions the reader looks up (the account's company, the patient class).
//
// This header stands in for admission/rules/MasterRecord.h of the master-record library until that
// library is on this branch; when it is, this file and its .cpp go and the form includes that header.
// The reader here reads only the tables this database has.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace admission {

// Patient_Data.tbMaster (tbMasterHist for a version). A Null column reads as an empty text.
struct MasterRow {
    QString HospNum;
    QString LastName, FirstName, MiddleName, NameSuffix, Title;
    QString Sex;
    QDateTime BirthDate;                    // invalid when Null
    std::optional<QString> isBDayEstimated; // std::nullopt when Null ("Estimate"), unlike ""
    QString Age, CivilStatus, BirthPlace, HouseStreet, TelNum, Barangay, ZipCode, Occupation;
    QString CellNum, EmailAddress, ForeignAddress, Country, BloodType;
    QString SSSGSISNum, Own_PHICMemberNumber, GSISNum, SSSNum;
    QString SeniorCitizen, SeniorCitizenID, PWDID;
    QString HospPlan, AccountNum, PatientType, CardNumber, FileNum, OPDNum, SpouseEmployer;
    QString PatientStatus, CreatedBy;
    QString VER; // the version's admission number (history table only)
};

// Patient_Data.tbMaster2 (tbMaster2Hist for a version).
struct Master2Row {
    QString HospNum, BirthPlace, NationalityID, ReligionID;
    QString Father, FatherAddress, FatherTelNum, FatherOccupation, FatherEmployer;
    QString Mother, MotherAddress, MotherTelNum, MotherOccupation, MotherEmployer;
    QString Spouse, SpouseAddress, SpouseTelNum, SpousePosition, SpouseEmpName;
    QString ContactName, ContactAddress, ContactTelNum, ContactRelation;
    QString Employer, EmployerAddress, EmployerTelNum, EmployerPosition;
    QString BarangayCaptain, PatientFindUs, PatientFindUsOtherRemarks, PhicNum;
    QString VER;
};

// Patient_Data.tbMasterAllergies: up to five allergy codes.
struct AllergiesRow {
    QString HospNum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5;
};

struct MasterRecord {
    bool found = false;        // the tbMaster row (or the version) exists
    bool hasMaster2 = false;   // the tbMaster2 row exists
    bool hasAllergies = false; // the allergies row exists
    MasterRow master;
    Master2Row master2;
    AllergiesRow allergies;
    QString Company;        // Build_File.tbcoCompany of master.AccountNum
    QString Classification; // the patient class of master.PatientType
};

// Reads the record of hospNum: the current rows when version is empty, else the version of that
// admission number (the allergies always current). Failures reach the caller.
MasterRecord ReadMasterRecord(const QSqlDatabase& db, const QString& hospNum, const QString& version = {});

} // namespace admission
