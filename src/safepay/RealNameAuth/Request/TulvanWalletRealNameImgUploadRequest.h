#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Uploads one side of the ID card as JPEG (quality 0.5) in Base64.
class TulvanWalletRealNameImgUploadRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletRealNameImgUploadRequest")
    static std::shared_ptr<TulvanWalletRealNameImgUploadRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;
    int64_t front_or_back = 1;  // 1 = front, anything else = back
    px::ui::ImageRef dataImage;

protected:
    TulvanWalletRealNameImgUploadRequest() = default;
};

using TulvanWalletRealNameImgUploadRequestRef = std::shared_ptr<TulvanWalletRealNameImgUploadRequest>;

}  // namespace qxw
