#include "safepay/RealNameAuth/Request/TulvanWalletRealNameImgUploadRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include <px/base/Format.h>
#include <px/base/Base64.h>
#include <px/base/DateFormatter.h>

namespace qxw {

std::shared_ptr<TulvanWalletRealNameImgUploadRequest> TulvanWalletRealNameImgUploadRequest::create() {
    auto r = std::shared_ptr<TulvanWalletRealNameImgUploadRequest>(new TulvanWalletRealNameImgUploadRequest());
    r->init();
    return r;
}

void TulvanWalletRealNameImgUploadRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletRealNameImgUploadRequest>("TulvanWalletRequest").registerClass();
}

px::String TulvanWalletRealNameImgUploadRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() +
           px::format("_u/auth/id_img_upload?front_or_back=%lld", static_cast<long long>(front_or_back));
}

px::Value TulvanWalletRealNameImgUploadRequest::requestParams() {
    px::Dictionary d = QXWalletRealNameAuthManager::getInstance()->authInParams();
    const px::Data jpeg = dataImage ? px::ui::UIImageJPEGRepresentation(dataImage, 0.5) : px::Data();
    const px::String stamp = px::DateFormatter::create("yyyy-MM-ddHH:mm:ss")->stringFromDate(px::Date::now());
    d.setObjectForKey(px::format(front_or_back == 1 ? "%@front.jpeg" : "%@back.jpeg", stamp), "name");
    d.setObjectForKey(px::Value(static_cast<long long>(jpeg.length())), "size");
    d.setObjectForKey(px::String("image/jpeg"), "type");
    d.setObjectForKey(px::Base64::encode(jpeg), "upload_base64");
    return d;
}

}  // namespace qxw
