// The real-name flow as a user goes through it, against the sandbox on loopback under the mock
// clock: the name and ID-number form (a wrong check digit first), the password check, the card
// step skipped, both sides of the ID card shot through the camera, the upload and application
// with a refused photo and a gateway time-out on the way, the result pages and one answer to the
// host.
#include "RealNameFlowTestSupport.h"

#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"

using namespace qxw;
using px::String;
using UiDriver = px::testing::UiDriver;

namespace {

class RealNameFlowUserTest : public testsupport::RealNameFlowTest {};

bool toastShows(const char* text) { return UiDriver::findByText(text) != nullptr; }

}  // namespace

TEST_F(RealNameFlowUserTest, AUserVerifiesNameCardStepAndIdPhotos) {
    start(kDaveToken);
    auto form = waitFor<QXWalletIDAuthViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(manager()->authInParams()["service_type"].string(), String("0"));
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    ASSERT_TRUE(UiDriver::tap(form->nameCell()->detailTextField()));
    ASSERT_TRUE(UiDriver::typeText("李大伟"));
    ASSERT_TRUE(UiDriver::tap(form->identityCell()->detailTextField()));
    // One digit off: the check digit does not fit, and the server says so.
    ASSERT_TRUE(tapPad("110105198506151235"));
    ASSERT_TRUE(form->confirmButton()->isEnabled());
    ASSERT_TRUE(UiDriver::tap(form->confirmButton()));
    ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30));
    EXPECT_EQ(UiDriver::alertMessage(), String("身份证号码有误，请核对后重新输入"));
    ASSERT_TRUE(UiDriver::answerAlert("我知道了"));
    ts().drain();
    EXPECT_EQ(top(), form);  // the form stays for another try
    EXPECT_TRUE(codes.empty());
    ASSERT_TRUE(tapPadDelete());
    ASSERT_TRUE(tapPad("6"));
    fastForward(1);
    ASSERT_TRUE(UiDriver::tap(form->confirmButton()));

    // The existing payment password confirms the step.
    auto password = waitFor<QXWalletPaymentPasswordViewController>();
    ASSERT_TRUE(password);
    fastForward(0.6);
    ASSERT_TRUE(tapPad(sandbox::kSandboxPaymentPassword));
    auto cardForm = waitFor<QXWalletCardElementsViewController>();
    ASSERT_TRUE(cardForm);
    auto user = manager()->getCurAuthUserModel();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->certificate_code_ec, String("110105198506151236"));

    // The card step is skipped after the server's warning.
    ASSERT_TRUE(UiDriver::tapButton("跳过"));
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("跳过后将无法使用快捷支付，确认跳过？"));
    ASSERT_TRUE(UiDriver::answerAlert("确认跳过"));
    ASSERT_TRUE(waitFor<QXWalletRealNameResultViewController>());
    EXPECT_EQ(topResultType(), kQXWalletRealNameResultTypePhotoIntro);
    EXPECT_EQ(UiDriver::findByText("跳过"), nullptr);  // the photo step may not be skipped here
    ASSERT_TRUE(UiDriver::tapButton("立即拍摄"));

    auto scan = waitFor<QXWalletRealNameIDScanViewController>();
    ASSERT_TRUE(scan);
    EXPECT_TRUE(UiDriver::findByText("将身份证正面置于此区域，拍摄身份证"));
    // No frame is taken before the shutter.
    scan->captureSession()->pushImage(card());
    scan->captureQueue()->sync([] {});
    ts().drain();
    EXPECT_EQ(scan->capturePositiveImage(), nullptr);
    ASSERT_TRUE(shoot(scan));
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ts().drain();
    EXPECT_TRUE(UiDriver::findByText("将身份证背面置于此区域，拍摄身份证"));
    EXPECT_FALSE(scan->completButton()->isEnabled());
    ASSERT_TRUE(shoot(scan));
    ASSERT_TRUE(UiDriver::tapButton("完成"));

    auto photos = waitFor<QXWalletRealNameIDPhotoViewController>();
    ASSERT_TRUE(photos);
    EXPECT_TRUE(photos->sureButton()->isEnabled());
    // The tiles show the two photos taken.
    auto tiles = photos->photoView();
    std::weak_ptr<px::ui::Image> front = photos->photoViewModel()->capturePositiveImage();
    std::weak_ptr<px::ui::Image> back = photos->photoViewModel()->captureOppositeImage();
    ASSERT_TRUE(front.lock() && back.lock());
    EXPECT_EQ(tiles->idScanPositiveImageView()->image(), front.lock());
    EXPECT_EQ(tiles->idScanOppositeImageView()->image(), back.lock());
    ASSERT_TRUE(UiDriver::tapButton("确认并提交"));
    ASSERT_TRUE(runUntil([&] { return topResultType() == kQXWalletRealNameResultTypeSubmitted && !hudShown(); }, 30));
    EXPECT_TRUE(UiDriver::findByText("提交成功"));
    EXPECT_TRUE(UiDriver::findByText("我们将在1-3个工作日内完成审核"));
    EXPECT_FALSE(realName()->storedPhoto(kDaveToken, 1).isEmpty());
    EXPECT_FALSE(realName()->storedPhoto(kDaveToken, 2).isEmpty());
    // Once the application is accepted no photo is kept on the phone.
    EXPECT_EQ(photos->photoViewModel()->capturePositiveImage(), nullptr);
    EXPECT_EQ(photos->photoViewModel()->captureOppositeImage(), nullptr);
    // Nor on the photo screen under the result page: its tiles are back to their sample pictures,
    // and once the camera screen is gone nothing holds either photo.
    EXPECT_EQ(top()->navigationController()->viewControllers().end()[-2], photos);
    EXPECT_NE(tiles->idScanPositiveImageView()->image(), front.lock());
    EXPECT_NE(tiles->idScanOppositeImageView()->image(), back.lock());
    scan.reset();
    EXPECT_TRUE(front.expired());
    EXPECT_TRUE(back.expired());
    EXPECT_TRUE(codes.empty());
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ts().drain();
    EXPECT_EQ(codes, std::vector<int>{0});
    EXPECT_EQ(top(), screens.root);
}

TEST_F(RealNameFlowUserTest, ARefusedPhotoAndAnUploadTimeOutLeaveTheSubmissionResumable) {
    start(kFayToken);
    ASSERT_TRUE(waitFor<QXWalletRealNameResultViewController>());
    EXPECT_EQ(topResultType(), kQXWalletRealNameResultTypeFailed);
    EXPECT_TRUE(UiDriver::findByText("身份证照片审核未通过"));
    ASSERT_TRUE(UiDriver::tapButton("重新拍摄"));

    auto scan = waitFor<QXWalletRealNameIDScanViewController>();
    ASSERT_TRUE(scan);
    ASSERT_TRUE(shoot(scan, card(100, 60)));  // too small to read
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ASSERT_TRUE(shoot(scan));
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    auto photos = waitFor<QXWalletRealNameIDPhotoViewController>();
    ASSERT_TRUE(photos);

    ASSERT_TRUE(UiDriver::tapButton("确认并提交"));
    ASSERT_TRUE(runUntil([] { return toastShows("照片不清晰，请重新拍摄") && !hudShown(); }, 30));
    EXPECT_EQ(top(), photos);
    EXPECT_EQ(photos->photoViewModel()->uploadType, kQXWalletIDPhotoUploadFront);

    // The front again, through its tile: the tiles lie below the navigation bar, so a finger at
    // a tile's centre reaches it (they lay under the bar, whose title took the touch).
    ASSERT_TRUE(UiDriver::tap(photos->photoView()->idScanPositive()));
    auto retake = waitFor<QXWalletRealNameIDScanViewController>();
    ASSERT_TRUE(retake);
    EXPECT_NE(retake, scan);
    ASSERT_TRUE(shoot(retake));
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ASSERT_EQ(waitFor<QXWalletRealNameIDPhotoViewController>(), photos);
    fastForward(3);  // the old toast goes

    // The back upload times out behind the server's gateway: the front stays uploaded.
    const long before = realName()->uploadCount();
    realName()->timeOutNextUploadOfSide(2);
    ASSERT_TRUE(UiDriver::tapButton("确认并提交"));
    ASSERT_TRUE(runUntil([&] { return !hudShown() && realName()->uploadCount() == before + 1; }, 30));
    EXPECT_TRUE(runUntil([] { return toastShows("网络不给力，请稍后重试") || toastShows("网络错误，请稍后再试"); }, 5));
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(top(), photos);
    EXPECT_EQ(photos->photoViewModel()->uploadType, kQXWalletIDPhotoUploadBack);

    ASSERT_TRUE(UiDriver::tapButton("确认并提交"));
    ASSERT_TRUE(runUntil([&] { return topResultType() == kQXWalletRealNameResultTypeSubmitted && !hudShown(); }, 30));
    EXPECT_EQ(realName()->uploadCount(), before + 2);  // the front was not sent again
    EXPECT_EQ(realName()->applyCount(), 1);
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    ts().drain();
    EXPECT_EQ(codes, std::vector<int>{0});
}
