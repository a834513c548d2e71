// The pick window as the class library's searcher shows it: the same window, listing the look-up
// the searcher names.
#include "services/windows/frmSearcher.h"

#include "platform/classlib/Searcher.h"

void frmSearcher::registerAsListingPickWindow()
{
    classlib::clsSearcher::setPickWindow(
        [](const classlib::ListingPickRequest& r) -> std::optional<classlib::ListingPick> {
            const frmSearcher* picker = showPick(r.caption, r.criteria, r.lookup);
            if (!picker)
                return std::nullopt;
            return classlib::ListingPick{picker->code, picker->Description};
        });
}
