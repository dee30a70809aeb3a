#include "accountlib/Bridge/KIRUMainWebView.h"

#include <px/rt/Responds.h>

#include "accountlib/Bridge/KIRULoginPlugin.h"
#include "accountlib/Cache/KIRUCacheService.h"
#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KIRUUtils.h"

namespace qxw {

std::shared_ptr<KIRUMainWebView> KIRUMainWebView::create() { return createWithFrame(px::ui::Rect()); }

std::shared_ptr<KIRUMainWebView> KIRUMainWebView::createWithFrame(const px::ui::Rect& frame) {
    auto v = px::ui::make<KIRUMainWebView>();
    v->initWithFrame(frame);
    return v;
}

void KIRUMainWebView::initWithFrame(const px::ui::Rect& frame) {
    KIRUWebView::initWithFrame(frame);
    setScalesPageToFit(false);
    viewLoaded_ = false;
    setWebViewDelegate(std::static_pointer_cast<KIRUWebViewDelegate>(mainSelf()));
    loginPlugin_ = KIRULoginPlugin::create();
    addPlugin(loginPlugin_);
}

px::ErrorRef KIRUMainWebView::getThirdLoginFailErrorWithCode(long code) {
    const char* message = "登录失败";
    switch (code) {
    case 15:
        message = "当前登录帐号已失效";
        break;
    case 16:
        message = "该第三方帐号已被绑定";
        break;
    case 21:
        message = "人人网下线，新用户无法绑定";
        break;
    case -1:
        message = "未知错误";
        break;
    default:
        break;
    }
    return px::Error::create(message, code);
}

void KIRUMainWebView::saveNavWhiteInfo(const px::Value& list) {
    navWhiteInfo_ = px::Array();
    const px::Array items = list.array();
    for (std::size_t i = 0; i < items.count(); ++i) {
        const px::Value item = items[i];
        auto url = px::URL::URLWithString(item["url"].string());
        // An item without a usable url can never match: it is skipped.
        if (!url || url->host().isNil() || url->host().isEmpty()) continue;
        px::Dictionary entry;
        entry.setObjectForKey(item["title"].string().isNil() ? px::String::empty() : item["title"].string(), "title");
        entry.setObjectForKey(url, "url");
        navWhiteInfo_.addObject(entry);
    }
}

namespace {
bool sameEntry(const px::URLRef& a, const px::URLRef& b) {
    if (!a || !b) return false;
    return a->host() == b->host() && a->path() == b->path() && a->port().value_or(0) == b->port().value_or(0);
}
}  // namespace

bool KIRUMainWebView::checkInWhiteList(const px::URLRef& url) const {
    for (std::size_t i = 0; i < navWhiteInfo_.count(); ++i)
        if (sameEntry(navWhiteInfo_[i]["url"].as<px::URL>(), url)) return true;
    return false;
}

px::String KIRUMainWebView::titleForWhiteListURL(const px::URLRef& url) const {
    for (std::size_t i = 0; i < navWhiteInfo_.count(); ++i)
        if (sameEntry(navWhiteInfo_[i]["url"].as<px::URL>(), url)) return navWhiteInfo_[i]["title"].string();
    return px::String();
}

px::String KIRUMainWebView::accountOfflineAddress() {
    px::String home = KIRUSettings::shared()->stringForSetting("mobileHomeURL");
    if (home.isNil()) home = px::String::empty();
    while (home.hasSuffix("/")) home = home.substringToIndex(home.length() - 1);
    return home + "/?__wp-action=renren_offline";
}

bool KIRUMainWebView::kiruWebViewShouldStartLoadWithRequestNavigationType(const KIRUWebViewRef& webView,
                                                                          const px::net::URLRequestRef& request,
                                                                          px::ui::WebViewNavigationType type) {
    (void)webView;
    const px::URLRef url = request ? px::URL::URLWithString(request->url()) : nullptr;
    // Only the first decision of a load chooses between the page cache and the network;
    // redirects and sub-navigations of the load keep that choice.
    bool decidedHere = false;
    if (!isLoading_) {
        isLoading_ = true;
        decidedHere = true;
        const px::String purified = KIRUUtils::purifyURL(url);
        px::String page;
        // Only a plain GET is a page the cache can stand for: a submitted form goes to the server.
        const bool plainGet = request->HTTPMethod().isEmpty() || request->HTTPMethod().uppercaseString() == "GET";
        if (plainGet && KIRUMainManager::sharedManager()->cacheEnabled())
            page = KIRUCacheService::sharedInstance()->loadCachePage(KIRUUtils::moduleIdForURL(url));
        if (!purified.isEmpty() && url && !page.isEmpty()) {
            isLoadCache_ = true;
            loadHTMLString(page, request->url());
            return false;
        }
        isLoadCache_ = false;
    }
    if (url && request->url().hasPrefix(accountOfflineAddress())) {
        switch (renRenOffLineType_) {
        case 100:
            handleThirdLoadFailedWithError(getThirdLoginFailErrorWithCode(21));
            break;
        case 101:
        case 102:
            handleThirdLoginSucceedWithTOLoginModel(renRenTOLoginModel_);
            break;
        default:
            break;
        }
        if (decidedHere) isLoading_ = false;
        return false;
    }
    bool allow = true;
    if (auto d = px::rt::responds<KIRUMainWebViewDelegate_mainViewShouldStartLoadWithRequestNavigationType>(
            mainWebViewDelegate()))
        allow = d->kiruWebViewMainViewShouldStartLoadWithRequestNavigationType(mainSelf(), request, type);
    // A refused load never starts: the next navigation decides afresh.
    if (!allow && decidedHere) isLoading_ = false;
    return allow;
}

void KIRUMainWebView::kiruWebViewDidStartLoad(const KIRUWebViewRef& webView) {
    (void)webView;
    viewLoaded_ = false;
    isLoading_ = true;
    thirdLoginSucceeded_ = false;
    auto d = mainWebViewDelegate();
    if (isLoadCache_) {
        if (auto c = px::rt::responds<KIRUMainWebViewDelegate_didStartLoadFromCache>(d))
            c->kiruWebViewDidStartLoadFromCache(mainSelf());
    } else if (auto n = px::rt::responds<KIRUMainWebViewDelegate_didStartLoadFromNetwork>(d)) {
        n->kiruWebViewDidStartLoadFromNetwork(mainSelf());
    }
}

void KIRUMainWebView::kiruWebViewDidFinishLoad(const KIRUWebViewRef& webView) {
    (void)webView;
    viewLoaded_ = true;
    isLoading_ = false;
    thirdLoginSucceeded_ = false;
    long code = 0;
    const bool failed = readThirdLoginResult(code);
    const px::String list = stringByEvaluatingJavaScriptFromString("window.Pass.client.getNavWhiteList()");
    if (!list.isNil() && !list.isEmpty()) saveNavWhiteInfo(KIRUJSONUtility::objectFromJSONString(list));
    auto d = mainWebViewDelegate();
    if (d && failed) {
        const px::ErrorRef error = getThirdLoginFailErrorWithCode(code);
        if (isLoadCache_) {
            if (auto c = px::rt::responds<KIRUMainWebViewDelegate_didFailLoadFromCacheWithError>(d))
                c->kiruWebViewDidFailLoadFromCacheWithError(mainSelf(), error);
        } else if (auto n = px::rt::responds<KIRUMainWebViewDelegate_didFailLoadFromNetWorkWithError>(d)) {
            n->kiruWebViewDidFailLoadFromNetWorkWithError(mainSelf(), error);
        }
    } else if (d) {
        if (isLoadCache_) {
            if (auto c = px::rt::responds<KIRUMainWebViewDelegate_didFinishLoadFromCache>(d))
                c->kiruWebViewDidFinishLoadFromCache(mainSelf());
        } else if (auto n = px::rt::responds<KIRUMainWebViewDelegate_didFinishLoadFromNetwork>(d)) {
            n->kiruWebViewDidFinishLoadFromNetwork(mainSelf());
        }
    }
    isLoadCache_ = false;
}

void KIRUMainWebView::kiruWebViewDidFailLoadWithError(const KIRUWebViewRef& webView, const px::ErrorRef& error) {
    (void)webView;
    viewLoaded_ = false;
    isLoading_ = false;
    thirdLoginSucceeded_ = false;
    reportFailure(error);
    isLoadCache_ = false;
}

void KIRUMainWebView::reportFailure(const px::ErrorRef& error) {
    auto d = mainWebViewDelegate();
    if (isLoadCache_) {
        if (auto c = px::rt::responds<KIRUMainWebViewDelegate_didFailLoadFromCacheWithError>(d))
            c->kiruWebViewDidFailLoadFromCacheWithError(mainSelf(), error);
    } else if (auto n = px::rt::responds<KIRUMainWebViewDelegate_didFailLoadFromNetWorkWithError>(d)) {
        n->kiruWebViewDidFailLoadFromNetWorkWithError(mainSelf(), error);
    }
}

}  // namespace qxw
