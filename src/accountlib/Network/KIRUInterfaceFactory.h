#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace qxw {

#define KIRU_INTERFACE(name, Setter)                   \
public:                                                \
    const px::String& name() const { return name##_; } \
    void Setter(const px::String& v) { name##_ = v; }  \
                                                       \
private:                                               \
    px::String name##_;

// The account server's interface URLs for the configured environment: one shared table, rebuilt
// after the environment or the https options change. Every base is https (hosts are settings).
class KIRUInterfaceFactory : public px::Object {
public:
    static std::shared_ptr<KIRUInterfaceFactory> create();
    static std::shared_ptr<KIRUInterfaceFactory> factory();
    static void resetfactory();
    static std::shared_ptr<KIRUInterfaceFactory> initWithEnvironment(int environmentType);

    // "https://" and the passport host of the environment; nil for environments other than 1-3.
    static px::String getPassportDomain();
    static px::String getPassportSecureDomain();
    static px::String enhancedReloginURLString();
    static px::String urlStringForSetVoiceOpened();
    static px::String urlStringForVerifyVoice();
    static px::String setSSOChannelInfoUrlString();
    static px::String qxussExchangeAccessTokenUrlString();
    static px::String getStokenURLString();

    // The https base of a role ("passport", "norrgate", "openapi", "portrait") in an environment.
    static px::String baseFor(const char* role, int environmentType);

    px::String className() const override { return "KIRUInterfaceFactory"; }

    KIRU_INTERFACE(qrCodeLoginInterface, setQrCodeLoginInterface)
    KIRU_INTERFACE(oauth_url, setOauth_url)
    KIRU_INTERFACE(qrcodeLoginApp2PcUrl, setQrcodeLoginApp2PcUrl)
    KIRU_INTERFACE(qrcodeLoginPc2AppUrl, setQrcodeLoginPc2AppUrl)
    KIRU_INTERFACE(smsGetLoginUrl, setSmsGetLoginUrl)
    KIRU_INTERFACE(deviceIdRegUrl, setDeviceIdRegUrl)
    KIRU_INTERFACE(deviceIdForceRegUrl, setDeviceIdForceRegUrl)
    KIRU_INTERFACE(deviceIdLoginUrl, setDeviceIdLoginUrl)
    KIRU_INTERFACE(deviceIdInfoUrl, setDeviceIdInfoUrl)
    KIRU_INTERFACE(sinaSSOLoginUrl, setSinaSSOLoginUrl)
    KIRU_INTERFACE(dynamicPassUrl, setDynamicPassUrl)
    KIRU_INTERFACE(uploadPortraitUrl, setUploadPortraitUrl)
    KIRU_INTERFACE(getPortraitUrl, setGetPortraitUrl)
    KIRU_INTERFACE(fillUnameUrl, setFillUnameUrl)
    KIRU_INTERFACE(bindTelephoneUrl, setBindTelephoneUrl)
    KIRU_INTERFACE(reloginUrl, setReloginUrl)
    KIRU_INTERFACE(dypassLoginUrl, setDypassLoginUrl)
    KIRU_INTERFACE(fillAccountDomain, setFillAccountDomain)
    KIRU_INTERFACE(fillaccount_url, setFillaccount_url)
    KIRU_INTERFACE(forgetPwdUrl, setForgetPwdUrl)
    KIRU_INTERFACE(getVoiceIdUrl, setGetVoiceIdUrl)
    KIRU_INTERFACE(voiceLoginUrl, setVoiceLoginUrl)
    KIRU_INTERFACE(voiceSignUpUrl, setVoiceSignUpUrl)
    KIRU_INTERFACE(getUinfoUrl, setGetUinfoUrl)
    KIRU_INTERFACE(c2bSyncLoginUrl, setC2bSyncLoginUrl)
    KIRU_INTERFACE(getHistoricalAvatarUrl, setGetHistoricalAvatarUrl)
    KIRU_INTERFACE(getHotAvatarListUrl, setGetHotAvatarListUrl)
    KIRU_INTERFACE(setHotAvatarUrl, setSetHotAvatarUrl)
    KIRU_INTERFACE(updateVoiceLuckNumberUrl, setUpdateVoiceLuckNumberUrl)
    KIRU_INTERFACE(faceRegisterUrl, setFaceRegisterUrl)
    KIRU_INTERFACE(getFaceIdUrl, setGetFaceIdUrl)
    KIRU_INTERFACE(faceLoginUrl, setFaceLoginUrl)
    KIRU_INTERFACE(updateFaceUrl, setUpdateFaceUrl)
    KIRU_INTERFACE(deleteFaceUrl, setDeleteFaceUrl)
    KIRU_INTERFACE(getCaptchaUrl, setGetCaptchaUrl)
    KIRU_INTERFACE(applyRegCodeUrl, setApplyRegCodeUrl)
    KIRU_INTERFACE(phoneRegVerifyUrl, setPhoneRegVerifyUrl)
    KIRU_INTERFACE(regQuickUrl, setRegQuickUrl)
    KIRU_INTERFACE(accountNormalizationUrl, setAccountNormalizationUrl)

protected:
    KIRUInterfaceFactory() = default;
};

#undef KIRU_INTERFACE

}  // namespace qxw
