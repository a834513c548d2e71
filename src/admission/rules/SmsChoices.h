#pragma once
// The text-message notifications an admission gets: remind the doctor, the patient's bill, the X-ray
// result and the laboratory result. They are kept in Patient_Data.tbPatient.SMSnotification as four
// digits in that order, each the choice's own digit (1, 2, 3, 4) when chosen and 0 when not: "1004"
// is remind doctor and laboratory result.
//
// The choices belong to one admission: the admission form holds them for the admission it shows and
// its save writes them with that admission. Nothing here is kept between admissions.

#include <QSqlDatabase>
#include <QString>
#include <array>

namespace admission {

struct SmsChoices {
    enum Choice { RemindDoctor = 0, PatientBill = 1, XRayResult = 2, LaboratoryResult = 3 };
    // The digit of each choice: 0 or the choice's own digit.
    std::array<int, 4> digits{0, 0, 0, 0};

    bool chosen(Choice c) const { return digits[c] != 0; }
    void choose(Choice c, bool on) { digits[c] = on ? c + 1 : 0; }
    // The four digits as stored ("1030").
    QString text() const;
    // A stored value: the k-th character stands for the k-th choice, chosen when it is a digit other
    // than "0". A character missing (a shorter value), blank or other than a digit leaves its choice
    // out; NULL or an empty value chooses nothing.
    static SmsChoices fromStored(const QString& stored);
    bool operator==(const SmsChoices&) const = default;
};

// The stored choices of the admission idNum; none chosen when the admission is not stored or holds
// none. A failing read throws db::DbError.
SmsChoices ReadSmsChoices(const QSqlDatabase& db, const QString& idNum);

} // namespace admission
