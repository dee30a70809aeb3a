// The real-name header's sizing, the result rows' masking, the real-name card form's answers and
// the requests' parameters, on a 375-point screen.
#include "RealNameFlowTestSupport.h"

#include <px/base/Base64.h>

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "safepay/RealNameAuth/Request/QXWalletIdentityCodeVerifyRequest.h"
#include "safepay/RealNameAuth/Request/TulvanWalletRealNameImgUploadRequest.h"
#include "safepay/RealNameAuth/ViewModel/QXWalletCardElementsViewModel_RealNameAuth.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameResultSuccessedView.h"

using namespace qxw;
using px::String;

namespace {

class RealNameViewsTest : public testsupport::RealNameFlowTest {};

}  // namespace

TEST_F(RealNameViewsTest, TheHeaderFitsItsTexts) {
    // Bold 16 on 345 points: a wide character is 16 points, so 21 of them wrap to a second line.
    const String oneLine = "完成实名认证";
    const String twoLines = "一二三四五六七八九十一二三四五六七八九十一二三";
    auto plain = QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(oneLine, String(), false);
    EXPECT_EQ(plain->frame().height(), 171);
    EXPECT_TRUE(plain->detailLabel()->isHidden());
    // Line height 1.2 em, measured sizes rounded up to whole points: one line 19.2 -> 20.
    EXPECT_DOUBLE_EQ(plain->titleLabel()->frame().height(), 20);
    auto centre = QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(twoLines, String(), true);
    EXPECT_EQ(centre->frame().height(), 196);                      // no subtitle: the base height, whatever the title
    EXPECT_DOUBLE_EQ(centre->titleLabel()->frame().height(), 39);  // two lines: 38.4 -> 39
    // A subtitle follows the title 8 below; the view grows only past its base height.
    auto with =
        QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(oneLine, "更多钱包专享权益", false);
    EXPECT_DOUBLE_EQ(with->detailLabel()->frame().y(), with->titleLabel()->frame().maxY() + 8);
    EXPECT_EQ(with->frame().height(), 171);
    auto tall = QXWalletRealNameAuthHeaderView::makeWithTitleSubTitleStringCenterImageStyle(twoLines, twoLines, false);
    EXPECT_DOUBLE_EQ(tall->frame().height(), tall->detailLabel()->frame().maxY() + 22);
    EXPECT_GT(tall->frame().height(), 171);
}

TEST_F(RealNameViewsTest, ResultRowsMaskNameAndNumber) {
    const struct {
        const char *in, *out;
    } numbers[] = {
        {"110105198506151236", "1101**********1236"}, {"123456789", "1234*6789"}, {"12345678", ""}, {"", ""}};
    for (const auto& c : numbers)
        EXPECT_EQ(QXWalletRealNameResultSuccessedView::maskedIdentity(c.in), String(c.out)) << c.in;
    EXPECT_EQ(QXWalletRealNameResultSuccessedView::maskedName("李"), String("*"));
    EXPECT_EQ(QXWalletRealNameResultSuccessedView::maskedName("李大伟"), String("*大伟"));
    EXPECT_EQ(QXWalletRealNameResultSuccessedView::maskedName(String()), String::empty());
}

TEST_F(RealNameViewsTest, TheCardFormAnswersFromTheRealNameUser) {
    auto vm = QXWalletCardElementsViewModel_RealNameAuth::create();
    EXPECT_EQ(vm->cardInfoRequestType, 12);
    EXPECT_EQ(vm->naviTitle(), String("添加银行卡"));
    auto user = QXWalletAuthUserModel::qxwt_modelWithDictionary(px::Dictionary{
        {"true_name", "李大伟"},
        {"certificate_code_ec", "110105198506151236"},
        {"has_mobile_pwd", "1"},
        {"bank_card_detect_enabled", "1"},
        {"pre_pass_info", px::Dictionary{{"step_cfg", px::Dictionary{{"step2", px::Dictionary{{"is_skip", "1"}}}}}}}});
    vm->setUserModel(user);
    vm->cardInfo = QXWalletCardInfo::create();
    EXPECT_EQ(vm->userDisplayName(), String("*大伟"));
    EXPECT_EQ(vm->userDisplayIdentityCode(), String("1101**********1236"));
    EXPECT_TRUE(vm->userHasPassword());
    EXPECT_TRUE(vm->detectIsTrueNameDisplayCellByIndexPath(px::ui::IndexPath{0, 0}));
    EXPECT_TRUE(vm->detectIsCardNoInputCellByIndexPath(px::ui::IndexPath{0, 1}));
    // Recognition needs the optional module, whatever the user model says.
    EXPECT_FALSE(vm->supportBankCardDetetction());
    // The skip is offered until the card's bank is known.
    EXPECT_TRUE(vm->shouldShowSkip());
    vm->cardInfo->bankCode = "SBDB";
    EXPECT_FALSE(vm->shouldShowSkip());
    // The number is locked only for a card that takes the identity card and asks for it.
    EXPECT_FALSE(vm->shouldDisableInputIdentityCodeCell());
    auto idCard = QXWalletIdentityTypeItem::create();
    idCard->typeId = px::Value(String("1"));
    vm->cardInfo->supportIdentityTypes = px::MutableArray::create();
    vm->cardInfo->supportIdentityTypes->addObject(px::Value(px::ObjectRef(idCard)));
    vm->cardInfo->identity_type = "1";
    EXPECT_TRUE(vm->shouldDisableInputIdentityCodeCell());
    EXPECT_TRUE(vm->shouldAutoInputIdentitiyCodeCell());

    user->true_name = "李";
    user->certificate_code_ec = "110105198506151";  // 15 characters: no masked form
    EXPECT_EQ(vm->userDisplayName(), String("李"));
    EXPECT_TRUE(vm->userDisplayIdentityCode().isNil());
    user->true_name = String();
    EXPECT_FALSE(vm->detectIsTrueNameDisplayCellByIndexPath(px::ui::IndexPath{0, 0}));
    EXPECT_FALSE(vm->detectIsCardNoInputCellByIndexPath(px::ui::IndexPath{0, 1}));
}

TEST_F(RealNameViewsTest, RequestsCarryTheFlowsParametersAndOnlyWhatIsSet) {
    manager()->setAuthInParams(px::Dictionary());
    auto check = QXWalletIdentityCodeVerifyRequest::create();
    EXPECT_TRUE(check->requestURL().hasSuffix("_u/user/check_certinfo_sms"));
    EXPECT_EQ(check->requestParams().dictionary().count(), 0u);  // nothing set, nothing sent
    manager()->setAuthInParams(px::Dictionary{{"service_type", "0"}});
    check->true_name = "李大伟";
    const auto sent = check->requestParams().dictionary();
    EXPECT_EQ(sent["service_type"].string(), String("0"));
    EXPECT_EQ(sent["true_name"].string(), String("李大伟"));
    EXPECT_FALSE(sent.contains("cert_code"));

    auto upload = TulvanWalletRealNameImgUploadRequest::create();
    upload->front_or_back = 2;
    upload->dataImage = card();
    EXPECT_TRUE(upload->requestURL().hasSuffix("_u/auth/id_img_upload?front_or_back=2"));
    const auto form = upload->requestParams().dictionary();
    EXPECT_TRUE(form["name"].string().hasSuffix("back.jpeg"));
    EXPECT_EQ(form["name"].string().length(), String("2026-12-3110:00:00back.jpeg").length());
    EXPECT_EQ(form["type"].string(), String("image/jpeg"));
    const px::Data jpeg = px::Base64::decode(form["upload_base64"].string());
    EXPECT_EQ(form["size"].longLongValue(), static_cast<long long>(jpeg.length()));
    ASSERT_GT(jpeg.length(), 2u);
    EXPECT_EQ(jpeg.vec()[0], 0xFF);
    EXPECT_EQ(jpeg.vec()[1], 0xD8);
}
