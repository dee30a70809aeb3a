#include "commonlogic/UI/Models/TulvanWalletTransferFeeDetail.h"

namespace qxw {

std::shared_ptr<TulvanWalletTransferFeeDetail> TulvanWalletTransferFeeDetail::create() {
    return std::shared_ptr<TulvanWalletTransferFeeDetail>(new TulvanWalletTransferFeeDetail());
}

void TulvanWalletTransferFeeDetail::registerClass() {
    px::rt::ClassBuilder<TulvanWalletTransferFeeDetail>("NSObject")
        .field("fee", &TulvanWalletTransferFeeDetail::fee)
        .registerClass();
}

}  // namespace qxw
