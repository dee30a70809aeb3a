// The password manager's fill of the account login form (command "action_onepassword_login").
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/ui/PasswordManagerExtension.h>
#include <px/ui/ViewController.h>
#include <px/ui/Window.h>

#include "accountlib/Bridge/KIRUPlugin.h"
#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Log/KIRULogService.h"

namespace qxw {

namespace {
// The controller to present from: the first view controller up the responder chain, else the
// window's root controller (or the one it presents).
px::ui::ViewControllerRef presentingController(const px::ui::ViewRef& view) {
    for (px::ui::ResponderRef r = view ? view->nextResponder() : nullptr; r; r = r->nextResponder())
        if (auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(r)) return vc;
    auto window = view ? view->window() : nullptr;
    auto root = window ? window->rootViewController() : nullptr;
    if (root && root->presentedViewController()) return root->presentedViewController();
    return root;
}

}  // namespace

px::String KIRUWebView::passwordManagerSiteURL() { return KIRUSettings::shared()->stringForSetting("passportSiteURL"); }

px::String KIRUWebView::fillScript(const char* fieldId, const px::String& value) {
    // A JSON string is a script string; the script-safe step escapes what JSON leaves as it is.
    const px::String literal = KIRUPlugin::scriptSafe(px::JSONSerialization::stringWithJSONObject(
        px::Value(value.isNil() ? px::String::empty() : value), px::JSONSerialization::FragmentsAllowedWriting));
    return px::String(std::string("document.getElementById('") + fieldId + "').value=") + literal;
}

void KIRUWebView::fillLoginFromPasswordManager() {
    KIRULogService::sharedInstance()->sendOnePasswordClickLog();
    const px::String site = passwordManagerSiteURL();
    auto asked = px::URL::URLWithString(site);
    if (!asked) return;
    const px::String askedHost = asked->host().lowercaseString();
    std::weak_ptr<KIRUWebView> weak = kiruSelf();
    px::ui::PasswordManagerExtension::sharedExtension()->findLoginForURLStringForViewControllerSenderCompletion(
        site, presentingController(kiruSelf()), kiruSelf(),
        [weak, askedHost](const px::Dictionary& login, const px::ErrorRef& error) {
            auto self = weak.lock();
            if (!self) return;
            if (login.count() == 0) {
                if (error && error->code() != 0) px::log::debug("find login from 1password failed");
                return;
            }
            // The login goes only into the page of the host it was asked for, an account page.
            auto page = px::URL::URLWithString(self->engine() ? self->engine()->page().url : px::String());
            if (!self->bridgeTrusted() || !page || page->host().lowercaseString() != askedHost) return;
            const px::String username = login["username"].string();
            const px::String password = login["password"].string();
            const px::String setUser =
                self->stringByEvaluatingJavaScriptFromString(fillScript("login-username", username));
            const px::String setPass =
                self->stringByEvaluatingJavaScriptFromString(fillScript("login-password", password));
            if (setUser == username && setPass == password) {
                KIRULogService::sharedInstance()->sendOnePasswordAutoSubmitLog();
                self->stringByEvaluatingJavaScriptFromString("document.getElementById('login-submit').click()");
            }
        });
}

}  // namespace qxw
