#include "commonlogic/Service/QXWalletSecurityCenterPrivacyServiceImpl.h"

#include <px/crypto/Digest.h>
#include <px/rt/Responds.h>
#include <px/storage/UserDefaults.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManagerDelegate.h"

#include "foundation/Utils/Context/QXWalletContext.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

px::storage::UserDefaultsRef defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

// A login value that counts: a non-empty text (or a number's text).
px::String loginValue(const px::Value& v) {
    px::String s = v.isString() || v.isNumber() ? v.stringValue() : px::String();
    return s.isEmpty() ? px::String() : s;
}

}  // namespace

std::shared_ptr<QXWalletSecurityCenterPrivacyServiceImpl> QXWalletSecurityCenterPrivacyServiceImpl::create() {
    return std::shared_ptr<QXWalletSecurityCenterPrivacyServiceImpl>(new QXWalletSecurityCenterPrivacyServiceImpl());
}

void QXWalletSecurityCenterPrivacyServiceImpl::start() {
    privacyService_ = QXWalletContextGet()->findServiceByNameAs<QXWalletSecurityCenterPrivacyService>(
        kQXWalletSecurityCenterPrivacyServiceName);
}

px::String QXWalletSecurityCenterPrivacyServiceImpl::fetchLoginID() {
    auto manager = QXWalletUserInfoManager::shareUserInfoManager();
    if (!manager->isLogin()) return px::String::empty();
    auto source = hostDelegateSource();
    auto delegate = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginInfo>(
        source ? source->privacyHostDelegate() : nullptr);
    if (!delegate) return px::String::empty();
    const px::Value info = delegate->QXWalletLoginInfo(manager->getTPL());
    if (!info.isDictionary()) return px::String::empty();
    for (const char* key : {"uid", "uname"}) {
        const px::String id = loginValue(info[key]);
        if (!id.isNil()) return id;
    }
    const px::String token = loginValue(info["qxuss"]);
    return token.isNil() ? px::String::empty() : px::crypto::sha256Hex(token);
}

px::String QXWalletSecurityCenterPrivacyServiceImpl::privacyOpenKey() {
    const px::String loginID = fetchLoginID();
    if (loginID.isEmpty()) return px::String();
    return px::String(kQXWalletHomePrivacyOpenPrefix) + loginID;
}

void QXWalletSecurityCenterPrivacyServiceImpl::setPrivacyOpen(bool open) {
    const px::String key = privacyOpenKey();
    if (key.isNil()) return;
    defaults()->setBoolForKey(open, key);
    defaults()->synchronize();
}

bool QXWalletSecurityCenterPrivacyServiceImpl::isPrivacyOpen() {
    const px::String key = privacyOpenKey();
    if (key.isNil()) return false;
    const px::Value stored = defaults()->objectForKey(key);
    return !stored.isNil() && stored.integerValue() > 0;
}

bool QXWalletSecurityCenterPrivacyServiceImpl::showPasswordMark() {
    auto ud = defaults();
    if (ud->objectForKey(kQXWalletPrivacySecurityShowPasswordKey).isNil()) {
        ud->setBoolForKey(false, kQXWalletPrivacySecurityShowPasswordKey);
        ud->synchronize();
        return true;
    }
    return ud->boolForKey(kQXWalletPrivacySecurityShowPasswordKey);
}

void QXWalletSecurityCenterPrivacyServiceImpl::resetShowMark(bool mark) {
    defaults()->setBoolForKey(mark, kQXWalletPrivacySecurityShowPasswordKey);
    defaults()->synchronize();
}

void QXWalletSecurityCenterPrivacyServiceImpl::clearPrivacySecurity() { resetShowMark(true); }

bool QXWalletSecurityCenterPrivacyServiceImpl::showPasswordVC() {
    return QXWalletUserInfoManager::shareUserInfoManager()->isLogin() && isTurnOnPrivacySecurity() &&
           showPasswordMark();
}

px::String QXWalletSecurityCenterPrivacyServiceImpl::userKey(const char* suffix) {
    const px::String loginID = fetchLoginID();
    if (loginID.isEmpty()) return px::String();
    return TulvanWalletEncrypt::safePayMD5(loginID + suffix);
}

void QXWalletSecurityCenterPrivacyServiceImpl::resetPrivacySecurity(bool on) {
    const px::String key = userKey(kQXWalletPrivacySecurityKey);
    if (key.isNil()) return;
    defaults()->setBoolForKey(on, key);
    defaults()->synchronize();
}

bool QXWalletSecurityCenterPrivacyServiceImpl::isFirstEnter(const char* suffix) {
    const px::String key = userKey(suffix);
    if (key.isNil()) return false;
    auto ud = defaults();
    if (ud->objectForKey(key).isNil()) {
        ud->setBoolForKey(false, key);
        ud->synchronize();
        return true;
    }
    return ud->boolForKey(key);
}

bool QXWalletSecurityCenterPrivacyServiceImpl::isFirstEnterTradeList() {
    return isFirstEnter(kQXWalletPrivacySecurityTradeListFirstKey);
}

bool QXWalletSecurityCenterPrivacyServiceImpl::isFirstEnterBalance() {
    return isFirstEnter(kQXWalletPrivacySecurityBalanceFirstKey);
}

}  // namespace qxw
