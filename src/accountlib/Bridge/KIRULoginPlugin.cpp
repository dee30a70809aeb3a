#include "accountlib/Bridge/KIRULoginPlugin.h"

#include <px/dispatch/NotificationCenter.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Utils/KIRUClientXMLReader.h"
#include "accountlib/Utils/KIRUDataHelper.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"

namespace qxw {

std::shared_ptr<KIRULoginPlugin> KIRULoginPlugin::create() {
    auto p = std::shared_ptr<KIRULoginPlugin>(new KIRULoginPlugin());
    p->init();
    return p;
}

std::shared_ptr<KIRULoginPlugin> KIRULoginPlugin::sharedPlugin() {
    static std::shared_ptr<KIRULoginPlugin> shared = create();
    return shared;
}

void KIRULoginPlugin::init() {
    addCommand("getAccountsInfo", [this](const KIRUInvokeCommandRef& c) { getAccountsInfo(c); });
    addCommand("loginWithExistedAccount", [this](const KIRUInvokeCommandRef& c) { loginWithExistedAccount(c); });
    addCommand("getFastLoginOptionList", [this](const KIRUInvokeCommandRef& c) { getFastLoginOptionList(c); });
    addCommand("get_preset_phone_number", [this](const KIRUInvokeCommandRef& c) { get_preset_phone_number(c); });
    addCommand("action_remove_share_account",
               [this](const KIRUInvokeCommandRef& c) { action_remove_share_account(c); });
    addCommand("loginSucceed", [this](const KIRUInvokeCommandRef& c) { loginSucceed(c); });
    addCommand("action_share_accounts_view_btn_clicked",
               [this](const KIRUInvokeCommandRef& c) { action_share_accounts_view_btn_clicked(c); });
}

namespace {
px::Dictionary resultOf(const px::String& text) {
    px::Dictionary d;
    d.setObjectForKey(text.isNil() ? px::String::empty() : text, "result");
    return d;
}
}  // namespace

void KIRULoginPlugin::getAccountsInfo(const KIRUInvokeCommandRef& command) {
    const px::Array infos = KIRULoginShareService::sharedInstance()->readSharedModelInfos();
    toCallBackSuccessCallBackId(resultOf(KIRUJSONUtility::stringFromJSONObject(px::Value(infos))), command->callBackId);
}

KIRUTOLoginModelRef KIRULoginPlugin::listedSharedAccount(const px::Value& params, bool matchToken) {
    const px::String uid = KIRUTOLoginModel::stringFromObject(params["uid"]);
    if (uid.isNil() || uid.isEmpty()) return nullptr;
    const px::String qxuss = params["qxuss"].string();
    for (const auto& model : KIRULoginShareService::sharedInstance()->readAllSharedLoginModels()) {
        if (!model || model->uid().longLongValue() != uid.longLongValue()) continue;
        if (matchToken && (qxuss.isNil() || qxuss.isEmpty() || model->qxuss() != qxuss)) continue;
        return model;
    }
    return nullptr;
}

void KIRULoginPlugin::loginWithExistedAccount(const KIRUInvokeCommandRef& command) {
    const px::Value params = command->paramsInfo ? px::Value(command->paramsInfo->dictionary()) : px::Value();
    // Only an account of the shared list logs in, with its own session token.
    if (!listedSharedAccount(params, true)) {
        toCallBackErrorWithCommand(command);
        return;
    }
    KIRULoginShareService::sharedInstance()->syncPtokenIfPossible(params);
    auto model = KIRUTOLoginModel::initWithDictionary(params);
    const px::Value incomplete = params["incomplete_user"];
    px::Dictionary info;
    info.setObjectForKey(incomplete.isNil() ? 2 : incomplete.intValue(), "incomplete_user");
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kLoginSucceedNotification, model, info);
    if (auto d = KIRULoginManager::sharedManager()->loginDelegate())
        d->kiruLoginManagerDidLoginSucceed(KIRULoginModel::initWithDictionary(params));
    toCallBackSuccessWithCommand(command);
}

void KIRULoginPlugin::loginSucceed(const KIRUInvokeCommandRef& command) {
    const px::String xml = command->param("result").string();
    const px::Dictionary result = KIRUClientXMLReader::dictionaryWithXMLString(xml);
    const px::Value res = result["data"]["res"];
    px::Dictionary d = res.isDictionary() ? res.dictionary() : px::Dictionary();
    KIRUDataHelper::parseStokenList(d);
    auto manager = KIRUMainManager::sharedManager();
    d.setObjectForKey(manager->appName(), "app");
    auto model = KIRUTOLoginModel::initWithDictionary(d);
    // A result without an account (broken XML, no uid, session or name) logs nobody in.
    if (!model || !model->isValid()) {
        toCallBackErrorWithCommand(command);
        return;
    }
    KIRULoginShareService::sharedInstance()->saveLoginActionInfo(d);
    const char* name = manager->quickUserLogin() || manager->quickUserSignUp() ? kUnsharedLoginSucceedNotification
                                                                               : kLoginSucceedNotification;
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(name, model);
    if (auto delegate = KIRULoginManager::sharedManager()->loginDelegate())
        delegate->kiruLoginManagerDidLoginSucceed(KIRULoginModel::initWithDictionary(d));
    toCallBackSuccessCallBackId(px::Dictionary(), command->callBackId);
}

void KIRULoginPlugin::action_share_accounts_view_btn_clicked(const KIRUInvokeCommandRef& command) {
    if (const auto& block = KIRULoginManager::sharedManager()->switchToNativeInterfaceForLoginBlock()) block();
    toCallBackSuccessWithCommand(command);
}

void KIRULoginPlugin::cancelAllRequest() { KIRUMainManager::sharedManager()->loginService()->clearAllRequest(); }

void KIRULoginPlugin::getFastLoginOptionList(const KIRUInvokeCommandRef& command) {
    auto list = KIRUMainManager::sharedManager()->optionList();
    const px::Value value = list ? px::Value(list->array()) : px::Value(px::Array());
    toCallBackSuccessCallBackId(resultOf(KIRUJSONUtility::stringFromJSONObject(value)), command->callBackId);
}

void KIRULoginPlugin::get_preset_phone_number(const KIRUInvokeCommandRef& command) {
    const px::String phone = KIRUMainManager::sharedManager()->inputPlaceholderPhoneNumber();
    if (phone.isNil() || phone.isEmpty()) {
        toCallBackSuccessCallBackId(px::Dictionary(), command->callBackId);
        return;
    }
    toCallBackSuccessCallBackId(resultOf(phone), command->callBackId);
}

void KIRULoginPlugin::action_remove_share_account(const KIRUInvokeCommandRef& command) {
    const px::Value params = command->paramsInfo ? px::Value(command->paramsInfo->dictionary()) : px::Value();
    // Only a uid of the shared list is removed.
    auto listed = listedSharedAccount(params, false);
    if (!listed) {
        toCallBackErrorWithCommand(command);
        return;
    }
    auto model = KIRUTOLoginModel::create();
    model->setUid(listed->uid());
    KIRULoginShareService::sharedInstance()->removeSharedLoginModel(model);
    toCallBackSuccessWithCommand(command);
}

}  // namespace qxw
