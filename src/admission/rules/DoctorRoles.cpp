/*
 * Translates doctor-role captions to stored letters and back through one table, and uses that
 * translation when an admission's roles are written or read. Saving makes two passes: the first
 * stores the slots and gathers the codes they hold, the second deletes loaded codes that are not
 * among them, so the order matters. Reading asks the database for letters, for one doctor or for
 * the whole admission, and turns them into captions on the way out.
 */
#include "admission/rules/DoctorRoles.h"

#include "platform/db/procedures/Patient_Data_DoctorTypes.h"

#include <QSet>

namespace admission {

namespace {
struct Role {
    const char* caption;
    const char* letter;
};
// Searched from the top in both directions, so a repeated caption or letter would be hidden behind
// the earlier row.
constexpr Role kRoles[] = {
    {"Attending", "P"},
    {"Surgeon", "S"},
    {"Anesthesiologist", "A"},
    {"Referred", "R"},
    {"ROD", "D"},
    {"Visiting", "V"},
    {"Others", "O"},
    {"Co Management", "C"},
    {"HMO Coordinator", "H"},
    {"Reliever", "E"},
    {"Neurologist", "N"},
    {"Temporary Citizenship", "T"},
    {"Adm. DR.", "U"},
    {"co-management /Evaluation", "F"},
    {"CP Clearance", "L"},
};
} // namespace

QString DoctorRole::letterOf(const QString& caption)
{
    // This caption has no row in kRoles, so it is caught before the search. The trip is one-way:
    // "ERConsultant" is stored as "O", which captionOf reads back as "Others".
    if (caption == ERConsultant)
        return QStringLiteral("O");
    for (const Role& r : kRoles)
        if (caption == QLatin1String(r.caption))
            return QString::fromLatin1(r.letter);
    return {};
}

QString DoctorRole::captionOf(const QString& letter)
{
    for (const Role& r : kRoles)
        if (letter == QLatin1String(r.letter))
            return QString::fromLatin1(r.caption);
    return {};
}

const QStringList& DoctorRole::menuCaptions()
{
    // Each caption here must match a kRoles caption exactly or be ERConsultant; otherwise letterOf
    // finds no letter for it.
    static const QStringList captions{
        QStringLiteral("Attending"),
        QStringLiteral("Adm. DR."),
        QStringLiteral("Surgeon"),
        QStringLiteral("Anesthesiologist"),
        QStringLiteral("Referred"),
        QStringLiteral("ROD"),
        QStringLiteral("Visiting"),
        QStringLiteral("ERConsultant"),
        QStringLiteral("Co Management"),
        QStringLiteral("HMO Coordinator"),
        QStringLiteral("Reliever"),
        QStringLiteral("Neurologist"),
        QStringLiteral("Temporary Citizenship"),
        QStringLiteral("co-management /Evaluation"),
        QStringLiteral("CP Clearance"),
    };
    return captions;
}

void SaveDoctorRoles(const QSqlDatabase& db, const QString& idNum, const QList<DoctorSlot>& slots,
                     const QStringList& loadedDoctors)
{
    QSet<QString> held;
    for (const DoctorSlot& slot : slots) {
        const QString code = slot.code.trimmed();
        if (code.isEmpty())
            continue;
        held.insert(code);
        Patient_Data::sp_Adm_SaveDoctorType(db, idNum, code, DoctorRole::letterOf(slot.caption));
    }
    for (const QString& loaded : loadedDoctors) {
        const QString code = loaded.trimmed();
        // Both sides are trimmed before comparing: with "D1" and "D2" loaded and a slot holding
        // "D2 ", only D1 is deleted.
        if (!code.isEmpty() && !held.contains(code))
            Patient_Data::sp_Adm_DeleteDoctorType(db, idNum, code);
    }
}

QString SearchDoctorType(const QSqlDatabase& db, const QString& idNum, const QString& doctorID)
{
    const std::optional<QString> letter = Patient_Data::sp_Adm_GetDoctorType(db, idNum, doctorID);
    return letter ? DoctorRole::captionOf(*letter) : QString();
}

QStringList SearchDoctorTypes(const QSqlDatabase& db, const QString& idNum, const QStringList& doctorIDs)
{
    QStringList captions;
    if (doctorIDs.isEmpty())
        return captions;
    const QHash<QString, QString> letters = Patient_Data::sp_Adm_GetDoctorTypes(db, idNum);
    for (const QString& code : doctorIDs) {
        // A code without a row still adds an empty caption, so the answers stay aligned with
        // doctorIDs by index.
        const auto letter = letters.constFind(code.trimmed());
        captions << (letter == letters.constEnd() ? QString() : DoctorRole::captionOf(*letter));
    }
    return captions;
}

} // namespace admission
