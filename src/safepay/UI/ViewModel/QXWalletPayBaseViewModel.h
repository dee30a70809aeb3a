#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The common base of the pay view models (the SMS code page's and the card lists'); it holds
// nothing of its own.
class QXWalletPayBaseViewModel : public px::Object {
    PX_CLASS("QXWalletPayBaseViewModel")
    static std::shared_ptr<QXWalletPayBaseViewModel> create();
    static void registerClass();

protected:
    QXWalletPayBaseViewModel() = default;
};

}  // namespace qxw
