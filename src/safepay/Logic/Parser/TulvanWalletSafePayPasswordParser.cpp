/*
 * Pulls the session key out of two password answers, taking it only when the value is a string, so
 * a number or null leaves it unset.
 */
#include "safepay/Logic/Parser/TulvanWalletSafePayPasswordParser.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"

namespace qxw {

void TulvanWalletSafePayPasswordParser::registerClass() {
    px::rt::ClassBuilder<TulvanWalletSafePayPasswordParser>("NSObject").registerClass();
}

std::shared_ptr<ModifyMobilePasswordInfo> TulvanWalletSafePayPasswordParser::parseCheckMobilePasswordResponse(
    const px::Value& answer) {
    auto info = ModifyMobilePasswordInfo::create();
    px::Value content = answer["content"];
    if (content.isString()) info->sess_key = content.string();
    return info;
}

px::String TulvanWalletSafePayPasswordParser::parsePCPasswordSessionKey(const px::Value& answer) {
    px::Value key = answer["content"]["session_key"];
    // The same nil covers a missing key and a wrongly typed one.
    return key.isString() ? key.string() : px::String();
}

}  // namespace qxw
