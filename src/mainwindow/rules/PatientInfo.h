#pragma once
// The patient inquiry window (frmPatientInfo, "Patient Inquiry"): who may open it on an admission,
// what its boxes show on opening (the main window's selected patient) and what More Info reads (the
// admission object, the account query, the admission's added information and its account). The
// window only shows the texts made here.

#include "platform/classlib/Confidentiality.h"
#include "platform/classlib/TAVRENClasses.h"
#include "services/clsAccountStatus.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace patientinfo {

// ---- Who may open it ----
// The right of View Patient Info. A confidential admission opens only for a user who holds it, by
// the menu, by a double-click or by Enter in the list alike; any other admission opens for everyone
// (the program's one rule for confidential admissions, platform/classlib/Confidentiality.h).
using confidential::MayView;
using confidential::NoPermissionText;
using confidential::NoPermissionTitle;
using confidential::ViewPatientInfoRight;

// ---- The boxes ----
// The value boxes txtPxInfo by their index.
enum Box {
    PatientID = 0,
    AdmissionNumber = 1,
    RoomNumber = 2,
    AdmissionDate = 3,
    AttendingDoctor = 4,
    AdmittingClerk = 5,
    DischargeDate = 6,
    Result = 7,
    Disposition = 8,
    DischargeClerk = 9,
    Address = 10,
    Station = 11,
    AccountCode = 12,
    AccountCompany = 13,
    TotalBill = 14,
    Payments = 15,
    Balance = 16,
    Employer = 17,
    ResponsibleParty = 18,
    CreditLimit = 19,
    AdmissionType = 20,
    Package = 21,
    AccountCodeII = 23,
    AccountCompanyII = 24
};
// Every index of txtPxInfo, in order.
const QList<int>& BoxIndexes();

inline const QString ConfidentialCaption = QStringLiteral("Confidential !!!");
// "Confined", or "Discharged" once the admission has a discharge date.
QString StatusText(bool discharged);
// A date as More Info shows it: "Tuesday, December 01, 2026  09:05 AM"; empty when invalid.
QString FormatInquiryDate(const QDateTime& dt);

// What the window shows: the value boxes by index, and the labels.
struct Shown {
    QMap<int, QString> boxes;
    QString status;
    QString confidential; // the caption of lblConfidential: ConfidentialCaption or empty
    QString opdIDNum;     // lblOPDIDNum
    QString patientType;  // lblPatientType
};

// ---- On opening: the main window's selected patient ----
// The header boxes of the main window as GetRowData filled them, the attending doctor of the grid's
// current row (column 11) and whether that row is confidential (column 18).
struct Opening {
    QString patientName;
    QString hospNum;
    QString idNum;
    QString room;
    QString admDate;
    QString dcrDate;
    QString attendingDoctor;
    bool confidential = false;
};
// The upper part as it opens: the header's texts as they stand; the status "Confined" while the
// discharge date box is empty.
Shown FromMainWindow(const Opening& opening);

// ---- More Info ----
// The account query of an admission: its second account and that account's company ("PERSONAL"
// when the patient pays it himself), the patient's type and the out-patient visit it came from; and
// with them the patient's own account (the master record's) and its company, the employer, and the
// descriptions of the condition and disposition its discharge recorded (the code when the code
// table does not have it).
struct AccountRow {
    QString accountNumII;
    QString companyII;
    QString patientType;
    QString opdIDNum;
    QString accountNum;
    QString company;
    QString employer;
    QString condition;
    QString disposition;
};
// std::nullopt when there is no such admission.
std::optional<AccountRow> ReadAccount(const QSqlDatabase& db, const QString& idNum);

// Everything More Info shows for the admission that the admission object has just opened: its
// numbers, room, dates, doctor, clerks, address, station, responsible party and status from the
// object; the accounts, employer, result and disposition from the account query; the admission type
// and package from Patient_Data::sp_Adm_LoadAddedInfo; the credit limit (empty for a blacklisted
// patient); and the bill from account's ComputeDebitCreditAndBalance (in-patient): total bill (debits
// less credits), payments (payments and deposits) and balance, each as "###,###,##0.00", or "0"
// each when the account has no transactions. std::nullopt when the account query finds no row
// (nothing is computed then). Database failures throw.
std::optional<Shown> MoreInfo(const QSqlDatabase& db, const classlib::Admission& admission, bool blacklisted,
                              clsAccountStatus& account);

} // namespace patientinfo
