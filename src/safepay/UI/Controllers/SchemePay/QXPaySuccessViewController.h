#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/UI/Controllers/SchemePay/QXInfoBaseViewoController.h"
#include "safepay/UI/Controllers/SchemePay/QXPaySuccessTitleView.h"
#include "safepay/UI/Controllers/SchemePay/QXPaySuccessViewControllerDelegate.h"

namespace qxw {

// The success page of a scheme pay: "支付成功", the order rows and one button, "返回<app>",
// back to the calling application. It cannot be left by the navigation bar. Its creator sets
// `originAppName`, `orderInfoArray`, `payInfos` and the delegate.
class QXPaySuccessViewController : public QXInfoBaseViewoController {
    PX_CLASS("QXPaySuccessViewController")
    static std::shared_ptr<QXPaySuccessViewController> create();
    static void registerClass();

    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<px::Object>& d) { delegate_ = d; }
    px::String originAppName;
    px::Array orderInfoArray;  // QXInfoModelLayout rows
    px::Dictionary payInfos;
    std::shared_ptr<QXPaySuccessTitleView> titleBlock() const { return titleBlock_; }

    void customeViews() override;
    void customLayoutValues() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // The button: the delegate hears paySuccessViewControllerHanldeBackToOriginApp:payInfos:.
    void backToOriginApp(const px::ObjectRef& sender);

protected:
    QXPaySuccessViewController() = default;
    friend struct px::ui::UiAccess;

private:
    std::weak_ptr<px::Object> delegate_;
    std::shared_ptr<QXPaySuccessTitleView> titleBlock_;
};

}  // namespace qxw
