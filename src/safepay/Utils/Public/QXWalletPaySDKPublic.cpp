#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

#include <cinttypes>
#include <cstring>

#include <px/base/Format.h>
#include <px/crypto/Digest.h>
#include <px/crypto/Random.h>
#include <px/rt/Responds.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManagerDelegate.h"
#include "commonlogic/Service/QXWalletConfigChannelImpl.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/Utils/NetWork/TulvanWalletUserAgent.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

std::shared_ptr<QXWalletPaySDKPublic> QXWalletPaySDKPublic::create() {
    return std::shared_ptr<QXWalletPaySDKPublic>(new QXWalletPaySDKPublic());
}

std::shared_ptr<QXWalletPaySDKPublic> QXWalletPaySDKPublic::sharePublic() {
    return px::system::session().singleton<QXWalletPaySDKPublic>();
}

px::String QXWalletPaySDKPublic::money() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return money_;
}

void QXWalletPaySDKPublic::setMoney(const px::String& money) {
    std::lock_guard<std::mutex> lock(mutex_);
    money_ = money;
}

void QXWalletPaySDKPublic::setHostDelegateSource(const std::shared_ptr<QXWalletPrivacyHostDelegateSource>& source) {
    std::lock_guard<std::mutex> lock(mutex_);
    hostDelegateSource_ = source;
}

// ---- digests -----------------------------------------------------------------------------------

px::String QXWalletPaySDKPublic::safePayMD5(const px::String& text) {
    if (text.isNil()) return px::String();
    const std::string& s = text.utf8();
    return px::crypto::hexString(px::crypto::md5(px::Data(s.data(), std::strlen(s.c_str()))));
}

px::String QXWalletPaySDKPublic::safePayMD5WithData(const px::Data& data) {
    return px::crypto::hexString(px::crypto::md5(data.isNil() ? px::Data::empty() : data));
}

px::String QXWalletPaySDKPublic::safePaySeed() {
    const uint32_t a = px::crypto::random32(), b = px::crypto::random32(), c = px::crypto::random32();
    return px::format("%u%u%u", a, b, c);
}

px::String QXWalletPaySDKPublic::safepayCapitalString(const px::String& text) {
    if (text.isNil()) return px::String();
    std::string s = text.utf8();
    for (char& ch : s) {
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    }
    return px::String(std::move(s));
}

px::String QXWalletPaySDKPublic::passwordDigest(const px::String& password) {
    return safepayCapitalString(safePayMD5(safepayCapitalString(safePayMD5(password))));
}

px::String QXWalletPaySDKPublic::saltedDigest(const px::String& digest, const px::String& seed) {
    return safepayCapitalString(safePayMD5(px::String(digest.utf8() + seed.utf8())));
}

// ---- password cache of a pay ---------------------------------------------------------------

void QXWalletPaySDKPublic::CachePwdSeed(const px::String& password) {
    const px::String seed = safePaySeed();
    const px::String salted = saltedDigest(passwordDigest(password), seed);
    auto cache = QXWalletMemoryCache::defaultCache();
    cache->setObjectForKey(TulvanWalletEncrypt::safePayEncrypt(salted), kQXWalletMobilePasswordCacheKey);
    cache->setObjectForKey(TulvanWalletEncrypt::safePayEncrypt(seed), kQXWalletMobileSeedCacheKey);
}

void QXWalletPaySDKPublic::clearCachedPwdSeed() {
    auto cache = QXWalletMemoryCache::defaultCache();
    cache->removeObjectForKey(kQXWalletMobilePasswordCacheKey);
    cache->removeObjectForKey(kQXWalletMobileSeedCacheKey);
}

// ---- session and host queries --------------------------------------------------------------

px::String QXWalletPaySDKPublic::getUid() {
    std::shared_ptr<QXWalletPrivacyHostDelegateSource> source;
    {
        auto self = sharePublic();
        std::lock_guard<std::mutex> lock(self->mutex_);
        source = self->hostDelegateSource_.lock();
    }
    if (!source) return px::String();
    auto ask = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginInfo>(source->privacyHostDelegate());
    if (!ask) return px::String();
    const px::Value info = ask->QXWalletLoginInfo(QXWalletUserInfoManager::shareUserInfoManager()->getTPL());
    const px::Value uid = info["uid"];
    if (uid.isNil() || uid.isNull()) return px::String();
    const px::String text = uid.stringValue();
    return text.isEmpty() ? px::String() : text;
}

px::String QXWalletPaySDKPublic::getCancelDoPayAlertTitle() {
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    if (user && !user->detainmentDesc.isEmpty()) return user->detainmentDesc;
    return kQXWalletDefaultCancelDoPayTitle;
}

px::String QXWalletPaySDKPublic::userAgent() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    return TulvanWalletUserAgent(defaults->objectForKey(kQXWalletSDKVersionKey).stringValue(),
                                 defaults->objectForKey(kQXWalletSDKChannelIDKey).stringValue());
}

void QXWalletPaySDKPublic::registerClass() {
    px::rt::ClassBuilder<QXWalletPaySDKPublic>("NSObject").registerClass();
}

// ---- dictionary helper ---------------------------------------------------------------------------

namespace Exp {
namespace {
bool storable(const px::Value& value) {
    if (value.isNil()) return false;
    return !(value.isString() && value.string().length() == 0);
}
}  // namespace

void setStringObjectForKey(px::MutableDictionary& dictionary, const px::Value& value, const px::String& key) {
    if (storable(value)) dictionary.setObjectForKey(value, key);
}

void setStringObjectForKey(px::Dictionary& dictionary, const px::Value& value, const px::String& key) {
    if (storable(value)) dictionary.setObjectForKey(value, key);
}
}  // namespace Exp

}  // namespace qxw
