/*
 * Fills combo boxes from code lists the caller keeps, and selects entries by code. FillComboCached
 * runs the query through LoadCodeList only when the list holds no rows. Entry i and list row i
 * must stay paired, because selection searches the list but sets the combo's index.
 */
#include "startup/modAdmitPatient_CodeListCombos.h"

#include <QComboBox>
#include <stdexcept>

namespace modAdmitPatient {

bool FillComboFromList(QComboBox* combo, const CodeList& list)
{
    combo->clear();
    if (list.size() <= 1)
        return false;
    for (qsizetype i = 0; i + 1 < list.size(); ++i)
        combo->addItem(list.at(i).second);
    return true;
}

void SelectComboByCode(QComboBox* combo, const CodeList& list, const QString& code)
{
    combo->setCurrentIndex(-1);
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return;
    const int count = combo->count();
    // Guards the loops below, which index the list by combo position.
    if (count > list.size())
        throw std::out_of_range("The combo box has more entries than its code list.");
    for (int i = 0; i < count; ++i) {
        if (list.at(i).first == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    if (!ActiveUser)
        return;
    ActiveUser->addlog(QStringLiteral("not found ") + code);
    for (int i = 0; i < count; ++i)
        ActiveUser->addlog(list.at(i).first + QLatin1Char(' ') + list.at(i).second);
}

bool FillComboCached(QComboBox* combo, CodeList& list, const QString& query)
{
    if (FillComboFromList(combo, list))
        return true;
    // If loading throws, the list stays empty, so the next call queries again.
    list.clear();
    LoadCodeList(query, list);
    return FillComboFromList(combo, list);
}

} // namespace modAdmitPatient
