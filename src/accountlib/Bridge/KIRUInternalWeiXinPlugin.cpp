#include "accountlib/Bridge/KIRUInternalWeiXinPlugin.h"

#include <px/base/Exception.h>
#include <px/rt/KeyValueCoding.h>
#include <px/rt/Selector.h>
#include <px/ui/ApplicationServices.h>

#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {

std::shared_ptr<KIRUInternalWeiXinPlugin> KIRUInternalWeiXinPlugin::create() {
    auto p = std::shared_ptr<KIRUInternalWeiXinPlugin>(new KIRUInternalWeiXinPlugin());
    p->init();
    return p;
}

void KIRUInternalWeiXinPlugin::init() {
    addCommand("action_social_weixin_sso", [this](const KIRUInvokeCommandRef& c) { action_social_weixin_sso(c); });
}

void KIRUInternalWeiXinPlugin::reportToHost(long code, const px::String& mkey) {
    if (code == 0 && mkey.isNil()) return;
    px::Value info;
    switch (code) {
    case 0:
        info = px::Dictionary{{"errCode", 0}, {"errMsg", "所有信息正常，可发起微信登录"}, {"state", mkey}};
        break;
    case 1:
        info = px::Dictionary{{"errCode", 1}, {"errMsg", "系统繁忙，请稍后再试"}};
        break;
    case 2:
        info = px::Dictionary{{"errCode", 2}, {"errMsg", "网络错误，请稍后再试"}};
        break;
    case 3:
        info = px::Dictionary{{"errCode", 3}, {"errMsg", "参数配置错误，请检查wxAppId, wxScope, bindType"}};
        break;
    case 4:
        info = px::Dictionary{{"errCode", 4}, {"errMsg", "未知错误"}};
        break;
    default:
        break;
    }
    // A host plugin without the report operation gets nothing.
    if (!plugin_ || !px::rt::respondsToSelector(plugin_, kHostReportSelector)) return;
    px::rt::perform(plugin_, kHostReportSelector, {info});
}

void KIRUInternalWeiXinPlugin::action_social_weixin_sso(const KIRUInvokeCommandRef& command) {
    // Whether WeiXin is installed only matters to the host; the mkey is fetched either way.
    auto app = px::ui::ApplicationServices::shared();
    (void)(app->canOpenURL(px::String("weixin://")) || app->canOpenURL(px::String("wechat://")) ||
           app->canOpenURL(px::String("cw624517941075434://")));
    if (!plugin_) {
        reportToHost(3);
        return;
    }
    try {
        wxAppId_ = px::rt::valueForKey(*plugin_, "wxAppId").string();
        wxScope_ = px::rt::valueForKey(*plugin_, "wxScope").string();
    } catch (const px::Exception&) {
        reportToHost(3);
        return;
    }
    if (wxAppId_.isEmpty() || wxScope_.isEmpty()) {
        reportToHost(3);
        return;
    }
    KIRULoginParamManager::sharedInstance()->setWxAppId(wxAppId_);
    // The report reaches the host's plugin even when the page has gone meanwhile.
    auto self = this->self<KIRUInternalWeiXinPlugin>();
    KIRUMainManager::sharedManager()->loginService()->getMkeyWithWeiXinAppIdScopeOnCompletionOnError(
        wxAppId_, wxScope_,
        [self](const px::Value& info) {
            const px::String mkey = info["mkey"].string();
            if (mkey.isEmpty()) {
                self->reportToHost(1);
                return;
            }
            KIRULoginParamManager::sharedInstance()->setMkey(mkey);
            self->reportToHost(0, mkey);
        },
        [self](const px::Dictionary&) { self->reportToHost(2); });
    toCallBackSuccessWithCommand(command);
}

}  // namespace qxw
