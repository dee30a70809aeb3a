#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletPayResultShowInfoItem;

// Result types of the result page.
inline constexpr int32_t kQXWTResultTypeSuccess = 1;
inline constexpr int32_t kQXWTResultTypeInProgress = 2;

// The result page's view model: the result type, what the page shows and its description.
class QXWTResultViewModel : public px::Object {
    PX_CLASS("QXWTResultViewModel")
    static std::shared_ptr<QXWTResultViewModel> createWithTypeShowInfosDesc(
        int32_t type, const std::shared_ptr<QXWalletPayResultShowInfoItem>& showInfos, const px::String& desc);
    static void registerClass();
    virtual void initWithTypeShowInfosDesc(int32_t type,
                                           const std::shared_ptr<QXWalletPayResultShowInfoItem>& showInfos,
                                           const px::String& desc);

    int32_t type() const { return type_; }
    std::shared_ptr<QXWalletPayResultShowInfoItem> showInfos() const { return showInfos_; }
    const px::String& desc() const { return desc_; }
    // The pay main manager's entry kind when the result was made (8: binding a card); the page
    // takes its title from orderInfoType.
    int32_t requestType() const { return requestType_; }
    int32_t orderInfoType() const { return orderInfoType_; }
    bool isBSC = false;  // the result of a B-scan-C pay

protected:
    QXWTResultViewModel() = default;

private:
    int32_t type_ = 0;
    std::shared_ptr<QXWalletPayResultShowInfoItem> showInfos_;
    px::String desc_;
    int32_t requestType_ = 0;
    int32_t orderInfoType_ = 0;
};

using QXWTResultViewModelRef = std::shared_ptr<QXWTResultViewModel>;

}  // namespace qxw
