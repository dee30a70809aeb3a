// The card form screen as a user meets it: opened by the pay logic's entries over a host screen in
// a key window, driven through the UI driver (the card number typed on the secure pad), against
// the sandbox server's card data (apps/sandbox-server/data/card-bins.json) under the mock clock.
#include "CardElementsTestSupport.h"
#include "PayMainFlowTestSupport.h"

#include <px/storage/UserDefaults.h>

#include <sandbox/StallRoutes.h>
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

#include <functional>

#include <px/base/Log.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Selector.h>
#include <px/testing/UiDriver.h>
#include <px/ui/NavigationBar.h>
#include <px/ui/PopupPresenter.h>
#include <px/ui/Window.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"
#include "commonui/UI/Controllers/PopVC/QXWalletCommonPopViewController.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberButton.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/Controllers/SupportBankList/QXWalletSupportBankListViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/Views/CardView/QXWalletActionSheet.h"
#include "safepay/UI/Views/CardView/QXWalletBankSectionFooterView.h"

using namespace qxw;
using px::String;
using px::testing::UiDriver;
using namespace px::ui;

namespace {

// Numbers of the sandbox's card data (check digits by hand, Luhn).
constexpr const char* kDebitCard = "6217000000001236";      // two identity types
constexpr const char* kCreditCard = "6225000000001236";     // asks for CVV2 and expiry too
constexpr const char* kAgreementCard = "6228000000001233";  // an agreement line and a one-cent offer

class CardFormScreenTest : public testsupport::CardElementsTest {
protected:
    void SetUp() override {
        CardElementsTest::SetUp();
        window = Window::create();
        window->makeKeyAndVisible();
        window->setRootViewController(screens.nav);
        drain();
        main()->setSdkRootController(screens.root);
    }
    void TearDown() override {
        window->setHidden(true);
        window = nullptr;
        CardElementsTest::TearDown();
    }
    static std::shared_ptr<QXWalletPayMainManager> main() { return QXWalletPayMainManager::getInstance(); }
    // Opens the form as the pay logic does and waits until it is on screen.
    std::shared_ptr<QXWalletCardElementsViewController> open(int32_t kind,
                                                             const std::shared_ptr<QXWalletCardInfo>& card = nullptr) {
        QXWalletPayLogicPulic::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
            kind, card, screens.root, nullptr);
        return shown();
    }
    std::shared_ptr<QXWalletCardElementsViewController> shown() {
        std::shared_ptr<QXWalletCardElementsViewController> form;
        EXPECT_TRUE(runUntil([&] {
            form = screens.find<QXWalletCardElementsViewController>();
            return form && form->isViewLoaded() && form->view()->window();
        }));
        fastForward(0.5);  // the push and the first focus
        return form;
    }
    // Types digits into a secure-pad field, one key at a time through the keyboard path.
    void typeOnPad(const QXWalletInputCellRef& cell, const std::string& digits) {
        ASSERT_TRUE(cell);
        ASSERT_TRUE(std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(cell->detailTextField()))
            << "not a secure pad field";
        ASSERT_TRUE(UiDriver::typeTextInto(cell->detailTextField(), String(digits)));
        drain();
    }
    // The back button's action, as the navigation bar sends it.
    static void tapBack(const std::shared_ptr<QXWalletCardElementsViewController>& form) {
        ASSERT_TRUE(form->leftButton());
        form->leftButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    }
    static String textIn(const QXWalletInputCellRef& cell) { return cell ? cell->detailTextField()->text() : String(); }
    // Types a card number and waits for the bank strip to name its bank.
    void typeCardNumber(const std::shared_ptr<QXWalletCardElementsViewController>& form, const char* number,
                        const char* bankLine) {
        ASSERT_TRUE(form->cardNoInputCell());
        typeOnPad(form->cardNoInputCell(), number);
        ASSERT_TRUE(runUntil([&] { return form->bankSectionFooter()->bankLabel()->text() == String(bankLine); }, 30))
            << form->bankSectionFooter()->bankLabel()->text().utf8();
        window->layoutIfNeeded();
    }
    // "验证卡号": the card-info answer unfolds the form (after the user's go-ahead when the server
    // asks for one).
    void identifyAndExpand(const std::shared_ptr<QXWalletCardElementsViewController>& form) {
        ASSERT_TRUE(UiDriver::tapButton("验证卡号")) << UiDriver::screenText().utf8();
        ASSERT_TRUE(runUntil([&] { return form->tableView()->numberOfSections() > 1 || UiDriver::isAlertShown(); }, 30))
            << UiDriver::screenText().utf8();
        if (UiDriver::isAlertShown()) {
            EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"返回修改", "继续填写"}));
            ASSERT_TRUE(UiDriver::answerAlert("继续填写"));
            ASSERT_TRUE(runUntil([&] { return form->tableView()->numberOfSections() > 1; }, 30));
        }
        fastForward(0.5);
        window->layoutIfNeeded();
        EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);  // none left up
    }
    // Types the whole credit-card form of the sandbox's credit bank.
    void fillCreditCardForm(const std::shared_ptr<QXWalletCardElementsViewController>& form, const char* date,
                            const char* phone) {
        typeOnPad(form->cvvCell(), "123");
        typeOnPad(form->dateCell(), date);
        ASSERT_TRUE(UiDriver::typeTextInto(form->trueNameCell()->detailTextField(), "张三"));
        form->trueNameCell()->hideKeyBoard();
        typeOnPad(form->identityCodeCell(), "110101199001011234");
        typeOnPad(form->phoneCell(), phone);
        form->phoneCell()->hideKeyBoard();
        drain();
        window->layoutIfNeeded();
    }

    testsupport::HostScreens screens;
    WindowRef window;
};

// ---- the form of each kind --------------------------------------------------------------------

TEST_F(CardFormScreenTest, EachKindsFormContents) {
    struct Case {
        const char* what;
        int32_t kind;
        bool password;
        int boundCards;
        bool boundCard;  // opened for a bound card
        const char* title;
        std::vector<const char*> shown;  // texts on screen
    };
    const Case cases[] = {
        {"first card while paying", 2, false, 0, false, "首次填卡支付", {"卡号", "银行卡号", "验证卡号"}},
        {"another card while paying", 2, true, 1, false, "填写卡号", {"卡号", "银行卡号", "验证卡号"}},
        {"bind without paying", 11, false, 0, false, "填写卡号", {"卡号", "银行卡号"}},
        {"complete a card", 6, true, 1, true, "完善信息", {"请完善您的银行卡信息", "沙箱信用卡银行信用卡尾号8888"}},
        {"find the password", 4, true, 1, false, "填写卡号", {"银行卡号"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setUser(c.password, "", c.boundCards);
        main()->orderInfo = QXWalletOrderInfo::create();
        std::shared_ptr<QXWalletCardInfo> bound;
        if (c.boundCard) {
            bound = QXWalletCardInfo::create();
            bound->card_no = "6225********8888";
            bound->bankName = "沙箱信用卡银行";
            bound->bankCode = "SBCB";
            bound->cardType = 1;
        }
        auto form = open(c.kind, bound);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->myTitleLabel()->text(), String(c.title));
        for (const char* text : c.shown)
            EXPECT_TRUE(UiDriver::findByText(text)) << text << "\n" << UiDriver::screenText().utf8();
        EXPECT_FALSE(form->confirmButton()->isEnabled());
        screens.nav->popToRootViewControllerAnimated(false);
        drain();
    }
    // The host's verify entry: for a bound card and for a new one.
    setUser(true, "张三", 1);
    auto bound = QXWalletCardInfo::create();
    bound->card_no = "6217********6666";
    bound->bankName = "沙箱储蓄银行";
    bound->cardType = 2;
    QXWalletPayLogicPulic::enterVerifyCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        13, bound, screens.root, nullptr);
    auto verify = shown();
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->myTitleLabel()->text(), String("校验银行卡"));
    EXPECT_EQ(verify->cardNoInputCell()->detailTextField()->placeholder(), String("沙箱储蓄银行储蓄卡尾号6666"));
}

TEST_F(CardFormScreenTest, TheTitleOfTheCardUpdateReachesTheNavigationBar) {
    setUser(true, "张三", 1);
    main()->isDoPay = true;
    auto card = QXWalletCardInfo::create();
    card->card_no = "6225********8888";
    main()->enterCardInfoUpdateVCPayPwdNeedCompleteWithPayItemExtendParamWithRootVC(
        card, String(), px::Dictionary{{"need_cvv2", "1"}}, nullptr, px::Value(), screens.root);
    auto form = shown();
    ASSERT_TRUE(form);
    // One title label: the one in the navigation item's title view shows the opener's title.
    auto titleView = form->navigationItem()->titleView();
    ASSERT_TRUE(titleView);
    std::vector<LabelRef> titled;
    for (const auto& v : titleView->subviews())
        if (auto label = std::dynamic_pointer_cast<Label>(v); label && !label->text().isEmpty())
            titled.push_back(label);
    ASSERT_EQ(titled.size(), 1u);
    EXPECT_EQ(titled[0], form->myTitleLabel());
    EXPECT_EQ(titled[0]->text(), String("更新卡信息"));
    // And the user sees it there, in the navigation bar of the window.
    auto seen = UiDriver::findByText("更新卡信息");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen, form->myTitleLabel());
    bool inBar = false;
    for (auto v = seen->superview(); v; v = v->superview())
        if (std::dynamic_pointer_cast<NavigationBar>(v)) inBar = true;
    EXPECT_TRUE(inBar);
    EXPECT_NE(UiDriver::screenText().utf8().find("更新卡信息"), std::string::npos);
}

// ---- fold, expand and typing -------------------------------------------------------------------

TEST_F(CardFormScreenTest, TypingEachElementUnfoldsAndRefoldsTheForm) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->tableView()->numberOfSections(), 1);
    EXPECT_FALSE(form->bankSectionFooter()->hasCardBinInfo());

    // Nine digits are not a card number yet; sixteen are, and the bank is named.
    typeOnPad(form->cardNoInputCell(), std::string(kCreditCard).substr(0, 9));
    EXPECT_FALSE(form->cardNoInputCell()->completeInput());
    EXPECT_EQ(textIn(form->cardNoInputCell()).length(), 11);  // "6225 0000 0": the spaces are no digits
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    typeOnPad(form->cardNoInputCell(), std::string(kCreditCard).substr(9, 1));
    EXPECT_TRUE(form->confirmButton()->isEnabled());  // ten digits may be a card number
    form->cardNoInputCell()->detailTextField()->becomeFirstResponder();
    UiDriver::deleteBackward(1);
    drain();
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    typeOnPad(form->cardNoInputCell(), std::string(kCreditCard).substr(9));
    ASSERT_TRUE(runUntil(
        [&] { return form->bankSectionFooter()->bankLabel()->text() == String("沙箱信用卡银行 信用卡"); }, 30));
    window->layoutIfNeeded();
    EXPECT_EQ(textIn(form->cardNoInputCell()).stringByReplacingOccurrencesOfString(" ", ""), String(kCreditCard));
    EXPECT_TRUE(form->confirmButton()->isEnabled());
    EXPECT_TRUE(UiDriver::findByText("沙箱信用卡银行 信用卡"));

    identifyAndExpand(form);
    EXPECT_EQ(form->myTitleLabel()->text(), String("填写卡信息"));
    EXPECT_EQ(form->tableView()->numberOfSections(), 3);
    for (const char* placeholder :
         {"卡背末三位数", "月/年（如08/16输入0816）", "持卡人姓名", "持卡人证件号", "银行预留手机号"})
        EXPECT_TRUE(UiDriver::findByText(placeholder)) << placeholder;
    EXPECT_FALSE(form->confirmButton()->isEnabled());

    fillCreditCardForm(form, "1230", "13800000001");
    EXPECT_EQ(form->dateCell()->resultText(), String("1230"));
    EXPECT_TRUE(form->confirmButton()->isEnabled());
    auto card = form->viewModel()->cardInfo;
    EXPECT_EQ(card->cvv2, String("123"));
    EXPECT_EQ(card->valid_date, String("1230"));  // the "/" the field shows is dropped
    EXPECT_EQ(card->trueName, String("张三"));
    EXPECT_EQ(card->phone_number, String("13800000001"));

    // Another card number folds the form back and forgets what was typed.
    form->tableView()->setContentOffset(Point(0, 0));  // the user scrolls back to the number
    window->layoutIfNeeded();
    ASSERT_TRUE(form->cardNoInputCell()->detailTextField()->becomeFirstResponder());
    UiDriver::deleteBackward(1);
    drain();
    EXPECT_EQ(form->tableView()->numberOfSections(), 1);
    EXPECT_EQ(form->myTitleLabel()->text(), String("填写卡号"));
    EXPECT_TRUE(textIn(form->cvvCell()).isEmpty());
    EXPECT_TRUE(textIn(form->phoneCell()).isEmpty());
}

TEST_F(CardFormScreenTest, LeavingTheFormForgetsTheTypedCvvAndExpiry) {
    setUser(false);
    auto first = open(11);
    ASSERT_TRUE(first);
    // A second form over the first (as the card list opens one), then back to the first.
    QXWalletPayLogicPulic::enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        11, nullptr, screens.root, nullptr);
    std::shared_ptr<QXWalletCardElementsViewController> second;
    ASSERT_TRUE(runUntil([&] {
        auto nav = first->navigationController();
        second =
            nav ? std::dynamic_pointer_cast<QXWalletCardElementsViewController>(nav->topViewController()) : nullptr;
        return second && second != first && second->isViewLoaded();
    }));
    fastForward(0.5);
    auto vm = second->viewModel();
    vm->cardInfo = QXWalletCardInfo::create();
    vm->cardInfo->cvv2 = "123";
    vm->cardInfo->valid_date = "1230";
    tapBack(second);
    ASSERT_TRUE(runUntil([&] { return first->navigationController()->topViewController() == first; }));
    fastForward(1);
    EXPECT_TRUE(vm->cardInfo->cvv2.isNil());
    EXPECT_TRUE(vm->cardInfo->valid_date.isNil());
}

// The form on the wallet's own navigation, its CVV2 and expiry typed, and the pay leaves the
// wallet's screens: the form is not popped itself, yet nothing typed there stays.
TEST_F(CardFormScreenTest, LeavingTheWalletWithTheFormOpenForgetsTheTypedCvvAndExpiry) {
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"the pay is given up", [] { main()->cancelDoPay(px::Value()); }},
        {"the host goes back to its own screen", [this] { screens.nav->popToRootViewControllerAnimated(false); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        setUser(false);
        main()->setSdkRootController(screens.root);
        auto form = open(11);
        ASSERT_TRUE(form);
        ASSERT_NE(form->navigationController(), screens.nav);  // the wallet's own navigation
        typeCardNumber(form, kCreditCard, "沙箱信用卡银行 信用卡");
        identifyAndExpand(form);
        fillCreditCardForm(form, "0826", "138 0000 0001");
        auto vm = form->viewModel();
        ASSERT_EQ(textIn(form->cvvCell()), String("123"));
        ASSERT_FALSE(textIn(form->dateCell()).isEmpty());
        ASSERT_EQ(vm->cardInfo->cvv2, String("123"));

        way.leave();
        ASSERT_TRUE(runUntil([&] { return screens.nav->topViewController() == screens.root; }));
        fastForward(1);
        EXPECT_TRUE(textIn(form->cvvCell()).isEmpty());
        EXPECT_TRUE(textIn(form->dateCell()).isEmpty());
        for (const auto& card : {vm->cardInfo, vm->tempCardInfo}) {
            if (!card) continue;
            EXPECT_TRUE(card->cvv2.isEmpty());
            EXPECT_TRUE(card->valid_date.isEmpty());
        }
    }
}

TEST_F(CardFormScreenTest, FoldingWhenAlreadyFoldedChangesNothing) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    form->myTitleLabel()->setText("其他");
    form->foldCardElementsWithClear(true);
    EXPECT_EQ(form->myTitleLabel()->text(), String("其他"));
}

// ---- identity type, help, agreement ---------------------------------------------------------------

TEST_F(CardFormScreenTest, TheIdentityTypePickerChangesTheTypeAndItsKeyboard) {
    auto u = setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    typeCardNumber(form, kDebitCard, "沙箱储蓄银行 储蓄卡");
    identifyAndExpand(form);
    auto cell = form->identityCodeCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), String("身份证"));
    EXPECT_EQ(form->viewModel()->cardInfo->identity_type, String("1"));
    ASSERT_TRUE(cell->multiIdentityTypesView());
    EXPECT_FALSE(cell->multiIdentityTypesView()->isHidden());  // two types

    u->identityCodePlayType = 3;  // a typed number stays across a change of type
    typeOnPad(cell, "110101199001011234");
    ASSERT_TRUE(UiDriver::tap(cell->titleLabel()));
    drain();
    auto sheet = std::dynamic_pointer_cast<QXWalletActionSheet>(UiDriver::findByClassName("QXWalletActionSheet"));
    ASSERT_TRUE(sheet) << UiDriver::screenText().utf8();
    fastForward(0.3);
    EXPECT_EQ(sheet->pickerView()->numberOfRowsInComponent(0), 2);
    sheet->selectRowInComponentAnimated(1, 0, false);
    ASSERT_TRUE(UiDriver::tapButton("确定"));
    fastForward(0.3);
    EXPECT_FALSE(UiDriver::findByClassName("QXWalletActionSheet"));
    EXPECT_EQ(form->viewModel()->cardInfo->identity_type, String("2"));
    cell = form->identityCodeCell();
    EXPECT_EQ(cell->titleLabel()->text(), String("护照"));
    EXPECT_FALSE(
        std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(cell->detailTextField()));  // a plain field
    EXPECT_EQ(cell->detailTextField()->keyboardType(), KeyboardType::ASCIICapable);
    EXPECT_EQ(textIn(cell), String("110101199001011234"));

    // A user whose type may not change gets no sheet.
    u->identityCodePlayType = 2;
    ASSERT_TRUE(UiDriver::tap(cell->titleLabel()));
    drain();
    EXPECT_FALSE(UiDriver::findByClassName("QXWalletActionSheet"));
}

// Each row's keys of the secure pad, pressed one by one as a finger does (found by what they
// show, the pad may shuffle them), keep the digits in the order typed.
TEST_F(CardFormScreenTest, DigitsTypedOnThePadKeysStayInTheirOrder) {
    // A user with no identity on file yet: the row starts empty.
    auto u = setUser(false);
    u->identityType = String();
    u->identityCode = String();
    auto form = open(11);
    ASSERT_TRUE(form);
    typeCardNumber(form, kDebitCard, "沙箱储蓄银行 储蓄卡");
    // Typed as soon as the rows are there, while the form may still be unfolding.
    ASSERT_TRUE(UiDriver::tapButton("验证卡号"));
    ASSERT_TRUE(runUntil([&] { return UiDriver::findByText("持卡人证件号") != nullptr; }, 30));
    auto press = [&](const QXWalletInputCellRef& cell, const std::string& keys) {
        auto field = std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(cell->detailTextField());
        if (!field || (!field->isFirstResponder() && !field->becomeFirstResponder())) return false;
        if (field->numberPad()->textInput() != field) return false;
        for (char k : keys) {
            std::shared_ptr<QXWalletSecurityKeyboardNumberButton> key;
            for (auto& b : field->numberPad()->numberButtons())
                if (b->currentTitle() == String(std::string(1, k))) key = b;
            if (!key) return false;
            key->sendActionsForControlEvents(ControlEventTouchUpInside);
        }
        drain();
        return true;
    };
    struct Row {
        QXWalletInputCellRef cell;
        const char* keys;
        const char* shown;
    };
    for (const Row& row : {Row{form->identityCodeCell(), "110101199001011234", "110101199001011234"},
                           Row{form->phoneCell(), "13800000001", "138 0000 0001"}}) {
        SCOPED_TRACE(row.keys);
        ASSERT_TRUE(row.cell);
        ASSERT_TRUE(press(row.cell, row.keys));
        EXPECT_EQ(textIn(row.cell), String(row.shown));
        row.cell->hideKeyBoard();
    }
}

TEST_F(CardFormScreenTest, HelpButtonsOpenTheirTipPopups) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    typeCardNumber(form, kCreditCard, "沙箱信用卡银行 信用卡");
    identifyAndExpand(form);
    struct Case {
        QXWalletInputCellRef cell;
        int mode;
    };
    for (const Case& c : {Case{form->cvvCell(), 2}, Case{form->dateCell(), 3}, Case{form->trueNameCell(), 8},
                          Case{form->phoneCell(), 1}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(c.cell);
        c.cell->hideKeyBoard();
        drain();
        auto help = c.cell->accessoryView();
        ASSERT_TRUE(help);
        ASSERT_TRUE(UiDriver::tap(help));
        drain();
        auto pop = std::dynamic_pointer_cast<QXWalletCommonPopViewController>(popupViewController(form));
        ASSERT_TRUE(pop);
        EXPECT_EQ(pop->mode(), c.mode);
        form->dismissQXWalletCommonPopViewController(pop);
        drain();
        EXPECT_FALSE(popupViewController(form));
    }
}

TEST_F(CardFormScreenTest, TheAgreementTickGatesTheNextButton) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    typeCardNumber(form, kAgreementCard, "沙箱协议银行 储蓄卡");
    identifyAndExpand(form);
    auto agreement = form->agreementTextView();
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->agreementLabel()->attributedText()->string(),
              String("我已阅读并同意《沙箱快捷支付协议》和《<隐私>政策》"));
    EXPECT_EQ(form->bankSectionFooter()->onecentLabel()->text(), String("需支付0.01元验证银行卡"));
    typeOnPad(form->phoneCell(), "13800000001");
    form->phoneCell()->hideKeyBoard();
    drain();
    EXPECT_TRUE(form->confirmButton()->isEnabled());
    ASSERT_TRUE(UiDriver::tap(agreement->openButton()));
    EXPECT_FALSE(agreement->getOpenButtonChecked());
    EXPECT_FALSE(form->confirmButton()->isEnabled());
    ASSERT_TRUE(UiDriver::tap(agreement->openButton()));
    EXPECT_TRUE(form->confirmButton()->isEnabled());
}

// ---- leaving -----------------------------------------------------------------------------------

TEST_F(CardFormScreenTest, GivingUpTheFirstCardPayAsksFirstAndCancelsThePay) {
    setUser(false);
    auto host = testsupport::RecordingPayHost::create();
    main()->setDelegate(host);
    main()->orderInfo = QXWalletOrderInfo::create();
    main()->orderInfo->order_no = "o-77";
    main()->isDoPay = true;
    main()->intoType = kQXWalletIntoTypePay;
    auto form = open(2);
    ASSERT_TRUE(form);
    tapBack(form);
    fastForward(0.4);
    EXPECT_FALSE(UiDriver::isAlertShown());  // not before 0.5 s, and the screen stays
    EXPECT_FALSE(form->leftButton()->isUserInteractionEnabled());
    fastForward(0.2);
    ASSERT_TRUE(UiDriver::isAlertShown());
    EXPECT_EQ(UiDriver::alertTitle(), String("确定放弃本次付款？"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"确定", "取消"}));
    ASSERT_TRUE(UiDriver::answerAlert("取消"));
    drain();
    EXPECT_TRUE(screens.find<QXWalletCardElementsViewController>());
    EXPECT_TRUE(host->messages.empty());

    tapBack(form);
    fastForward(0.6);
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    ASSERT_TRUE(runUntil([&] { return !host->messages.empty(); }));
    EXPECT_EQ(host->last()->name, String("QXWalletPayFailed"));
    EXPECT_EQ(host->last()->entry("Key_QXWalletPay_Observer_Msg_Pay_Code").intValue(), 2);
}

TEST_F(CardFormScreenTest, BackingOutOfTheHostsVerifyReportsACancelOnce) {
    setUser(true, "张三", 0);
    std::vector<int> heard;
    main()->verifyCardElementBlock = [&](int code, const px::Value&) { heard.push_back(code); };
    QXWalletPayLogicPulic::enterVerifyCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        13, nullptr, screens.root, nullptr);
    auto form = shown();
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->viewModel()->isBlockCancel());
    tapBack(form);
    fastForward(1);
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_FALSE(screens.find<QXWalletCardElementsViewController>());
}

}  // namespace

namespace {

// ---- submission ---------------------------------------------------------------------------------

TEST_F(CardFormScreenTest, ACheckedCardGoesOnToTheSmsCodeScreen) {
    // Every log line of the flow, at every level.
    std::vector<std::string> logged;
    const auto level = px::log::level();
    px::log::setLevel(px::log::Level::Debug);
    px::log::setSink([&logged](px::log::Level, const String& line) { logged.push_back(line.utf8()); });
    struct Restore {
        px::log::Level level;
        ~Restore() {
            px::log::resetSink();
            px::log::setLevel(level);
        }
    } restore{level};
    setUser(false);
    main()->verifiedPayPassword = String();
    auto form = open(11);
    ASSERT_TRUE(form);
    typeCardNumber(form, kCreditCard, "沙箱信用卡银行 信用卡");
    identifyAndExpand(form);
    fillCreditCardForm(form, "0826", "138 0000 0001");
    ASSERT_TRUE(UiDriver::tapButton("下一步"));
    std::shared_ptr<QXWalletSMSVerificationCodeViewController> sms;
    ASSERT_TRUE(runUntil(
        [&] {
            sms = std::dynamic_pointer_cast<QXWalletSMSVerificationCodeViewController>(
                form->navigationController()->topViewController());
            return sms != nullptr;
        },
        30))
        << UiDriver::screenText().utf8();
    EXPECT_EQ(form->verifiedCode(), sms);
    auto vm = sms->verficationCodeViewModel();
    EXPECT_EQ(vm->verifyicationVCIntoType, 2);
    EXPECT_EQ(vm->cardInfoType, 11);
    EXPECT_EQ(vm->sms_length, 6);
    ASSERT_TRUE(vm->payItem && vm->payItem->selectedBandCard);
    auto card = vm->payItem->selectedBandCard;
    EXPECT_EQ(card->card_no, String(kCreditCard));
    EXPECT_EQ(card->valid_date, String("2608"));  // August 2026 goes as year then month
    EXPECT_EQ(card->phone_number, String("13800000001"));
    EXPECT_TRUE(card->needCheckVcode);
    EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);
    // Nothing the user typed reached the log.
    for (const std::string& line : logged)
        for (const char* typed :
             {kCreditCard, "6225 0000 0000 1236", "110101199001011234", "13800000001", "138 0000 0001"})
            EXPECT_EQ(line.find(typed), std::string::npos) << line;
}

TEST_F(CardFormScreenTest, AMalformedIdentityNumberStopsTheCheckWithItsText) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    typeCardNumber(form, kDebitCard, "沙箱储蓄银行 储蓄卡");
    identifyAndExpand(form);
    // A passport number on the plain field: letters and digits only.
    ASSERT_TRUE(UiDriver::tap(form->identityCodeCell()->titleLabel()));
    fastForward(0.3);
    auto sheet = std::dynamic_pointer_cast<QXWalletActionSheet>(UiDriver::findByClassName("QXWalletActionSheet"));
    ASSERT_TRUE(sheet);
    sheet->selectRowInComponentAnimated(1, 0, false);
    ASSERT_TRUE(UiDriver::tapButton("确定"));
    fastForward(0.3);
    ASSERT_TRUE(UiDriver::typeTextInto(form->identityCodeCell()->detailTextField(), "E-1234567"));
    form->identityCodeCell()->hideKeyBoard();
    ASSERT_TRUE(UiDriver::typeTextInto(form->trueNameCell()->detailTextField(), "张三"));
    form->trueNameCell()->hideKeyBoard();
    typeOnPad(form->phoneCell(), "13800000001");
    form->phoneCell()->hideKeyBoard();
    drain();
    window->layoutIfNeeded();
    ASSERT_TRUE(form->confirmButton()->isEnabled());
    const long before = server_->server().requestCount();
    fastForward(0.6);
    ASSERT_TRUE(UiDriver::tapButton("下一步"));
    EXPECT_TRUE(UiDriver::runUntilVisible("证件号格式不正确"));
    EXPECT_EQ(server_->server().requestCount(), before);  // nothing was sent
    EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);
}

TEST_F(CardFormScreenTest, RefusalsEndWithTheirTextAndNoHud) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    // An unknown bank: the card info is refused.
    typeOnPad(form->cardNoInputCell(), "4000000000000002");
    drain();
    ASSERT_TRUE(form->confirmButton()->isEnabled());
    ASSERT_TRUE(UiDriver::tapButton("验证卡号"));
    ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30));
    EXPECT_EQ(UiDriver::alertTitle(), String("暂不支持该银行卡"));
    EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);
    ASSERT_TRUE(UiDriver::answerAlert("确定"));
    EXPECT_EQ(form->tableView()->numberOfSections(), 1);

    // The card check is refused (the sandbox refuses numbers ending in 0000).
    form->cardNoInputCell()->clearTextField();
    form->clearInputByCell(form->cardNoInputCell());
    typeCardNumber(form, "6225000000060000", "沙箱信用卡银行 信用卡");
    fastForward(0.6);  // the button's lock after the first tap
    identifyAndExpand(form);
    fillCreditCardForm(form, "1230", "13800000001");
    fastForward(0.6);  // the button's lock
    ASSERT_TRUE(UiDriver::tapButton("下一步"));
    ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30)) << UiDriver::screenText().utf8();
    EXPECT_EQ(UiDriver::alertTitle(), String("卡片校验失败"));
    EXPECT_EQ(UiDriver::alertButtonTitles(), std::vector<String>{"我知道了"});
    EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);
    EXPECT_FALSE(form->viewModel()->tempCardInfo);  // nothing checked is kept
    ASSERT_TRUE(UiDriver::answerAlert("我知道了"));
}

// A payment server that does not answer, with the host's time-out setting at one second: each
// request of the form ends with the no-network text (the card-BIN lookup silently: the user
// just goes on), the HUD gone and the form as it was.
TEST_F(CardFormScreenTest, AServerThatDoesNotAnswerEndsEachRequestWithATextAndNoHud) {
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(1, kQXWalletPayApiRequestTimeoutKey);
    using Form = std::shared_ptr<QXWalletCardElementsViewController>;
    struct Row {
        const char* request;
        const char* path;
        std::function<void(const Form&)> before;
        std::function<void(const Form&)> ask;
        const char* button;  // the alert's button (nil: no alert, the form just goes on)
    };
    // Each row stalls its own path for good, so the later rows stall the earlier steps.
    const Row rows[] = {
        {"card check", "/_u/wireless/card_check",
         [&](const Form& form) {
             typeCardNumber(form, kCreditCard, "沙箱信用卡银行 信用卡");
             identifyAndExpand(form);
             fillCreditCardForm(form, "1230", "13800000001");
             fastForward(0.6);
         },
         [](const Form&) { ASSERT_TRUE(UiDriver::tapButton("下一步")); }, "我知道了"},
        {"card info", "/_u/wireless/card_info",
         [&](const Form& form) {
             typeCardNumber(form, kCreditCard, "沙箱信用卡银行 信用卡");
             fastForward(0.6);
         },
         [](const Form&) { ASSERT_TRUE(UiDriver::tapButton("验证卡号")); }, "确定"},
        {"card BIN", "/cashdesk/wireless/querycardbin", [](const Form&) {},
         [&](const Form& form) { typeOnPad(form->cardNoInputCell(), kCreditCard); }, nullptr},
    };
    setUser(false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        screens.nav->popToRootViewControllerAnimated(false);
        fastForward(1);
        auto form = open(11);
        ASSERT_TRUE(form);
        row.before(form);
        sandbox::StallRoutes::stall(server_->server(), "POST", row.path);
        const long sections = form->tableView()->numberOfSections();
        row.ask(form);
        ASSERT_TRUE(runUntil([&] { return sandbox::StallRoutes::heldCount(server_->server(), row.path) > 0; }, 10));
        // The mock clock waits while the request is out: a bound of one second past its end.
        const bool alert = runUntil([] { return UiDriver::isAlertShown(); }, row.button ? 30 : 1);
        EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);
        EXPECT_EQ(form->tableView()->numberOfSections(), sections);
        EXPECT_FALSE(screens.find<QXWalletSMSVerificationCodeViewController>());
        EXPECT_FALSE(form->viewModel()->tempCardInfo);  // nothing checked is kept
        if (!row.button) {
            EXPECT_FALSE(alert);
            EXPECT_TRUE(form->bankSectionFooter()->bankLabel()->text().isEmpty());
            EXPECT_TRUE(form->confirmButton()->isEnabled());  // "验证卡号" goes on without the bank
            continue;
        }
        ASSERT_TRUE(alert) << UiDriver::screenText().utf8();
        EXPECT_EQ(UiDriver::alertTitle(), String("网络不给力，请稍后重试"));
        EXPECT_EQ(UiDriver::alertButtonTitles(), std::vector<String>{row.button});
        ASSERT_TRUE(UiDriver::answerAlert(row.button));
        ts().drain();
        EXPECT_EQ(form->tableView()->numberOfSections(), sections);
        EXPECT_EQ(textIn(form->cardNoInputCell()).stringByReplacingOccurrencesOfString(" ", ""), String(kCreditCard));
    }
}

TEST_F(CardFormScreenTest, ADoubtedNumberIsConfirmedBeforeTheFormUnfolds) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    typeCardNumber(form, "6217000000001234", "沙箱储蓄银行 储蓄卡");
    ASSERT_TRUE(UiDriver::tapButton("验证卡号"));
    ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30));
    EXPECT_EQ(UiDriver::alertTitle(), String("卡号可能有误，请核对后再试"));
    EXPECT_EQ(UiDriver::alertMessage(), String("6217000000001234"));
    EXPECT_EQ(form->tableView()->numberOfSections(), 1);
    // A blocking alert: the next button does nothing meanwhile.
    form->clickNextButton(nullptr);
    ASSERT_TRUE(UiDriver::answerAlert("确认无误"));
    ASSERT_TRUE(runUntil([&] { return form->tableView()->numberOfSections() > 1; }, 30));
    EXPECT_TRUE(form->viewModel()->userConfirmedCardBin);
}

}  // namespace

namespace {

TEST_F(CardFormScreenTest, AnswersOfTheWrongShapeEndWithATextAndNoHud) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    typeCardNumber(form, kCreditCard, "沙箱信用卡银行 信用卡");
    // The card-info answer's shape at each level: the content, the card part, the whole answer.
    const char* answers[] = {R"({"ret":"0","msg":"ok","content":[]})",
                             R"({"ret":"0","msg":"ok","content":"x"})",
                             R"({"ret":"0","msg":"ok","content":null})",
                             R"({"ret":"0","msg":"ok","content":{"card_info":[],"channel_info":7}})",
                             R"([1,2])",
                             R"({"ret":"0","msg":"ok","content":{"card_info":{"bank_no":{}}}})"};
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        const std::string body = answer;
        server_->server().route("POST", "/_u/wireless/card_info", [body](const sandbox::Request&) {
            return sandbox::Reply::text(String(body), 200, "application/json; charset=utf-8");
        });
        fastForward(0.6);  // the button's lock
        ASSERT_TRUE(UiDriver::tapButton("验证卡号"));
        ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30)) << UiDriver::screenText().utf8();
        EXPECT_FALSE(UiDriver::alertTitle().isEmpty());
        EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);
        EXPECT_EQ(form->tableView()->numberOfSections(), 1);
        ASSERT_TRUE(UiDriver::answerAlertAtIndex(0));
        drain();
    }
}

}  // namespace

namespace {

TEST_F(CardFormScreenTest, AQuickTapBeforeTheBankIsNamedStillUnfoldsTheWholeNumber) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    // The number typed and the button tapped at once, before the card-BIN query has even gone out.
    ASSERT_TRUE(UiDriver::typeTextInto(form->cardNoInputCell()->detailTextField(), kDebitCard));
    ASSERT_TRUE(UiDriver::tapButton("验证卡号"));
    ASSERT_TRUE(runUntil([&] { return form->tableView()->numberOfSections() > 1; }, 30));
    // The card-BIN answer comes after the card info: the form stays unfolded with the whole number.
    ASSERT_TRUE(runUntil([&] { return form->viewModel()->tempBankItem != nullptr; }, 30));
    fastForward(1);
    window->layoutIfNeeded();
    EXPECT_GT(form->tableView()->numberOfSections(), 1);
    EXPECT_EQ(form->myTitleLabel()->text(), String("填写卡信息"));
    EXPECT_EQ(textIn(form->cardNoInputCell()).stringByReplacingOccurrencesOfString(" ", ""), String(kDebitCard));
    EXPECT_EQ(form->viewModel()->cardInfo->card_no, String(kDebitCard));
}

}  // namespace

namespace {

// The server's card-info refusals (the sandbox's "refusals" of card-bins.json), each as the user
// meets it: the alert, the button the user taps and where that leads.
TEST_F(CardFormScreenTest, EachCardRefusalOfTheServerHasItsAlertAndWayOn) {
    struct Row {
        const char* number;
        const char* title;
        bool numberAsMessage;
        std::vector<String> buttons;
        const char* answer;
        const char* listTitle;  // the bank list the answer opens, or nullptr: the form stays
    };
    const Row rows[] = {
        // The card is bound already.
        {"6200000000000001",
         "该银行卡已绑定，请更换其他银行卡",
         false,
         {"支持银行卡", "确定"},
         "支持银行卡",
         "支持银行"},
        // Its type does not fit.
        {"6201000000000001", "卡类型不符，请更换储蓄卡", false, {"支持银行卡", "确定"}, "确定", nullptr},
        // Its bank is not supported: the user may still say the number is right and pick the bank.
        {"6202000000000001", "暂不支持该银行", true, {"修改卡号", "确认无误"}, "确认无误", "所属银行"},
        {"6202000000000001", "暂不支持该银行", true, {"修改卡号", "确认无误"}, "修改卡号", nullptr},
    };
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.number) + " " + row.answer);
        form->cardNoInputCell()->clearTextField();
        form->clearInputByCell(form->cardNoInputCell());
        form->viewModel()->userConfirmedCardBin = false;
        typeOnPad(form->cardNoInputCell(), row.number);
        fastForward(0.6);  // the button's lock after the last tap
        ASSERT_TRUE(UiDriver::tapButton("验证卡号"));
        ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30)) << UiDriver::screenText().utf8();
        EXPECT_EQ(UiDriver::alertTitle(), String(row.title));
        EXPECT_EQ(UiDriver::alertMessage(), row.numberAsMessage ? String(row.number) : String());
        EXPECT_EQ(UiDriver::alertButtonTitles(), row.buttons);
        EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);
        // A blocking alert: the next button does nothing meanwhile.
        const long before = server_->server().requestCount();
        form->clickNextButton(nullptr);
        drain();
        EXPECT_EQ(server_->server().requestCount(), before);
        ASSERT_TRUE(UiDriver::answerAlert(row.answer));
        fastForward(0.5);
        EXPECT_EQ(form->tableView()->numberOfSections(), 1);
        if (row.listTitle) {
            std::shared_ptr<QXWalletSupportBankListViewController> list;
            ASSERT_TRUE(runUntil(
                [&] {
                    list = std::dynamic_pointer_cast<QXWalletSupportBankListViewController>(
                        form->navigationController()->topViewController());
                    return list != nullptr;
                },
                30));
            EXPECT_EQ(list->myTitleLabel()->text(), String(row.listTitle));
            EXPECT_EQ(list->viewModel()->cardInfoRequestType, 11);
            form->navigationController()->popViewControllerAnimated(false);
            drain();
        } else {
            EXPECT_EQ(form->navigationController()->topViewController(), form);
            EXPECT_EQ(UiDriver::firstResponder(), form->cardNoInputCell()->detailTextField());
        }
    }
}

// A number whose bank the server cannot tell: the user picks it from the list, and the card is
// identified as a card of that bank.
TEST_F(CardFormScreenTest, ABankPickedFromTheListIdentifiesTheCard) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    typeOnPad(form->cardNoInputCell(), "6203000000000001");
    fastForward(0.6);
    ASSERT_TRUE(UiDriver::tapButton("验证卡号"));
    std::shared_ptr<QXWalletSupportBankListViewController> list;
    ASSERT_TRUE(runUntil(
        [&] {
            list = std::dynamic_pointer_cast<QXWalletSupportBankListViewController>(
                form->navigationController()->topViewController());
            return list != nullptr;
        },
        30))
        << UiDriver::screenText().utf8();
    EXPECT_FALSE(UiDriver::isAlertShown());
    EXPECT_EQ(list->myTitleLabel()->text(), String("所属银行"));
    ASSERT_TRUE(runUntil([&] { return list->tableView()->numberOfRowsInSection(0) > 0; }, 30));
    // The credit tab: the sandbox's one credit bank.
    ASSERT_TRUE(list->tableView()->tapRowAtIndexPath(IndexPath::indexPathForRowInSection(0, 0)));
    ASSERT_TRUE(runUntil([&] { return form->navigationController()->topViewController() == form; }, 30));
    ASSERT_TRUE(runUntil([&] { return form->tableView()->numberOfSections() > 1; }, 30))
        << UiDriver::screenText().utf8();
    EXPECT_TRUE(form->viewModel()->userConfirmedCardBin);
    EXPECT_EQ(form->viewModel()->cardInfo->bankName, String("沙箱信用卡银行"));
    fastForward(0.5);
    EXPECT_TRUE(form->cvvCell());  // a credit card asks for its CVV2
    EXPECT_EQ(QXWalletProgressHUD::hideAllHUDsForViewAnimated(form->view(), false), 0);

    // Giving a pick up forgets the bank.
    form->cancelSelectBank();
    EXPECT_TRUE(form->viewModel()->cardInfo->sub_bank_code.isNil());
    EXPECT_FALSE(form->viewModel()->userConfirmedCardBin);
}

}  // namespace

namespace {

// The host's card recognition screen: found by its name, told the form as its "delegate", and it
// reports the number it read through the form's selector.
class HostBankScanner : public ViewController {
public:
    PX_CLASS("TulvanWallet_BankDetectionController")
    static std::shared_ptr<HostBankScanner> create() { return ViewController::createAs<HostBankScanner>(); }
    px::ObjectRef delegate;

protected:
    HostBankScanner() = default;
    friend struct px::ui::UiAccess;
};

TEST_F(CardFormScreenTest, TheHostsCardRecognitionFillsTheCardNumber) {
    px::rt::ClassBuilder<HostBankScanner>("UIViewController")
        .field("delegate", &HostBankScanner::delegate)
        .registerClass();
    struct Unregister {
        ~Unregister() { px::rt::ClassRegistry::shared().unregisterClass("TulvanWallet_BankDetectionController"); }
    } unregister;
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    auto detect = std::dynamic_pointer_cast<Button>(form->cardNoInputCell()->accessoryView());
    ASSERT_TRUE(detect) << "no recognition button";
    detect->sendActionsForControlEvents(ControlEventTouchUpInside);
    drain();
    auto scanner = std::dynamic_pointer_cast<HostBankScanner>(form->navigationController()->topViewController());
    ASSERT_TRUE(scanner);
    EXPECT_EQ(scanner->delegate, form);
    // The scanner reads a card and goes back.
    px::rt::perform(scanner->delegate, "bankCardDetecionSuccessComplete:", {px::Value(String(kDebitCard))});
    scanner->delegate = nullptr;
    form->navigationController()->popViewControllerAnimated(false);
    fastForward(0.4);
    EXPECT_TRUE(textIn(form->cardNoInputCell()).isEmpty());  // not before 0.5 s
    fastForward(0.2);
    EXPECT_EQ(textIn(form->cardNoInputCell()).stringByReplacingOccurrencesOfString(" ", ""), String(kDebitCard));
    EXPECT_EQ(form->bankCardNumFromScan(), String(kDebitCard));
    ASSERT_TRUE(
        runUntil([&] { return form->bankSectionFooter()->bankLabel()->text() == String("沙箱储蓄银行 储蓄卡"); }, 30));
    EXPECT_TRUE(form->confirmButton()->isEnabled());
}

TEST_F(CardFormScreenTest, WithoutTheHostsRecognitionScreenThereIsNoButton) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    EXPECT_FALSE(std::dynamic_pointer_cast<Button>(form->cardNoInputCell()->accessoryView()));
}

}  // namespace

namespace {

// Agreement pages come from the server's card answer: they open only over https, titled without
// the brackets.
TEST_F(CardFormScreenTest, AgreementPagesOpenOnlyOverHttps) {
    setUser(false);
    auto form = open(11);
    ASSERT_TRUE(form);
    auto nav = form->navigationController();
    auto plain = QXWalletBankCardProtocolInfoItem::create(
        px::Dictionary{{"title", "《<隐私>政策》"}, {"url", "http://127.0.0.1/agreements/privacy.html"}});
    form->didClickedProtocolInfoItem(plain);
    drain();
    EXPECT_EQ(nav->topViewController(), form);
    auto secure = QXWalletBankCardProtocolInfoItem::create(
        px::Dictionary{{"title", "《<隐私>政策》"}, {"url", "https://127.0.0.1/agreements/privacy.html"}});
    form->didClickedProtocolInfoItem(secure);
    drain();
    auto web = std::dynamic_pointer_cast<QXWalletWebViewController>(nav->topViewController());
    ASSERT_TRUE(web);
    EXPECT_TRUE(web->urlStr().hasPrefix("https://127.0.0.1/agreements/privacy.html")) << web->urlStr().utf8();
    EXPECT_EQ(web->myTitleLabel()->text(), String("隐私政策"));
}

}  // namespace

namespace {

// The discount of the order ended while the user typed the card: the check is refused with the
// full price, and the user pays the full price or changes the card.
class EndedDiscountTest : public CardFormScreenTest {
protected:
    void answerWith(const char* answer) {
        constexpr const char* kEndedDiscountCard = "6225000001008032";  // the sandbox refuses it with 80320
        setUser(false);
        main()->isDoPay = true;
        main()->intoType = kQXWalletIntoTypePay;
        main()->orderInfo = QXWalletOrderInfo::create();
        main()->orderInfo->order_no = "o-8032";
        main()->orderInfo->sp_no = "sandbox-sp-1001";
        main()->orderInfo->total_amount = "1000";
        main()->orderInfo->consumer = UserConsumptionInfoItem::create();
        main()->orderInfo->consumer->setEasypay_amount("900");  // 9.00 with the discount
        auto form = open(2);
        ASSERT_TRUE(form);
        typeCardNumber(form, kEndedDiscountCard, "沙箱信用卡银行 信用卡");
        identifyAndExpand(form);
        fillCreditCardForm(form, "1230", "13800000001");
        fastForward(0.6);
        ASSERT_TRUE(UiDriver::tapButton("下一步"));
        ASSERT_TRUE(runUntil([] { return UiDriver::isAlertShown(); }, 30)) << UiDriver::screenText().utf8();
        EXPECT_TRUE(UiDriver::alertTitle().isEmpty());
        EXPECT_EQ(UiDriver::alertMessage(), String("优惠活动已结束，是否按原价支付"));
        EXPECT_EQ(UiDriver::alertButtonTitles(), (std::vector<String>{"修改卡号", "原价支付"}));
        ASSERT_TRUE(main()->orgAoumtItem);
        EXPECT_EQ(main()->orgAoumtItem->easypay_amount, String("1000"));
        // A blocking alert: the next button does nothing meanwhile.
        const long before = server_->server().requestCount();
        form->clickNextButton(nullptr);
        drain();
        EXPECT_EQ(server_->server().requestCount(), before);
        ASSERT_TRUE(UiDriver::answerAlert(answer));
        if (String(answer) == String("修改卡号")) {
            drain();
            EXPECT_FALSE(main()->orgAoumtItem);
            EXPECT_EQ(server_->server().requestCount(), before);  // nothing sent
            EXPECT_EQ(form->navigationController()->topViewController(), form);
            return;
        }
        // The check goes again at the full price and the SMS code page follows.
        ASSERT_TRUE(runUntil(
            [&] {
                return std::dynamic_pointer_cast<QXWalletSMSVerificationCodeViewController>(
                           form->navigationController()->topViewController()) != nullptr;
            },
            30))
            << UiDriver::screenText().utf8();
        EXPECT_TRUE(main()->orgAoumtItem);
    }
};

TEST_F(EndedDiscountTest, ChangingTheCardForgetsTheFullPrice) { answerWith("修改卡号"); }
TEST_F(EndedDiscountTest, TheFullPriceIsCheckedAgainAndGoesOn) { answerWith("原价支付"); }

}  // namespace
