#include <string>

#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Encrypt/KIRUEncryptionHelper.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

using KIRUDictionaryAddition::kiru_integerForKey;
using KIRUDictionaryAddition::kiru_stringForKey;

namespace {
px::String text(const px::String& s) { return s.isNil() ? px::String::empty() : s; }
px::String pathOf(const px::String& url) {
    auto u = px::URL::URLWithString(url);
    return u ? u->path() : px::String();
}
px::String clientId() { return KIRUStringAdditions::kiru_md5Encrypt(text(KIRUMainManager::sharedManager()->imei())); }

px::Dictionary accountParameters(const px::String& qxuss) {
    auto m = KIRUMainManager::sharedManager();
    return px::Dictionary{
        {"appid", text(m->appid())}, {"tpl", text(m->tpl())}, {"clientid", clientId()}, {"qxuss", text(qxuss)}};
}

// onCompletion for errno 0, onError for any other answer and every error dictionary.
KIRULoginService::Reply onlyZero(KIRULoginService::Reply onCompletion, KIRULoginService::Reply onError) {
    return [onCompletion, onError](const px::Dictionary& answer) {
        if (kiru_integerForKey(px::Value(answer), "errno") == 0) {
            if (onCompletion) onCompletion(answer);
        } else if (onError) {
            onError(answer);
        }
    };
}
}  // namespace

bool KIRULoginService::getUserInfoOnCompletionOnError(const px::String& qxuss, Reply onCompletion, Reply onError) {
    if (qxuss.isEmpty()) return false;
    auto m = KIRUMainManager::sharedManager();
    const px::String url = KIRUInterfaceFactory::factory()->getUinfoUrl();
    px::Dictionary params{
        {"qxuss", qxuss}, {"appid", text(m->appid())}, {"tpl", text(m->tpl())}, {"sdkversion", m->version()}};
    const px::String ptoken = KIRULoginShareService::sharedInstance()->ptokenForQxuss(qxuss);
    if (!ptoken.isEmpty()) params.setObjectForKey(ptoken, "ptoken");
    params.setObjectForKey(text(m->KIRUCUID()), "cuid");
    params.setObjectForKey(KIRUDeviceInfoHelper::deviceInfoStringWithInterface(pathOf(url)), "di");
    postRequestWithURLParamsOnCompletionOnError(
        url, params,
        [onCompletion, onError](const px::Dictionary& answer) {
            if (kiru_integerForKey(px::Value(answer), "errno") == 0) {
                handleUserInfoOnCompletionOnError(answer, onCompletion, onError);
            } else if (onError) {
                onError(answer);
            }
        },
        [qxuss, onError](const px::Dictionary& e) {
            if (kiru_integerForKey(px::Value(e), "errno") == kKIRUErrorSessionExpired)
                KIRULoginShareService::sharedInstance()->deletePtokenForQxuss(qxuss);
            if (onError) onError(e);
        });
    return true;
}

void KIRULoginService::getUserInfoWithQxussSuccessFailure(const px::String& qxuss, AnswerSuccess success,
                                                          Failure failure) {
    if (qxuss.isEmpty()) {
        if (failure) failure(px::Error::create("qxuss is empty", kKIRUErrorEmptyQxuss));
        return;
    }
    getUserInfoOnCompletionOnError(
        qxuss,
        [success](const px::Dictionary& info) {
            if (success) success(info);
        },
        [failure](const px::Dictionary& e) {
            if (!failure) return;
            px::String message = kiru_stringForKey(px::Value(e), "errmsg");
            if (message.isNil()) message = "未知错误";
            failure(px::Error::create(message, long(kiru_integerForKey(px::Value(e), "errno", kKIRUErrorUnknown))));
        });
}

bool KIRULoginService::syncLoginModelWithQxussPtokenAppOnCompletionOnError(const px::String& qxuss, const px::String&,
                                                                           const px::String& app, Reply onCompletion,
                                                                           Reply onError) {
    if (qxuss.isEmpty() || app.isEmpty()) return false;
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    return getUserInfoOnCompletionOnError(
        qxuss,
        [self, qxuss, app, onCompletion, onError](const px::Dictionary& info) {
            auto share = KIRULoginShareService::sharedInstance();
            if (share->ptokenForQxuss(qxuss).isEmpty()) {
                const px::String cookiePtoken = KIRUCookieManager::getPtokenFromCookie();
                if (!cookiePtoken.isNil() &&
                    long(cookiePtoken.length()) > KIRULoginParamManager::sharedInstance()->minPtokenlength())
                    share->addPtokenForQxuss(cookiePtoken, qxuss);
            }
            const px::Value a(info);
            auto model = KIRULoginModel::create();
            model->setUid(kiru_stringForKey(a, "userid"));
            model->setUname(kiru_stringForKey(a, "username"));
            model->setDisplayname(kiru_stringForKey(a, "displayname"));
            model->setQxuss(qxuss);
            model->setApp(app);
            // An account the server could not name is no account: the caller hears of it once.
            if (model->displayname().isEmpty() || model->uid().isEmpty()) {
                self->loginWithLoginModel(model);
                if (onError) onError(px::Dictionary{{"errno", kKIRUErrorUnknown}, {"errmsg", "服务异常，请稍后重试"}});
                return;
            }
            if (a["incomplete_user"].boolValue()) {
                self->unsharedLoginWithLoginModel(model);
            } else {
                self->loginWithLoginModel(model);
            }
            if (onCompletion) onCompletion(model->toDictionary());
        },
        onError);
}

bool KIRULoginService::fillUnameLoginModelOnCompletionOnError(const px::String& uname, const KIRULoginModelRef& model,
                                                              Reply onCompletion, Reply onError) {
    if (uname.isNil() || !model) return false;
    px::Dictionary params = accountParameters(model->qxuss());
    params.setObjectForKey(uname, "username");
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    postRequestWithURLParamsOnCompletionOnError(
        KIRUInterfaceFactory::factory()->fillUnameUrl(), params,
        [self, onCompletion, onError](const px::Dictionary& answer) {
            if (kiru_integerForKey(px::Value(answer), "errno") != 110000) {
                if (onError) onError(answer);
                return;
            }
            KIRULoginShareService::sharedInstance()->addPtokenAndStokenList(px::Value(answer));
            self->fillUnameWithLoginModel(KIRULoginModel::initWithDictionary(px::Value(answer)));
            if (onCompletion) onCompletion(answer);
        },
        onError);
    return true;
}

bool KIRULoginService::uploadPortraitMimeTypeLoginModelOnCompletionOnError(const px::Data& image,
                                                                           const px::String& mimeType,
                                                                           const KIRULoginModelRef& model,
                                                                           Reply onCompletion, Reply onError) {
    if (image.isNil() || mimeType.isNil() || !model) return false;
    KIRUHTTPService::sharedInstance()->postFileWithInterfaceFileDataMimeTypeParamsSuccessFailure(
        KIRUInterfaceFactory::factory()->uploadPortraitUrl(), image, mimeType,
        px::Value(accountParameters(model->qxuss())),
        [onCompletion](const px::Dictionary& answer) {
            if (onCompletion) onCompletion(answer);
        },
        [onError](const px::ErrorRef& e) {
            if (!onError) return;
            onError(px::Dictionary{{"errno", px::String(std::to_string(e ? e->code() : 0))},
                                   {"errmsg", e ? e->localizedDescription() : px::String()}});
        });
    return true;
}

bool KIRULoginService::getPortraitInfoOnCompletionOnError(const KIRULoginModelRef& model, Reply onCompletion,
                                                          Reply onError) {
    if (!model) return false;
    postRequestWithURLParamsOnCompletionOnError(KIRUInterfaceFactory::factory()->getPortraitUrl(),
                                                accountParameters(model->qxuss()), onlyZero(onCompletion, onError),
                                                onError);
    return true;
}

namespace {
void avatarRequest(KIRULoginService& service, const px::String& url, const px::String& qxuss,
                   const px::Dictionary& extra, KIRULoginService::Reply onCompletion, KIRULoginService::Reply onError) {
    if (qxuss.isEmpty()) {
        if (onError) onError(px::Dictionary{{"errmsg", "qxuss参数错误，请检查传入参数"}});
        return;
    }
    px::Dictionary params{{"qxuss", qxuss}};
    params.addEntriesFromDictionary(extra);
    service.postRequestWithURLParamsOnCompletionOnError(url, params, onlyZero(onCompletion, onError),
                                                        [onError](const px::Dictionary& e) {
                                                            if (onError) onError(e);
                                                        });
}
}  // namespace

void KIRULoginService::getUserHistoricalAvatarWithQxussCountOnCompletionOnError(const px::String& qxuss, unsigned long,
                                                                                Reply onCompletion, Reply onError) {
    avatarRequest(*this, KIRUInterfaceFactory::factory()->getHistoricalAvatarUrl(), qxuss, {}, onCompletion, onError);
}

void KIRULoginService::getHotAvatarListWithQxussOnCompletionOnError(const px::String& qxuss, Reply onCompletion,
                                                                    Reply onError) {
    avatarRequest(*this, KIRUInterfaceFactory::factory()->getHotAvatarListUrl(), qxuss, {}, onCompletion, onError);
}

void KIRULoginService::setHotAvatarWithQxussSerieNumberOnCompletionOnError(const px::String& qxuss,
                                                                           const px::String& serie,
                                                                           unsigned long number, Reply onCompletion,
                                                                           Reply onError) {
    if (!qxuss.isEmpty() && serie.isEmpty()) {
        if (onError) onError(px::Dictionary{{"errmsg", "serie参数错误，请检查传入参数"}});
        return;
    }
    avatarRequest(*this, KIRUInterfaceFactory::factory()->setHotAvatarUrl(), qxuss,
                  px::Dictionary{{"serie", serie}, {"num", px::Value(number)}}, onCompletion, onError);
}

bool KIRULoginService::qxRSAEncryptOnCompletionOnError(const px::String& text, Reply onCompletion, Reply onError) {
    if (text.isEmpty()) return false;
    auto self = std::static_pointer_cast<KIRULoginService>(shared_from_this());
    certFilterOnCompletion([self, text, onCompletion, onError] {
        const px::String encrypted =
            KIRUEncryptionHelper::sharedInstance()->encryptStringCertFilePath(text, self->certPath());
        if (encrypted.isNil() || !KIRUEncryptionHelper::sharedInstance()->loginCertUsableAtPath(self->certPath())) {
            if (onError) onError(px::Dictionary{{"errno", kKIRUErrorUnknown}, {"errmsg", "未知错误"}});
            return;
        }
        if (onCompletion) onCompletion(px::Dictionary{{"result", encrypted}});
    });
    return true;
}

}  // namespace qxw
