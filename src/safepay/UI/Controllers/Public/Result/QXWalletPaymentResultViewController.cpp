#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"

#include <cmath>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

float screenWidth() { return static_cast<float>(Screen::mainScreen()->bounds().width()); }
float scaled(float k) { return std::ceil(screenWidth() / 320.0f * k); }

// The header's title for a result type and entry kind.
String resultTitle(int32_t type, int32_t requestType) {
    if (type == kQXWTResultTypeSuccess) {
        switch (requestType) {
        case 2:
            return "转账成功";
        case 3:
            return "充值成功";
        case 4:
            return "提现申请已提交";
        case kQXWalletIntoTypeBindCard:
            return "添卡成功";
        default:
            return "支付成功";
        }
    }
    if (type == kQXWTResultTypeInProgress) return "支付进行中";
    return "收款成功";
}

}  // namespace

std::shared_ptr<QXWalletPaymentResultViewController> QXWalletPaymentResultViewController::createWithVM(
    const std::shared_ptr<QXWTResultViewModel>& viewModel) {
    auto vc = px::ui::make<QXWalletPaymentResultViewController>();
    vc->initWithVM(viewModel);
    return vc;
}

void QXWalletPaymentResultViewController::initWithVM(const std::shared_ptr<QXWTResultViewModel>& viewModel) {
    init();
    viewModel_ = viewModel;
}

void QXWalletPaymentResultViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    // The page is left only through the complete button.
    setInteractivePopGestureRecognizer_enabled(false);
    if (auto back = leftButton()) {
        back->setHidden(true);
        back->setEnabled(false);
    }
    view()->setBackgroundColor(CommonUI::colorWithStr("F2F2F2"));
    const int32_t orderInfoType = viewModel_ ? viewModel_->orderInfoType() : 0;
    if (auto title = myTitleLabel())
        title->setText(orderInfoType == kQXWalletIntoTypeBindCard ? "添卡结果" : "支付结果");

    const float w = screenWidth();
    resultTitleLabel_ = Label::createWithFrame(Rect(0, scaled(30), w, scaled(20)));
    resultTitleLabel_->setTextAlignment(TextAlignment::Center);
    resultTitleLabel_->setFont(Font::systemFontOfSize(16));
    resultTitleLabel_->setText(viewModel_ ? resultTitle(viewModel_->type(), viewModel_->requestType()) : String());
    view()->addSubview(resultTitleLabel_);

    completeButton_ =
        CommonUI::createCommonButtonFrame(Rect(15, resultTitleLabel_->frame().maxY() + scaled(30), w - 30, scaled(44)));
    completeButton_->setTitleForState("完成", ControlStateNormal);
    std::weak_ptr<QXWalletPaymentResultViewController> weak = self<QXWalletPaymentResultViewController>();
    completeButton_->addTarget(
        weak, "didClickedCompleteButton:",
        [weak](const px::ObjectRef&, const EventRef&) {
            if (auto self = weak.lock()) self->didClickedCompleteButton(nullptr);
        },
        ControlEventTouchUpInside);
    view()->addSubview(completeButton_);
}

void QXWalletPaymentResultViewController::didClickedCompleteButton(const px::ObjectRef&) { goBack(px::Value()); }

void QXWalletPaymentResultViewController::goBack(const px::Value&) {
    auto main = QXWalletPayMainManager::getInstance();
    if (main->intoType != kQXWalletIntoTypeBindCard) return;
    // The binder hears of the bound card once: the block is taken before it is called.
    if (auto done = std::move(main->externBindResultBlock)) {
        main->externBindResultBlock = nullptr;
        const String notify = viewModel_ && !viewModel_->desc().isNil() ? viewModel_->desc() : String::empty();
        done(nullptr, px::Value(px::Dictionary{{"content", px::Dictionary{{"stateCode", 0}, {"notify", notify}}}}));
    }
    main->leaveQXWalletPaySDKWithSDKRootController(main->sdkRootController());
}

void QXWalletPaymentResultViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentResultViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
