#include <regex>
#include <string>

#include <px/base/Base64.h>
#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/net/Errors.h>

#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Encrypt/KIRUEncryptionHelper.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KiruError.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

using KIRUDictionaryAddition::kiru_integerForKey;
using KIRUDictionaryAddition::kiru_stringForKey;

namespace {
constexpr double kPostTimeout = 15.0;
constexpr double kUploadTimeout = 120.0;
// Answers of the account server are small; anything past this is not one.
constexpr std::size_t kMaxAnswerBytes = 1 << 20;
constexpr std::size_t kMaxUserInfoLength = 64 * 1024;

px::Dictionary unknownError() { return px::Dictionary{{"errno", kKIRUErrorUnknown}, {"errmsg", "未知错误"}}; }

// What a request's answer comes to: a connection failure, an answer that is too long or not a JSON
// object, or an errno `accepted` refuses go to `onError`; the rest to `onCompletion`.
std::function<void(const px::Data&, const px::ErrorRef&)> answerHandler(const std::shared_ptr<KIRULoginService>& self,
                                                                        KIRULoginService::Reply onCompletion,
                                                                        KIRULoginService::Reply onError,
                                                                        bool (*accepted)(long long)) {
    return [self, onCompletion, onError, accepted](const px::Data& data, const px::ErrorRef& e) {
        if (e) {
            if (onError) onError(self->handleConnectionError(e));
            return;
        }
        const px::Value json =
            data.length() > kMaxAnswerBytes ? px::Value() : KIRUJSONUtility::objectFromJSONData(data);
        if (!json.isDictionary()) {
            if (onError) onError(unknownError());
            return;
        }
        if (accepted(kiru_integerForKey(json, "errno", 0))) {
            if (onCompletion) onCompletion(json.dictionary());
        } else if (onError) {
            onError(json.dictionary());
        }
    };
}

px::String pathOf(const px::String& url) {
    auto u = px::URL::URLWithString(url);
    return u ? u->path() : px::String();
}
px::String text(const px::String& s) { return s.isNil() ? px::String::empty() : s; }
}  // namespace

px::String KIRULoginService::genSig(const px::Value& params) { return KIRUHTTPService::genSig(params); }

px::Data KIRULoginService::encodeDictionary(const px::Value& params) {
    std::vector<px::String> pairs;
    for (const auto& [key, value] : params.dictionary()) {
        const px::String v =
            value.isString() ? KIRUStringAdditions::kiru_urlEncode(value.string()) : value.description();
        pairs.push_back(px::format("%@=%@", px::Value(KIRUStringAdditions::kiru_urlEncode(key)), px::Value(v)));
    }
    return px::Data::fromUtf8(px::String::componentsJoinedByString(pairs, "&"));
}

void KIRULoginService::track(const px::net::DataTaskRef& task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(inFlight_, [](const std::weak_ptr<px::net::DataTask>& t) {
        auto s = t.lock();
        return !s || s->state() == px::net::DataTask::State::Completed;
    });
    inFlight_.push_back(task);
}

px::net::DataTaskRef KIRULoginService::send(const px::net::URLRequestRef& request,
                                            std::function<void(const px::Data&, const px::ErrorRef&)> done) {
    auto task = px::net::HTTPClient::shared()->sendAsynchronousRequest(
        request, px::dispatch::Queue::main(),
        [done = std::move(done)](const px::net::HTTPURLResponseRef&, const px::Data& data, const px::ErrorRef& e) {
            done(data, e);
        });
    track(task);
    return task;
}

void KIRULoginService::postRequestWithURLParamsOnCompletionOnError(const px::String& url, const px::Value& params,
                                                                   Reply onCompletion, Reply onError) {
    const px::Dictionary signedParams = KIRUHTTPService::signedParameters(params);
    const px::Data body = encodeDictionary(px::Value(signedParams));
    auto request =
        px::net::URLRequest::create(text(url), px::net::URLRequestCachePolicy::UseProtocolCachePolicy, kPostTimeout);
    request->setHTTPMethod("POST");
    request->setValueForHTTPHeaderField(px::String(std::to_string(body.length())), "Content-Length");
    request->setValueForHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
    request->setValueForHTTPHeaderField(KIRUHTTPService::sharedInstance()->client()->userAgent(), "User-Agent");
    request->setHTTPBody(body);
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    send(request, answerHandler(self, std::move(onCompletion), std::move(onError),
                                [](long long code) { return code == 0 || code == 110000 || code == 140001; }));
}

void KIRULoginService::postFileWithURLFileDataMimeTypeParamsOnCompletionOnError(const px::String& url,
                                                                                const px::Data& fileData,
                                                                                const px::String& mimeType,
                                                                                const px::Value& params,
                                                                                Reply onCompletion, Reply onError) {
    const px::Dictionary signedParams = KIRUHTTPService::signedParameters(params);
    auto request =
        px::net::URLRequest::create(text(url), px::net::URLRequestCachePolicy::UseProtocolCachePolicy, kUploadTimeout);
    request->setHTTPMethod("POST");
    request->setValueForHTTPHeaderField("gzip", "Accept-Encoding");
    request->setValueForHTTPHeaderField(
        px::String("multipart/form-data; charset=utf-8; boundary=") + KIRUHTTPService::kUploadBoundary, "Content-Type");
    request->setHTTPBody(KIRUHTTPService::uploadBody(signedParams, fileData, mimeType));
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    send(request,
         answerHandler(self, std::move(onCompletion), std::move(onError), [](long long code) { return code == 0; }));
}

px::Dictionary KIRULoginService::handleConnectionError(const px::ErrorRef& error) {
    if (!error) return {};
    px::Dictionary d{{"errno", error->code()}, {"errmsg", error->localizedDescription()}};
    if (error->userInfo()[px::kUnderlyingErrorKey].as<px::Error>()) {
        const long cause = KIRUHTTPService::underlyingErrorCode(error);
        sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(error, cause);
        if (cause == kKIRUErrorDeviceTime)
            d = px::Dictionary{{"errno", kKIRUErrorDeviceTime},
                               {"errmsg", KiruError::getErrorStrWithCode(kKIRUErrorDeviceTime)}};
    }
    return d;
}

void KIRULoginService::sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(const px::ErrorRef& error,
                                                                                   long code) {
    KIRUHTTPService::sendLogForCertExpiredWithConnectionErrorUnderlyingErrorCode(error, code);
}

// ---- notifications ------------------------------------------------------------------------------

void KIRULoginService::handleLoginWithModel(const std::shared_ptr<px::Object>& model) {
    handleLoginWithModelExtraInfo(model, {});
}

void KIRULoginService::handleLoginWithModelExtraInfo(const std::shared_ptr<px::Object>& model,
                                                     const px::Dictionary& extraInfo) {
    const char* name = KIRULoginParamManager::sharedInstance()->shareStrategy() != 0
                           ? kLoginSucceedNotification
                           : kUnsharedLoginSucceedNotification;
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(name, model, extraInfo);
}

void KIRULoginService::handleUnshareLoginWithModelExtraInfo(const std::shared_ptr<px::Object>& model,
                                                            const px::Dictionary& extraInfo) {
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kUnsharedLoginSucceedNotification, model,
                                                                        extraInfo);
}

void KIRULoginService::handleLoginFailureWithError(const px::ErrorRef&) {
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kLoginFailNotification);
}

// ---- user information ------------------------------------------------------------------------

px::Value KIRULoginService::parseUserInfo(const px::Value& reply) {
    return parseUserInfoWithKey(reply, KIRUEncryptionHelper::sharedInstance()->getAESKey());
}

px::Value KIRULoginService::parseUserInfoWithKey(const px::Value& reply, const px::String& key) {
    const px::Value userinfo = reply["userinfo"];
    // An account's fields are a few hundred bytes; nothing longer is one.
    if (!userinfo.isString() || userinfo.string().utf8Length() > kMaxUserInfoLength || key.isEmpty()) return {};
    const px::Data cipher = px::Base64::decode(userinfo.string(), px::Base64::IgnoreUnknownCharacters);
    if (cipher.isNil() || cipher.length() == 0) return {};
    const px::Data plain = KIRUEncryptionHelper::decryptAESDataKeyIv(
        cipher, px::Data::fromUtf8(key), px::Data::fromUtf8(KIRUEncryptionHelper::reverse(key)));
    if (plain.isNil()) return {};
    const px::Value object = KIRUJSONUtility::objectFromJSONString(px::Value(trim4JSON(plain.utf8String())));
    return object.isDictionary() ? object : px::Value();
}

px::String KIRULoginService::trim4JSON(const px::String& text) {
    if (text.isNil() || text.length() < 2) return {};
    const px::Range r = text.rangeOfString("}", px::BackwardsSearch);
    if (r.location == px::NotFound) return {};
    return text.substringToIndex(r.location + 1);
}

px::String KIRULoginService::trim4Uid(const px::String& text) {
    static const std::regex digits("[0-9]+");
    std::smatch m;
    const std::string s = text.isNil() ? std::string() : text.utf8();
    long long value = 0;
    if (std::regex_search(s, m, digits)) value = px::String(m.str()).longLongValue();
    return px::String(std::to_string(value));
}

void KIRULoginService::handleUserInfoOnCompletionOnError(const px::Dictionary& info, Reply onCompletion, Reply) {
    if (!onCompletion) return;
    if (info["userid"].isString()) {
        px::Dictionary copy = info;
        copy.setObjectForKey(px::Value(info["userid"].string().longLongValue()), "userid");
        onCompletion(copy);
        return;
    }
    onCompletion(info);
}

void KIRULoginService::updateCurrentLoginModelIfNeeded() {
    auto current = KIRUMainManager::sharedManager()->currentLoginModel();
    if (!current || current->qxuss().isEmpty() || current->uid().isEmpty()) return;
    const px::Value info = KIRULoginShareService::sharedInstance()->readLoginActionInfoByUid(current->uid());
    const px::String password = kiru_stringForKey(info, "password");
    if (password.isEmpty()) return;
    withAccountServerCertificate([current, password](const px::String& certificate) {
        auto m = KIRUMainManager::sharedManager();
        const px::String url = KIRUInterfaceFactory::enhancedReloginURLString();
        px::Dictionary params{{"qxuss", current->qxuss()},
                              {"password", password},
                              {"crypttype", 6},
                              {"tpl", text(m->tpl())},
                              {"appid", text(m->appid())},
                              {"cert_id", "1"},
                              {"di", KIRUDeviceInfoHelper::deviceInfoStringWithInterface(pathOf(url))}};
        auto helper = KIRUEncryptionHelper::sharedInstance();
        const px::String userinfo = helper->encryptParamInfoCert(
            px::Dictionary{{"password", password}, {"key", helper->getAESKey()}}, certificate);
        if (userinfo.isNil()) return;
        params.setObjectForKey(userinfo, "userinfo");
        KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(
            url, params,
            [current](const px::Dictionary& answer) {
                const px::Value decoded = parseUserInfo(px::Value(answer));
                const px::String q = kiru_stringForKey(decoded, "qxuss"), d = kiru_stringForKey(decoded, "displayname"),
                                 u = kiru_stringForKey(decoded, "uid"), n = kiru_stringForKey(decoded, "uname");
                if (q.isEmpty() || u.isEmpty() || d.isEmpty()) return;
                auto model = KIRUTOLoginModel::initWithDictionary(px::Value(current->toDictionary()));
                if (!model) return;
                model->setQxuss(q);
                model->setUid(u);
                model->setDisplayname(d);
                model->setUname(n);
                KIRULoginShareService::sharedInstance()->updateCurrentLoginModel(model);
            },
            nullptr);
    });
}

void KIRULoginService::getUserInfoForSyncH5LoginStatusWithQxussPtokenSuccessQxussExpiredFailure(
    const px::String& qxuss, const px::String& ptoken, ModelSuccess success, Done qxussExpired, Failure failure) {
    if (qxuss.isEmpty()) {
        if (failure) failure(px::Error::create("qxuss为空", kKIRUErrorEmptyQxuss));
        return;
    }
    auto m = KIRUMainManager::sharedManager();
    const px::String url = KIRUInterfaceFactory::factory()->getUinfoUrl();
    px::Dictionary params{
        {"qxuss", qxuss}, {"appid", text(m->appid())}, {"tpl", text(m->tpl())}, {"sdkversion", m->version()}};
    if (!ptoken.isNil()) params.setObjectForKey(ptoken, "ptoken");
    params.setObjectForKey("1", "syncuinfo");
    params.setObjectForKey(text(m->KIRUCUID()), "cuid");
    params.setObjectForKey(KIRUDeviceInfoHelper::deviceInfoStringWithInterface(pathOf(url)), "di");
    KIRUHTTPService::sharedInstance()->postWithInterfaceParamsSuccessFailure(
        url, params,
        [qxuss, success, failure](const px::Dictionary& answer) {
            auto model = KIRULoginModel::create();
            const px::Value a(answer);
            model->setUid(kiru_stringForKey(a, "userid"));
            model->setUname(kiru_stringForKey(a, "username"));
            model->setDisplayname(kiru_stringForKey(a, "displayname"));
            model->setQxuss(qxuss);
            model->setApp(KIRUMainManager::sharedManager()->appName());
            if (model->isValid()) {
                if (success) success(model);
            } else if (failure) {
                failure(px::Error::create("服务异常，请稍后重试", kKIRUErrorUnknown));
            }
        },
        [qxuss, qxussExpired, failure](const px::ErrorRef& e) {
            if (e && e->code() == kKIRUErrorSessionExpired) {
                if (qxussExpired) {
                    KIRULoginShareService::sharedInstance()->deletePtokenForQxuss(qxuss);
                    qxussExpired();
                }
                return;
            }
            if (failure) failure(e);
        });
}

px::Dictionary KIRULoginService::h5LoginExtraInfo() {
    return px::Dictionary{{"kiru_login_extra_info_source_key", "kiru_login_extra_info_login_from_h5"}};
}

}  // namespace qxw
