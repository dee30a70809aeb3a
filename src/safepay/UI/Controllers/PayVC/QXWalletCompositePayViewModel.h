#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletMethodsOfPayItem;

// Who opened composite pay (interfaceType).
inline constexpr int32_t kQXWalletCompositeInterfaceFromCashDesk = 0;
inline constexpr int32_t kQXWalletCompositeInterfaceFromPayMain = 1;

// Composite pay's view model: who opened it and the pay-method choice.
class QXWalletCompositePayViewModel : public px::Object {
    PX_CLASS("QXWalletCompositePayViewModel")
    static std::shared_ptr<QXWalletCompositePayViewModel> create();
    static void registerClass();

    int32_t interfaceType = 0;
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem;

protected:
    QXWalletCompositePayViewModel() = default;
};

}  // namespace qxw
