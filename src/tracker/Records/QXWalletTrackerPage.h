#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// A page visit: the screen's name, its start time (its id, milliseconds as text) and the times
// of its loading, appearing and disappearing (seconds since 1970, as numbers).
class QXWalletTrackerPage : public px::Object {
    PX_CLASS("QXWalletTrackerPage")
    static std::shared_ptr<QXWalletTrackerPage> create() { return createWithPageName(px::String()); }
    // A nil name is "Unknown"; the start time is now.
    static std::shared_ptr<QXWalletTrackerPage> createWithPageName(const px::String& name);
    // The page's upload dictionary ("prePageId", "dim_page_st_time", timings, the pay's
    // numbers from the memory cache, owner, type, linked way).
    px::Dictionary uploadDic() const;

    px::String pageName, pageStTime, prePageStTime, pageType, owner;
    px::Value pageDidLoadStTime, pageDidLoadEndTime, pageWillAppearTime, pageDidAppearTime, pageWillDisappearTime,
        pageDidDisappearTime;

protected:
    QXWalletTrackerPage() = default;
};
using QXWalletTrackerPageRef = std::shared_ptr<QXWalletTrackerPage>;

}  // namespace qxw
