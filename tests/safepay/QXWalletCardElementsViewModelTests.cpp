// The card form's view model: what each card operation kind shows, the row arithmetic, the texts,
// and its card-BIN, card-info and card-check exchanges with the sandbox server over loopback
// HTTPS (whose bank data is apps/sandbox-server/data/card-bins.json).
#include "CardElementsTestSupport.h"

#include <px/ui/Screen.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfo.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewModel.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/Views/Public/QXWalletPayAmountHeadView.h"

using namespace qxw;
using px::String;
using px::ui::IndexPath;

namespace {

// Numbers of the sandbox's card data: the check digits are computed by hand (Luhn).
constexpr const char* kDebitCard = "6217000000001236";
// The Luhn sum of this number is 30, a multiple of 10: doubling every second digit from the left
// gives 3+2+4+5 for 6225 and 2+2+6+6 for 1236. The debit number above adds up to 30 as well.
constexpr const char* kCreditCard = "6225000000001236";
// Ending in 4 instead of 6 brings the Luhn sum down from 30 to 28, so only the check digit is at
// fault. The first ten digits still match kDebitCard, so both numbers name the same bank.
constexpr const char* kDoubtedDebitCard = "6217000000001234";  // wrong check digit

// Fixture for all tests of this file. The view model reads the current user and the pay main
// manager, which outlive a single model, so each test sets the parts of them it depends on before
// it asks the model anything.
class CardElementsViewModelTest : public testsupport::CardElementsTest {
protected:
    // The current user, with the sandbox's mobile number.
    std::shared_ptr<QXWalletUserInfo> setUser(bool password, const char* name = "", int boundCards = 0) {
        // The mobile number is fixed here, so tests vary only the password, the name and the
        // number of bound cards. The card-check tests send this same number as their valid phone.
        return CardElementsTest::setUser(password, name, boundCards, "13800000001");
    }
    // Builds a card whose bank is already known, so the form unfolds, and whose five flags decide
    // which extra rows it asks for. The flags are positional booleans, in the order cvv, date,
    // name, identity, phone.
    static std::shared_ptr<QXWalletCardInfo> knownCard(bool cvv, bool date, bool name, bool identity, bool phone) {
        auto c = QXWalletCardInfo::create();
        c->card_no = kCreditCard;
        c->bankCode = "SBCB";
        c->bankName = "沙箱信用卡银行";
        c->needCompleteCvv = cvv;
        c->needCompleteDate = date;
        c->needCompleteName = name;
        c->needCompleteIdentify = identity;
        c->needCompletePhone = phone;
        return c;
    }
    // Sets the kind and nothing else. initConfig() is not run, so a test that needs a selected
    // card carried over into the form calls it itself.
    static std::shared_ptr<QXWalletCardElementsViewModel> model(int32_t kind) {
        auto vm = QXWalletCardElementsViewModel::create();
        vm->cardInfoRequestType = kind;
        return vm;
    }
    // Runs `start` with a completion and waits for the completion (time-bounded).
    px::ErrorRef await(const std::function<void(QXWalletCardElementsViewModel::ErrorBlock)>& start) {
        // A null result means success, which is why callers write EXPECT_FALSE(await(...)) for an
        // exchange that should work and ASSERT_TRUE(error) for one that should be refused.
        bool done = false;
        px::ErrorRef got;
        // The flag is set last, after the error is stored, so once the wait sees it the result is
        // complete. A completion that runs inside start works as well as one that comes later.
        start([&](const px::ErrorRef& e) {
            got = e;
            done = true;
        });
        // EXPECT is needed here because the ASSERT macros return without a value and cannot be
        // used in a function that returns one. After a timeout the result is null like a success,
        // but this line has already failed the test.
        EXPECT_TRUE(settled(done));
        return got;
    }
};

// ---- what each kind selects ----------------------------------------------------------------------

TEST_F(CardElementsViewModelTest, EachKindsTitleHeaderAndPredicates) {
    // One row per kind and user state. The user matters as much as the kind: kind 2 appears twice,
    // and the password alone changes its title, its header and whether giving up the payment is
    // offered.
    struct Case {
        int32_t kind;
        bool password;
        int boundCards;
        const char* title;
        double headerHeight;  // 0: the order-amount header (its own height)
        bool completion, binds, giveUp;
    };
    // The amount header scales with the screen: 125 points at a width of 320, and at 375 it is 375
    // / 320 * 125 = 146.48, rounded up to 147. The other headers have fixed heights.
    const float w = px::ui::Screen::mainScreen()->bounds().width();
    const Case cases[] = {
        {2, false, 0, "首次填卡支付", 0, false, true, true},  // first card while paying: amount header
        {2, true, 0, "填写卡号", 138, false, true, false},    // bind-card picture
        {11, false, 0, "填写卡号", 138, false, true, false},
        {3, true, 1, "完善信息", 45, true, false, false},  // "请完善您的银行卡信息"
        {6, true, 1, "完善信息", 45, true, false, false},
        {7, true, 1, "完善信息", 45, true, false, false},   // no entry sets it, yet it completes
        {4, true, 1, "填写卡号", 30, false, false, false},  // empty header
        {12, true, 0, "填写卡号", 30, false, false, false},
        {5, true, 0, "填写卡号", 30, false, false, false},  // never set: selects nothing
    };
    auto main = QXWalletPayMainManager::getInstance();
    // The order has to exist before the loop, because the first case builds the header that shows
    // its amount.
    main->orderInfo = QXWalletOrderInfo::create();
    main->orderInfo->total_amount = "1000";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Every case installs its own user before its model is asked anything, so no password or
        // card count carries over from the case before.
        setUser(c.password, "", c.boundCards);
        auto vm = model(c.kind);
        EXPECT_EQ(vm->naviTitle(), String(c.title));
        EXPECT_EQ(vm->isCompleteCardInfo(), c.completion);
        EXPECT_EQ(vm->isBindCardOrBindpay(), c.binds);
        EXPECT_EQ(vm->shouldShowGiveupPay(), c.giveUp);
        auto header = vm->generateTableHeaderViewWithControlTarget(nullptr);
        // The header is dereferenced below, so a null one must stop here. ASSERT leaves the whole
        // test, not just this case, so later kinds are then not checked.
        ASSERT_TRUE(header);
        if (c.headerHeight == 0) {
            EXPECT_TRUE(std::dynamic_pointer_cast<QXWalletPayAmountHeadView>(header));
            EXPECT_EQ(header->frame().height(), std::ceil(w / 320.0f * 125.0f));
            // The model keeps the very object it returned, not a second header.
            EXPECT_EQ(vm->payAmountHeader, header);
        } else {
            EXPECT_EQ(header->frame().height(), c.headerHeight);
        }
    }
}

// Amounts are strings in cents. The consumption item has a full price of 1250 and is paid by 800 +
// 200 = 1000, which gives ¥10.00 to pay, ¥12.50 as the original price and 2.50 off.
TEST_F(CardElementsViewModelTest, TheAmountHeaderShowsTheOrderAndItsDiscount) {
    setUser(false);
    auto main = QXWalletPayMainManager::getInstance();
    // No amount is set on this order, so the ¥10.00 expected below has to come from the
    // consumption item.
    main->orderInfo = QXWalletOrderInfo::create();
    auto vm = model(2);
    auto consumption = UserConsumptionInfoItem::create();
    consumption->total_amount = "1250";
    consumption->total_discount_amount = "250";
    consumption->setEasypay_amount("800");
    consumption->setBalance_pay_amount("200");
    // Must be in place before the header is generated, since the label and the button title are
    // checked right after without any refresh.
    vm->payItem->userConsumptionItem = consumption;
    auto header =
        std::dynamic_pointer_cast<QXWalletPayAmountHeadView>(vm->generateTableHeaderViewWithControlTarget(nullptr));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->orderAmountLabel()->text(), String("¥10.00"));
    auto title = header->discountBtn()->attributedTitleForState(px::ui::ControlStateNormal);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(), String("原价¥12.50，已优惠2.50元"));
    // Index 2 is the ¥ sign, just behind the two characters of 原价. The old price is struck through
    // from there, while the word at index 0 stays plain.
    const auto struck = title->attributeAtIndexEffectiveRange(px::ui::kStrikethroughStyleAttributeName, 2);
    EXPECT_EQ(struck.intValue(), 1);
    EXPECT_TRUE(title->attributeAtIndexEffectiveRange(px::ui::kStrikethroughStyleAttributeName, 0).isNil());

    // The parts to pay now add up to the full price, 1250 + 0 = 1250, so the text turns into the
    // general prompt. total_discount_amount still says 250, which shows that this field alone does
    // not decide the wording.
    consumption->setEasypay_amount("1250");
    consumption->setBalance_pay_amount("0");
    EXPECT_EQ(vm->attributeDiscountInfo()->string(), String("查看更多优惠"));
}

// ---- rows ------------------------------------------------------------------------------------

TEST_F(CardElementsViewModelTest, RowLayoutFollowsTheKindAndTheNeededElements) {
    // The row of each element, hand-computed from the card's needs: "-" where it has none.
    struct Case {
        // Shown in the failure trace, as two cases share kind 11 and the kind would not tell them
        // apart.
        const char* what;
        int32_t kind;
        bool password;
        const char* name;
        bool cvv, date, needName, identity, phone;
        long sections;
        // Has one entry per section, so its length must equal the sections field above.
        std::vector<long> rows;  // per section
        IndexPath cardInput, cvvRow, dateRow, nameRow, identityRow, phoneRow;
    };
    // Matches no real row, since the loops below start at 0. An element with this path must
    // therefore be denied by its predicate on each row.
    const IndexPath none{-1, -1};
    // Section 0 holds the card number, the next one the CVV and expiry rows, the last one name,
    // identity and phone. Missing elements leave no gap: with expiry only, the date moves up to
    // {1, 0}, and without an identity row the phone moves from {2, 2} to directly below the name.
    const Case cases[] = {
        {"credit card, all needed",
         11,
         false,
         "",
         true,
         true,
         true,
         true,
         true,
         3,
         {1, 2, 3},
         {0, 0},
         {1, 0},
         {1, 1},
         {2, 0},
         {2, 1},
         {2, 2}},
        {"debit card, holder rows only",
         11,
         false,
         "",
         false,
         false,
         true,
         false,
         true,
         2,
         {1, 2},
         {0, 0},
         none,
         none,
         {1, 0},
         none,
         {1, 1}},
        {"expiry only",
         3,
         false,
         "",
         false,
         true,
         false,
         false,
         false,
         2,
         {1, 1},
         {0, 0},
         none,
         {1, 0},
         none,
         none,
         none},
        {"known name over the number",
         2,
         true,
         "张三",
         false,
         false,
         false,
         true,
         true,
         2,
         {2, 2},
         {0, 1},
         none,
         none,
         none,
         {1, 0},
         {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Kind 3 also runs without a password here, so its number is a typed input at {0, 0}. With
        // a known name and a password, the name takes row 0 and pushes the input to {0, 1}.
        setUser(c.password, c.name);
        auto vm = model(c.kind);
        vm->cardInfo = knownCard(c.cvv, c.date, c.needName, c.identity, c.phone);
        // Guards the layout checks: the extra sections belong to a card whose details are known.
        // The folded model at the end of this test has no card and shows a single section.
        ASSERT_TRUE(vm->shouldCheckCardInfo());
        const long sections = vm->numberOfSectionsInTableView(nullptr);
        EXPECT_EQ(sections, c.sections);
        // Bounded by both counts, so a wrong number of sections, already reported above, does not
        // read past the end of the expected rows.
        for (long s = 0; s < sections && s < long(c.rows.size()); ++s)
            EXPECT_EQ(vm->numberOfRowsInSection(s), c.rows[s]);
        // Visits every row the model reports and compares all six predicates with the expected
        // path. Comparing for equality catches a predicate that misses its own row as well as one
        // that also claims another row: the first case makes 6 rows times 6 checks.
        for (long s = 0; s < sections; ++s) {
            for (long r = 0; r < vm->numberOfRowsInSection(s); ++r) {
                const IndexPath ip{s, r};
                SCOPED_TRACE(testing::Message() << s << "," << r);
                EXPECT_EQ(vm->detectIsCardNoInputCellByIndexPath(ip), ip == c.cardInput);
                EXPECT_EQ(vm->detectIsCVV2InputCellByIndexPath(ip), ip == c.cvvRow);
                EXPECT_EQ(vm->detectIsDateInputCellByIndexPath(ip), ip == c.dateRow);
                EXPECT_EQ(vm->detectIsTrueNameInputCellByIndexPath(ip), ip == c.nameRow);
                EXPECT_EQ(vm->detectIsIdentityCodeInputCellByIndexPath(ip), ip == c.identityRow);
                EXPECT_EQ(vm->detectIsPhoneInputCellByIndexPath(ip), ip == c.phoneRow);
            }
        }
        // Section 0 is never the last one here, as each case has at least two sections. It gets
        // the 40-point footer, and the last section gets none.
        EXPECT_EQ(vm->tableViewHeightForFooterInSection(nullptr, 0), 40);
        EXPECT_EQ(vm->tableViewHeightForFooterInSection(nullptr, sections - 1), 0);
    }
    // Folded (no bank known yet): the card number alone.
    setUser(false);
    // Without a card the model offers just the number row, because nothing is known yet about what
    // else to ask.
    auto folded = model(11);
    EXPECT_EQ(folded->numberOfSectionsInTableView(nullptr), 1);
    EXPECT_TRUE(folded->detectIsCardNoInputCellByIndexPath({0, 0}));
}

// For a bound card the user's password decides how the number appears: as a fixed display row, or
// as an empty field to type into.
TEST_F(CardElementsViewModelTest, BoundCardRowsAndTexts) {
    setUser(true, "");
    auto bound = QXWalletCardInfo::create();
    bound->card_no = "6225********8888";
    bound->bankName = "沙箱信用卡银行";
    bound->bankCode = "SBCB";
    bound->cardType = 1;
    auto vm = model(6);
    // The selected card must be set before initConfig(), which takes the masked number and the
    // bank from it.
    vm->selectedCardInfo = bound;
    vm->initConfig();
    EXPECT_EQ(vm->cardInfo->cardNoBind, String("6225********8888"));
    // The bank item is filled from the bound card itself, without a card-BIN query.
    ASSERT_TRUE(vm->tempBankItem);
    EXPECT_EQ(vm->tempBankItem->bankCode, String("SBCB"));
    EXPECT_TRUE(vm->detectIsCardNoDisplayCellByIndexPath({0, 0}));
    EXPECT_FALSE(vm->detectIsCardNoInputCellByIndexPath({0, 0}));
    EXPECT_EQ(vm->cardNumStringForCell(), String("沙箱信用卡银行信用卡尾号8888"));
    // Changed on the shared card after initConfig(), and the text follows, so the model reads the
    // type when asked and keeps no finished string. The cell text names the type only for a credit
    // card (1), while the placeholder also names 储蓄卡 for 0. Both end in the last four digits,
    // 8888.
    bound->cardType = 0;
    EXPECT_EQ(vm->cardNumStringForCell(), String("沙箱信用卡银行尾号8888"));
    EXPECT_EQ(vm->placeHolderTextForCell(), String("沙箱信用卡银行储蓄卡尾号8888"));

    // Without a password the user types the card again.
    setUser(false);
    // Same bound card, but without a password neither its number nor its bank is carried over, so
    // the form starts blank.
    auto again = model(6);
    again->selectedCardInfo = bound;
    again->initConfig();
    EXPECT_TRUE(again->cardInfo->card_no.isNil());
    EXPECT_TRUE(again->cardInfo->bankCode.isNil());
    EXPECT_FALSE(again->tempBankItem);
}

TEST_F(CardElementsViewModelTest, IdentityAndPhoneRowsFollowTheUsersDisplayTypes) {
    // The returned object is the current user itself. The loop changes its display types in place,
    // and the one model has to answer differently each time.
    auto u = setUser(true, "张三");
    auto vm = model(11);
    // Both identity and phone are needed by the card, so a row that is hidden below is hidden by
    // the display type alone.
    vm->cardInfo = knownCard(false, false, false, true, true);
    auto types = px::MutableArray::create();
    auto id = QXWalletIdentityTypeItem::makeWithDictionary(px::Dictionary{{"type", "1"}, {"description", "身份证"}});
    types->addObject(px::Value(id));
    vm->cardInfo->supportIdentityTypes = types;
    vm->cardInfo->identity_type = "1";
    struct Case {
        unsigned long identityPlay, phonePlay;
        bool identityRow, phoneRow, autoIdentity, disableIdentity, autoPhone;
    };
    // Type 0 shows a prefilled row that can be edited, type 1 hides the row, and type 2 shows it
    // prefilled with the identity locked. Identity and phone have separate types, moved together
    // here to keep the table short.
    const Case cases[] = {{0, 0, true, true, true, false, true},
                          {1, 1, false, false, false, false, false},
                          {2, 2, true, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identityPlay);
        u->identityCodePlayType = c.identityPlay;
        u->phoneDisPlayType = c.phonePlay;
        EXPECT_EQ(vm->shouldShowIdentitiyCodeCell(), c.identityRow);
        EXPECT_EQ(vm->shouldShowPhoneCell(), c.phoneRow);
        EXPECT_EQ(vm->shouldAutoInputIdentitiyCodeCell(), c.autoIdentity);
        EXPECT_EQ(vm->shouldDisableInputIdentityCodeCell(), c.disableIdentity);
        EXPECT_EQ(vm->shouldAutoInputPhoneCell(), c.autoPhone);
    }
    // Other kinds show what the card needs, whatever the display types say.
    vm->cardInfoRequestType = 3;
    u->identityCodePlayType = 1;
    u->phoneDisPlayType = 1;
    EXPECT_TRUE(vm->shouldShowIdentitiyCodeCell());
    EXPECT_TRUE(vm->shouldShowPhoneCell());
}

// ---- variants --------------------------------------------------------------------------------

TEST_F(CardElementsViewModelTest, VerifyVariants) {
    setUser(true, "张三", 1);
    // Both variants set kind 13 in their own create(), so they do not go through the model()
    // helper.
    auto boundVerify = QXWalletCardElementsViewModel_AlreadyBindCardVerify::create();
    EXPECT_EQ(boundVerify->cardInfoRequestType, 13);
    EXPECT_EQ(boundVerify->naviTitle(), String("校验银行卡"));
    boundVerify->cardInfo = knownCard(false, false, false, true, false);
    // The user has a password and a known name, yet this variant shows no name row, so the number
    // stays at row 0 and section 0 has one row. The other variant does show the name, as checked
    // below.
    EXPECT_FALSE(boundVerify->detectIsTrueNameDisplayCellByIndexPath({0, 0}));
    EXPECT_TRUE(boundVerify->detectIsCardNoInputCellByIndexPath({0, 0}));
    EXPECT_EQ(boundVerify->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(boundVerify->shouldShowIdentitiyCodeCell());
    EXPECT_FALSE(boundVerify->shouldShowPhoneCell());
    // Card type 2 reads 储蓄卡 as long as the bank item has no type name of its own. Once type_name
    // is set, it replaces the derived word.
    boundVerify->tempBankItem = QXWalletBankItem::create();
    boundVerify->tempBankItem->bankCode = "SBDB";
    boundVerify->tempBankItem->bankName = "沙箱储蓄银行";
    boundVerify->tempBankItem->cardType = 2;
    EXPECT_EQ(boundVerify->bankInfoForSectionFooterViewWithInputBankInfo(), String("沙箱储蓄银行 储蓄卡"));
    boundVerify->tempBankItem->type_name = "借记卡";
    EXPECT_EQ(boundVerify->bankInfoForSectionFooterViewWithInputBankInfo(), String("沙箱储蓄银行 借记卡"));

    auto newVerify = QXWalletCardElementsViewModel_AddCardVerify::create();
    EXPECT_EQ(newVerify->cardInfoRequestType, 13);
    // The user was set up with one bound card and the answer is still true, so the pay item's
    // array decides and not the user's count. One entry in that array, even a blank card, turns it
    // to false.
    EXPECT_TRUE(newVerify->isBlockCancel());  // its pay item has no bound card
    newVerify->payItem->bindCardArray = px::MutableArray::create();
    newVerify->payItem->bindCardArray->addObject(px::Value(QXWalletCardInfo::create()));
    EXPECT_FALSE(newVerify->isBlockCancel());

    // The name: hidden for display type 0, shown above the number otherwise.
    auto u = setUser(true, "张三");
    u->nameDisPlayType = 0;
    EXPECT_TRUE(newVerify->trueNameFromUser().isNil());
    EXPECT_FALSE(newVerify->detectIsTrueNameDisplayCellByIndexPath({0, 0}));
    EXPECT_TRUE(newVerify->detectIsCardNoInputCellByIndexPath({0, 0}));
    // With type 2 the name is shown but cannot be edited. It takes row 0, so the number input
    // moves to {0, 1} and section 0 grows to two rows.
    u->nameDisPlayType = 2;
    EXPECT_EQ(newVerify->trueNameFromUser(), String("张三"));
    EXPECT_TRUE(newVerify->shouldDisableName());
    EXPECT_TRUE(newVerify->detectIsTrueNameDisplayCellByIndexPath({0, 0}));
    EXPECT_TRUE(newVerify->detectIsCardNoInputCellByIndexPath({0, 1}));
    EXPECT_EQ(newVerify->numberOfRowsInSection(0), 2);
}

// ---- texts -----------------------------------------------------------------------------------

TEST_F(CardElementsViewModelTest, AgreementLineIsEscapedAndLinksOnlySecurePages) {
    // Wraps a title and a URL as the array entry the protocol info expects, so the cases below
    // differ only in these two strings.
    auto item = [](const char* title, const char* url) {
        return px::Value(QXWalletBankCardProtocolInfoItem::create(px::Dictionary{{"title", title}, {"url", url}}));
    };
    auto vm = model(11);
    vm->cardInfo = QXWalletCardInfo::create();
    auto info = QXWalletBankCardProtocolInfo::create(
        px::Dictionary{{"prefix", "同意"}, {"separator", "、"}, {"last_separator", "和"}});
    info->bankCardProtocolInfoItemArray = px::MutableArray::create();
    info->bankCardProtocolInfoItemArray->addObject(item("《A》", "https://a.example/a"));
    vm->cardInfo->protocolInfo = info;
    // With a single agreement neither separator is used. The comparison covers the markup to the
    // character, including the two spaces after the font tag.
    EXPECT_EQ(vm->protocolInfoText(),
              String("同意<font  size='12' color='#999999'><a href='https://a.example/a'>《A》</a></font>"));
    // Three items show where the separators go: 、 before the middle one and 和 before the last.
    // Titles are escaped, so <B> becomes &lt;B&gt; and cannot act as markup. The http page stays
    // plain text, as only https pages become links.
    info->bankCardProtocolInfoItemArray->addObject(item("<B>", ""));
    info->bankCardProtocolInfoItemArray->addObject(item("C'&\"", "http://c.example/c"));
    EXPECT_EQ(vm->protocolInfoText(),
              String("同意<font  size='12' color='#999999'><a href='https://a.example/a'>《A》</a></font>"
                     "、&lt;B&gt;和C&#39;&amp;&quot;"));
}

TEST_F(CardElementsViewModelTest, BankStripPrefersTheServersBank) {
    auto vm = model(11);
    // With neither a queried bank nor card info there is nothing to show, so the strip is hidden.
    EXPECT_FALSE(vm->shouldShowBankSectionFooter());
    vm->tempBankItem = QXWalletBankItem::create();
    vm->tempBankItem->bankCode = "SBCB";
    vm->tempBankItem->bankName = "沙箱信用卡银行";
    vm->tempBankItem->bankUrl = "https://127.0.0.1/banks/SBCB.png";
    vm->tempBankItem->cardType = 1;
    EXPECT_TRUE(vm->shouldShowBankSectionFooter());
    EXPECT_EQ(vm->bankInfoForSectionFooterView(), String("沙箱信用卡银行 信用卡"));
    EXPECT_EQ(vm->bankImageUrlForSectionFooterView(), String("https://127.0.0.1/banks/SBCB.png"));
    EXPECT_FALSE(vm->shouldShowOneCentBind());
    // The bank item from above is still set. As soon as the card info has a bank, name and type
    // come from there, and the strip changes from 沙箱信用卡银行 to 沙箱协议银行.
    vm->cardInfo = QXWalletCardInfo::create();
    vm->cardInfo->bankCode = "SBAB";
    vm->cardInfo->bankName = "沙箱协议银行";
    vm->cardInfo->cardType = 2;
    // This text alone turns on the one-cent notice. The strip is then 50 points high, and the
    // footer of section 0 takes the same height instead of the 40 that the row-layout cards get.
    vm->cardInfo->oneCentBindDesc = "需支付0.01元验证银行卡";
    EXPECT_EQ(vm->bankInfoForSectionFooterView(), String("沙箱协议银行 储蓄卡"));
    EXPECT_TRUE(vm->shouldShowOneCentBind());
    EXPECT_EQ(vm->heightOfBankSectionFooterView(), 50);
    EXPECT_EQ(vm->tableViewHeightForFooterInSection(nullptr, 0), 50);
}

// ---- card BIN ---------------------------------------------------------------------------------

TEST_F(CardElementsViewModelTest, CardBinIsAskedOnlyWhenTheFirstTenDigitsChange) {
    auto vm = model(11);
    // A new model has no earlier number to compare with, so the first number is always asked.
    EXPECT_TRUE(vm->needQueryCardBin(kDebitCard));
    // A successful query stores the number in cardInfo->card_no, and the checks that follow
    // compare new input with it.
    EXPECT_FALSE(await([&](auto done) { vm->queryCardBinCardNoWithBlock(kDebitCard, done); }));
    ASSERT_TRUE(vm->tempBankItem);
    EXPECT_EQ(vm->tempBankItem->bankCode, String("SBDB"));
    EXPECT_EQ(vm->tempBankItem->cardType, 2);
    EXPECT_EQ(vm->cardInfo->card_no, String(kDebitCard));

    // Spaces are ignored and only the first ten digits count. This input and the next both reduce
    // to 6217000000, the start of the stored number, so the known bank still holds. 6217000010
    // differs in the ninth digit, and nine digits are too few to compare.
    EXPECT_FALSE(vm->needQueryCardBin("6217 0000 00"));
    EXPECT_FALSE(vm->needQueryCardBin("6217 0000 0099 99"));
    EXPECT_TRUE(vm->needQueryCardBin("6217 0000 10"));
    EXPECT_TRUE(vm->needQueryCardBin("6217 0000 0"));
    // Stored and typed numbers are identical here, yet the query is still wanted: below ten
    // characters a match proves nothing.
    vm->cardInfo->card_no = "621700000";  // 9 characters: always asked
    EXPECT_TRUE(vm->needQueryCardBin("621700000"));

    // An unknown bank, and a number too short to name one.
    auto unknown = await([&](auto done) { vm->queryCardBinCardNoWithBlock("4000000000000002", done); });
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->code(), -1);
    EXPECT_TRUE(unknown->domain().isEmpty());
    auto shortNumber = await([&](auto done) { vm->queryCardBinCardNoWithBlock("621700000", done); });
    ASSERT_TRUE(shortNumber);
    EXPECT_EQ(shortNumber->code(), -1);
}

// ---- card info --------------------------------------------------------------------------------

TEST_F(CardElementsViewModelTest, CardInfoFillsTheCardsNeedsFromTheServer) {
    setUser(false);
    auto vm = model(11);
    // The answer replaces the missing card info, and its flags then drive the layout: the number,
    // then CVV and expiry, then the holder's rows, three sections in all.
    EXPECT_FALSE(await([&](auto done) { vm->getCardInfoBlock(kCreditCard, done); }));
    ASSERT_TRUE(vm->cardInfo);
    EXPECT_EQ(vm->cardInfo->card_no, String(kCreditCard));
    EXPECT_EQ(vm->cardInfo->bankCode, String("SBCB"));
    EXPECT_TRUE(vm->cardInfo->needCompleteCvv);
    EXPECT_TRUE(vm->cardInfo->needCompleteDate);
    EXPECT_TRUE(vm->cardInfo->needCompleteName);
    ASSERT_TRUE(vm->cardInfo->supportIdentityTypes);
    EXPECT_EQ(vm->cardInfo->supportIdentityTypes->count(), 1u);
    EXPECT_TRUE(vm->shouldCheckCardInfo());
    EXPECT_EQ(vm->numberOfSectionsInTableView(nullptr), 3);

    // A user with a password and a known name need not type the name again.
    setUser(true, "张三");
    auto known = model(11);
    EXPECT_FALSE(await([&](auto done) { known->getCardInfoBlock(kDebitCard, done); }));
    EXPECT_FALSE(known->cardInfo->needCompleteName);
    EXPECT_EQ(known->numberOfRowsInSection(0), 2);
}

TEST_F(CardElementsViewModelTest, DoubtedNumberWaitsForTheUsersConfirmation) {
    setUser(false);
    auto vm = model(11);
    // A doubtful number is not an error: the completion gets null. The caller must ask
    // isInputNumberMaybeError() before it uses cardInfo, which is still null at this point.
    EXPECT_FALSE(await([&](auto done) { vm->getCardInfoBlock(kDoubtedDebitCard, done); }));
    EXPECT_TRUE(vm->isInputNumberMaybeError());
    EXPECT_FALSE(vm->cardInfo);  // only the answer is kept
    ASSERT_TRUE(vm->cardInfoResult);

    // Setting the flag ends the doubt at once, without the server. The second request has to
    // follow, since only its answer fills cardInfo.
    vm->userConfirmedCardBin = true;
    EXPECT_FALSE(vm->isInputNumberMaybeError());
    EXPECT_FALSE(await([&](auto done) { vm->getCardInfoBlock(kDoubtedDebitCard, done); }));
    ASSERT_TRUE(vm->cardInfo);
    EXPECT_EQ(vm->cardInfo->bankCode, String("SBDB"));
    EXPECT_TRUE(vm->cardInfo->card_algorithm_check.isEmpty());  // the server did not doubt it again
}

// Calls the error handler directly, without a server, to pin what each code does to the two values
// that shape the next request: the sub-bank code and the confirmed flag.
TEST_F(CardElementsViewModelTest, CardInfoErrorsAndTheSubBankCode) {
    struct Case {
        long code;
        bool subBankBefore, confirmedBefore;
        bool subBankAfter, confirmedAfter;
    };
    // The first two rows form a sequence: 100010 removes the sub-bank code if there is one, and
    // only without it marks the BIN as confirmed. 100026 and 100040 drop the code but keep the
    // confirmation, 5010 clears both, and 100027, 100028 and 1 leave both alone.
    const Case cases[] = {
        {100010, true, false, false, false},  // first time: the sub-bank code goes
        {100010, false, false, false, true},  // second time: the BIN counts as confirmed
        {100026, true, true, false, true},   {100040, true, true, false, true}, {100027, true, true, true, true},
        {100028, true, true, true, true},    {1, true, true, true, true},       {5010, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new model per case, because the handler changes the state that the next case would
        // start from.
        auto vm = model(11);
        vm->cardInfo = QXWalletCardInfo::create();
        if (c.subBankBefore) vm->cardInfo->sub_bank_code = "SBDB";
        vm->userConfirmedCardBin = c.confirmedBefore;
        px::ErrorRef got;
        auto sent = px::Error::create("拒绝", c.code);
        vm->handleGetCardInfoResultCardNumberErrorBlock(nullptr, kDebitCard, sent,
                                                        [&](const px::ErrorRef& e) { got = e; });
        // Whatever the handler resets, the caller receives the error it was given, unchanged.
        EXPECT_EQ(got, sent);
        EXPECT_EQ(!vm->cardInfo->sub_bank_code.isEmpty(), c.subBankAfter);
        EXPECT_EQ(vm->userConfirmedCardBin, c.confirmedAfter);
    }
}

// ---- card check --------------------------------------------------------------------------------

TEST_F(CardElementsViewModelTest, CardCheckKeepsTheCheckedCardForTheSmsStep) {
    setUser(false);
    auto main = QXWalletPayMainManager::getInstance();
    main->verifiedPayPassword = "";
    auto vm = model(11);
    // The check works on the card found by this request, so a failure here must end the test.
    ASSERT_FALSE(await([&](auto done) { vm->getCardInfoBlock(kCreditCard, done); }));
    // A value the call does not return on success, so the 0 expected below proves that the call
    // assigned it.
    int32_t code = -99;
    auto error = await([&](auto done) {
        // The return value only tells whether the request was started. The result of the check
        // comes through the completion, which is why both are captured.
        code = vm->checkCardInfoIdentifyPhone_numberCvv2Valid_dateIsResendSMSBlock(
            "张三", "110101199001011234", "13800000001", "123", "3012", false, done);
    });
    EXPECT_EQ(code, 0);  // under way
    ASSERT_FALSE(error) << error->domain().utf8();
    ASSERT_TRUE(vm->checkCardInfoResult);
    EXPECT_EQ(vm->checkCardInfoResult->sms_length, 6);
    ASSERT_TRUE(vm->tempCardInfo);
    // The checked card is kept apart in tempCardInfo with the typed values, marked as still
    // needing the SMS code. The next step takes the card from there.
    EXPECT_TRUE(vm->tempCardInfo->needCheckVcode);
    EXPECT_EQ(vm->tempCardInfo->cvv2, String("123"));
    EXPECT_EQ(vm->tempCardInfo->valid_date, String("3012"));  // year then month, as the form sends it
    EXPECT_EQ(vm->tempCardInfo->sub_bank_code, String("SBCB"));
    EXPECT_EQ(vm->tempCardInfo->trueName, String("张三"));

    auto sms = vm->buildSMSVerificationCodeViewModel(QXWalletSMSVerificationCodeViewModel::create());
    EXPECT_EQ(sms->verifyicationVCIntoType, 2);
    ASSERT_TRUE(sms->payItem);
    // The SMS step gets its own pay item, so selecting the checked card there leaves the form's
    // pay item as it was.
    EXPECT_NE(sms->payItem, vm->payItem);
    EXPECT_EQ(sms->payItem->selectedBandCard, vm->tempCardInfo);

    // A resend that succeeds calls nothing and keeps the answer.
    auto kept = vm->checkCardInfoResult;
    bool called = false;
    // await() cannot be used for this call: a successful resend never runs its completion, so the
    // wait would time out and fail.
    vm->checkCardInfoIdentifyPhone_numberCvv2Valid_dateIsResendSMSBlock("张三", "", "13800000001", "123", "3012", true,
                                                                        [&](const px::ErrorRef&) { called = true; });
    fastForward(1);
    // With no completion to wait for, the end of the exchange is seen by the manager letting go of
    // its request.
    ASSERT_TRUE(
        runUntil([&] { return !TulvanWalletSafePayLogic::sharedLogic()->bankCardManager()->checkCardInfoReq(); }, 30));
    // Runs what is still queued first. Otherwise a completion posted late could be missed and the
    // check below would pass too early.
    drain();
    EXPECT_FALSE(called);
    EXPECT_EQ(vm->checkCardInfoResult, kept);

    // The flow ends: what was typed goes.
    vm->clearTypedSecrets();
    EXPECT_TRUE(vm->tempCardInfo->cvv2.isNil());
    EXPECT_TRUE(vm->tempCardInfo->valid_date.isNil());
    EXPECT_TRUE(vm->cardInfo->cvv2.isNil());
}

TEST_F(CardElementsViewModelTest, CardCheckRefusalsReachTheCompletionAndClearTheOriginalAmounts) {
    setUser(false);
    auto main = QXWalletPayMainManager::getInstance();
    struct Case {
        const char* phone;
        const char* cvv2;
        const char* date;
        long code;
    };
    // Each case breaks one field and keeps the other two valid, so the code points to that field:
    // a phone of 10 digits instead of 11, a CVV of 2 digits, and 3013, whose month would be 13.
    const Case cases[] = {
        {"1380000000", "123", "3012", 5014}, {"13800000001", "12", "3012", 5015}, {"13800000001", "123", "3013", 5016}};
    // One model serves all three cases. A refusal leaves the card info usable, so the user can
    // correct a field and try again.
    auto vm = model(11);
    ASSERT_FALSE(await([&](auto done) { vm->getCardInfoBlock(kCreditCard, done); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Set again in each round because a refusal clears it. Without this, the later cases would
        // pass on the null left by the first.
        main->orgAoumtItem = QXWalletOriginalAoumtItem::create();
        auto error = await([&](auto done) {
            vm->checkCardInfoIdentifyPhone_numberCvv2Valid_dateIsResendSMSBlock("张三", "", c.phone, c.cvv2, c.date,
                                                                                false, done);
        });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), c.code);
        EXPECT_FALSE(error->domain().isEmpty());
        EXPECT_FALSE(main->orgAoumtItem);
        // A refused check must leave no checked card behind, or the SMS step could go on with it.
        EXPECT_FALSE(vm->tempCardInfo);
    }
}

TEST_F(CardElementsViewModelTest, LeavingTheFormReportsACancelToTheHostsBindCallbackOnce) {
    auto main = QXWalletPayMainManager::getInstance();
    int calls = 0;
    long code = 0;
    // Counts the calls and keeps the last code. A null error would be recorded as 0, so the
    // expected 2 also proves that an error was passed.
    main->externBindResultBlock = [&](const px::ErrorRef& e, const px::Value&) {
        ++calls;
        code = e ? e->code() : 0;
    };
    auto vm = model(11);
    vm->bindResult();
    // The second call must do nothing: the host is told about the outcome once, however often the
    // form reports that it is being left.
    vm->bindResult();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, 2);
}

}  // namespace
