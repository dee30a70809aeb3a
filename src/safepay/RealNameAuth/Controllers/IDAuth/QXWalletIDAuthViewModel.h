#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/IndexPath.h>

#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"

namespace qxw {

// The name and ID-number form's questions and its identity check.
class QXWalletIDAuthViewModel : public px::Object {
    PX_CLASS("QXWalletIDAuthViewModel")
    static std::shared_ptr<QXWalletIDAuthViewModel> create();
    static void registerClass();

    // (code, message or nil, error or nil) on the main queue.
    using CheckBlock = std::function<void(long long code, const px::String& msg, const px::ErrorRef& error)>;

    QXWalletAuthUserModelRef userModel;
    px::String inputTrueName;
    px::String inputCertificateCode;  // never logged

    long numberOfSectionsInTableView() const { return 1; }
    long numberOfRowsInSection(long) const { return 2; }
    long numberOfRowsInSectionOne() const { return 2; }
    bool detectIsTrueNameInputCellByIndexPath(const px::ui::IndexPath& ip) const { return ip.row == 0; }
    bool detectIsIdentityCodeInputCellByIndexPath(const px::ui::IndexPath& ip) const { return ip.row == 1; }
    bool shouldAutoInputTrueNameCell() const;
    bool shouldDisableInputTrueNameCell() const;
    bool shouldAutoInputIdentitiyCodeCell() const;
    bool shouldDisableInputIdentityCodeCell() const;
    px::String displayUserName() const;
    bool shouldCheckIdentityInfo() const;
    px::String checkAlertMsg() const;

    // Sends the identity check; the server's own code reaches the block even when the client
    // folded it into a general one.
    void startCheckIdentityInfoWithFinishedBlock(CheckBlock block);

protected:
    QXWalletIDAuthViewModel() = default;

private:
    QXWalletAuthUserRepair_dataModelRef repair() const { return userModel ? userModel->repair_data : nullptr; }
};

using QXWalletIDAuthViewModelRef = std::shared_ptr<QXWalletIDAuthViewModel>;

}  // namespace qxw
