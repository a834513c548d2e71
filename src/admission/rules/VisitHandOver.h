#pragma once
// What a new admission takes over from the emergency-room or out-patient visit it comes from: the
// visit's emergency-room number and service, its informant, history (complaints, diagnosis, findings,
// height, weight), plan and account, doctor and date; its vital signs; and the hand-over request's
// diet order.

#include "admission/rules/AdmissionContacts.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace admission {

struct VisitHandOver {
    QString erNum;
    bool hasERRecord = false;
    QString serviceId; // the emergency-room record's service
    ContactRecord informant;
    QString precautions;
    QString chiefComplaints; // the complaint codes' descriptions and the free text; empty when none
    QString admDiagnosis;
    QString findings;
    QString plan;        // the visit's plan code (P, C, I, O)
    QString accountNum;  // the visit's account when it is in the company file
    QString company;
    QString doctorId;    // the visit's doctor when on file
    QString doctorName;  // "LAST, FIRST MIDDLE"; empty when a part is missing
    QDateTime visitDate;
    QString height;
    QString weight;
};
// The visit of that number; nothing when there is none.
std::optional<VisitHandOver> ReadVisitHandOver(const QSqlDatabase& db, const QString& visitNumber);

// The chief-complaint text of a visit: the five codes' descriptions (the second to fifth each after a
// comma), single blanks between, then the free text cut to 200 characters; the empty text when the
// visit has neither codes nor free text.
QString ChiefComplaintText(const QStringList& descriptions, const QString& freeText);

struct VisitVitalSigns {
    QString respiratoryRate, pulseRate, temperature, bloodPressure, oxygenSaturation, userId;
    QDateTime takenAt;
};
std::optional<VisitVitalSigns> ReadVisitVitalSigns(const QSqlDatabase& db, const QString& visitNumber);

struct HandOverDiet {
    QString diagnosis, dietId, dietRemarks;
    QDateTime requestDate;
};
// The hand-over request of the visit (Patient_Data.tbEr_Admitting_Communication); nothing when none.
std::optional<HandOverDiet> ReadHandOverDiet(const QSqlDatabase& db, const QString& visitNumber);

} // namespace admission
