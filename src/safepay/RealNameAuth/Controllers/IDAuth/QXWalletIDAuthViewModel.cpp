#include "safepay/RealNameAuth/Controllers/IDAuth/QXWalletIDAuthViewModel.h"

#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "safepay/RealNameAuth/Request/QXWalletIdentityCodeVerifyRequest.h"

namespace qxw {

using px::String;

std::shared_ptr<QXWalletIDAuthViewModel> QXWalletIDAuthViewModel::create() {
    return std::shared_ptr<QXWalletIDAuthViewModel>(new QXWalletIDAuthViewModel());
}

void QXWalletIDAuthViewModel::registerClass() {
    px::rt::ClassBuilder<QXWalletIDAuthViewModel>("NSObject").registerClass();
}

bool QXWalletIDAuthViewModel::shouldAutoInputTrueNameCell() const {
    auto r = repair();
    return r && !r->true_name.isEmpty();
}

bool QXWalletIDAuthViewModel::shouldDisableInputTrueNameCell() const {
    auto r = repair();
    return r && (r->cert_flag == String("1") || r->change_name == String("1"));
}

bool QXWalletIDAuthViewModel::shouldAutoInputIdentitiyCodeCell() const {
    auto r = repair();
    return r && !r->cert_code.isEmpty();
}

bool QXWalletIDAuthViewModel::shouldDisableInputIdentityCodeCell() const {
    auto r = repair();
    return r && r->cert_flag == String("1");
}

String QXWalletIDAuthViewModel::displayUserName() const {
    auto r = repair();
    const String name = r ? r->true_name : String();
    if (shouldDisableInputTrueNameCell() && name.length() >= 2) return String("*") + name.substringFromIndex(1);
    return name;
}

bool QXWalletIDAuthViewModel::shouldCheckIdentityInfo() const {
    return !inputTrueName.isEmpty() && !inputCertificateCode.isEmpty();
}

String QXWalletIDAuthViewModel::checkAlertMsg() const {
    return (inputCertificateCode.isNil() ? String::empty() : inputCertificateCode) + " \r\n 你是否确定验证该身份证";
}

void QXWalletIDAuthViewModel::startCheckIdentityInfoWithFinishedBlock(CheckBlock block) {
    auto request = QXWalletIdentityCodeVerifyRequest::create();
    request->true_name = inputTrueName;
    request->certificate_code = inputCertificateCode;
    // The client queues the request and answers on the main queue; nothing here waits for it.
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [block](const px::Value& answer) {
            if (!block) return;
            if (!answer.isDictionary()) return block(-1, String("未知错误"), nullptr);
            const px::Dictionary& d = answer.dictionary();
            block(d.objectForKey("ret").stringValue().longLongValue(), d.objectForKey("msg").string(), nullptr);
        },
        [block, request](const px::ErrorRef& error) {
            if (!block) return;
            long long code = error ? error->code() : -1;
            const px::Value& sent = request->resultDictionary();
            if (sent.isDictionary() && sent.dictionary().contains("ret"))
                code = sent.dictionary().objectForKey("ret").stringValue().longLongValue();
            block(code, String(), error);
        });
}

}  // namespace qxw
