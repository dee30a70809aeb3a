#include "tracker/Records/QXWalletTrackerPage.h"

#include <px/base/Format.h>

#include "tracker/Utils/QXWalletTrackerSupport.h"

namespace qxw {

using namespace trackersupport;

std::shared_ptr<QXWalletTrackerPage> QXWalletTrackerPage::createWithPageName(const px::String& name) {
    auto p = std::shared_ptr<QXWalletTrackerPage>(new QXWalletTrackerPage());
    p->pageName = name.isNil() ? px::String("Unknown") : name;
    p->pageStTime = nowMsText();
    return p;
}

px::Dictionary QXWalletTrackerPage::uploadDic() const {
    px::Dictionary d;
    d.set("prePageId", prePageStTime.isNil() ? px::Value(px::String("0")) : px::Value(prePageStTime));
    if (!pageStTime.isNil()) d.set("dim_page_st_time", pageStTime);
    const double st = pageStTime.doubleValue();
    if (!pageDidLoadEndTime.isNil()) {
        const double render = pageDidLoadEndTime.doubleValue() * 1000.0 - st;
        if (render > 0) d.set("renderTime", px::Value(render));
    }
    if (!pageDidAppearTime.isNil() || !pageWillAppearTime.isNil()) {
        const double tti = pageDidAppearTime.doubleValue() - pageWillAppearTime.doubleValue();
        if (tti > 0) d.set("tti", px::format("%f", tti));
    }
    if (!pageWillDisappearTime.isNil()) {
        const double dur = pageWillDisappearTime.doubleValue() * 1000.0 - st;
        if (dur > 0) d.set("dim_page_dur", px::format("%f", dur));
        d.set("dim_page_end_time",
              px::format("%lld", static_cast<long long>(pageWillDisappearTime.doubleValue() * 1000.0)));
    }
    if (!pageName.isNil()) d.set("dim_page_name", pageName);
    if (memoryHas("dim_page_order_no")) d.set("dim_page_order_no", memoryValue("dim_page_order_no"));
    px::Value trans = memoryValue("dim_page_trans_id");
    px::Value sp = memoryValue("dim_page_sp_no");
    if (trans.isNil()) trans = px::String::empty();
    if (sp.isNil()) sp = px::String::empty();
    d.set("dim_page_trans_id", trans);
    d.set("dim_page_sp_no", sp);
    const px::String spText = sp.stringValue(), transText = trans.stringValue();
    d.set("dim_page_internal_no",
          (!spText.isEmpty() && !transText.isEmpty()) ? px::format("%@|%@", spText, transText) : px::String::empty());
    d.set("dim_page_owner", owner.isNil() ? px::String::empty() : owner);
    if (!pageType.isNil()) d.set("dim_page_type", pageType);
    const px::String link = netPoint();
    if (!link.isNil()) d.set("dim_page_linked_way", link);
    return d;
}

}  // namespace qxw
