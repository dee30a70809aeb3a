#include "accountlib/Network/KIRUInterfaceFactory.h"

#include <mutex>

#include <px/system/Session.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/KIRUURLFactory.h"

namespace qxw {

namespace {
struct InterfaceFactoryHolder {
    static std::shared_ptr<InterfaceFactoryHolder> create() { return std::make_shared<InterfaceFactoryHolder>(); }
    std::mutex mutex;
    std::shared_ptr<KIRUInterfaceFactory> factory;
};
std::shared_ptr<InterfaceFactoryHolder> holder() { return px::system::session().singleton<InterfaceFactoryHolder>(); }

bool knownEnvironment(int env) { return env == 1 || env == 2 || env == 3; }
}  // namespace

std::shared_ptr<KIRUInterfaceFactory> KIRUInterfaceFactory::create() {
    return std::shared_ptr<KIRUInterfaceFactory>(new KIRUInterfaceFactory());
}

std::shared_ptr<KIRUInterfaceFactory> KIRUInterfaceFactory::factory() {
    auto h = holder();
    std::lock_guard<std::mutex> lock(h->mutex);
    if (!h->factory) {
        int env = KIRUMainManager::sharedManager()->environmentType();
        h->factory = initWithEnvironment(env == 0 ? 1 : env);
    }
    return h->factory;
}

void KIRUInterfaceFactory::resetfactory() {
    auto h = holder();
    std::lock_guard<std::mutex> lock(h->mutex);
    h->factory.reset();
}

px::String KIRUInterfaceFactory::baseFor(const char* role, int env) {
    const px::String r(role);
    if (r == "passport") return "https://" + KIRUURLFactory::hostFor("passport", env);
    if (r == "norrgate") return "https://" + KIRUURLFactory::hostFor("norrgate", env);
    if (r == "openapi") return "https://" + KIRUURLFactory::hostFor("openapi", env);
    // The portrait host of the online service; the test environments use the online passport host.
    if (env == 2 || env == 3) return "https://" + KIRUURLFactory::hostFor("passport", 1);
    return "https://" + KIRUURLFactory::hostFor("portrait", 1);
}

std::shared_ptr<KIRUInterfaceFactory> KIRUInterfaceFactory::initWithEnvironment(int env) {
    auto t = create();
    const bool known = knownEnvironment(env);
    t->setOauth_url(baseFor("passport", env) +
                    (known ? px::String("/falcora/account/startlogin?display=native") : px::String::empty()));
    t->setQrcodeLoginApp2PcUrl(baseFor("passport", env) +
                               (known ? px::String("/v2/kiru/qrlogin?lp=pc") : px::String::empty()));
    t->setQrcodeLoginPc2AppUrl(baseFor("passport", env) +
                               (known ? px::String("/v2/kiru/qrlogin?lp=app") : px::String::empty()));
    t->setSmsGetLoginUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/smsgetlogin") : px::String::empty()));
    t->setDeviceIdRegUrl(baseFor("openapi", env) + (known ? px::String("/nimbid/device/reg") : px::String::empty()));
    t->setDeviceIdForceRegUrl(baseFor("openapi", env) +
                              (known ? px::String("/nimbid/device/forcereg") : px::String::empty()));
    t->setDeviceIdLoginUrl(baseFor("openapi", env) +
                           (known ? px::String("/nimbid/device/login") : px::String::empty()));
    t->setDeviceIdInfoUrl(baseFor("openapi", env) + (known ? px::String("/nimbid/device/info") : px::String::empty()));
    if (known) t->setSinaSSOLoginUrl(baseFor("passport", env) + "/falcora/account/ssologin");
    t->setDynamicPassUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/getdpass") : px::String::empty()));
    t->setUploadPortraitUrl(baseFor("passport", env) +
                            (known ? px::String("/v2/kiru/center/setportrait") : px::String::empty()));
    t->setGetPortraitUrl(baseFor("passport", env) +
                         (known ? px::String("/v2/kiru/center/getportrait") : px::String::empty()));
    t->setFillUnameUrl(baseFor("passport", env) +
                       (known ? px::String("/v2/kiru/center/filluname") : px::String::empty()));
    t->setBindTelephoneUrl(baseFor("passport", env) + (known ? px::String("") : px::String::empty()));
    t->setReloginUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/login") : px::String::empty()));
    t->setFillAccountDomain(baseFor("norrgate", env) + (known ? px::String("") : px::String::empty()));
    t->setFillaccount_url(
        baseFor("norrgate", env) +
        (known ? px::String("/v2/?bindingaccount&showtype=phone&device=wap&adapter=apps") : px::String::empty()));
    t->setGetVoiceIdUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/getvoiceid") : px::String::empty()));
    t->setVoiceLoginUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/voicelogin") : px::String::empty()));
    t->setVoiceSignUpUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/regvoice") : px::String::empty()));
    t->setGetUinfoUrl(baseFor("passport", env) +
                      (known ? px::String("/v2/kiru/center/getuinfo") : px::String::empty()));
    t->setC2bSyncLoginUrl(baseFor("passport", env) + (known ? px::String("/v2/c2b-synclogin") : px::String::empty()));
    t->setGetHistoricalAvatarUrl(baseFor("portrait", env) + (known ? px::String("/sys/history") : px::String::empty()));
    t->setGetHotAvatarListUrl(baseFor("portrait", env) +
                              (known ? px::String("/sys/portrait/hotitemlist") : px::String::empty()));
    t->setSetHotAvatarUrl(baseFor("portrait", env) + (known ? px::String("/sys/sethotitem") : px::String::empty()));
    t->setUpdateVoiceLuckNumberUrl(baseFor("passport", env) +
                                   (known ? px::String("/v2/kiru/updatevoicepassword") : px::String::empty()));
    t->setFaceRegisterUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/regface") : px::String::empty()));
    t->setGetFaceIdUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/getfaceid") : px::String::empty()));
    t->setFaceLoginUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/facelogin") : px::String::empty()));
    t->setUpdateFaceUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/updateface") : px::String::empty()));
    t->setDeleteFaceUrl(baseFor("passport", env) + (known ? px::String("/v2/kiru/delface") : px::String::empty()));
    t->setGetCaptchaUrl(baseFor("passport", env) + "/cgi-bin/genimage?");
    t->setApplyRegCodeUrl(baseFor("passport", env) + "/v2/kiru/applyregcode");
    t->setPhoneRegVerifyUrl(baseFor("passport", env) + "/v2/kiru/phoneregverify");
    t->setRegQuickUrl(baseFor("passport", env) + "/v2/kiru/reg/quick");
    t->setAccountNormalizationUrl(baseFor("norrgate", env) +
                                  "/v2/?bindingaccount&showtype=phone&device=wap&adapter=apps&clientfrom=native");
    return t;
}

px::String KIRUInterfaceFactory::getPassportDomain() {
    const int env = KIRUMainManager::sharedManager()->environmentType();
    if (!knownEnvironment(env)) return {};
    return baseFor("passport", env);
}

px::String KIRUInterfaceFactory::getPassportSecureDomain() { return getPassportDomain(); }

namespace {
px::String onPassport(const char* path) {
    const px::String d = KIRUInterfaceFactory::getPassportDomain();
    return d.isNil() ? px::String() : d + path;
}
}  // namespace

px::String KIRUInterfaceFactory::enhancedReloginURLString() { return onPassport("/v5/login/kiru/relogin"); }
px::String KIRUInterfaceFactory::urlStringForSetVoiceOpened() { return onPassport("/v2/kiru/updatevoiceloginswitch"); }
px::String KIRUInterfaceFactory::urlStringForVerifyVoice() { return onPassport("/v2/kiru/verifyvoice"); }
px::String KIRUInterfaceFactory::setSSOChannelInfoUrlString() { return onPassport("/v2/kiru/setssochannelinfo"); }
px::String KIRUInterfaceFactory::qxussExchangeAccessTokenUrlString() {
    return onPassport("/v2/kiru/qxussexchangeaccesstoken");
}
px::String KIRUInterfaceFactory::getStokenURLString() { return onPassport("/v3/login/api/auth/"); }

}  // namespace qxw
