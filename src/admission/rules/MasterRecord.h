#pragma once
// The patient master record as the admission form shows and saves it: one member per column of
// Patient_Data.tbMaster, Patient_Data.tbMaster2 and Patient_Data.tbMasterAllergies, named as the
// column, grouped by table; the descriptions the reader joins to its codes; and each row's edit
// stamp as read, which the save needs to write only over the rows the form showed.
//
// A version of the record (the master data as they stood at an admission's latest save) lives in
// tbMasterHist and tbMaster2Hist under the admission number VER; the allergies have no versions.
//
// Texts are stored trimmed, with every apostrophe a backquote; they read back as stored (a
// backquote stays a backquote). A text column holds "" rather than Null once the form has saved it;
// a Null reads as a null QString, which the loader's rules tell from "" (isBDayEstimated).

#include "admission/rules/TrackedRow.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace admission {

struct MasterRecord {
    // Patient_Data.tbMaster, or tbMasterHist for a version.
    struct Master {
        bool found = false; // the row was there when the record was read (a save updates it, else adds it)
        QString HospNum;
        QString LastName;
        QString FirstName;
        QString MiddleName;
        QString NameSuffix;
        QString Title;
        QString Sex;             // "M", "F" or "" (read in any letter case)
        QDateTime BirthDate;     // invalid: none; a newborn's time of birth is kept with the date
        QString isBDayEstimated; // "N" estimated, "Y" exact, "" neither; Null reads as estimated
        QString Age;             // the age text as entered
        QString CivilStatus;     // code of Build_File.tbCoCivilStatus
        QString BirthPlace;      // the save writes it to tbMaster2.BirthPlace too
        QString HouseStreet;
        QString TelNum;
        QString Barangay;
        QString ZipCode;
        QString Occupation;
        QString CellNum;
        QString EmailAddress;
        QString ForeignAddress;
        QString Country;
        QString BloodType;
        QString SSSGSISNum; // PhilHealth number of the claiming member; the save writes it to tbMaster2.PhicNum too
        QString Own_PHICMemberNumber; // the patient's own PhilHealth number
        QString GSISNum;
        QString SSSNum;
        QString SeniorCitizen; // "1" or "0"
        QString SeniorCitizenID;
        QString PWDID;
        QString HospPlan;   // "P", "C", "I", "O" or "" (the save sets it from the chosen plan)
        QString AccountNum; // a company or HMO account, or the patient's own hospital number
        QString PatientType;
        QString CardNumber;
        QString FileNum;        // the control number
        QString OPDNum;         // the out-patient or emergency visit of the admission saved
        QString SpouseEmployer; // the save writes master2.SpouseEmpName here
        QString PatientStatus;  // set by other programs; "B": blacklisted
        QString CreatedBy;      // employee code of the clerk who created the record
        QString VER;            // the admission number of a version (tbMasterHist only)
        qint64 EditStamp = 0;   // moved by every save
        QString EditedBy;       // employee code of the last save
        QDateTime EditedOn;     // server time of the last save
    } master;

    // Patient_Data.tbMaster2, or tbMaster2Hist for a version.
    struct Master2 {
        bool found = false;
        QString HospNum;
        QString BirthPlace; // written from master.BirthPlace
        QString NationalityID;
        QString ReligionID;
        QString Father;
        QString FatherAddress;
        QString FatherTelNum;
        QString FatherOccupation;
        QString FatherEmployer;
        QString Mother;
        QString MotherAddress;
        QString MotherTelNum;
        QString MotherOccupation;
        QString MotherEmployer;
        QString Spouse;
        QString SpouseAddress;
        QString SpouseTelNum;
        QString SpousePosition; // the spouse's occupation
        QString SpouseEmpName;  // the spouse's employer
        QString ContactName;    // emergency contact
        QString ContactAddress;
        QString ContactTelNum;
        QString ContactRelation;
        QString Employer; // the patient's employer
        QString EmployerAddress;
        QString EmployerTelNum;
        QString EmployerPosition; // the patient's position there
        QString BarangayCaptain;
        QString PatientFindUs; // "W", "H", "P", "O" or ""
        QString PatientFindUsOtherRemarks;
        QString PhicNum; // written from master.SSSGSISNum
        QString VER;
        qint64 EditStamp = 0;
        QString EditedBy;
        QDateTime EditedOn;
    } master2;

    // Patient_Data.tbMasterAllergies (always the current row).
    struct Allergies {
        bool found = false;
        QString HospNum;
        QString AllergyID1;
        QString AllergyID2;
        QString AllergyID3;
        QString AllergyID4;
        QString AllergyID5;
        qint64 EditStamp = 0;
        QString EditedBy;
        QDateTime EditedOn;
    } allergies;

    // Descriptions joined to the codes.
    QString Company;        // Build_File.tbCoCompany of master.AccountNum; "PERSONAL" for the patient's own account
    QString Classification; // Build_File.tbCoPatientClass of master.PatientType
};

// The patient's master record: the current rows, or with a version (an admission number) the rows
// that admission kept, with the current allergies. std::nullopt when there is no such master row.
// A missing tbMaster2 or allergy row leaves its group empty (found false).
std::optional<MasterRecord> ReadMasterRecord(const QSqlDatabase& db, const QString& hospNum,
                                             const QString& version = {});
// The patient's current allergies alone (found false when there is no row): the form shows them also
// for a patient whose master row is missing.
MasterRecord::Allergies ReadAllergies(const QSqlDatabase& db, const QString& hospNum);

// The program's lists of the three tables' columns, with their sizes: the only column names the
// reader and the writers use. The versions have the key HospNum and VER.
const TableDef& MasterTable(bool historical = false);
const TableDef& Master2Table(bool historical = false);
const TableDef& AllergiesTable();

} // namespace admission
