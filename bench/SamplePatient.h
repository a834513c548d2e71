/*
 * Builds one fixed in-memory record and touches no database. The admission benchmark passes it to
 * SaveMaster for both its new-patient and newborn saves, then takes the hospital number from the
 * record SaveMaster returns, since none is set here.
 */
#pragma once
// The new patient the admission benchmarks save, as a clerk fills the form: names, birth, address,
// numbers, parents, an emergency contact, an employer and two allergies.

#include "admission/rules/MasterRecord.h"

namespace benchsupport {

// A new patient as a clerk fills the form: names, birth, address, numbers, parents, an emergency
// contact, an employer and two allergies.
inline admission::MasterRecord newPatient(int n)
{
    admission::MasterRecord r;
    // A reference, as is m2 below, so the assignments land in r itself; a copy would leave the
    // returned record blank.
    auto& m = r.master;
    m.LastName = QStringLiteral("VILLANUEVA-SANTOS");
    // The one value that varies between calls: newPatient(7) gives "MARIA CONCEPCION 7".
    m.FirstName = QStringLiteral("MARIA CONCEPCION %1").arg(n);
    // The Ñ needs this source read as UTF-8, or the literal holds other characters.
    m.MiddleName = QStringLiteral("DELA PEÑA");
    m.Title = QStringLiteral("MS.");
    m.Sex = QStringLiteral("F");
    m.BirthDate = QDateTime(QDate(1987, 6, 21), QTime(0, 0));
    m.isBDayEstimated = QStringLiteral("Y");
    // Fixed text, not computed from BirthDate. It agrees with the benchmark's admission date: 21
    // June 1987 to 13 December 2026 is 39 full years.
    m.Age = QStringLiteral("39");
    m.CivilStatus = QStringLiteral("MARRIED");
    m.BirthPlace = QStringLiteral("CABUYAO, LAGUNA");
    m.HouseStreet = QStringLiteral("BLK 4 LOT 12 MAHOGANY ST.");
    m.Barangay = QStringLiteral("BRGY. PULO");
    m.ZipCode = QStringLiteral("4026");
    m.TelNum = QStringLiteral("(049) 531-2245");
    // The benchmark's first edit writes 09179876543, so keep this number different or that edit
    // leaves the field unchanged.
    m.CellNum = QStringLiteral("09171234567");
    m.EmailAddress = QStringLiteral("mc.villanueva@example.ph");
    m.Occupation = QStringLiteral("ACCOUNTANT");
    m.Country = QStringLiteral("PHILIPPINES");
    m.BloodType = QStringLiteral("O+");
    m.SSSGSISNum = QStringLiteral("19-000965737-1");
    m.Own_PHICMemberNumber = QStringLiteral("19-000965737-1");
    m.SeniorCitizen = QStringLiteral("0");
    m.PatientType = QStringLiteral("PAY");
    auto& m2 = r.master2;
    m2.NationalityID = QStringLiteral("1");
    m2.ReligionID = QStringLiteral("RC");
    m2.Father = QStringLiteral("SANTOS, RAMON L.");
    m2.FatherAddress = QStringLiteral("CABUYAO, LAGUNA");
    m2.Mother = QStringLiteral("SANTOS, LOURDES D.");
    m2.MotherAddress = QStringLiteral("CABUYAO, LAGUNA");
    m2.Spouse = QStringLiteral("VILLANUEVA, JOSE M.");
    m2.SpouseAddress = QStringLiteral("BLK 4 LOT 12 MAHOGANY ST., PULO, CABUYAO");
    m2.SpouseTelNum = QStringLiteral("09181234567");
    m2.SpousePosition = QStringLiteral("ENGINEER");
    m2.SpouseEmpName = QStringLiteral("SAN MIGUEL CORPORATION");
    // The contact is the spouse again, so name, address and number repeat the Spouse fields;
    // change them together.
    m2.ContactName = QStringLiteral("VILLANUEVA, JOSE M.");
    m2.ContactAddress = QStringLiteral("BLK 4 LOT 12 MAHOGANY ST., PULO, CABUYAO");
    m2.ContactTelNum = QStringLiteral("09181234567");
    m2.ContactRelation = QStringLiteral("SPOUSE");
    m2.Employer = QStringLiteral("LAGUNA TECHNOPARK INC.");
    m2.EmployerAddress = QStringLiteral("BIÑAN, LAGUNA");
    m2.EmployerPosition = QStringLiteral("SENIOR ACCOUNTANT");
    m2.PatientFindUs = QStringLiteral("H");
    r.allergies.AllergyID1 = QStringLiteral("PEN");
    r.allergies.AllergyID2 = QStringLiteral("SEAFD");
    return r;
}

} // namespace benchsupport
