// The SDK's readers of server answers, from JSON text: the second-generation envelope model,
// the payment server's user-info answer, and the pay, bank-card and password parsers.
#include <cstdint>

#include <px/base/Json.h>

#include "FuzzSession.h"
#include "FuzzSupport.h"

#include "commonlogic/Logic/Parser/QXWalletUserInfoParser.h"
#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"
#include "safepay/Logic/Parser/TulvanWalletPayBankCardParser.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPasswordParser.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPayParser.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using namespace px;
using namespace qxw;

// The "_ec" fields are read under the local key.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The card parsers read the launch's pay main manager.
    fuzz::startSession();
    const std::string folder = fuzz::useLocalKey();
    qxw::TulvanWalletEncrypt::initialize();
    if (!folder.empty()) std::filesystem::remove_all(folder);
    // Without the key every decryption would stop at its first check.
    if (qxw::TulvanWalletEncrypt::safePayLocalEncrypt("key").isEmpty()) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    Value v = JSONSerialization::JSONObjectWithData(Data(data, size), JSONSerialization::FragmentsAllowed);
    if (v.isNil()) return 0;
    ErrorRef error;
    QXWTDecodeNetData(v, &error);
    QXWalletUserInfoParser::parserFetchUserInfo(v);
    QXWalletUserInfoParser::parserFetchVifyCardUserInfo(v);
    TulvanWalletPayBankCardParser::parseCheckCardInfoResult(v);
    TulvanWalletPayBankCardParser::parseCheckCardInfoError(v);
    TulvanWalletPayBankCardParser::parseGetCardInfoResult(v);
    TulvanWalletPayBankCardParser::parseBindResult(v);
    TulvanWalletPayBankCardParser::parseBankItemByResponse(v);
    TulvanWalletPayBankCardParser::parseChannelBankListResult(v);
    TulvanWalletPayBankCardParser::parserFindPasswordBankCardList(v);
    TulvanWalletPayBankCardParser::parseCardSignResult(v);
    TulvanWalletSafePayPasswordParser::parseCheckMobilePasswordResponse(v);
    TulvanWalletSafePayPasswordParser::parsePCPasswordSessionKey(v);
    TulvanWalletSafePayPayParser::parseSendVcodeResult(v);
    TulvanWalletSafePayPayParser::parsePayResult(v);
    TulvanWalletSafePayPayParser::parsePostPayResult(v);
    TulvanWalletSafePayPayParser::parseBSCPayResult(v);
    TulvanWalletSafePayPayParser::parseWithdrawResult(v);
    TulvanWalletSafePayPayParser::parserPayInfoErrorConten(v);
    return 0;
}
