/*
 * Takes a password digest and its seed out of the memory cache on creation and offers them as
 * parameters for the token address. Both cache keys must be filled before create(); a second
 * request made without refilling them finds neither.
 */
#include "fingerprint/Logic/request/QXFPCreateOtpRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"

namespace qxw {

std::shared_ptr<QXFPCreateOtpRequest> QXFPCreateOtpRequest::create() {
    auto r = std::shared_ptr<QXFPCreateOtpRequest>(new QXFPCreateOtpRequest());
    r->init();
    return r;
}

void QXFPCreateOtpRequest::registerClass() {
    px::rt::ClassBuilder<QXFPCreateOtpRequest>("TulvanWalletRequest").registerClass();
}

void QXFPCreateOtpRequest::init() {
    TulvanWalletRequest::init();
    auto cache = QXWalletMemoryCache::defaultCache();
    mobile_pwd_ = cache->objectForKey(kQXFPMobilePasswordCacheKey).string();
    seed_ = cache->objectForKey(kQXFPMobileSeedCacheKey).string();
    // The digest and its seed serve this request only.
    cache->removeObjectForKey(kQXFPMobilePasswordCacheKey);
    cache->removeObjectForKey(kQXFPMobileSeedCacheKey);
}

px::String QXFPCreateOtpRequest::requestURL() {
    // The parts are simply joined, so the host has to end with a slash.
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/otp/createtoken/";
}

px::Value QXFPCreateOtpRequest::requestParams() {
    px::Dictionary d;
    // A value that was not in the cache is left out of the parameters.
    if (!mobile_pwd_.isNil()) d.set("mobile_pwd", mobile_pwd_);
    if (!seed_.isNil()) d.set("seed", seed_);
    return d;
}

}  // namespace qxw
