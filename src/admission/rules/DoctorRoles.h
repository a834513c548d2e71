#pragma once
// The doctors' roles of an admission: the captions of the type buttons of the admission form's eleven
// doctor slots, the one letter each role is stored as (Patient_Data.tbAdmDoctor), and the writing and
// reading of the roles of one admission.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace admission {

namespace DoctorRole {
// The captions that stand for no role (none has a letter).
inline const QString SelectType = QStringLiteral("select type...");
inline const QString NoneShort = QStringLiteral("...");
// The default roles the slot look-up gives, by slot.
inline const QString Attending = QStringLiteral("Attending");
inline const QString Admitting = QStringLiteral("Adm. DR.");
inline const QString Referred = QStringLiteral("Referred");
// The menu item that stands for the table's "Others".
inline const QString ERConsultant = QStringLiteral("ERConsultant");
inline const QString Others = QStringLiteral("Others");

// The letter of a caption (compared exactly, letter case included); "" for a caption that is no role.
// "ERConsultant", the caption of the menu item of the role "Others", is stored as that role's "O".
QString letterOf(const QString& caption);
// The caption of a stored letter (compared exactly); "" for an empty, lower-case or unknown letter.
QString captionOf(const QString& letter);
// The captions of the role menu, in menu order (fifteen items).
const QStringList& menuCaptions();
} // namespace DoctorRole

// One slot of the form: the doctor code in its code box (as it stands) and the caption of its type
// button.
struct DoctorSlot {
    QString code;
    QString caption;
};

// Writes the roles of an admission, in the caller's transaction: for each slot from the first, when
// its code holds more than blanks, the letter of its caption under the trimmed code (a doctor in two
// slots keeps the later slot's letter). Then each doctor in loadedDoctors (the codes whose roles the
// form loaded when it opened the admission) that no slot holds any more loses his row; rows of other
// doctors are left alone. The first failure throws a db::DbError and writes nothing further.
void SaveDoctorRoles(const QSqlDatabase& db, const QString& idNum, const QList<DoctorSlot>& slots,
                     const QStringList& loadedDoctors = {});

// The caption of the stored role of one doctor of an admission: the caption of its letter, "" when
// the letter is not in the table or the admission has no row for the doctor.
QString SearchDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID);
// The same for several doctors of the admission in one read: each code's caption, in the order given.
QStringList SearchDoctorTypes(const QSqlDatabase& db, const QString& idNum, const QStringList& doctorIDs);

} // namespace admission
