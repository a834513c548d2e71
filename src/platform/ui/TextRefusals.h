#pragma once
// A text refused by the database layer's checks (db::firstTooLong, db::firstUnsearchable), told in a
// message box. The windows show a refusal at their box (ui::showRefusal, which says it through this);
// a look-up of the class library or the services, which has no box of its own, says it here and
// answers as for a key that found nothing, so the text never reaches the database.

#include "platform/db/TextLimits.h"

#include <optional>

namespace ui {

// Shows the refusal's sentence; true when there was a refusal to show.
bool tellRefusal(const std::optional<db::LengthFault>& fault);

// The look-up key the database cannot look for as it is (db::firstUnsearchable), or one longer than
// any code or description it is looked for in (Patient_Data::kLookupTextCharacters), told under the
// look-up's caption ("Doctors holds a character that cannot be searched for."); true when refused.
bool refuseLookupKey(const QString& caption, const QString& key);

} // namespace ui
