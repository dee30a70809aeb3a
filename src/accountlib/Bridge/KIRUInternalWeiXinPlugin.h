#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

#include "accountlib/Bridge/KIRUPlugin.h"

namespace qxw {

// Stands in the web view for the host's WeiXin sign-on plugin (the class named
// "KIRUWeiXinSSOLoginPlugin", found by name): it prepares a WeiXin login by fetching the mkey for
// the host's app id and scope, and reports the outcome to the host's plugin through its
// "KIRUHandleWeiXinLogin:" operation, never to the page.
class KIRUInternalWeiXinPlugin : public KIRUPlugin {
public:
    static constexpr const char* kHostPluginClassName = "KIRUWeiXinSSOLoginPlugin";
    static constexpr const char* kHostReportSelector = "KIRUHandleWeiXinLogin:";

    static std::shared_ptr<KIRUInternalWeiXinPlugin> create();
    void init() override;

    // The host's plugin (strong).
    const std::shared_ptr<px::Object>& plugin() const { return plugin_; }
    void setPlugin(const std::shared_ptr<px::Object>& p) { plugin_ = p; }
    px::String wxAppId() const { return wxAppId_; }
    px::String wxScope() const { return wxScope_; }

    void action_social_weixin_sso(const KIRUInvokeCommandRef& command);
    // Sends report `code` (0 success with the mkey, 1 to 4 failures) to the host's plugin; 0
    // without an mkey sends nothing, codes above 4 send the report without a dictionary.
    void reportToHost(long code, const px::String& mkey = px::String());

    px::String className() const override { return "KIRUInternalWeiXinPlugin"; }

protected:
    KIRUInternalWeiXinPlugin() = default;

private:
    std::shared_ptr<px::Object> plugin_;
    px::String wxAppId_, wxScope_;
};

}  // namespace qxw
