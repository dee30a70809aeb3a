#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"

#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTRspModel.h"
#include "safepay/Logic/Manager/TulvanWalletSafePaySecureSend.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPasswordParser.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckPCPasswordRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordCheckRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordModifyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordVerifyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayResetPasswordBySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayResetPasswordRequest.h"
#include "safepay/Logic/Request/TulvanWalletPaySetPwdWithPCPwdRequest.h"
#include "safepay/Logic/Request/TulvanWalletRealnameCheckPasswordRequest.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

TulvanWalletNetworkClientRef client() { return TulvanWalletNetworkClient::shareNetworkClient(); }

// Prepares the request's form from the info (whose typed passwords it then forgets), sends it and
// calls block(nil, result(answer)) or block(error, empty).
template <class Request, class Block, class Make>
void sendPassword(const std::shared_ptr<ModifyMobilePasswordInfo>& info, Block block, Make result) {
    auto request = Request::create();
    request->passwordInfo = info;
    request->prepareParams();
    securesend::sendParsed(request, std::move(block), std::move(result));
}

template <class Request>
void sendForAnswer(const std::shared_ptr<ModifyMobilePasswordInfo>& info,
                   TulvanWalletSafePayPasswordManager::AnswerBlock block) {
    sendPassword<Request>(info, std::move(block), [](const px::Value& answer) { return answer; });
}

// The current real-name user takes the repaired values of the answer's content.
void updateAuthUser(const px::Value& content) {
    // An answer without a user leaves the current user as it is.
    if (!content.isDictionary() || content.count() == 0) return;
    auto answer = QXWalletAuthUserModel::qxwt_modelWithDictionary(content);
    if (!answer) return;
    auto auth = QXWalletRealNameAuthManager::getInstance();
    auto user = auth->getCurAuthUserModel();
    if (!user) {
        user = QXWalletAuthUserModel::create();
        auth->setCurAuthUserModel(user);
    }
    user->true_name = answer->true_name;
    user->auth_state = answer->auth_state;
    user->has_mobile_pwd = answer->has_mobile_pwd;
    user->certificate_code_ec = answer->certificate_code_ec;
    user->bind_card_list = answer->bind_card_list;
    if (!user->repair_data) user->repair_data = QXWalletAuthUserRepair_dataModel::create();
    user->repair_data->mobile_pwd_flag = answer->has_mobile_pwd;
    if (!user->certificate_code_ec.isEmpty())
        user->certificate_code_ec = TulvanWalletEncrypt::safePayLocalDecrypt(user->certificate_code_ec);
}

}  // namespace

std::shared_ptr<TulvanWalletSafePayPasswordManager> TulvanWalletSafePayPasswordManager::create() {
    auto m = std::shared_ptr<TulvanWalletSafePayPasswordManager>(new TulvanWalletSafePayPasswordManager());
    m->init();
    return m;
}

void TulvanWalletSafePayPasswordManager::init() {}

void TulvanWalletSafePayPasswordManager::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSafePayPasswordManager>("NSObject").registerClass();
}

void TulvanWalletSafePayPasswordManager::checkMobilePasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info,
                                                                  InfoBlock block) {
    sendPassword<TulvanWalletPayMobilePasswordCheckRequest>(
        info, std::move(block), &TulvanWalletSafePayPasswordParser::parseCheckMobilePasswordResponse);
}

void TulvanWalletSafePayPasswordManager::verifyMobilePasswordBlock(
    const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block) {
    sendForAnswer<TulvanWalletPayMobilePasswordVerifyRequest>(info, std::move(block));
}

void TulvanWalletSafePayPasswordManager::modifyMobilePasswordBlock(
    const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block) {
    sendForAnswer<TulvanWalletPayMobilePasswordModifyRequest>(info, std::move(block));
}

void TulvanWalletSafePayPasswordManager::resetMobilePasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info,
                                                                  AnswerBlock block) {
    sendForAnswer<TulvanWalletPayResetPasswordRequest>(info, std::move(block));
}

void TulvanWalletSafePayPasswordManager::resetMobileBySMSPasswordBlock(
    const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block) {
    sendForAnswer<TulvanWalletPayResetPasswordBySMSRequest>(info, std::move(block));
}

void TulvanWalletSafePayPasswordManager::checkPCPasswordBlock(const std::shared_ptr<ModifyMobilePasswordInfo>& info,
                                                              TextBlock block) {
    sendPassword<TulvanWalletPayCheckPCPasswordRequest>(info, std::move(block),
                                                        &TulvanWalletSafePayPasswordParser::parsePCPasswordSessionKey);
}

void TulvanWalletSafePayPasswordManager::setPasswordWithPCPasswordBlock(
    const std::shared_ptr<ModifyMobilePasswordInfo>& info, AnswerBlock block) {
    sendForAnswer<TulvanWalletPaySetPwdWithPCPwdRequest>(info, std::move(block));
}

void TulvanWalletSafePayPasswordManager::realnameCheckPasswordwithRequestWithBlock(
    const std::shared_ptr<TulvanWalletRealnameCheckPasswordRequest>& request, ErrorBlock block) {
    if (!request) return;
    request->prepareParams();
    securesend::send(request, [block](px::ErrorRef error, const px::Value& answer) {
        if (!error) {
            // The answer's own "ret" decides, as for every second-generation answer.
            auto model = QXWTDecodeNetData(answer, &error);
            if (!error && model) updateAuthUser(model->content);
        }
        if (block) block(error);
    });
}

void TulvanWalletSafePayPasswordManager::cancelCheckPCPassword() {
    client()->cancelRequest(TulvanWalletPayCheckPCPasswordRequest::create());
}

void TulvanWalletSafePayPasswordManager::cancelRealNameCheckPassword() {
    client()->cancelRequest(TulvanWalletRealnameCheckPasswordRequest::create());
}

}  // namespace qxw
