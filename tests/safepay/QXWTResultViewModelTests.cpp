// The result page's model: the table built from a pay result, the entry kind's extra row, and the
// fingerprint offer with its per-user untick count.
#include <limits>
#include <px/device/Profile.h>

#include "ResultScreenTestSupport.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "safepay/UI/Models/Result/QXWalletBSCPayResultInfo.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

using namespace qxw;
using px::String;

namespace {

// The tests feed the model two ways: through the fields of mm(), which hold the entry kind and the
// order, and through a show item passed to model(). They then compare whole rows as single strings
// built by row().
class ResultViewModelTest : public testsupport::ResultScreenTest {
protected:
    // These fields outlive a test. The entry kind test, for example, ends with intoType 2 and
    // isTransferToAccount true, which would give a later test's model an extra refund row.
    void TearDown() override {
        mm()->intoType = kQXWalletIntoTypePay;
        mm()->isTransferToAccount = false;
        mm()->isTulvanAccount = false;
        testsupport::ResultScreenTest::TearDown();
    }
    static std::shared_ptr<QXWTResultViewModel> model(const std::shared_ptr<QXWalletPayResultShowInfoItem>& show,
                                                      int32_t type = kQXWTResultTypeSuccess) {
        return QXWTResultViewModel::createWithTypeShowInfosDesc(type, show, "statecode={0};order_no={o};notify={};");
    }
    // "title|detail|RRGGBB" of a row ("" for no colour).
    static String row(const std::shared_ptr<QXWTResultViewModel>& vm, long section, long r) {
        // The index path takes the row first and the section second, the reverse of this helper's
        // own parameters.
        auto cell = vm->cellDataAtIndexPath(px::ui::IndexPath::indexPathForRowInSection(r, section));
        String colour;
        // Only these two colours are recognised. Another colour reads as empty, just like no
        // colour, so a new row colour has to be listed here before a case can expect it.
        for (const char* hex : {"999999", "E94643"})
            if (cell->textColor && cell->textColor->isEqual(*CommonUI::colorWithStr(hex))) colour = hex;
        // Nil and empty text compare equal this way, and a blank cell reads "||".
        auto text = [](const String& s) { return s.isNil() ? String::empty() : s; };
        return text(cell->title) + "|" + text(cell->detail) + "|" + colour;
    }
};

TEST_F(ResultViewModelTest, ANewPayResultCarriesAnEmptyShowItem) {
    EXPECT_TRUE(QXWalletPayResultInfo::create()->payResultShowInfoItem);
    EXPECT_TRUE(QXWalletBSCPayResultInfo::create()->payResultShowInfoItem);
    auto vm = model(QXWalletPayResultInfo::create()->payResultShowInfoItem);
    EXPECT_EQ(vm->numberOfSections(), 0);
    EXPECT_TRUE(vm->willHideTopHeaderLine());
}

// A non-empty list becomes one section, orders before pay types, and an empty list leaves no gap.
// With two order rows and one pay type, section 0 has two rows and section 1 has one. Amounts are
// shown as given, so "1000" becomes "¥ 1000".
TEST_F(ResultViewModelTest, OrderAndPayTypeRowsBecomeSections) {
    using L = testsupport::ResultScreenTest::Lines;
    struct Case {
        const char* name;
        L orders, payTypes;
        std::vector<std::vector<const char*>> sections;  // rows of each section
    };
    const Case cases[] = {
        {"both lists",
         {line("订单金额", "1000"), line("优惠金额", "100")},
         {line("银行卡", "900")},
         {{"订单金额|¥ 1000|999999", "优惠金额|-¥ 100|E94643"}, {"银行卡|¥ 900|999999"}}},
        // The sign follows the row's place: a lone discount row is row 0.
        {"discount only", {line("优惠金额", "100")}, {}, {{"优惠金额|¥ 100|999999"}}},
        {"pay type without amount", {}, {line("余额"), line("银行卡", "5")}, {{"余额||", "银行卡|¥ 5|999999"}}},
        {"nothing", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto vm = model(showItem(c.orders, c.payTypes));
        // The counts are asserted, not just expected, because the loops below index by them.
        ASSERT_EQ(vm->numberOfSections(), static_cast<long>(c.sections.size()));
        for (std::size_t s = 0; s < c.sections.size(); ++s) {
            ASSERT_EQ(vm->numberOfRowsAtSection(static_cast<long>(s)), static_cast<long>(c.sections[s].size()));
            for (std::size_t r = 0; r < c.sections[s].size(); ++r)
                EXPECT_EQ(row(vm, static_cast<long>(s), static_cast<long>(r)), String(c.sections[s][r]));
        }
        // A row beyond a list is blank.
        EXPECT_EQ(row(vm, 0, 9), String("||"));
        EXPECT_EQ(vm->willHideTopHeaderLine(), c.sections.empty());
    }
    EXPECT_EQ(model(nullptr)->numberOfSections(), 0);
    EXPECT_TRUE(model(nullptr)->willHideTopHeaderLine());
    // The third argument alone keeps the header line visible, even though both lists are empty.
    EXPECT_FALSE(model(showItem({}, {}, "900"))->willHideTopHeaderLine());
}

// intoType picks the note. Only kind 2 is tried with the two flags set: a transfer to an account
// that is not a Tulvan one gets the refund note, and the other combinations get the arrival text.
TEST_F(ResultViewModelTest, TheEntryKindAddsItsNoteAsTheLastPayTypeRow) {
    struct Case {
        int32_t intoType;
        bool transfer, tulvan;
        const char* note;  // nullptr: no extra row
    };
    const Case cases[] = {
        {1, false, false, "预计2小时内到账"},
        {4, false, false, "预计2小时内到账"},
        {2, false, false, "预计2小时内到账"},
        {2, true, true, "预计2小时内到账"},
        {2, true, false, "对方15日内未收款，将自动退还"},
        {7, false, false, "已充值100M流量"},
        {3, false, false, nullptr},
        {8, false, false, nullptr},
        {0, false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intoType);
        // The entry fields are set before the model is built, as its rows and both type values
        // must reflect them.
        mm()->intoType = c.intoType;
        mm()->isTransferToAccount = c.transfer;
        mm()->isTulvanAccount = c.tulvan;
        auto show = showItem({}, {line("银行卡", "1000")});
        show->businessItem = QXWalletPayResultBusinessResultItem::create();
        // Both texts are filled in for each case, so the result shows that the kind chooses the
        // note, not which text happens to be present.
        show->businessItem->expected_time = "预计2小时内到账";
        show->businessItem->stream_recharge_msg = "已充值100M流量";
        auto vm = model(show);
        EXPECT_EQ(vm->requestType(), c.intoType);
        EXPECT_EQ(vm->orderInfoType(), c.intoType);
        // The bank card is row 0, so a note makes two rows and sits at row 1, with no detail or
        // colour.
        ASSERT_EQ(vm->payTypeInfoArr->count(), c.note ? 2u : 1u);
        if (c.note) {
            EXPECT_EQ(row(vm, 0, 1), String(c.note) + "||");
        }
    }
    // An empty arrival text adds nothing, but the refund note does not need one.
    mm()->intoType = 1;
    EXPECT_EQ(model(showItem({}, {}))->numberOfSections(), 0);
    // isTulvanAccount is still false from the last case, so setting the transfer flag is enough
    // for the refund note. That note alone creates section 0.
    mm()->intoType = 2;
    mm()->isTransferToAccount = true;
    EXPECT_EQ(model(showItem({}, {}))->numberOfRowsAtSection(0), 1);
}

TEST_F(ResultViewModelTest, TheOrderNamesAreCarried) {
    auto order = QXWalletOrderInfo::create();
    order->goodsName = "会员月卡";
    order->cashierType = "transfer";
    mm()->orderInfo = order;
    auto vm = model(nullptr);
    EXPECT_EQ(vm->goodsName, String("会员月卡"));
    EXPECT_EQ(vm->cashierType, String("transfer"));
    EXPECT_FALSE(vm->isBSC);
    EXPECT_FALSE(vm->showFingerPrint);
    // The box starts ticked, so the first logOpenFingerPrint() call on a new model is an untick.
    EXPECT_TRUE(vm->isOpenFingerprintPay);
}

TEST_F(ResultViewModelTest, TheOfferNeedsAPasswordPayAndFewerThanThreeUnticks) {
    // One model serves the whole test: the password mark, the device profile and the stored count
    // are changed after it is built, and the next call must notice each change.
    auto vm = model(nullptr);
    EXPECT_FALSE(vm->isOpenFingerprintPayForUser());  // no password pay marked
    paidWithPassword();
    EXPECT_TRUE(vm->isOpenFingerprintPayForUser());
    // A device without a usable fingerprint gets no offer.
    device()->setProfileValue(px::device::kBiometryEnrolled, false);
    EXPECT_FALSE(vm->isOpenFingerprintPayForUser());
    // The fingerprint is enrolled again so that the later answers depend on the count alone.
    device()->setProfileValue(px::device::kBiometryEnrolled, true);

    // Each untick counts once; ticking again lowers nothing.
    store(kQXWTFingerprintAgreementCountKey, 1);
    // Each call flips the tick, and only a flip to unticked raises the count: from 1 this untick
    // gives 2, the next call ticks and leaves 2, and the third unticks and gives 3, which ends the
    // offer.
    vm->logOpenFingerPrint();
    EXPECT_FALSE(vm->isOpenFingerprintPay);
    EXPECT_EQ(stored(kQXWTFingerprintAgreementCountKey), 2);
    vm->logOpenFingerPrint();
    EXPECT_TRUE(vm->isOpenFingerprintPay);
    EXPECT_EQ(stored(kQXWTFingerprintAgreementCountKey), 2);
    EXPECT_TRUE(vm->isOpenFingerprintPayForUser());
    vm->logOpenFingerPrint();
    EXPECT_EQ(stored(kQXWTFingerprintAgreementCountKey), 3);
    EXPECT_FALSE(vm->isOpenFingerprintPayForUser());
    // This call ticks and the next unticks, so the pair includes an untick that would make four
    // without the limit.
    vm->logOpenFingerPrint();
    vm->logOpenFingerPrint();
    EXPECT_EQ(stored(kQXWTFingerprintAgreementCountKey), 3);  // it stops at three
    // The largest count starts over at one.
    store(kQXWTFingerprintAgreementCountKey, std::numeric_limits<long long>::max());
    // Called directly, without flipping the tick. One more than the largest long long would
    // overflow, so the count restarts at 1.
    QXWTResultViewModel::setFingerprintAgreementCount();
    EXPECT_EQ(stored(kQXWTFingerprintAgreementCountKey), 1);
}

}  // namespace
