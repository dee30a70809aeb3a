// Face login: enrolling, replacing and deleting an account's face images, logging in with them,
// and looking up an account's face id. The host takes the pictures; these calls send them.
#include <px/base/URL.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Encrypt/KIRUEncryptionHelper.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KIRUUtils.h"
#include "accountlib/Utils/UIImage+KIRUBase64Additions.h"

namespace qxw {

namespace {
constexpr double kFaceImageTargetSize = 51200.0;

px::ErrorRef inputError(const char* domain, long code) { return px::Error::create(domain, code); }

void putIfPresent(px::Dictionary& params, const char* key, const px::String& value) {
    if (!value.isNil()) params.setObjectForKey(value, key);
}

// "cuid" and "di" for the request to `url`.
void addDeviceParameters(px::Dictionary& params, const px::String& url) {
    putIfPresent(params, "cuid", KIRULoginService::deviceId());
    auto u = px::URL::URLWithString(url);
    putIfPresent(params, "di", KIRUDeviceInfoHelper::deviceInfoStringWithInterface(u ? u->path() : px::String()));
}

// "appid", "tpl", "cuid" and "di".
px::Dictionary commonParameters(const px::String& url) {
    px::Dictionary params;
    auto m = KIRUMainManager::sharedManager();
    putIfPresent(params, "appid", m->appid());
    putIfPresent(params, "tpl", m->tpl());
    addDeviceParameters(params, url);
    return params;
}

void post(const px::String& url, const px::Dictionary& params, KIRUHTTPService::Success success,
          KIRULoginService::Failure failure) {
    KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(url, px::Value(params), std::move(success),
                                                                             std::move(failure));
}

// A face-id reply as the host's record: the account id is read from the encrypted face id under
// the face key, which stays local to this call (the session's reply key is not touched).
void answerFaceId(const px::String& url, const px::Dictionary& params, KIRULoginService::FaceInfoSuccess success,
                  KIRULoginService::Failure failure) {
    post(
        url, params,
        [success](const px::Dictionary& reply) {
            if (!success) return;
            auto info = KIRUFaceInfo::initWithDictionary(px::Value(reply));
            const px::String plain =
                KIRUEncryptionHelper::AES128DecryptWithKey(info->faceId, KIRULoginService::getFaceAESKey());
            info->uid = KIRULoginService::trim4Uid(plain);
            success(info);
        },
        std::move(failure));
}
}  // namespace

px::String KIRULoginService::getFaceAESKey() { return KIRUSettings::shared()->stringForSetting("faceAESKey"); }

void KIRULoginService::faceRegisterWithImageArrayQxussSuccessFailure(const px::Value& images, const px::String& qxuss,
                                                                     AnswerSuccess success, Failure failure) {
    if (qxuss.isEmpty()) {
        if (failure) failure(inputError("qxuss为空", kKIRUErrorEmptyQxuss));
        return;
    }
    const px::String url = KIRUInterfaceFactory::factory()->faceRegisterUrl();
    px::Dictionary params{{"qxuss", qxuss}};
    params.addEntriesFromDictionary(commonParameters(url));
    putIfPresent(params, "facepics", KIRUJSONUtility::stringFromJSONObject(images));
    post(url, params, std::move(success), std::move(failure));
}

void KIRULoginService::faceLoginWithImageFaceIdAuthsidSuccessFailure(const px::ui::ImageRef& image,
                                                                     const px::String& faceId,
                                                                     const px::String& authsid, ModelSuccess success,
                                                                     Failure failure) {
    const px::String base64 =
        image ? KIRUBase64Additions::stringByBase64EncodedCompressToTargetSize(image, kFaceImageTargetSize)
              : px::String();
    // Without a picture there is no list to send: the list form refuses it.
    faceLoginWithImageArrayFaceIdAuthsidSuccessFailure(base64.isNil() ? px::Value() : px::Value(px::Array{base64}),
                                                       faceId, authsid, std::move(success), std::move(failure));
}

void KIRULoginService::faceLoginWithImageArrayFaceIdAuthsidSuccessFailure(const px::Value& images,
                                                                          const px::String& faceId,
                                                                          const px::String& authsid,
                                                                          ModelSuccess success, Failure failure) {
    if (!images.isArray()) {
        if (failure) failure(inputError("参数错误", kKIRUErrorBadParameter));
        return;
    }
    const px::String url = KIRUInterfaceFactory::factory()->faceLoginUrl();
    auto m = KIRUMainManager::sharedManager();
    px::Dictionary params;
    putIfPresent(params, "faceid", faceId);
    putIfPresent(params, "appid", m->appid());
    putIfPresent(params, "tpl", m->tpl());
    putIfPresent(params, "facepic", KIRUJSONUtility::stringFromJSONObject(images));
    putIfPresent(params, "authsid", authsid);
    addDeviceParameters(params, url);
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    post(
        url, params,
        [self, success](const px::Dictionary& reply) {
            auto model = KIRULoginModel::initWithDictionary(px::Value(reply));
            self->handleLoginWithModel(KIRUUtils::transferLoginModelFromAPIModel(model));
            if (success) success(model);
        },
        std::move(failure));
}

void KIRULoginService::faceUpdateWithImageArrayQxussSuccessFailure(const px::Value& images, const px::String& qxuss,
                                                                   AnswerSuccess success, Failure failure) {
    if (qxuss.isEmpty()) {
        if (failure) failure(inputError("qxuss为空", kKIRUErrorEmptyQxuss));
        return;
    }
    if (!images.isArray()) {
        if (failure) failure(inputError("参数错误", kKIRUErrorBadParameter));
        return;
    }
    const px::String url = KIRUInterfaceFactory::factory()->updateFaceUrl();
    px::Dictionary params{{"qxuss", qxuss}};
    params.addEntriesFromDictionary(commonParameters(url));
    putIfPresent(params, "facepics", KIRUJSONUtility::stringFromJSONObject(images));
    post(url, params, std::move(success), std::move(failure));
}

void KIRULoginService::faceDeleteWithQxussSuccessFailure(const px::String& qxuss, AnswerSuccess success,
                                                         Failure failure) {
    if (qxuss.isEmpty()) {
        if (failure) failure(inputError("qxuss为空", kKIRUErrorEmptyQxuss));
        return;
    }
    const px::String url = KIRUInterfaceFactory::factory()->deleteFaceUrl();
    px::Dictionary params{{"qxuss", qxuss}};
    params.addEntriesFromDictionary(commonParameters(url));
    post(url, params, std::move(success), std::move(failure));
}

void KIRULoginService::getFaceIdWithQuxssSuccessFailure(const px::String& qxuss, FaceInfoSuccess success,
                                                        Failure failure) {
    if (qxuss.isEmpty()) {
        if (failure) failure(inputError("qxuss为空", kKIRUErrorEmptyQxuss));
        return;
    }
    const px::String url = KIRUInterfaceFactory::factory()->getFaceIdUrl();
    px::Dictionary params{{"qxuss", qxuss}};
    params.addEntriesFromDictionary(commonParameters(url));
    answerFaceId(url, params, std::move(success), std::move(failure));
}

void KIRULoginService::getFaceIdWithUserNameAccountTypeSuccessFailure(const px::String& userName, long accountType,
                                                                      FaceInfoSuccess success, Failure failure) {
    if (userName.isEmpty()) {
        if (failure) failure(inputError("用户名为空", kKIRUErrorEmptyUserName));
        return;
    }
    const px::String url = KIRUInterfaceFactory::factory()->getFaceIdUrl();
    auto m = KIRUMainManager::sharedManager();
    px::Dictionary params{{"username", userName}};
    putIfPresent(params, "appid", m->appid());
    putIfPresent(params, "tpl", m->tpl());
    if (accountType == 1) params.setObjectForKey("1", "isphone");
    if (accountType == 2) params.setObjectForKey("0", "isphone");
    if (accountType == 0) params.setObjectForKey("1", "merge");
    addDeviceParameters(params, url);
    answerFaceId(url, params, std::move(success), std::move(failure));
}

}  // namespace qxw
