#include "accountlib/Bridge/KIRULoginPlugin.h"

#include <px/dispatch/NotificationCenter.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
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
    toCallBackSuccessWithCommand(command);
}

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
