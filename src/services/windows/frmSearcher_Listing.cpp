// The pick window as the class library's searcher shows it: the same window, listing the look-up
// the searcher names.
#include "services/windows/frmSearcher.h"

#include "platform/classlib/Searcher.h"

void frmSearcher::registerAsListingPickWindow()
{
    classlib::clsSearcher::setPickWindow(
        [](const classlib::ListingPickRequest& r) -> std::optional<classlib::ListingPick> {
            frmSearcher& picker = instance();
            picker.SearchCaption = r.caption;
            picker.Criteria = r.criteria;
            picker.Query = r.lookup;
            picker.ShowModal();
            if (!picker.Valid)
                return std::nullopt;
            return classlib::ListingPick{picker.code, picker.Description};
        });
}
