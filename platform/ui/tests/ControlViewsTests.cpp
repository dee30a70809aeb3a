/*
 * Exercises labels, buttons, switches, page controls, spinners and image views inside a test
 * session. Sizes are checked against fixed text metrics, so the expected numbers can be worked out
 * by hand from character count and font size. Views that only measure or hold state are used on
 * their own, while the switch and page control sit in a visible window so that taps reach them and
 * fire their actions.
 */
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/ui/ActivityIndicatorView.h>
#include <px/ui/Button.h>
#include <px/ui/PageControl.h>
#include <px/ui/Switch.h>
#include <px/ui/Window.h>

using namespace px;
using namespace px::ui;

namespace {
class ControlViewsTest : public px::testing::SessionTest {};

// w and h are pixels; an image's size in points is pixels divided by scale, so 40 x 20 at scale 2
// measures 20 x 10.
ImageRef imageOfSize(int w, int h, double scale = 1) {
    return Image::imageWithCGImageScaleOrientation(Bitmap::create(w, h), scale, ImageOrientation::Up);
}
}  // namespace

TEST_F(ControlViewsTest, LabelKeepsNilApartAndMeasuresWithTheTextMetrics) {
    auto l = Label::create();
    EXPECT_TRUE(l->text().isNil());
    EXPECT_EQ(l->attributedText(), nullptr);
    // An empty text is a value of its own: it must not read back as nil, though it measures zero.
    l->setText("");
    EXPECT_FALSE(l->text().isNil());
    EXPECT_EQ(l->sizeThatFits(Size()), Size(0, 0));
    l->setFont(Font::systemFontOfSize(16));
    l->setText("1234");                                       // 4 x 8 points, line height 19.2
    // The height 19.2 is rounded up to 20, and the width is 4 x 8 = 32 even though only 10 was
    // offered.
    EXPECT_EQ(l->sizeThatFits(Size(10, 100)), Size(32, 20));  // one line ignores the width
    l->setNumberOfLines(0);
    l->setText("12 34 56");
    // "12 34" is 5 x 8 = 40 wide and fits in 45; adding " 56" would need 64, so it wraps. Two
    // lines make 38.4, rounded up to 39.
    EXPECT_EQ(l->sizeThatFits(Size(45, 0)), Size(40, 39));  // "12 34" / "56"
    l->sizeToFit();
    EXPECT_EQ(l->bounds().size, Size(64, 20));  // unbounded width: one line
    auto at = AttributedString::create("A", {{kFontAttributeName, Value(Font::boldSystemFontOfSize(20))}});
    l->setAttributedText(at);
    EXPECT_EQ(l->text(), "A");
    // The label takes its font from the attributed text, so the 16 points set earlier give way to
    // 20.
    EXPECT_EQ(l->font()->pointSize(), 20);
    l->setAttributedText(nullptr);
    EXPECT_TRUE(l->text().isNil());

    // Drawing records the text in the highlighted colour while highlighted.
    l->setFrame(Rect(0, 0, 100, 40));
    l->setText("Hi");
    l->setHighlightedTextColor(Color::redColor());
    l->setHighlighted(true);
    l->display();
    ASSERT_EQ(l->lastDrawing()->operations().size(), 1u);
    auto& op = l->lastDrawing()->operations()[0];
    EXPECT_EQ(op.kind, DrawOp::Kind::DrawText);
    EXPECT_TRUE(op.text->attributeAtIndexEffectiveRange(kForegroundColorAttributeName, 0)
                    .object()
                    ->isEqual(*Color::redColor()));
}

TEST_F(ControlViewsTest, ButtonStatesFallBackToNormal) {
    auto b = Button::buttonWithType(ButtonType::Custom);
    b->setTitleForState("Pay", ControlStateNormal);
    b->setTitleForState("Paying", ControlStateHighlighted);
    b->setTitleColorForState(Color::redColor(), ControlStateNormal);
    auto img = imageOfSize(20, 20);
    // The image is set for the selected state alone. Fallback runs towards normal and not back, so
    // asking for the normal image below still gives null.
    b->setImageForState(img, ControlStateSelected);
    EXPECT_EQ(b->currentTitle(), "Pay");
    EXPECT_EQ(b->titleLabel()->text(), "Pay");
    b->setHighlighted(true);
    EXPECT_EQ(b->currentTitle(), "Paying");
    EXPECT_EQ(b->titleLabel()->text(), "Paying");
    EXPECT_TRUE(b->currentTitleColor()->isEqual(*Color::redColor()));  // from normal
    // Highlighting ends before selection starts, so the checks that follow see the selected state
    // by itself.
    b->setHighlighted(false);
    b->setSelected(true);
    EXPECT_EQ(b->currentTitle(), "Pay");
    EXPECT_EQ(b->currentImage(), img);
    EXPECT_EQ(b->imageView()->image(), img);
    b->setEnabled(false);
    EXPECT_EQ(b->titleForState(ControlStateDisabled), "Pay");
    EXPECT_EQ(b->imageForState(ControlStateNormal), nullptr);
    // Custom titles are white unless set; system ones take the tint.
    auto s = Button::buttonWithType(ButtonType::System);
    EXPECT_TRUE(s->titleColorForState(ControlStateNormal)->isEqual(*s->tintColor()));
    EXPECT_TRUE(Button::create()->titleColorForState(ControlStateNormal)->isEqual(*Color::whiteColor()));

    // Size and layout: image then title, centred, with the content insets.
    b->setEnabled(true);
    b->setSelected(true);
    b->setContentEdgeInsets(EdgeInsets(5, 10, 5, 10));
    Size fit = b->sizeThatFits(Size());  // 20 + 3 x 7.5, max(20, 18) high
    // The title's 22.5 is rounded up to 23. Insets add 10 + 10 across and 5 + 5 down, giving 63 x
    // 30.
    EXPECT_EQ(fit, Size(20 + 23 + 20, 20 + 10));
    b->setFrame(Rect(0, 0, 200, 40));
    b->layoutIfNeeded();
    // Image and title together are 20 + 23 = 43 wide, so centring them in 200 puts the image at
    // 78.5 and the title 20 further on, at 98.5.
    EXPECT_EQ(b->imageView()->frame().origin.x, 100 - 43 / 2.0);
    EXPECT_EQ(b->titleLabel()->frame().origin.x, 100 - 43 / 2.0 + 20);
}

TEST_F(ControlViewsTest, SwitchPageControlAndSpinner) {
    auto win = Window::createWithFrame(Rect(0, 0, 320, 480));
    win->makeKeyAndVisible();
    auto sw = Switch::createWithFrame(Rect(10, 10, 100, 100));
    // The switch keeps the origin it is given but replaces the 100 x 100 size with its own.
    EXPECT_EQ(sw->frame(), Rect(10, 10, 51, 31));
    win->addSubview(sw);
    std::vector<std::string> events;
    sw->addAction([&](const ObjectRef&, const EventRef&) { events.push_back(sw->isOn() ? "on" : "off"); },
                  ControlEventValueChanged);
    sw->addAction([&](const ObjectRef&, const EventRef&) { events.push_back("up"); }, ControlEventTouchUpInside);
    sw->setOn(true);
    // Setting the value from code fires no action; the tap below does.
    EXPECT_TRUE(events.empty());
    win->tapAt(Point(20, 20));
    // The tap turns the switch from on to off, and value-changed must arrive before
    // touch-up-inside.
    EXPECT_EQ(events, (std::vector<std::string>{"off", "up"}));

    auto pc = PageControl::createWithFrame(Rect(0, 100, 100, 37));
    win->addSubview(pc);
    pc->setNumberOfPages(3);
    // Pages count from 0, so with three pages 7 is clamped to 2.
    pc->setCurrentPage(7);
    EXPECT_EQ(pc->currentPage(), 2);
    int changes = 0;
    pc->addAction([&](const ObjectRef&, const EventRef&) { ++changes; }, ControlEventValueChanged);
    win->tapAt(Point(90, 110));  // already on the last page
    EXPECT_EQ(changes, 0);
    // A tap on the left side steps back by one, from 2 to 1; it doesn't jump to the first page.
    win->tapAt(Point(10, 110));
    EXPECT_EQ(pc->currentPage(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pc->sizeForNumberOfPages(3), Size(39, 37));
    pc->setHidesForSinglePage(true);
    pc->setNumberOfPages(1);
    // Hiding for a single page affects the indicators; the view's own hidden flag stays as it was.
    EXPECT_FALSE(pc->isShowingIndicators());
    EXPECT_FALSE(pc->isHidden());

    auto spin = ActivityIndicatorView::createWithActivityIndicatorStyle(ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(spin->bounds().size, Size(37, 37));
    EXPECT_TRUE(spin->isHidden());
    spin->startAnimating();
    EXPECT_FALSE(spin->isHidden());
    spin->stopAnimating();
    EXPECT_TRUE(spin->isHidden());
    // Turning this off while the spinner is stopped must show it at once, without another start or
    // stop.
    spin->setHidesWhenStopped(false);
    EXPECT_FALSE(spin->isHidden());
}

TEST_F(ControlViewsTest, ImageViewSizesFromItsImage) {
    auto img = imageOfSize(40, 20, 2);
    auto hi = imageOfSize(10, 10);
    auto v = ImageView::createWithImageHighlightedImage(img, hi);
    EXPECT_EQ(v->frame(), Rect(0, 0, 20, 10));
    EXPECT_FALSE(v->isUserInteractionEnabled());
    v->setHighlighted(true);
    EXPECT_EQ(v->displayedImage(), hi);
    // Sizing follows the image on display, here the highlighted one at 10 x 10 points.
    v->sizeToFit();
    EXPECT_EQ(v->bounds().size, Size(10, 10));
    v->setHighlighted(false);
    v->setImage(nullptr);
    // Without an image the offered 5 x 5 is ignored. The highlighted image is still set but
    // doesn't count while the view isn't highlighted.
    EXPECT_EQ(v->sizeThatFits(Size(5, 5)), Size(0, 0));
}
