#include <vector>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUInternalDefines.h"
#include "accountlib/Utils/KIRUURLFactory.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
// Every value put into a page URL is percent-encoded (plain values read as they are).
px::String encode(const px::String& s) {
    const px::String e = KIRUStringAdditions::kiru_urlEncode(s);
    return e.isNil() ? px::String::empty() : e;
}
px::String text(const px::String& s) { return s.isNil() ? px::String::empty() : s; }
px::String pageUrl(const char* path) { return KIRUURLFactory::factory()->getUrlStringByPath(path); }
px::URLRef toURL(const px::String& s) { return px::URL::URLWithString(s); }
// The return addresses of the maker's portals (settings).
px::String portalHome() { return text(KIRUSettings::shared()->stringForSetting("portalHomeURL")); }
px::String mobileHome() { return text(KIRUSettings::shared()->stringForSetting("mobileHomeURL")); }
}  // namespace

void KIRUMainManager::addBaseInfoQuery(px::String& url) {
    url += "?clientfrom=native&client=ios";
    url += "&tpl=" + encode(tpl());
    url += showRegLink() ? "&regLink=1" : "&regLink=0";
    if (showIPlayout()) url += "&lPlayout=1";
    if (loginOptionHidden()) url += "&otherLoginStyle=1";
    if (showFastRegLink()) url += "&lPFastRegLink=1";
    const long strategy = KIRULoginParamManager::sharedInstance()->shareStrategy();
    if (strategy == 3) url += "&login_share_strategy=choice";
    if (strategy == 2) url += "&login_share_strategy=silent";
    if (!fastRegText().isNil()) url += "&fastRegText=" + encode(fastRegText());
}

void KIRUMainManager::addBaseQuery(px::String& url) {
    addBaseInfoQuery(url);
    if (connect()) url += "&connect=1";
    url += webNavigationBarHidden() ? "&adapter=1" : "&adapter=2";
    if (!skinUrl().isNil()) url += "&skin=" + encode(skinUrl());
    if (showTazeriLogin()) url += "&tazeriLogin=1";
    if (showTazeriRegTip()) url += "&tazeriRegTip=1";
    if (supportNoPwdRegister()) url += "&nopsw=1";
    if (supportVoiceVerifyOnSMSLogin()) url += "&is_voice_sms=1";
    if (supportForeignMobile()) url += "&overseas=1";
}

void KIRUMainManager::addAnchorLoginUrl(const px::String& anchor, px::String& url) {
    if (KIRULoginParamManager::sharedInstance()->shareStrategy() != 0 &&
        !KIRULoginShareService::sharedInstance()->readSharedLoginModels().empty()) {
        url += "#canshare_accounts";
    } else {
        url += anchor;
    }
}

namespace {
void addLoginLinks(KIRUMainManager& m, px::String& url) {
    if (m.showLoginLink()) url += "&loginLink=1";
    if (m.showSMSLoginLink()) url += "&smsLoginLink=1";
}
void addQuickUserAndRegType(KIRUMainManager& m, px::String& url) {
    if (m.quickUserLogin()) url += "&quick_user=1";
    url += m.quickUserSignUp() ? "&regtype=2" : "&regtype=1";
}
void addQuickLoginOrAnchor(KIRUMainManager& m, px::String& url) {
    if (m.showQuickLogin() && !m.quickLoginUserName().isNil()) {
        url += "&disusername=" + encode(m.quickLoginUserName());
        url += "#authPwd";
    } else {
        m.addAnchorLoginUrl("#login", url);
    }
}
}  // namespace

void KIRUMainManager::addLoginAnchorToLoginUrl(px::String& url) {
    url += "&loginInitType=0";
    addLoginLinks(*this, url);
    addQuickUserAndRegType(*this, url);
    if (KIRULoginParamManager::sharedInstance()->isOnePasswordAvailable()) url += "&onepasswordLogin=1";
    addQuickLoginOrAnchor(*this, url);
}

void KIRUMainManager::addSmsAnchorTologinUrl(px::String& url) {
    url += "&loginInitType=1";
    addLoginLinks(*this, url);
    if (!quickUserLogin() && !quickUserSignUp()) {
        addAnchorLoginUrl("#sms_login", url);
    } else {
        url += "#sms_login";
    }
}

void KIRUMainManager::checkQuickCallbackAfterExecuteBind(px::String& url) {
    if (quickCallbackAfterExecuteBind()) url += "&skip=1";
}

void KIRUMainManager::handleMobileBindConflictIfNeeded(px::String& url) {
    if (handleBindMobileConflict()) url += "&bindToSmsLogin=1";
}

px::String KIRUMainManager::baseLoginUrl() {
    px::String url = pageUrl("/passport/login");
    addBaseQuery(url);
    return url;
}

px::URLRef KIRUMainManager::mainLoginUrl() {
    px::String url = baseLoginUrl();
    if (showThirdLoginOnSMSLogin()) url += "&smsfastlogin=1";
    addLoginAnchorToLoginUrl(url);
    return toURL(url);
}

px::URLRef KIRUMainManager::smsLoginUrl() {
    px::String url = baseLoginUrl();
    if (showThirdLoginOnSMSLogin()) url += "&smsfastlogin=1";
    addSmsAnchorTologinUrl(url);
    return toURL(url);
}

px::URLRef KIRUMainManager::loginURLWithLoginTypeExtraParams(long loginType, const px::Value& extraParams) {
    px::String url = baseLoginUrl();
    if (showThirdLoginOnSMSLogin()) url += "&smsfastlogin=1";
    if (extraParams.isDictionary()) {
        for (const auto& [key, value] : extraParams.dictionary())
            url += "&" + encode(key) + "=" + encode(value.isString() ? value.string() : value.description());
    }
    if (loginType == 1) addSmsAnchorTologinUrl(url);
    if (loginType == 0) addLoginAnchorToLoginUrl(url);
    return toURL(url);
}

px::URLRef KIRUMainManager::enhancedShareLoginURL() {
    px::String url = baseLoginUrl();
    const px::Range r = url.rangeOfString("&adapter=");
    if (r.location != px::NotFound && r.location + r.length < url.length()) {
        url = url.stringByReplacingCharactersInRange(px::Range{r.location + r.length, 1}, "1");
    } else {
        url += "&adapter=1";
    }
    url += "&loginInitType=3";
    addLoginLinks(*this, url);
    addQuickUserAndRegType(*this, url);
    addQuickLoginOrAnchor(*this, url);
    return toURL(url);
}

px::URLRef KIRUMainManager::mainRegistUrl() {
    px::String url = pageUrl("/passport/login");
    url += "?clientfrom=native&client=ios";
    url += "&tpl=" + encode(tpl());
    url += webNavigationBarHidden() ? "&adapter=1" : "&adapter=2";
    if (showTazeriRegTip()) url += "&tazeriRegTip=1";
    if (supportNoPwdRegister()) url += "&nopsw=1";
    if (quickUserSignUp()) url += "&regtype=2";
    if (supportVoiceVerifyOnSMSLogin()) url += "&is_voice_sms=1";
    if (supportForeignMobile()) url += "&overseas=1";
    url += "#reg";
    return toURL(url);
}

px::String KIRUMainManager::forgetPwdUrl() {
    px::String url = pageUrl("/passport/getpass");
    url += "?clientfrom=native&client=ios&banner=1&adapter=3";
    if (!skinUrl().isNil()) url += "&skin=" + encode(skinUrl());
    return url;
}

namespace {
px::URLRef bindingPage(KIRUMainManager& m, const char* path, bool bindsMobile) {
    px::String url = pageUrl(path);
    m.addBaseQuery(url);
    m.checkQuickCallbackAfterExecuteBind(url);
    if (bindsMobile) m.handleMobileBindConflictIfNeeded(url);
    return toURL(url);
}
}  // namespace

px::URLRef KIRUMainManager::bindMobileUrl() { return bindingPage(*this, "/wp/bindwidget-bindmobile", true); }
px::URLRef KIRUMainManager::rebindMobileUrl() { return bindingPage(*this, "/wp/bindwidget-rebindmobile", true); }
px::URLRef KIRUMainManager::unbindMobileUrl() { return bindingPage(*this, "/wp/bindwidget-unbindmobile", false); }
px::URLRef KIRUMainManager::bindEmailUrl() { return bindingPage(*this, "/wp/bindwidget-bindemail", false); }
px::URLRef KIRUMainManager::rebindEmailUrl() { return bindingPage(*this, "/wp/bindwidget-rebindemail", false); }
px::URLRef KIRUMainManager::unbindEmailUrl() { return bindingPage(*this, "/wp/bindwidget-unbindemail", false); }

px::URLRef KIRUMainManager::normalizeAccountUrl() {
    px::String url = pageUrl("/v2/?bindingaccount");
    addBaseQuery(url);
    url += "&showtype=phone&device=wap&adapter=apps";
    return toURL(url);
}

px::URLRef KIRUMainManager::accountRecordIndexUrl() {
    px::String url = pageUrl("/wp/recordindex");
    addBaseInfoQuery(url);
    url += "&adapter=3";
    if (!skinUrl().isNil()) url += "&skin=" + encode(skinUrl());
    return toURL(url);
}

px::URLRef KIRUMainManager::changePasswordUrl() {
    px::String url = pageUrl("/wp/norrgateword");
    addBaseInfoQuery(url);
    url += "&adapter=3&banner=1";
    if (!skinUrl().isNil()) url += "&skin=" + encode(skinUrl());
    url += "&u=" + encode(mobileHome() + "?__wp-action=modify_pwd");
    return toURL(url);
}

namespace {
px::URLRef widget(KIRUMainManager& m, const char* path, const px::String& token, const px::String& adtext,
                  const px::String& adhref, const px::String& returnURL) {
    px::String url = pageUrl(path);
    m.addBaseInfoQuery(url);
    url += "&adapter=3";
    if (!adtext.isNil()) url += "&adtext=" + encode(adtext);
    if (!adhref.isNil()) url += "&adhref=" + encode(adhref);
    url += "&token=" + encode(token);
    url += "&u=" + encode(returnURL);
    return toURL(url);
}
}  // namespace

px::URLRef KIRUMainManager::enforceBindingURLWithTokenAdtextAdhrefReturnURL(const px::String& token,
                                                                            const px::String& adtext,
                                                                            const px::String& adhref,
                                                                            const px::String& returnURL) {
    return widget(*this, "/wp/unitewidget", token, adtext, adhref, returnURL);
}

px::URLRef KIRUMainManager::accountBindingURLWithTokenAdtextAdhrefReturnURL(const px::String& token,
                                                                            const px::String& adtext,
                                                                            const px::String& adhref,
                                                                            const px::String& returnURL) {
    return widget(*this, "/wp/accountwidget-init", token, adtext, adhref, returnURL);
}

px::URLRef KIRUMainManager::getAuthWidgetUrlWithTokenReturnURL(const px::String& token, const px::String& returnURL) {
    px::String url = pageUrl("/passport/authwidget");
    url += "?token=" + encode(token);
    url += "&adapter=3";
    url += "&u=" + encode(returnURL);
    if (!skinUrl().isNil()) url += "&skin=" + encode(skinUrl());
    return toURL(url);
}

px::String KIRUMainManager::getOauthUrl(int32_t type) {
    px::String url = text(KIRUInterfaceFactory::factory()->oauth_url());
    url += "&type=" + px::String(std::to_string(type));
    url += "&tpl=" + encode(tpl());
    if (type == 1) {
        url += "&u=" + encode(mobileHome() + "?__wp-action=renren_offline");
    } else {
        url += "&u=" + encode(portalHome());
    }
    url += "&act=" + KIRUInternalDefines::thirdBindValueForMode(shareBindMode());
    url += "&adapter=3&client=ios";
    if (isOauthForceLogin()) url += "&is_force_login=1";
    return url;
}

px::String KIRUMainManager::sinaSSOLoginUrl() {
    const px::String base = KIRUInterfaceFactory::getPassportDomain();
    return base.isNil() ? px::String() : base + "/falcora/account/ssologin";
}

px::String KIRUMainManager::weixinLoginURLString() {
    // https in every environment, as every account page.
    const px::String base = KIRUInterfaceFactory::getPassportDomain();
    return base.isNil() ? px::String() : base + "/falcora/account/afterauth";
}

px::String KIRUMainManager::qrcodeLoginApp2PcUrl() { return KIRUInterfaceFactory::factory()->qrcodeLoginApp2PcUrl(); }
px::String KIRUMainManager::qrcodeLoginPc2AppUrl() { return KIRUInterfaceFactory::factory()->qrcodeLoginPc2AppUrl(); }

}  // namespace qxw
