/*
 * Turns a failed text check into a warning box and a result for the caller, where true means
 * refused and the look-up must be skipped.
 */
#include "platform/ui/TextRefusals.h"

#include "platform/db/procedures/Patient_Data_Search.h"
#include "platform/ui/Boxes.h"

namespace ui {

bool tellRefusal(const std::optional<db::LengthFault>& fault)
{
    if (!fault)
        return false;
    msgBox(fault->message, Buttons::OK, Icon::Warning);
    return true;
}

bool refuseLookupKey(const QString& caption, const QString& key)
{
    return tellRefusal(db::firstUnsearchable({{QString(), caption, key, Patient_Data::kLookupTextCharacters}}));
}

} // namespace ui
