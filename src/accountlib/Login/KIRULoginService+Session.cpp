#include <memory>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Log/KIRULogService.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUInternalDefines.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KIRUUtils.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

using KIRUDictionaryAddition::kiru_stringForKey;

namespace {
px::String text(const px::String& s) { return s.isNil() ? px::String::empty() : s; }
px::String pathOf(const px::String& url) {
    auto u = px::URL::URLWithString(url);
    return u ? u->path() : px::String();
}
px::ErrorRef error(const char* domain, long code) { return px::Error::create(domain, code); }
}  // namespace

// ---- stokens -----------------------------------------------------------------------------------

bool KIRULoginService::isStokenExistedForQxussTargetTPLList(const px::String& qxuss, const px::Array& tpls) {
    if (qxuss.isEmpty() || tpls.isEmpty()) return false;
    const px::Value pairs = KIRULoginShareService::sharedInstance()->tplStokenPairsForQxuss(qxuss);
    if (!pairs.isDictionary()) return false;
    for (const auto& tpl : tpls) {
        if (!tpl.isString() || kiru_stringForKey(pairs, tpl.string()).isNil()) return false;
    }
    return true;
}

px::Value KIRULoginService::getStokenForQxussTargetTPLListSuccessFailure(const px::String& qxuss, const px::Array& tpls,
                                                                         AnswerSuccess success, Failure failure) {
    if (qxuss.isEmpty()) {
        if (failure) failure(error("qxuss is empty", kKIRUErrorEmptyQxuss));
        return {};
    }
    if (tpls.isEmpty()) {
        if (failure) failure(error("target tpl list is empty", kKIRUErrorBadParameter));
        return {};
    }
    auto share = KIRULoginShareService::sharedInstance();
    const px::String ptoken = share->ptokenForQxuss(qxuss);
    const px::Value cached = share->tplStokenPairsForQxuss(qxuss);
    if (cached.count() >= tpls.count()) {
        px::Dictionary found;
        bool all = true;
        for (const auto& tpl : tpls) {
            const px::String s = tpl.isString() ? kiru_stringForKey(cached, tpl.string()) : px::String();
            if (s.isNil()) {
                all = false;
                break;
            }
            found.setObjectForKey(s, tpl.string());
        }
        if (all) {
            if (success) success(found);
            return px::Value(found);
        }
    }
    // Without a ptoken the caller hears at once that a relogin is needed; the request still goes
    // out, and only a complete answer is told afterwards.
    auto report = std::make_shared<bool>(true);
    if (ptoken.isEmpty()) {
        if (failure) failure(error("need relogin", kKIRUErrorNeedRelogin));
        *report = false;
    }
    auto m = KIRUMainManager::sharedManager();
    const px::String url = KIRUInterfaceFactory::getStokenURLString();
    std::vector<px::String> names;
    for (const auto& tpl : tpls) names.push_back(tpl.isString() ? tpl.string() : tpl.description());
    px::Dictionary params{{"qxuss", qxuss}, {"appid", text(m->appid())}, {"tpl", text(m->tpl())}};
    if (!ptoken.isEmpty()) params.setObjectForKey(ptoken, "ptoken");
    params.setObjectForKey(KIRUDeviceInfoHelper::deviceInfoStringWithInterface(pathOf(url)), "di");
    params.setObjectForKey("1", "return_type");
    params.setObjectForKey(px::String::componentsJoinedByString(names, "|"), "tpl_list");
    params.setObjectForKey(
        KIRUStringAdditions::kiru_md5Encrypt(text(m->appid()) + text(m->tpl()) + qxuss + text(m->appkey())), "sign");
    const std::size_t wanted = tpls.count();
    KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(
        url, params,
        [qxuss, wanted, report, success, failure](const px::Dictionary& answer) {
            const px::Value list = answer["stoken_list"];
            if (list.isDictionary() && list.count() == wanted) {
                KIRULoginShareService::sharedInstance()->updateTPLStokenPairsQxuss(list.dictionary(), qxuss);
                if (success) success(list.dictionary());
                return;
            }
            if (*report && failure) failure(error("服务异常，请稍后重试", kKIRUErrorUnreadableAnswer));
        },
        [qxuss, report, failure](const px::ErrorRef& e) {
            if (e && e->code() == kKIRUErrorNeedRelogin)
                KIRULoginShareService::sharedInstance()->deletePtokenForQxuss(qxuss);
            if (*report && failure) failure(e);
        });
    return {};
}

bool KIRULoginService::deleteStokenForQxussTargetTPLList(const px::String& qxuss, const px::Array& tpls) {
    return KIRULoginShareService::sharedInstance()->deleteStokenForQxussTargetTPLList(qxuss, tpls);
}

// ---- QR-code login ----------------------------------------------------------------------------

namespace {
px::Dictionary qrParameters(const px::String& cmd, const px::String& sign) {
    auto m = KIRUMainManager::sharedManager();
    px::Dictionary p;
    if (!cmd.isNil()) p.setObjectForKey(cmd, "cmd");
    if (!sign.isNil()) p.setObjectForKey(sign, "sign");
    if (!m->appid().isNil()) p.setObjectForKey(m->appid(), "appid");
    if (!m->tpl().isNil()) p.setObjectForKey(m->tpl(), "tpl");
    return p;
}
}  // namespace

bool KIRULoginService::confirmLoginWithAppToPCWithCmdSignOnCompletionOnError(const px::String& cmd,
                                                                             const px::String& sign, Reply onCompletion,
                                                                             Reply onError) {
    postRequestWithURLParamsOnCompletionOnError(KIRUInterfaceFactory::factory()->qrcodeLoginApp2PcUrl(),
                                                qrParameters(cmd, sign), std::move(onCompletion), std::move(onError));
    return true;
}

void KIRULoginService::loginFromAppToPCwithLoginModelCmdSignOnCompletionOnError(const KIRULoginModelRef& model,
                                                                                const px::String& cmd,
                                                                                const px::String& sign,
                                                                                Reply onCompletion, Reply onError) {
    px::Dictionary p = qrParameters(cmd, sign);
    const px::String qxuss = model ? model->qxuss() : px::String();
    if (!qxuss.isNil()) p.setObjectForKey(qxuss, "qxuss");
    const px::String ptoken = KIRULoginShareService::sharedInstance()->ptokenForQxuss(qxuss);
    if (!ptoken.isEmpty()) p.setObjectForKey(ptoken, "ptoken");
    p.setObjectForKey("1", "newinterface");
    postRequestWithURLParamsOnCompletionOnError(KIRUInterfaceFactory::factory()->qrcodeLoginApp2PcUrl(), p,
                                                std::move(onCompletion), std::move(onError));
}

void KIRULoginService::loginFromPCToAppWithCmdSignOnCompletionOnError(const px::String& cmd, const px::String& sign,
                                                                      Reply onCompletion, Reply onError) {
    postRequestWithURLParamsOnCompletionOnError(
        KIRUInterfaceFactory::factory()->qrcodeLoginPc2AppUrl(), qrParameters(cmd, sign),
        [onCompletion](const px::Dictionary& answer) {
            KIRULoginShareService::sharedInstance()->addPtokenAndStokenList(px::Value(answer));
            if (onCompletion) onCompletion(answer);
        },
        [onError](const px::Dictionary& e) {
            if (onError) onError(e);
        });
}

// ---- single sign-on ---------------------------------------------------------------------------

std::vector<px::String> KIRULoginService::ssoSourceApplications() {
    std::vector<px::String> out;
    for (const auto& v : KIRUSettings::shared()->valueForSetting("ssoSourceApplications").array())
        if (v.isString() && !v.string().isEmpty()) out.push_back(v.string());
    return out;
}

void KIRULoginService::handleSSOLoginWithLoginModelOpenURLSourceApplicationAuthorizedSuccessFailure(
    const KIRULoginModelRef& model, const px::URLRef& openURL, const px::String& sourceApplication, bool authorized,
    AnswerSuccess success, Failure failure) {
    auto refuse = [&failure](const char* message, long code) {
        if (failure) failure(error(message, code));
    };
    if (!model) return refuse("loginModel为空", kKIRUErrorBadParameter);
    if (model->qxuss().isEmpty()) return refuse("qxuss为空", kKIRUErrorEmptyQxuss);
    if (!openURL) return refuse("openURL为空", kKIRUErrorBadParameter);
    if (sourceApplication.isEmpty()) return refuse("sourceApplication为空", kKIRUErrorBadParameter);
    // The session goes only to the apps the build names.
    bool known = false;
    for (const auto& app : ssoSourceApplications()) known = known || app == sourceApplication;
    if (!known) return refuse("sourceApplication不受信任", kKIRUErrorBadParameter);
    auto m = KIRUMainManager::sharedManager();
    const px::String url = KIRUInterfaceFactory::setSSOChannelInfoUrlString();
    px::Dictionary params = parameterFromOpenURL(openURL);
    const px::String udid = KIRULoginShareService::sharedInstance()->KIRUUDID();
    params.setObjectForKey(model->qxuss(), "qxuss");
    params.setObjectForKey(authorized ? 0 : 1, "refuse");
    params.setObjectForKey(sourceApplication, "packname");
    params.setObjectForKey(text(udid), "cuid");
    params.setObjectForKey(text(udid), "clientid");
    params.setObjectForKey(text(m->appid()), "appid");
    params.setObjectForKey(text(m->tpl()), "tpl");
    params.setObjectForKey(KIRUDeviceInfoHelper::deviceInfoStringWithInterface(pathOf(url)), "di");
    KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(
        url, params,
        [success](const px::Dictionary& answer) {
            if (success) success(answer);
        },
        [failure](const px::ErrorRef& e) {
            if (failure) failure(e);
        });
}

px::Dictionary KIRULoginService::parameterFromOpenURL(const px::URLRef& url) {
    return url ? parseSSOLoginQueryString(url->query()) : px::Dictionary();
}

px::Dictionary KIRULoginService::parseSSOLoginQueryString(const px::String& query) {
    px::Dictionary out;
    if (query.isEmpty()) return out;
    for (const auto& piece : query.componentsSeparatedByString("&")) {
        const auto parts = piece.componentsSeparatedByString("=");
        if (parts.size() != 2) continue;
        const px::String key = px::stringByRemovingPercentEncoding(parts[0]);
        const px::String value = px::stringByRemovingPercentEncoding(parts[1]);
        if (key.isNil() || value.isNil()) continue;
        out.setObjectForKey(value, key);
    }
    return out;
}

// ---- web and native login -------------------------------------------------------------------

namespace {
// The native login stays: the web pages get its session, the web login is refused.
void nativeLoginWins(KIRULoginService& service, const KIRULoginModelRef& current) {
    KIRUCookieManager::setQxussToCookie(current->qxuss());
    KIRULogService::sharedInstance()->sendNativeOverrideWebLog();
    service.handleLoginFailureWithError(error("本地已登录", kKIRUErrorNativeLoggedIn));
}
}  // namespace

void KIRULoginService::web2NativeLoginSuccessFailure(ModelSuccess success, Failure failure) {
    const unsigned long direction = KIRUMainManager::sharedManager()->naH5SyncStrategy();
    if (direction == 1) return realWeb2NativeLoginSuccessFailure(std::move(success), std::move(failure));
    if (direction != 0) return;
    auto current = KIRUMainManager::sharedManager()->currentLoginModel();
    if (current) {
        nativeLoginWins(*this, current);
        if (failure) failure(error("本地已登录", kKIRUErrorNativeLoggedIn));
        return;
    }
    realWeb2NativeLoginSuccessFailure(std::move(success), std::move(failure));
}

void KIRULoginService::realWeb2NativeLoginSuccessFailure(ModelSuccess success, Failure failure) {
    const px::String cookieQxuss = getQxussFromCookie();
    if (cookieQxuss.isEmpty()) {
        auto e = error("qxuss为空（cookie中不含有qxuss）", kKIRUErrorEmptyQxuss);
        handleLoginFailureWithError(e);
        if (failure) failure(e);
        return;
    }
    auto current = KIRUMainManager::sharedManager()->currentLoginModel();
    if (current && current->qxuss() == cookieQxuss) {
        handleLoginWithModelExtraInfo(KIRUUtils::transferLoginModelFromAPIModel(current), h5LoginExtraInfo());
        if (success) success(current);
        return;
    }
    const px::String cookiePtoken = KIRUCookieManager::getPtokenFromCookie();
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    getUserInfoForSyncH5LoginStatusWithQxussPtokenSuccessQxussExpiredFailure(
        cookieQxuss, cookiePtoken,
        [self, cookiePtoken, success](const KIRULoginModelRef& model) {
            auto share = KIRULoginShareService::sharedInstance();
            if (share->ptokenForQxuss(model->qxuss()).isEmpty() && !cookiePtoken.isNil() &&
                long(cookiePtoken.length()) > KIRULoginParamManager::sharedInstance()->minPtokenlength())
                share->addPtokenForQxuss(cookiePtoken, model->qxuss());
            self->handleLoginWithModelExtraInfo(KIRUUtils::transferLoginModelFromAPIModel(model), h5LoginExtraInfo());
            if (success) success(model);
        },
        [self, failure] {
            auto e = error("Web登录态已失效", kKIRUErrorSessionExpired);
            self->handleLoginFailureWithError(e);
            if (failure) failure(e);
        },
        [self, failure](const px::ErrorRef& e) {
            self->handleLoginFailureWithError(e);
            if (failure) failure(e);
        });
}

void KIRULoginService::web2NativeLoginWithLoginModel(const KIRULoginModelRef& model) {
    const unsigned long direction = KIRUMainManager::sharedManager()->naH5SyncStrategy();
    if (direction == 0) {
        if (auto current = KIRUMainManager::sharedManager()->currentLoginModel()) {
            nativeLoginWins(*this, current);
            return;
        }
    } else if (direction != 1) {
        return;
    }
    handleLoginWithModelExtraInfo(KIRUUtils::transferLoginModelFromAPIModel(model), h5LoginExtraInfo());
}

void KIRULoginService::native2WebLogin() {
    if (auto current = KIRUMainManager::sharedManager()->currentLoginModel()) {
        KIRUCookieManager::setQxussToCookie(current->qxuss());
    } else {
        KIRUCookieManager::deleteQxussFromCookie();
    }
}

void KIRULoginService::setQxussToCookie(const px::String& qxuss) { KIRUCookieManager::setQxussToCookie(qxuss); }

px::String KIRULoginService::getQxussFromCookie() { return KIRUCookieManager::getQxussFromCookie(); }

// ---- WeiXin login key ------------------------------------------------------------------------

void KIRULoginService::getMkeyWithWeiXinAppIdScopeOnCompletionOnError(
    const px::String& appId, const px::String& scope, std::function<void(const px::Value&)> onCompletion,
    Reply onError) {
    if (appId.isEmpty() || scope.isEmpty()) {
        if (onError) onError(px::Dictionary{{"errmsg", "参数错误，请检查是否有传入参数为空"}});
        return;
    }
    auto m = KIRUMainManager::sharedManager();
    const px::Dictionary params{{"tpl", text(m->tpl())},
                                {"type", 42},
                                {"app_key", appId},
                                {"scope", scope},
                                {"act", KIRUInternalDefines::thirdBindValueForMode(m->shareBindMode())},
                                {"adapter", "3"},
                                {"client", "ios"},
                                {"clientfrom", "native"}};
    // The pairs in key order, each value percent-encoded.
    px::Dictionary encoded;
    for (const auto& [k, v] : params)
        encoded.setObjectForKey(KIRUStringAdditions::kiru_urlEncode(v.isString() ? v.string() : v.stringValue()), k);
    px::String query = genSig(px::Value(encoded));
    if (query.hasSuffix("&")) query = query.substringToIndex(query.length() - 1);
    const px::String url = text(KIRUInterfaceFactory::factory()->oauth_url()) + "&" + query;
    KIRUHTTPService::sharedInstance()->getWithInterfaceParamsSuccessFailure(
        url, px::Value(),
        [appId, onCompletion, onError](const px::Data& data) {
            const px::Value json = KIRUJSONUtility::objectFromJSONData(data);
            if (json.isNil()) {
                if (onError) onError(px::Dictionary{{"errno", kKIRUErrorUnknown}, {"errmsg", "未知错误"}});
                return;
            }
            const px::String mkey = kiru_stringForKey(json, "mkey");
            if (!mkey.isNil()) {
                auto params = KIRULoginParamManager::sharedInstance();
                params->setWxAppId(appId);
                params->setMkey(mkey);
            }
            if (onCompletion) onCompletion(json);
        },
        [onError](const px::ErrorRef& e) {
            if (onError)
                onError(px::Dictionary{{"errno", e ? e->code() : 0L}, {"errmsg", e ? e->domain() : px::String()}});
        });
}

}  // namespace qxw
