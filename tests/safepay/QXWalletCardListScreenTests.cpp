// The card list as a user meets it, through the UI driver over the host's navigation and against
// the sandbox (apps/sandbox-server/data/payment-users.json for the password-reset cards).
#include "SMSAndPasswordScreenTestSupport.h"

#include <cmath>
#include <px/ui/NavigationController.h>
#include <px/ui/Screen.h>

#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthBankCardModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserAuth_result_wordsModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListRealNameAuthViewModel.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/Views/CompositeTableViewCell/QXWalletCompositeTableViewCell.h"
#include "safepay/UI/Views/Public/QXWalletPayAmountHeadView.h"

using namespace qxw;
using namespace px::ui;
using px::String;

namespace {

std::shared_ptr<QXWalletCardInfo> card(int32_t type, const char* bank, const char* number, bool usable,
                                       const char* msg = nullptr) {
    auto c = QXWalletCardInfo::create();
    c->cardType = type;
    c->bankName = bank;
    c->card_no = number;
    c->card_state = usable;
    c->bankImageUrl = "https://127.0.0.1/banks/SBDB.png";
    if (msg) c->bank_card_msg = msg;
    return c;
}

class CardListScreenTest : public testsupport::SandboxScreenTest {
protected:
    void SetUp() override {
        SandboxScreenTest::SetUp();
        installPrivacyService();  // the current user info belongs to the login
    }
    // A length of the 320-point design on this screen: ceil(k × width ÷ 320).
    static double scaled(double k) {
        return std::ceil(static_cast<float>(k) * static_cast<float>(Screen::mainScreen()->bounds().width()) / 320.0f);
    }
    // The current user: password or not, whether another card may be bound, the cards on file.
    void setUser(bool password, bool canBind, std::vector<std::shared_ptr<QXWalletCardInfo>> cards = {}) {
        auto u = QXWalletUserInfo::create();
        u->hasPassword = password;
        u->can_bind_card_flag = canBind;
        u->bandCardArray = px::MutableArray::create();
        for (auto& c : cards) u->bandCardArray->addObject(px::Value(c));
        QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(u);
    }
    std::shared_ptr<QXWalletCardListViewController> open(const std::shared_ptr<QXWalletPayCardListViewModel>& vm,
                                                         int32_t kind,
                                                         std::vector<std::shared_ptr<QXWalletCardInfo>> cards) {
        vm->cardInfoType = kind;
        vm->payItem = QXWalletMethodsOfPayItem::create();
        vm->payItem->bindCardArray = px::MutableArray::create();
        for (auto& c : cards) vm->payItem->bindCardArray->addObject(px::Value(c));
        vm->payItem->userConsumptionItem = UserConsumptionInfoItem::create();
        vm->payItem->userConsumptionItem->total_amount = "1000";
        vm->payItem->userConsumptionItem->setEasypay_amount("1000");
        auto list = QXWalletCardListViewController::createWithViewModel(vm);
        show(list);
        window->layoutIfNeeded();
        return list;
    }
    static std::shared_ptr<QXWalletCompositeTableViewCell> cellAt(
        const std::shared_ptr<QXWalletCardListViewController>& l, long row) {
        return std::dynamic_pointer_cast<QXWalletCompositeTableViewCell>(
            l->selectTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRowInSection(row, 0)));
    }
    static std::vector<String> rowTitles(const std::shared_ptr<QXWalletCardListViewController>& l) {
        std::vector<String> out;
        for (long r = 0; r < l->selectTableView()->numberOfRowsInSection(0); ++r)
            out.push_back(cellAt(l, r) ? cellAt(l, r)->titleLabel()->text() : String("?"));
        return out;
    }
    void tapRow(const std::shared_ptr<QXWalletCardListViewController>& l, long row) {
        ASSERT_TRUE(l->selectTableView()->tapRowAtIndexPath(IndexPath::indexPathForRowInSection(row, 0)));
        ts().drain();
    }
};

// What each kind of list shows: rows, second lines, the grey look, the prompt and the header.
TEST_F(CardListScreenTest, EachKindsListContents) {
    struct Row {
        const char* what;
        int32_t kind;
        bool verify;
        bool password, canBind;
        std::vector<std::shared_ptr<QXWalletCardInfo>> cards;
        std::vector<String> titles;
        std::vector<bool> grey;
        const char* title;
        const char* prompt;  // nullptr: no prompt strip
        double header;       // the section header's height on the 320-point design
    };
    auto credit = card(1, "沙箱信用卡银行", "6225********1236", true);
    auto broken = card(2, "沙箱储蓄银行", "6217********6666", false, "该卡暂不可用");
    auto odd = card(0, "沙箱协议银行", "6228********1233", true);
    auto typed = card(1, "沙箱信用卡银行", "6225********8888", true);
    typed->type_name = "";
    const Row rows[] = {
        {"new user without cards",
         11,
         false,
         false,
         true,
         {},
         {"使用新银行卡"},
         {false},
         "完善信息",
         "您尚未设置手机支付密码，请添加新银行卡并设置支付密码",
         0},
        {"no more cards may be bound",
         11,
         false,
         true,
         false,
         {},
         {"使用新银行卡"},
         {true},
         "完善信息",
         "您的银行卡暂不可用，可尝试解绑后重新绑定其他银行卡进行支付",
         0},
        {"paying an order",
         3,
         false,
         true,
         true,
         {credit, broken, odd},
         {"沙箱信用卡银行信用卡   **** 1236", "沙箱储蓄银行储蓄卡   **** 6666", "沙箱协议银行   **** 1233",
          "使用新银行卡"},
         {false, true, false, false},
         "完善信息",
         "您的银行卡暂不可用，请添加新的银行卡进行支付",
         125},
        {"verifying a card",
         13,
         true,
         true,
         false,
         {typed},
         {"沙箱信用卡银行   **** 8888"},
         {false},
         "校验银行卡",
         nullptr,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        setUser(row.password, row.canBind);
        std::shared_ptr<QXWalletPayCardListViewModel> vm;
        if (row.verify) vm = QXWalletPayCardListViewModelVerifyCard::create();
        else vm = QXWalletPayCardListViewModel::create();
        auto list = open(vm, row.kind, row.cards);
        EXPECT_EQ(list->myTitleLabel()->text(), String(row.title));
        EXPECT_EQ(rowTitles(list), row.titles);
        for (long r = 0; r < static_cast<long>(row.grey.size()); ++r) {
            auto cell = cellAt(list, r);
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->titleLabel()->textColor()->isEqual(
                          *Color::colorWithRedGreenBlueAlpha(187 / 255.0, 187 / 255.0, 187 / 255.0, 1)),
                      row.grey[r])
                << r;
        }
        if (row.prompt) {
            ASSERT_TRUE(list->propmtLabel());
            EXPECT_EQ(list->propmtLabel()->text(), String(row.prompt));
            EXPECT_EQ(list->selectTableView()->frame().y(), 40);
        } else {
            EXPECT_FALSE(list->propmtView());
            EXPECT_EQ(list->selectTableView()->frame().y(), 0);
        }
        EXPECT_EQ(list->selectTableView()->rectForHeaderInSection(0).height(), scaled(row.header));
        EXPECT_EQ(list->payAmountHeadView() != nullptr, row.header > 0);
        screens.nav->popToRootViewControllerAnimated(false);
        ts().drain();
    }
}

TEST_F(CardListScreenTest, AGreyRowSaysWhyAndAUsableCardGoesOnToTheSmsCodeWithTheListsChoice) {
    setUser(true, false);
    auto usable = card(1, "沙箱信用卡银行", "6225********1236", true);
    auto broken = card(2, "沙箱储蓄银行", "6217********6666", false, "该卡暂不可用");
    auto vm = QXWalletPayCardListViewModel::create();
    auto list = open(vm, 11, {usable, broken});
    tapRow(list, 1);
    EXPECT_TRUE(UiDriver::runUntilVisible("该卡暂不可用"));
    tapRow(list, 2);  // the add-card row, while no card may be added
    EXPECT_TRUE(UiDriver::runUntilVisible("银行卡数量已达上限，请先去我的银行卡解绑"));
    EXPECT_EQ(screens.nav->topViewController(), list);

    tapRow(list, 0);
    std::shared_ptr<QXWalletSMSVerificationCodeViewController> sms;
    ASSERT_TRUE(runUntil([&] {
        sms = std::dynamic_pointer_cast<QXWalletSMSVerificationCodeViewController>(screens.nav->topViewController());
        return sms != nullptr;
    }));
    auto smsModel = sms->verficationCodeViewModel();
    EXPECT_EQ(smsModel->payItem, vm->payItem);  // the same choice, not a copy
    EXPECT_EQ(smsModel->payItem->selectedBandCard, usable);
    EXPECT_EQ(smsModel->cardInfoType, 11);
    EXPECT_EQ(smsModel->verifyicationVCIntoType, kQXWalletSMSIntoTypeCardList);
}

TEST_F(CardListScreenTest, ACardThatNeedsCompletingOpensTheCardFormOfTheListsKind) {
    setUser(true, true);
    auto incomplete = card(1, "沙箱信用卡银行", "6225********1236", true, "请补充卡信息");
    incomplete->needComplete = true;
    auto list = open(QXWalletPayCardListViewModel::create(), 11, {incomplete});
    EXPECT_EQ(cellAt(list, 0)->descriptionLable()->text(), String("请补充卡信息"));
    tapRow(list, 0);
    std::shared_ptr<QXWalletCardElementsViewController> form;
    ASSERT_TRUE(runUntil([&] {
        form = testsupport::findScreen<QXWalletCardElementsViewController>(screens.nav);
        return form != nullptr;
    }));
    EXPECT_EQ(form->viewModel()->cardInfoRequestType, 11);
    EXPECT_EQ(form->viewModel()->selectedCardInfo, incomplete);
}

TEST_F(CardListScreenTest, ThePromptStripClosesAndTheListMovesUp) {
    setUser(true, true);
    auto list = open(QXWalletPayCardListViewModel::create(), 11, {});
    ASSERT_TRUE(list->propmtView());
    // The stand-in navigation bar lies over the top of the content, where the strip is.
    screens.nav->setNavigationBarHidden(true);
    ts().drain();
    std::shared_ptr<Button> closeButton;
    for (const auto& v : list->propmtView()->subviews())
        if (auto b = std::dynamic_pointer_cast<Button>(v)) closeButton = b;
    ASSERT_TRUE(closeButton);
    UiDriver::tap(closeButton);  // the strip, and the button in it, are gone once it lands
    EXPECT_TRUE(list->propmtView()->isHidden());
    EXPECT_EQ(list->selectTableView()->frame().y(), 0);
    EXPECT_EQ(list->selectTableView()->frame().height(), list->view()->frame().height());
}

TEST_F(CardListScreenTest, BackWhilePayingAsksFirstAndGivesThePayUp) {
    setUser(true, true);
    mm()->isDoPay = true;
    auto list = open(QXWalletPayCardListViewModel::create(), 3, {card(1, "沙箱信用卡银行", "6225********1236", true)});
    list->goBack(px::Value(px::ObjectRef(list->leftButton())));
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("确定放弃本次付款？"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"确定", "取消"}));
    ASSERT_TRUE(UiDriver::answerAlert("取消"));
    ts().drain();
    EXPECT_EQ(screens.nav->topViewController(), list);
    EXPECT_TRUE(host->messages.empty());
    fastForward(0.6);
    list->goBack(px::Value(px::ObjectRef(list->leftButton())));
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    ASSERT_TRUE(runUntil([&] { return !host->messages.empty(); }));
    EXPECT_EQ(host->last()->entry("Key_QXWalletPay_Observer_Msg_Pay_Code").intValue(), 2);
}

TEST_F(CardListScreenTest, BackOnTheVerifyListTellsTheHostOfTheCancel) {
    setUser(true, true);
    std::vector<int> heard;
    mm()->verifyCardElementBlock = [&heard](int code, const px::Value&) { heard.push_back(code); };
    auto list = open(QXWalletPayCardListViewModelVerifyCard::create(), 13, {});
    EXPECT_TRUE(UiDriver::findByText("选择您的银行卡，校验身份信息"));
    list->goBack(px::Value());
    ts().drain();
    EXPECT_EQ(heard, std::vector<int>{2});
}

// Resetting the password: the cards come from the server; a user with none is told and sent back.
TEST_F(CardListScreenTest, ThePasswordResetListLoadsItsCardsOrGoesBack) {
    signIn(kAliceToken);
    auto list = open(QXWalletPayCardListViewModel::create(), 4, {card(1, "旧卡", "0000", true)});
    EXPECT_EQ(list->myTitleLabel()->text(), String("找回支付密码"));
    ASSERT_TRUE(settledScreen());
    auto titles = rowTitles(list);
    ASSERT_GE(titles.size(), 2u) << UiDriver::screenText().utf8();
    EXPECT_TRUE(titles[0].hasSuffix("**** 8888"));
    EXPECT_TRUE(titles[1].hasSuffix("**** 6666"));
    // The second card cannot reset the password: grey.
    EXPECT_TRUE(cellAt(list, 1)->titleLabel()->textColor()->isEqual(
        *Color::colorWithRedGreenBlueAlpha(187 / 255.0, 187 / 255.0, 187 / 255.0, 1)));
    screens.nav->popToRootViewControllerAnimated(false);
    ts().drain();

    signIn(kBobToken);
    auto none = open(QXWalletPayCardListViewModel::create(), 4, {});
    ASSERT_TRUE(UiDriver::runUntilVisible("没有可用于找回密码的银行卡"));
    ASSERT_TRUE(runUntil([&] { return screens.nav->topViewController() != none; }));
    EXPECT_FALSE(hudShown());
}

TEST_F(CardListScreenTest, OtherDiscountsRefreshTheAmountHeaderAndKeepTheRows) {
    setUser(true, true);
    mm()->isDoPay = true;
    auto vm = QXWalletPayCardListViewModel::create();
    auto list = open(vm, 3, {card(1, "沙箱信用卡银行", "6225********1236", true)});
    auto before = rowTitles(list);
    ASSERT_TRUE(list->payAmountHeadView());
    list->handleCoupon(nullptr);
    ts().drain();
    auto chooser = std::dynamic_pointer_cast<QXWalletCompositePayViewController>(screens.nav->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->viewModel()->interfaceType(), 2);
    EXPECT_EQ(chooser->delegate(), list);
    auto chosen = vm->payItem->copy();
    chosen->userConsumptionItem->setEasypay_amount("800");
    list->compositePayViewControllerSelectMethods(chooser, chosen);
    EXPECT_EQ(vm->payItem, chosen);
    EXPECT_EQ(rowTitles(list), before);
    EXPECT_TRUE(UiDriver::findByText("8.00") || UiDriver::findByText("¥8.00")) << UiDriver::screenText().utf8();
}

}  // namespace

namespace {

// From the card list to the card form and back to the list when the user wants another way to pay.
TEST_F(CardListScreenTest, TheAddCardRowOpensTheFormWhichGoesBackToTheListForAnotherPayMethod) {
    setUser(true, true);
    mm()->isDoPay = true;  // while an order is paid the form goes over the list
    auto list = open(QXWalletPayCardListViewModel::create(), 3, {});
    tapRow(list, 0);
    std::shared_ptr<QXWalletCardElementsViewController> form;
    ASSERT_TRUE(runUntil([&] {
        form = std::dynamic_pointer_cast<QXWalletCardElementsViewController>(screens.nav->topViewController());
        return form && form->isViewLoaded();
    }));
    EXPECT_EQ(form->viewModel()->cardInfoRequestType, 2);
    EXPECT_FALSE(form->viewModel()->selectedCardInfo);

    // Other discounts: composite pay with a copy of the form's choice; its answer becomes the form's.
    form->pressedOtherDiscountOrCoupon(nullptr);
    ts().drain();
    auto chooser = std::dynamic_pointer_cast<QXWalletCompositePayViewController>(screens.nav->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->viewModel()->interfaceType(), 2);
    EXPECT_NE(chooser->viewModel()->payItem(), form->viewModel()->payItem);
    auto chosen = QXWalletMethodsOfPayItem::create();
    form->compositePayViewControllerSelectMethods(chooser, chosen);
    EXPECT_EQ(form->viewModel()->payItem, chosen);
    screens.nav->popViewControllerAnimated(false);
    ts().drain();

    form->changePaymentMethod();
    fastForward(0.2);
    EXPECT_EQ(screens.nav->topViewController(), form);  // not before 0.33 s
    fastForward(0.2);
    ASSERT_TRUE(runUntil([&] { return screens.nav->topViewController() == list; }));
}

}  // namespace

namespace {

// Step 2 of the real-name flow: the real-name user's cards, and the confirmation of the chosen one.
class RealNameCardListTest : public CardListScreenTest {
protected:
    std::shared_ptr<QXWalletAuthUserModel> realNameUser(const char* detect) {
        auto u = QXWalletAuthUserModel::create();
        auto usable = QXWalletAuthBankCardModel::create();
        usable->bank_name = "沙箱储蓄银行";
        usable->card_type = "2";
        usable->account_no = "6217********1236";
        usable->card_available = "1";
        auto disabled = QXWalletAuthBankCardModel::create();
        disabled->bank_name = "沙箱信用卡银行";
        disabled->card_type = "1";
        disabled->account_no = "6225********1236";
        disabled->card_available = "0";
        disabled->disable_reason = "信用卡不能用于实名校验";
        u->bind_card_list = px::Array{px::Value(usable), px::Value(disabled)};
        u->can_bind_card_flag = "1";
        if (detect) u->bank_card_detect_enabled = detect;
        u->auth_result_words = QXWalletAuthUserAuth_result_wordsModel::create();
        u->auth_result_words->bankauth_1_title = "请选择一张本人银行卡";
        return u;
    }
    std::shared_ptr<QXWalletCardListViewController> openRealName(const std::shared_ptr<QXWalletAuthUserModel>& u) {
        auto vm = QXWalletCardListRealNameAuthViewModel::create();
        vm->setAuthUserModel(u);
        auto list = QXWalletCardListViewController::createWithViewModel(vm);
        show(list);
        window->layoutIfNeeded();
        return list;
    }
};

TEST_F(RealNameCardListTest, TheRealNameUsersCardsAndTheAddCardRowWheneverTheFlagIsThere) {
    for (const char* detect : {"0", "1"}) {
        SCOPED_TRACE(detect);
        auto list = openRealName(realNameUser(detect));
        EXPECT_EQ(list->myTitleLabel()->text(), String("校验银行卡"));
        EXPECT_FALSE(list->propmtView());
        EXPECT_EQ(rowTitles(list), (std::vector<String>{"沙箱储蓄银行储蓄卡   **** 1236",
                                                        "沙箱信用卡银行信用卡   **** 1236", "使用新银行卡"}));
        EXPECT_TRUE(UiDriver::findByText("请选择一张本人银行卡"));
        screens.nav->popToRootViewControllerAnimated(false);
        ts().drain();
    }
    auto list = openRealName(realNameUser(nullptr));
    EXPECT_EQ(rowTitles(list).size(), 2u);
}

TEST_F(RealNameCardListTest, ARefusedConfirmationSaysWhyAndTakesTheHudDown) {
    auto list = openRealName(realNameUser("1"));
    tapRow(list, 1);
    EXPECT_TRUE(UiDriver::runUntilVisible("信用卡不能用于实名校验"));
    const std::pair<const char*, const char*> answers[] = {
        {R"({"ret":"5001","msg":"该卡未通过实名校验"})", "该卡未通过实名校验"},
        // An answer of another shape: the network client's text for an answer it cannot read.
        {R"([1,2])", "网络不给力，请稍后重试"},
    };
    for (const auto& [answer, text] : answers) {
        SCOPED_TRACE(answer);
        const std::string body = answer;
        server_->server().route("POST", "/_u/auth/wap_fast_pay_auth_confirm", [body](const sandbox::Request&) {
            return sandbox::Reply::text(String(body), 200, "application/json; charset=utf-8");
        });
        tapRow(list, 0);
        EXPECT_TRUE(UiDriver::runUntilVisible(text)) << UiDriver::screenText().utf8();
        EXPECT_FALSE(hudShown());
        fastForward(4);  // the toast goes
    }
}

}  // namespace
