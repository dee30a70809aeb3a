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
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"
#include "commonlogic/Utils/NetWork/TulvanWalletUserAgent.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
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

void QXWalletPaySDKPublic::setHostBScanCSuccess(HostBScanCSuccess callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    hostBScanCSuccess_ = std::move(callback);
}

bool QXWalletPaySDKPublic::hostAnswersBScanCSuccess() {
    HostBScanCSuccess callback;
    {
        auto self = sharePublic();
        std::lock_guard<std::mutex> lock(self->mutex_);
        callback = self->hostBScanCSuccess_;
    }
    return callback && callback(nullptr);
}

void QXWalletPaySDKPublic::sendHostBScanCSuccess(const px::String& text) {
    HostBScanCSuccess callback;
    {
        auto self = sharePublic();
        std::lock_guard<std::mutex> lock(self->mutex_);
        callback = self->hostBScanCSuccess_;
    }
    if (callback) callback(&text);
}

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

px::ui::Size QXWalletPaySDKPublic::stringSizeWithFontWithSizeWithString(const px::ui::FontRef& font, px::ui::Size size,
                                                                        const px::String& text) {
    return TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(font, size, text);
}

px::Value QXWalletPaySDKPublic::loadPayApiHost() const {
    return TulvanWalletCommonLogicConstant::shareConstant()->loadPayApiHost();
}

px::String QXWalletPaySDKPublic::checkPaySupportBankCardURLWithDebitOnlyWithRequestTypeWithBalanceCharge(
    bool debitOnly, int32_t requestType, bool /*balanceCharge*/) {
    constexpr int32_t kAddCardWithoutPay = 11;
    auto pay = QXWalletPayMainManager::getInstance();
    auto user = QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
    using QXWalletStringAdditions::orEmpty;
    px::Dictionary params;
    if (debitOnly) params.setObjectForKey(px::String("1"), "debit_only");
    params.setObjectForKey(orEmpty(user ? user->user_id : px::String()), "buyer_user_id");
    params.setObjectForKey(px::String("3"), "source_flag");
    params.setObjectForKey(orEmpty(pay->spItem ? pay->spItem->seller_user_id : px::String()), "seller_user_id");
    params.setObjectForKey(orEmpty(pay->payPostInfoItem ? pay->payPostInfoItem->trans_need_to_pay : px::String()),
                           "trans_need_to_pay");
    if (pay->payPostInfoItem) {
        const px::String service = pay->payPostInfoItem->easyPayPostInfo.objectForKey("service").stringValue();
        if (!service.isEmpty()) params.setObjectForKey(service, "service");
    }
    if (requestType != kAddCardWithoutPay) {
        const px::String spNo = pay->orderInfo ? pay->orderInfo->sp_no : px::String();
        if (!spNo.isEmpty()) params.setObjectForKey(spNo, "sp_no");
        params.setObjectForKey(orEmpty(pay->orderInfo ? pay->orderInfo->total_amount : px::String()), "total_amount");
    }
    params.setObjectForKey(px::format("%d", requestType), "request_type");

    // The wallet's web pages are served from the payment site.
    std::string url = TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost().utf8();
    if (!url.empty() && url.back() == '/') url.pop_back();
    url += "/content/mywallet/h5/query_bank_list.html";
    bool first = true;
    for (const auto& key : params.allKeys()) {
        // Values go in escaped, so a value from the server cannot add parameters of its own.
        url += px::format(first ? "?%@=%@" : "&%@=%@", key,
                          TulvanWalletRequest::encodeURL(params.objectForKey(key).stringValue()))
                   .utf8();
        first = false;
    }
    return px::String(std::move(url));
}

void QXWalletPaySDKPublic::registerClass() { px::rt::ClassBuilder<QXWalletPaySDKPublic>("NSObject").registerClass(); }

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
