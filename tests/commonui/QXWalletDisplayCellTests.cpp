/*
 * Checks the display row, whose first layout is scaled to the screen width and whose later setters
 * mostly work in plain points. A test therefore has to call useScreen before makeCell, and a cell
 * that exists already says nothing about a new screen size. Beyond the frames, the tests cover the
 * setters that write to subviews, the separators that are made on first use, and the accessory
 * shift that comes after the normal cell layout.
 */
#include <gtest/gtest.h>
#include <px/ui/Image.h>
#include <px/ui/TableViewCell.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Views/QXWalletDisplayCell/QXWalletDisplayCell.h"

using namespace qxw;
using px::ui::Rect;
using px::ui::Size;

namespace {

class DisplayCellTest : public CommonUITest {
protected:
    std::shared_ptr<QXWalletDisplayCell> makeCell() {
        return QXWalletDisplayCell::createWithStyleReuseIdentifier(px::ui::TableViewCellStyle::Default, "display");
    }
};

// The expected frames for one screen width, so that a table row holds everything the constructor
// places.
struct ScreenFrames {
    double width;
    Rect title, detail, mark, more, dot, badge;
};

}  // namespace

TEST_F(DisplayCellTest, ConstructionFramesScaleWithTheScreenWidth) {
    // Sizes given for 320 points are multiplied by width / 320 and rounded up. The title width of
    // 90 gives 105.47 and so 106 at 375 points, and 116.44 and so 117 at 414. The title's left
    // edge stays at 15 on each screen.
    const ScreenFrames cases[] = {
        {320, Rect(15, 12, 90, 20), Rect(90, 12, 180, 20), Rect(283, 11, 22, 22), Rect(293, 13, 10, 18),
         Rect(289, 17, 10, 10), Rect(190, 15, 25, 15)},
        {375, Rect(15, 15, 106, 24), Rect(106, 15, 211, 24), Rect(332, 13, 26, 26), Rect(344, 16, 12, 22),
         Rect(399, 25, 12, 12), Rect(223, 17, 30, 18)},
        {414, Rect(15, 16, 117, 26), Rect(117, 16, 233, 26), Rect(367, 15, 29, 29), Rect(380, 17, 13, 24),
         Rect(488, 32, 13, 13), Rect(246, 19, 33, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        useScreen(c.width, 667);
        auto cell = makeCell();
        EXPECT_EQ(cell->titleLabel()->frame(), c.title);
        EXPECT_EQ(cell->detailLabel()->frame(), c.detail);
        EXPECT_EQ(cell->selectImageView()->frame(), c.mark);
        EXPECT_EQ(cell->moreImageView()->frame(), c.more);
        EXPECT_EQ(cell->centerImageView()->frame(), c.dot);
        EXPECT_EQ(cell->discountImageView()->frame(), c.badge);
    }
}

TEST_F(DisplayCellTest, ConstructionLook) {
    useScreen(320, 568);
    auto cell = makeCell();
    EXPECT_EQ(cell->selectionStyle(), px::ui::TableViewCellSelectionStyle::None);
    EXPECT_TRUE(same(cell->backgroundColor(), px::ui::Color::whiteColor()));
    EXPECT_TRUE(same(cell->titleLabel()->textColor(),
                     px::ui::Color::colorWithRedGreenBlueAlpha(17 / 255.0, 17 / 255.0, 17 / 255.0, 1)));
    EXPECT_TRUE(same(cell->titleLabel()->font(), px::ui::Font::boldSystemFontOfSize(15)));
    EXPECT_TRUE(same(cell->detailLabel()->font(), px::ui::Font::systemFontOfSize(15)));
    EXPECT_TRUE(cell->moreImageView()->isHidden());
    EXPECT_TRUE(cell->centerImageView()->isHidden());
    // The badge is hidden through its image view. The label itself is not hidden, and it fills the
    // 25 by 15 badge from its origin.
    EXPECT_TRUE(cell->discountImageView()->isHidden());
    EXPECT_FALSE(cell->discountLabel()->isHidden());
    EXPECT_EQ(cell->discountLabel()->frame(), Rect(0, 0, 25, 15));
    EXPECT_EQ(cell->discountImageView()->layer()->cornerRadius(), 2);
    // Unlike the other subviews read here, the bottom line is not made by the cell. It stays null
    // until an owner sets one.
    EXPECT_EQ(cell->bottomLine(), nullptr);
}

TEST_F(DisplayCellTest, SettersWriteThroughToTheSubviews) {
    useScreen(320, 568);
    auto cell = makeCell();
    cell->setTitleText("卡号");
    cell->setDetailText("6222");
    auto red = px::ui::Color::redColor();
    cell->setTitleColor(red);
    cell->setDetailTextFont(px::ui::Font::systemFontOfSize(12));
    EXPECT_EQ(cell->titleLabel()->text(), "卡号");
    EXPECT_EQ(cell->detailLabel()->text(), "6222");
    EXPECT_EQ(cell->titleText(), "卡号");
    EXPECT_TRUE(same(cell->titleLabel()->textColor(), red));
    EXPECT_TRUE(same(cell->detailLabel()->font(), px::ui::Font::systemFontOfSize(12)));
    // The setter takes a plain long, hence the cast from the enum.
    cell->setStyle(static_cast<long>(px::ui::TableViewCellSelectionStyle::Gray));
    EXPECT_EQ(cell->selectionStyle(), px::ui::TableViewCellSelectionStyle::Gray);
    cell->setCenterImageHidden(false);
    EXPECT_FALSE(cell->centerImageView()->isHidden());

    // The owner's bottom line is hidden and shown; without one nothing happens.
    cell->setIsHiddenBottomLine(true);
    auto line = px::ui::View::create();
    cell->setBottomLine(line);
    // Repeated now that a line exists, because the flag given earlier was set before there was a
    // view to hide.
    cell->setIsHiddenBottomLine(true);
    EXPECT_TRUE(line->isHidden());
    EXPECT_TRUE(cell->isHiddenBottomLine());
    cell->setIsHiddenBottomLine(false);
    EXPECT_FALSE(line->isHidden());
}

TEST_F(DisplayCellTest, TitleWidthsAndMarkSizeAreUnscaled) {
    useScreen(375, 667);
    auto cell = makeCell();
    // The scaled position, s(90) = 106. The next call replaces it with unscaled values.
    EXPECT_EQ(cell->detailLabel()->frame().origin.x, 106);
    cell->setTitleWidth(80);
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(15, 12, 80, 20));
    // The detail starts where the title ends, 15 + 80 = 95, and its 183 points take it to x = 278.
    // The height and top also go back to the unscaled 20 and 12.
    EXPECT_EQ(cell->detailLabel()->frame(), Rect(95, 12, 183, 20));
    EXPECT_EQ(cell->titleWidth(), 80);
    cell->setTitleWidthSelectCardCell();
    // Here the title takes the full width up to the same edge: 15 + 263 = 278.
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(15, 12, 263, 20));

    useScreen(320, 568);
    auto small = makeCell();
    small->setSelectImageViewSize(Size(20, 20));
    // x is 320 - 25 - 20 = 275, and y is (44 - 20) / 2 = 12, the middle of a 44-point row.
    EXPECT_EQ(small->selectImageView()->frame(), Rect(275, 12, 20, 20));
}

TEST_F(DisplayCellTest, DiscountBadgeFollowsTheTitleText) {
    useScreen(320, 568);
    auto cell = makeCell();
    cell->setTitleText("招商银行");  // four wide characters at 14 points: 56
    cell->resetDisCountOriginX();
    // The title starts at 15 and its text is 56 wide, and a gap of 7.5 follows: 15 + 56 + 7.5 =
    // 78.5.
    EXPECT_EQ(cell->discountImageView()->frame(), Rect(78.5, 15, 25, 15));
}

TEST_F(DisplayCellTest, GreyAndBlockColours) {
    useScreen(320, 568);
    auto cell = makeCell();
    // Shown first, because the dot is hidden from the start and the check below would otherwise
    // prove nothing.
    cell->setCenterImageHidden(false);
    auto grey = px::ui::Color::lightGrayColor();
    cell->setCellGrayColor(grey);
    EXPECT_TRUE(same(cell->titleLabel()->textColor(), grey));
    EXPECT_TRUE(same(cell->detailLabel()->textColor(), grey));
    EXPECT_TRUE(cell->centerImageView()->isHidden());
    EXPECT_TRUE(cell->discountLabel()->isHidden());
    auto black = px::ui::Color::blackColor();
    cell->setCellBlockColor(black);
    EXPECT_TRUE(same(cell->titleLabel()->textColor(), black));
    EXPECT_TRUE(same(cell->detailLabel()->textColor(), black));
    // The greyed state is not undone by the cell.
    EXPECT_TRUE(cell->discountLabel()->isHidden());
}

TEST_F(DisplayCellTest, SeparatorsAreMadeOnceAndKeepTheirPlace) {
    useScreen(320, 568);
    auto cell = makeCell();
    // The first call creates the line and settles its place. With false it is inset by 15 points,
    // and the later call with true neither adds a line nor moves this one.
    cell->showTopLineToEdge(false);
    cell->showTopLineToEdge(true);
    int lines = 0;
    px::ui::ViewRef top;
    for (const auto& v : cell->subviews())
        if (v->frame().origin.y == 0 && v->frame().size.height == 0.5) {
            ++lines;
            // This reference keeps the line alive when it is taken out of the cell below, so the
            // same view can be seen to return.
            top = v;
        }
    ASSERT_EQ(lines, 1);
    EXPECT_EQ(top->frame(), Rect(15, 0, 320, 0.5));
    // Removed by someone else, it comes back on the next call, where it was.
    top->removeFromSuperview();
    cell->showTopLineToEdge(true);
    EXPECT_EQ(top->superview().get(), cell.get());
    EXPECT_EQ(top->frame().origin.x, 15);

    const auto before = cell->subviews().size();
    cell->showBottomLine();
    cell->showBottomLine();
    // Two calls may add only one view. The line sits at the foot of the row: 44 - 0.5 = 43.5.
    ASSERT_EQ(cell->subviews().size(), before + 1);
    EXPECT_EQ(cell->subviews().back()->frame(), Rect(0, 43.5, 320, 0.5));
}

TEST_F(DisplayCellTest, SeparatorsAreThinnerOnTallScreens) {
    useScreen(414, 736);
    auto cell = makeCell();
    cell->showTopLineToEdge(true);
    // As this is the first call on the cell, true does take effect and the line starts at x = 0.
    EXPECT_EQ(cell->subviews().back()->frame(), Rect(0, 0, 414, 0.25));
    cell->showBottomLine();
    // s(44) on a 414-point screen is 57.
    EXPECT_EQ(cell->subviews().back()->frame(), Rect(0, 56.75, 414, 0.25));
}

TEST_F(DisplayCellTest, AccessoryMovesRightAfterTheSystemLayout) {
    useScreen(375, 667);
    // A plain cell with an accessory of the same size shows where the normal layout puts it.
    // Comparing the two avoids writing that position into the test.
    auto plain = px::ui::TableViewCell::createWithStyleReuseIdentifier(px::ui::TableViewCellStyle::Default, "p");
    auto cell = makeCell();
    auto a = px::ui::View::createWithFrame(Rect(0, 0, 10, 10));
    auto b = px::ui::View::createWithFrame(Rect(0, 0, 10, 10));
    plain->setAccessoryView(a);
    cell->setAccessoryView(b);
    plain->layoutIfNeeded();
    cell->layoutIfNeeded();
    // 12 * 375 / 320 is 14.06, which rounds up to 15. Only x is shifted.
    EXPECT_EQ(b->frame().origin.x, a->frame().origin.x + 15);  // s(12) on 375 points
    EXPECT_EQ(b->frame().origin.y, a->frame().origin.y);
}
