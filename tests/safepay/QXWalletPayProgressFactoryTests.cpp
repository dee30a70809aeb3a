/*
 * Checks which progress bar a payment screen gets and how its sections fill, first through the
 * factory and then on the bar alone. The factory works from the screen and the request type, and
 * for the real-name type also from the user model held by the shared auth manager. A bar may start
 * one step behind and move on after a delay, so the factory tests read it both before and after
 * advancing the session's clock.
 */
#include <gtest/gtest.h>

#include <px/ui/Make.h>

#include "QXWalletPayMainManagerTestSupport.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"

using namespace qxw;

namespace {

// Which sections show as filled (the filling covers the section's width).
std::vector<bool> filled(const QXWalletProgressBarViewRef& bar) {
    std::vector<bool> out;
    for (const auto& s : bar->sectionViews()) {
        // A bar that has not been laid out has sections of zero width, and 0 == 0 would count as
        // filled; the first condition rules that out.
        out.push_back(s->bounds().size.width > 0 && s->movingView()->frame().size.width == s->bounds().size.width);
    }
    return out;
}

// A screen of the given class name, as the card flow's screens are.
class NamedScreen : public px::ui::ViewController {
public:
    static std::shared_ptr<NamedScreen> create(const char* name) {
        auto vc = px::ui::make<NamedScreen>(name);
        vc->init();
        return vc;
    }
    explicit NamedScreen(const char* name) : name_(name) {}
    // The factory recognises these screens by this name, so a bare controller can take the place
    // of the real screen without its views or data.
    px::String className() const override { return name_; }

private:
    px::String name_;
};

class QXWalletPayProgressFactoryTest : public testsupport::PaySessionTest {
protected:
    // Returns null when the factory has no bar for the screen. Otherwise the bar is added to the
    // view and laid out at once, because filled() compares widths that exist only after layout.
    // The view gets its 320 points first, since the section widths derive from them.
    QXWalletProgressBarViewRef make(const px::ui::ViewControllerRef& vc, int32_t type) {
        vc->view()->setFrame(px::ui::Rect{0, 0, 320, 480});
        auto bar = QXWalletPayProgressFactory::shareInstance()->makeWithControllerCurrentCarInfoRequestType(vc, type);
        if (bar) {
            vc->view()->addSubview(bar);
            bar->layoutIfNeeded();
        }
        return bar;
    }
};

TEST_F(QXWalletPayProgressFactoryTest, SmsStepOfAnAddCardFlowFillsTheThirdSectionLater) {
    auto sms = NamedScreen::create("QXWalletSMSVerificationCodeViewController");
    auto bar = make(sms, kQXWalletCardRequestTypeAddCardAndPay);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numberOfSections(), 4u);
    EXPECT_DOUBLE_EQ(bar->frame().size.height, 3.0);
    // Four sections share the width less three gaps of one point: 317 / 4 = 79.25 each.
    EXPECT_DOUBLE_EQ(bar->sectionViews()[0]->frame().size.width, (320.0 - 3.0) / 4.0);
    EXPECT_EQ(filled(bar), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(QXWalletPayProgressFactory::shareInstance()->currentPayProgressCount(), 2u);
    // The third section is due only after a delay. The clock is moved past it, and the wait then
    // lets the bar's step run.
    fastForward(0.7);
    runUntil([&] { return bar->currentSection() == 3; });
    EXPECT_EQ(bar->currentSection(), 3u);
}

TEST_F(QXWalletPayProgressFactoryTest, PasswordStepForAUserWithPasswordNeverStepsPastTheEnd) {
    user->hasPassword = true;
    auto pwd = NamedScreen::create("QXWalletPaymentPasswordViewController");
    auto bar = make(pwd, kQXWalletCardRequestTypeAddCardWithoutPay);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numberOfSections(), 3u);
    EXPECT_EQ(filled(bar), (std::vector<bool>{true, true, true}));
    // The bar is already full at the start. After the same delay that moves the SMS bar on, it
    // must still stand at 3 of 3.
    fastForward(0.7);
    drain();
    EXPECT_EQ(bar->currentSection(), 3u);
    EXPECT_EQ(filled(bar), (std::vector<bool>{true, true, true}));
}

TEST_F(QXWalletPayProgressFactoryTest, NoBarForOtherTypesScreensOrObjects) {
    // First a known screen with another type, then a known type with a plain controller. The third
    // call goes straight to the factory because its argument is an array, which make() could not
    // take.
    EXPECT_EQ(make(QXWalletCardElementsViewController::create(), 3), nullptr);
    EXPECT_EQ(make(px::ui::ViewController::create(), kQXWalletCardRequestTypeAddCardAndPay), nullptr);
    EXPECT_EQ(QXWalletPayProgressFactory::shareInstance()->makeWithControllerCurrentCarInfoRequestType(
                  px::MutableArray::create(), kQXWalletCardRequestTypeAddCardAndPay),
              nullptr);
    // The screen class of the first call does get a bar once the type fits, and starts with no
    // section filled.
    auto card = make(QXWalletCardElementsViewController::create(), kQXWalletCardRequestTypeAddCardAndPay);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currentSection(), 0u);
}

TEST_F(QXWalletPayProgressFactoryTest, RealNameFlowShowsItsStepsOnlyFromThreeSteps) {
    auto realName = QXWalletAuthUserModel::create();
    realName->pre_pass_info = QXWalletPrePassInfo::create();
    realName->pre_pass_info->step_cfg = QXWalletAuthStepConfig::create();
    realName->pre_pass_info->step_cfg->step2 = QXWalletAuthStep::create();
    realName->pre_pass_info->step_cfg->step2->is_exist = true;
    // The manager is given the model once. last_step is changed on the model afterwards, and the
    // next make() goes by the new value.
    QXWalletRealNameAuthManager::getInstance()->setCurAuthUserModel(realName);
    auto pwd = NamedScreen::create("QXWalletPaymentPasswordViewController");
    auto sms = NamedScreen::create("QXWalletSMSVerificationCodeViewController");

    realName->pre_pass_info->last_step = 2;  // two steps
    EXPECT_EQ(make(pwd, kQXWalletCardRequestTypeRealName), nullptr);

    realName->pre_pass_info->last_step = 4;  // four steps: a number is taken as sent
    // The password screen steps in from the first step; the SMS screen shows step 2 at once.
    auto bar = make(pwd, kQXWalletCardRequestTypeRealName);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->numberOfSections(), 4u);
    EXPECT_EQ(filled(bar), (std::vector<bool>{true, false, false, false}));
    fastForward(0.7);
    runUntil([&] { return bar->currentSection() == 2; });
    EXPECT_EQ(filled(bar), (std::vector<bool>{true, true, false, false}));
    auto smsBar = make(sms, kQXWalletCardRequestTypeRealName);
    ASSERT_NE(smsBar, nullptr);
    EXPECT_EQ(filled(smsBar), (std::vector<bool>{true, true, false, false}));
    // The real-name type does not give every screen a bar: a name the factory does not know still
    // yields null.
    EXPECT_EQ(make(NamedScreen::create("QXWalletOtherViewController"), kQXWalletCardRequestTypeRealName), nullptr);
}

// Steps without animation take effect at once, so these tests need neither a session clock nor a
// window.
TEST(QXWalletProgressBarView, StepsStayWithinTheSections) {
    auto bar = QXWalletProgressBarView::createWithFrameSections(px::ui::Rect{0, 0, 100, 3}, 3);
    bar->layoutIfNeeded();
    bar->setCurrentSection(1);
    bar->stepDecreaseCountWithAnimated(false);  // the first section stays filled
    EXPECT_EQ(bar->currentSection(), 1u);
    EXPECT_EQ(filled(bar), (std::vector<bool>{true, false, false}));
    // Starting from 1, five steps reach 3 after the second and stay there.
    for (int i = 0; i < 5; ++i) bar->stepIncreaseCountWithAnimated(false);
    EXPECT_EQ(bar->currentSection(), 3u);
    bar->stepDecreaseCountWithAnimated(false);
    EXPECT_EQ(filled(bar), (std::vector<bool>{true, true, false}));
    // Setting a section directly is held to the same upper limit: 9 becomes 3.
    bar->setCurrentSection(9);
    EXPECT_EQ(bar->currentSection(), 3u);
    // With no sections the limit is 0, and the rule that the first section stays filled does not
    // apply.
    auto empty = QXWalletProgressBarView::create();
    empty->stepIncreaseCountWithAnimated(false);
    empty->stepDecreaseCountWithAnimated(false);
    EXPECT_EQ(empty->currentSection(), 0u);
}

TEST(QXWalletProgressBarView, EveryMakerGivesTheBarItsColoursAndSections) {
    const auto grey = QXWalletProgressSecView::defaultSectionColor();
    const auto red = QXWalletProgressSecView::defaultFillColor();
    auto framed = QXWalletProgressBarView::createWithFrame(px::ui::Rect{0, 0, 200, 3});
    // A bar made from a frame has no sections yet, and one made from a section count has an empty
    // frame. The missing half must be set before layout can give the sections a width.
    EXPECT_EQ(framed->numberOfSections(), 0u);
    EXPECT_DOUBLE_EQ(framed->frame().size.width, 200);
    auto counted = QXWalletProgressBarView::createWithSections(2);
    EXPECT_EQ(counted->numberOfSections(), 2u);
    EXPECT_EQ(counted->frame(), px::ui::Rect{});
    for (const auto& bar : {framed, counted, QXWalletProgressBarView::create()}) {
        ASSERT_TRUE(bar->barColor() && bar->fillColor());
        EXPECT_TRUE(bar->barColor()->isEqual(*grey));
        EXPECT_TRUE(bar->fillColor()->isEqual(*red));
    }
    // Sections made later take the bar's colours.
    framed->setBarColor(red);
    // The two default colours are swapped, so sections that took the defaults instead of the bar's
    // colours would fail below.
    framed->setFillColor(grey);
    framed->setNumberOfSections(3);
    framed->layoutIfNeeded();
    ASSERT_EQ(framed->sectionViews().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& s = framed->sectionViews()[i];
        EXPECT_TRUE(s->bgColor()->isEqual(*red));
        EXPECT_TRUE(s->movingView()->backgroundColor()->isEqual(*grey));
        // Two gaps of one point leave 198 of the 200 points, 66 for each section, so the sections
        // start at 0, 67 and 134.
        EXPECT_DOUBLE_EQ(s->frame().origin.x, double(i) * (66.0 + 1.0));
        EXPECT_DOUBLE_EQ(s->frame().size.width, (200.0 - 2.0) / 3.0);
    }
}

}  // namespace
