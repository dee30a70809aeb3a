#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AlertView.h>

#include "safepay/UI/Controllers/SchemePay/QXConfirmPayDelegate.h"
#include "safepay/UI/Controllers/SchemePay/QXInfoBaseViewoController.h"
#include "safepay/UI/Controllers/SchemePay/QXOrderTitleView.h"

namespace qxw {

// The order of a scheme pay as the user confirms it: the amount ("￥%0.2f" of the cents), the
// order rows and one button, "确认支付" or, when a card must be added first, "添加银行卡支付".
// The back button asks first (the give-up alert: "确定" gives the pay up, "取消" stays). Leaving
// the page while that alert is still open gives the pay up too (the alert itself runs nothing).
class QXConfirmPayViewController : public QXInfoBaseViewoController, public px::ui::AlertViewDelegateClickedButton {
    PX_CLASS("QXConfirmPayViewController")
    static std::shared_ptr<QXConfirmPayViewController> create();
    static void registerClass();

    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }
    px::String money;  // the order total in cents
    px::String sourceAppName;
    px::Array payOrderLayouts;  // QXInfoModelLayout rows
    bool needAddCard = false;
    std::shared_ptr<QXOrderTitleView> titleBlock() const { return titleBlock_; }
    px::ui::AlertViewRef giveUpAlert() const { return alert_; }

    void customeViews() override;
    void customLayoutValues() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    // The back button: asks whether to give the pay up.
    void goBack(const px::Value& sender) override;
    void alertViewClickedButtonAtIndex(const px::ui::AlertViewRef& alertView, long buttonIndex) override;

    // The user's answers: each tells the delegate.
    void userConfirmPay(const px::ObjectRef& sender);
    void userAgree();
    void userCancel();

protected:
    QXConfirmPayViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::weak_ptr<px::Object> delegate_;
    std::shared_ptr<QXOrderTitleView> titleBlock_;
    px::ui::AlertViewRef alert_;
};

}  // namespace qxw
