/*
 * Reads from the out-patient tables what a new admission can take over from a visit. Three
 * independent queries, keyed by the trimmed visit number, fetch the visit with its related
 * records, its vital signs and its latest diet request; each gives nullopt when no row matches.
 * Results are filled by column position, so a SELECT list and the code reading it must change
 * together. ReadVisitHandOver passes the complaint columns to ChiefComplaintText, which touches no
 * database.
 */
#include "admission/rules/VisitHandOver.h"

#include "platform/db/Database.h"

namespace admission {

QString ChiefComplaintText(const QStringList& descriptions, const QString& freeText)
{
    QString text;
    for (int i = 0; i < 5; ++i) {
        // value() gives an empty string past the end of the list, so fewer than five descriptions
        // are fine.
        const QString d = descriptions.value(i);
        if (i == 0)
            text += d;
        else if (!d.isEmpty())
            text += QLatin1Char(',') + d;
        // The blank is added for an empty description too: "Fever", "", "Cough" become "Fever",
        // two blanks, ",Cough" and three blanks before the free text.
        text += QLatin1Char(' ');
    }
    text += freeText.left(200);
    // Trimming only decides whether there is any text; what is returned keeps its blanks.
    return text.trimmed().isEmpty() ? QString() : text;
}

std::optional<VisitHandOver> ReadVisitHandOver(const QSqlDatabase& db, const QString& visitNumber)
{
    // The outer joins keep the visit's row when it has no informant, history, company, doctor or
    // emergency-room record; an inner join would make such a visit look missing.
    QSqlQuery q = db::exec(
        db,
        QStringLiteral(
            "SELECT A.ERNum, A.HosPlan, A.AdmDate, C.InformantName, C.InformantAddress, C.InformantOccupation, "
            "C.InformantRelation, C.InformantTelNum, D.Precautions, D.AdmDiagnosis, D.Findings, D.Height, D.Weight, "
            "D.ChiefComplaints, H.ChiefComplaint, I.ChiefComplaint, J.ChiefComplaint, K.ChiefComplaint, "
            "L.ChiefComplaint, E.AccountNum, E.Company, G.DoctorID, G.LastName || ', ' || G.FirstName || ' ' || "
            "G.MiddleName, ER.ERNum, ER.ServiceID1 "
            "FROM Patient_Data.tbOutPatient A "
            "LEFT OUTER JOIN Patient_Data.tbPatientInformant C ON C.IDNum = A.IDNum "
            "LEFT OUTER JOIN Patient_Data.tbOutPatientHistory D ON D.IDNum = A.IDNum "
            "LEFT OUTER JOIN Build_File.tbCoCompany E ON E.AccountNum = A.AccountNum "
            "LEFT OUTER JOIN Build_File.tbCoDoctor G ON G.DoctorID = A.DoctorID1 "
            "LEFT OUTER JOIN Build_File.tbCoChiefComplaint H ON H.ChiefComplaintID = D.ChiefComplaintID1 "
            "LEFT OUTER JOIN Build_File.tbCoChiefComplaint I ON I.ChiefComplaintID = D.ChiefComplaintID2 "
            "LEFT OUTER JOIN Build_File.tbCoChiefComplaint J ON J.ChiefComplaintID = D.ChiefComplaintID3 "
            "LEFT OUTER JOIN Build_File.tbCoChiefComplaint K ON K.ChiefComplaintID = D.ChiefComplaintID4 "
            "LEFT OUTER JOIN Build_File.tbCoChiefComplaint L ON L.ChiefComplaintID = D.ChiefComplaintID5 "
            "LEFT OUTER JOIN Patient_Data.tbERMaster ER ON ER.ERNum = A.ERNum "
            "WHERE A.IDNum = ?"),
        {visitNumber.trimmed()});
    if (!q.next())
        return std::nullopt;
    const auto text = [&q](int c) { return db::textOf(q.value(c)); };
    VisitHandOver v;
    v.erNum = text(0).trimmed();
    v.plan = text(1).trimmed();
    v.visitDate = db::fromDb(q.value(2));
    v.informant.Name = text(3);
    v.informant.Address = text(4);
    v.informant.Occupation = text(5);
    v.informant.Relation = text(6);
    v.informant.Tel = text(7);
    v.precautions = text(8);
    v.admDiagnosis = text(9);
    v.findings = text(10);
    v.height = text(11);
    v.weight = text(12);
    // The free text is column 13, ahead of the five descriptions in the SELECT, but goes in as the
    // second argument.
    v.chiefComplaints = ChiefComplaintText({text(14), text(15), text(16), text(17), text(18)}, text(13));
    v.accountNum = text(19);
    v.company = text(20);
    v.doctorId = text(21);
    v.doctorName = text(22);
    // Tests the joined master row, not the number on the visit, so erNum can be filled while this
    // is false.
    v.hasERRecord = !q.value(23).isNull();
    v.serviceId = text(24);
    return v;
}

std::optional<VisitVitalSigns> ReadVisitVitalSigns(const QSqlDatabase& db, const QString& visitNumber)
{
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT RespiratoryRate, PulseRate, Temperature, BloodPressure, "
                                          "OxygenSaturation, TransDate, UserID FROM Patient_Data.tbOutPatientHistory "
                                          "WHERE IDNum = ?"),
                           {visitNumber.trimmed()});
    if (!q.next())
        return std::nullopt;
    const auto text = [&q](int c) { return db::textOf(q.value(c)); };
    // Values follow the member order of VisitVitalSigns, where userId stands before takenAt; hence
    // column 6 is read before column 5.
    return VisitVitalSigns{text(0), text(1), text(2), text(3), text(4), text(6), db::fromDb(q.value(5))};
}

std::optional<HandOverDiet> ReadHandOverDiet(const QSqlDatabase& db, const QString& visitNumber)
{
    // A visit may have several requests; the one with the highest RequestID is taken.
    QSqlQuery q = db::exec(db,
                           QStringLiteral("SELECT Diagnosis, DietID, DietRemarks, RequestDate "
                                          "FROM Patient_Data.tbEr_Admitting_Communication WHERE OPDIDNum = ? "
                                          "ORDER BY RequestID DESC LIMIT 1"),
                           {visitNumber.trimmed()});
    if (!q.next())
        return std::nullopt;
    return HandOverDiet{db::textOf(q.value(0)), db::textOf(q.value(1)), db::textOf(q.value(2)),
                        db::fromDb(q.value(3))};
}

} // namespace admission
