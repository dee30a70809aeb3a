#include "portal/Logic/Request/TulvanWalletTransferRecvCountRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

namespace qxw {

std::shared_ptr<TulvanWalletTransferRecvCountRequest> TulvanWalletTransferRecvCountRequest::create() {
    std::shared_ptr<TulvanWalletTransferRecvCountRequest> r(new TulvanWalletTransferRecvCountRequest());
    r->init();
    return r;
}

px::String TulvanWalletTransferRecvCountRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() +
           "_u/wireless/transfer/receivable_count";
}

int TulvanWalletTransferRecvCountRequest::count() const {
    if (resultCode() != 0 || !resultDictionary().isDictionary()) return 0;
    const px::Value content = resultDictionary().dictionary().objectForKey("content");
    if (!content.isDictionary()) return 0;
    return static_cast<int>(content.dictionary().objectForKey("count").intValue());
}

}  // namespace qxw
