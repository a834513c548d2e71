#pragma once
// Seed rows for the admission rules' tests (see Seed.h for the conventions): the charges of an
// admission in the three tables the first-charge rule reads, the nursing stations' communication
// items, PhilHealth benefits of an admission, the PhilHealth membership types, and a doctor's
// category, accreditation and specialisation.

#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace testsupport::seed {

// One charge of an admission, in the table of its source.
struct Charge {
    enum class Source { DailyBill, StockCard, CashAssessment };
    Source source = Source::DailyBill;
    QString revenueId = QStringLiteral("LB");                  // daily bill and cash assessment
    std::optional<QString> refnum = QStringLiteral("OR-1001"); // daily bill; nullopt: NULL
    QString amount = QStringLiteral("350");
};
void charge(const QSqlDatabase& db, const QString& idNum, const QDateTime& transDate, const Charge& c = {});

// Station.tbNurseCommunicationFile: an item about the admission; nullopt: a NULL status.
void nurseCommunication(const QSqlDatabase& db, const QString& idNum,
                        const std::optional<QString>& recordStatus = std::nullopt);

// MEDICARE.tbMedActual with PhilHealth's amounts (nullopt: NULL) under a PhilHealth number.
struct PhilHealthBenefits {
    QString phicNum = QStringLiteral("19-000965737-1");
    std::optional<double> roomBoard = 4500;
    std::optional<double> drug = 2500;
    std::optional<double> others = 0;
    std::optional<double> operatingRoom = 0;
};
void philHealthBenefits(const QSqlDatabase& db, const QString& idNum, const PhilHealthBenefits& b = {});

// MEDICARE.tbAdmPHICTable: a membership type.
void phicType(const QSqlDatabase& db, const QString& code, const QString& description, bool member);

// Build_File.tbCoDoctor: the doctor's category, licence and accreditation (the doctor must exist).
struct DoctorRecord {
    QString category; // "V": a visiting doctor
    QString prc = QStringLiteral("0104567");
    QString phicNum = QStringLiteral("1102-0045678-9");
    QDateTime prcExpires;     // empty: NULL
    QDateTime phicExpires;    // empty: NULL
    QString specializationId; // made with its service when given
    QString serviceId;
};
void doctorRecord(const QSqlDatabase& db, const QString& doctorId, const DoctorRecord& d);

} // namespace testsupport::seed
