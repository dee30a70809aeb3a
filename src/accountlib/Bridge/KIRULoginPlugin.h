#pragma once
#include <memory>

#include "accountlib/Bridge/KIRUPlugin.h"
#include "accountlib/Models/KIRUTOLoginModel.h"

namespace qxw {

// The login page's plugin: the shared accounts other apps logged in with, logging in with one
// of them, the fast-login options and the preset phone number.
class KIRULoginPlugin : public KIRUPlugin {
public:
    static std::shared_ptr<KIRULoginPlugin> create();
    static std::shared_ptr<KIRULoginPlugin> sharedPlugin();
    void init() override;

    void getAccountsInfo(const KIRUInvokeCommandRef& command);
    void loginWithExistedAccount(const KIRUInvokeCommandRef& command);
    void getFastLoginOptionList(const KIRUInvokeCommandRef& command);
    void get_preset_phone_number(const KIRUInvokeCommandRef& command);
    void action_remove_share_account(const KIRUInvokeCommandRef& command);
    void loginSucceed(const KIRUInvokeCommandRef& command);
    void action_share_accounts_view_btn_clicked(const KIRUInvokeCommandRef& command);
    // Cancels the login service's requests in flight.
    void cancelAllRequest();

    // The shared account with the uid and session token of the parameters; nil when the shared
    // list holds none.
    static KIRUTOLoginModelRef listedSharedAccount(const px::Value& params, bool matchToken);

    px::String className() const override { return "KIRULoginPlugin"; }

protected:
    KIRULoginPlugin() = default;
};

}  // namespace qxw
