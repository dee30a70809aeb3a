// The account web view's stack of visited pages and the pages it never keeps.
#include <px/base/URL.h>

#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Config/KIRUSettings.h"

namespace qxw {

namespace {
bool sameURL(const px::URLRef& a, const px::URLRef& b) { return a && b && a->absoluteString() == b->absoluteString(); }
}  // namespace

void KIRUWebView::fillBlackList() {
    // The outside OAuth pages (their hosts are settings), then about:blank.
    const struct {
        const char* scheme;
        const char* hostSetting;
        const char* path;
    } pages[] = {
        {"https", "oauthHostQQConnect", "/oauth2.0/authorize"},
        {"https", "oauthHostRenren", "/oauth/authorize"},
        {"https", "oauthHostTencentWeibo", "/cgi-bin/oauth2/authorize"},
        {"http", "oauthHostQQLogin", "/cgi-bin/login"},
        {"https", "oauthHostSinaWeibo", "/oauth2/authorize"},
    };
    for (const auto& p : pages) {
        const px::String host = KIRUSettings::shared()->stringForSetting(p.hostSetting);
        if (host.isEmpty()) continue;
        if (auto url = px::URL::URLWithString(px::String(p.scheme) + "://" + host + p.path))
            moduleStackBlackList_.push_back(url);
    }
    moduleStackBlackList_.push_back(px::URL::URLWithString("about:blank"));
}

void KIRUWebView::addBlackListModule(const px::URLRef& url) {
    if (url) moduleStackBlackList_.push_back(url);
}

void KIRUWebView::pushModule(const px::net::URLRequestRef& request) {
    if (!request) return;
    auto url = px::URL::URLWithString(request->url());
    if (!url) return;
    const px::String scheme = url->scheme().lowercaseString();
    if (scheme != "http" && scheme != "https") return;
    for (const auto& listed : moduleStackBlackList_)
        if (sameURL(listed, url)) return;
    for (auto it = moduleStack_.begin(); it != moduleStack_.end(); ++it) {
        if (sameURL(px::URL::URLWithString((*it)->url()), url)) {
            moduleStack_.erase(it);
            break;
        }
    }
    moduleStack_.push_back(request);
}

px::net::URLRequestRef KIRUWebView::popModule() {
    if (moduleStack_.empty()) return nullptr;
    auto top = moduleStack_.back()->copy();
    moduleStack_.pop_back();
    return top;
}

px::net::URLRequestRef KIRUWebView::topModule() const { return moduleStack_.empty() ? nullptr : moduleStack_.back(); }

px::URLRef KIRUWebView::currentURL() const {
    auto top = topModule();
    return top ? px::URL::URLWithString(top->url()) : nullptr;
}

bool KIRUWebView::historyBack() {
    popModule();
    if (!canGoBack()) return false;
    stringByEvaluatingJavaScriptFromString("history.go(-1)");
    return true;
}

void KIRUWebView::clean() {
    stopTimer();
    accountNormalizationBlock_ = nullptr;
    modifyPasswordBlock_ = nullptr;
}

}  // namespace qxw
