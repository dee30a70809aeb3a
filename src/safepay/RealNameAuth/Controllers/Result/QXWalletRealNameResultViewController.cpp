/*
 * Builds one page of the real-name flow in viewDidLoad, picked by resultType_, with its texts
 * taken from the current user model held by the manager. The button handlers and goBack read
 * resultType_ again to choose which manager call to make, so the type must stay the same for as
 * long as the screen lives. The pages with buttons either go on to the ID scan, skip step 3 or end
 * the flow. Going back ends the flow too, with an answer for the host that depends on the page.
 */
#include "safepay/RealNameAuth/Controllers/Result/QXWalletRealNameResultViewController.h"

#include <cmath>
#include <px/ui/Screen.h>

#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/Views/QXWalletAuthResultView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthApplyResultView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameResultFailedView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameResultInReviewView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameResultSuccessedView.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {
float screenHeight() { return static_cast<float>(Screen::mainScreen()->bounds().height()); }
// Null when there is no current user or the server sent no texts; the page builders then show nil
// strings.
QXWalletAuthUserAuth_result_wordsModelRef words() {
    auto user = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel();
    return user ? user->auth_result_words : nullptr;
}
}  // namespace

std::shared_ptr<QXWalletRealNameResultViewController> QXWalletRealNameResultViewController::create() {
    return ViewController::createAs<QXWalletRealNameResultViewController>();
}

void QXWalletRealNameResultViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameResultViewController>("QXWalletBaseViewController").registerClass();
}

// Skipping is offered on the photo intro page alone, and the step 3 setting must allow it. If any
// link from the user model down to step_cfg is missing, the answer is no.
bool QXWalletRealNameResultViewController::shouldShowSkip() const {
    if (resultType_ != kQXWalletRealNameResultTypePhotoIntro) return false;
    auto user = QXWalletRealNameAuthManager::getInstance()->getCurAuthUserModel();
    auto info = user ? user->pre_pass_info : nullptr;
    return info && info->step_cfg && QXWalletAuthStepConfig::skippable(info->step_cfg->step3);
}

// The type has to be set before the view loads, because nothing rebuilds the page later. A type
// without a case, such as the initial 0, leaves the base screen with its title and no page.
void QXWalletRealNameResultViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    myTitleLabel()->setText("实名认证");
    switch (resultType_) {
    case kQXWalletRealNameResultTypeInReview:
        return resultInviewView();
    case kQXWalletRealNameResultTypeFailed:
        return resultFailedView();
    case kQXWalletRealNameResultTypePassed:
    case kQXWalletRealNameResultTypePhotoIntro:
        return resultSuccessedView();
    case kQXWalletRealNameResultTypeSubmitted:
        return resultUploadView();
    case kQXWalletRealNameResultTypePrePass:
    case kQXWalletRealNameResultTypePrePassApplied:
        return authResultPage();
    default:
        return;
    }
}

// Marks step 3 on the bar. The factory may return null, and the page then stays without a bar.
void QXWalletRealNameResultViewController::addStepBar(const ViewRef& to) {
    auto bar = QXWalletPayProgressFactory::shareInstance()->makeBarForRealNameAuthWithControllerProgressNeedAnimated(
        selfRef(), 3, true);
    if (!bar) return;
    progressBar_ = bar;
    to->addSubview(bar);
}

void QXWalletRealNameResultViewController::resultInviewView() {
    resultView_ =
        QXWalletRealNameResultInReviewView::createWithFrame(Rect(0, 0, QXWalletScreenWidth(), QXWalletScaled(215)));
    view()->addSubview(resultView_);
}

void QXWalletRealNameResultViewController::resultFailedView() {
    resultView_ = QXWalletRealNameResultFailedView::createWithFrame(Rect(0, 0, QXWalletScreenWidth(), screenHeight()));
    view()->addSubview(resultView_);
}

// Serves two pages. The intro page (16) takes the manauth texts and gets a footer with buttons,
// while the passed page (4) takes the result texts and stops after the view is added.
void QXWalletRealNameResultViewController::resultSuccessedView() {
    auto w = words();
    const bool intro = resultType_ == kQXWalletRealNameResultTypePhotoIntro;
    String title, sub;
    if (w) {
        title = intro ? w->manauth_title : w->result_title;
        sub = intro ? w->manauth_subtitle : w->result_subTitle;
    }
    auto page = QXWalletRealNameResultSuccessedView::createWithFrameTitleSubTitle(
        Rect(0, 0, QXWalletScreenWidth(), screenHeight()), title, sub);
    resultView_ = page;
    view()->addSubview(page);
    if (!intro) return;
    myTitleLabel()->setText("身份证验证");
    const float width = QXWalletScreenWidth();
    // With a scale of 1 the footer is 88 points high and the shoot button starts at 44 / 3, about
    // 14.7.
    auto footer = View::createWithFrame(Rect(0, 0, width, 2 * QXWalletScaled(44)));
    footer->setBackgroundColor(Color::clearColor());
    auto shoot = CommonUI::createCommonButtonFrame(Rect(0, QXWalletScaled(44) / 3, 0, 0));
    shoot->setTitleForState("立即拍摄", ControlStateNormal);
    shoot->addTargetActionForControlEvents(selfRef(), &QXWalletRealNameResultViewController::handleCompele,
                                           ControlEventTouchUpInside);
    footer->addSubview(shoot);
    if (shouldShowSkip()) {
        skipButton_ = Button::buttonWithType(ButtonType::Custom);
        // Placed relative to the shoot button's final frame, so that button must be created first.
        // In a footer 375 wide the skip button starts at x = 325, flush with the right edge.
        skipButton_->setFrame(Rect(footer->frame().width() - 50, shoot->frame().maxY() + 20, 50, 14));
        skipButton_->setTitleForState("跳过", ControlStateNormal);
        skipButton_->setTitleColorForState(CommonUI::colorWithStr("#0A55BC"), ControlStateNormal);
        skipButton_->titleLabel()->setFont(Font::systemFontOfSize(12));
        skipButton_->addTargetActionForControlEvents(selfRef(), &QXWalletRealNameResultViewController::handleSkip,
                                                     ControlEventTouchUpInside);
        footer->addSubview(skipButton_);
    }
    page->setTabviewFooterView(footer);
    addStepBar(page);
}

// Reads titleText and describeText once, so whoever opens this page has to fill them in before the
// view loads. With the left button hidden, the page's own button leads on through handleCompele,
// which ends the flow.
void QXWalletRealNameResultViewController::resultUploadView() {
    auto page = QXWalletRealNameAuthApplyResultView::createWithFrame(view()->bounds());
    page->resultImageView()->setImage(CommonUI::qxw_bundleImageNamed("tulvan_wallet_pic_attestation_default@3x"));
    page->titleLabel()->setText(titleText);
    page->sutTitleLabel()->setText(describeText);
    page->handleButton()->addTargetActionForControlEvents(
        selfRef(), &QXWalletRealNameResultViewController::handleCompele, ControlEventTouchUpInside);
    resultView_ = page;
    view()->addSubview(page);
    if (leftButton()) leftButton()->setHidden(true);
    addStepBar(view());
}

void QXWalletRealNameResultViewController::authResultPage() {
    auto page = QXWalletAuthResultView::createWithFrame(Rect(0, 0, QXWalletScreenWidth(), screenHeight()));
    auto w = words();
    page->titleLabel()->setText(w ? w->success_title : String());
    // Type 21 shows success_subtitle_1 and type 20 shows success_subtitle_2; without texts from
    // the server the line is a nil string.
    page->sutTitleLabel()->setText(
        w ? (resultType_ == kQXWalletRealNameResultTypePrePassApplied ? w->success_subtitle_1 : w->success_subtitle_2)
          : String());
    page->handleButton()->addTargetActionForControlEvents(
        selfRef(), &QXWalletRealNameResultViewController::handleAuthFinished, ControlEventTouchUpInside);
    resultView_ = page;
    view()->addSubview(page);
    myTitleLabel()->setText("开通成功");
    if (leftButton()) {
        leftButton()->setHidden(true);
        leftButton()->setEnabled(false);
    }
}

// Shared by the intro and the submitted page: type 16 opens the camera screen and type 15 finishes
// the flow. For the other types a call does nothing.
void QXWalletRealNameResultViewController::handleCompele(const px::ObjectRef&) {
    auto manager = QXWalletRealNameAuthManager::getInstance();
    if (resultType_ == kQXWalletRealNameResultTypePhotoIntro)
        manager->enterIDScanViewWithCurrenVCSender(selfRef(), px::Value());
    else if (resultType_ == kQXWalletRealNameResultTypeSubmitted) manager->authApplyFinished();
}

// The 3 has to match the step this page stands for, since the manager treats steps 2 and 3
// differently and ignores other numbers.
void QXWalletRealNameResultViewController::handleSkip(const px::ObjectRef&) {
    QXWalletRealNameAuthManager::getInstance()->handleSkipFromStep(3);
}

void QXWalletRealNameResultViewController::handleAuthFinished(const px::ObjectRef&) {
    QXWalletRealNameAuthManager::getInstance()->authApplyFinished();
}

// The failed page (3) answers Failed, the passed (4) and in-review (2) pages answer Done, and the
// remaining types, for instance 16, answer Left because the user stopped partway.
void QXWalletRealNameResultViewController::goBack(const px::Value& sender) {
    int code = kQXWalletRealNameResultLeft;
    if (resultType_ == kQXWalletRealNameResultTypeFailed) code = kQXWalletRealNameResultFailed;
    else if (resultType_ == kQXWalletRealNameResultTypePassed || resultType_ == kQXWalletRealNameResultTypeInReview)
        code = kQXWalletRealNameResultDone;
    // The first false tells the manager not to pop the wallet pages, as the base goBack below
    // follows for this screen. The host is answered before that call, and the manager's user model
    // is already cleared when it returns.
    QXWalletRealNameAuthManager::getInstance()->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(
        code, nullptr, px::Value(), false, false);
    QXWalletBaseViewController::goBack(sender);
}

}  // namespace qxw
