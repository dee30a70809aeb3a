// The pay-method cell. Frames are hand-computed from s(k) = ceil(k × W / 320) for the screen width.
#include <gtest/gtest.h>
#include <sandbox/LoopbackServer.h>
#include <px/ui/Image.h>

#include "commonui/CommonUITestSupport.h"
#include "safepay/UI/Views/CompositeTableViewCell/QXWalletCompositeTableViewCell.h"

using namespace qxw;
using px::String;
using px::Value;
using px::ui::Rect;
using px::ui::Size;

namespace {

// Prepares a resource bundle with the default icon and builds cells in the same way for each test.
// The tests set a screen width, make a cell, call its setters and compare frames, so the order of
// setter calls is part of what they check.
class CompositeCellTest : public CommonUITest {
protected:
    void SetUp() override {
        CommonUITest::SetUp();
        // The default icon, 40 pixels square, in this session's resource bundle.
        putBundleImage("tulvan_main_icon_default@2x.png", px::ui::Color::greenColor(), Size(40, 40));
    }
    static QXWalletCompositeTableViewCellRef makeCell() {
        return QXWalletCompositeTableViewCell::createWithStyleReuseIdentifier(px::ui::TableViewCellStyle::Default,
                                                                              "QXWalletCompositeTableViewCell");
    }
};

// Sizes scale with the width while the left margin stays at 15. At 375 the row is ceil(44 × 375 /
// 320) = 52 high, so the 24-point icon starts at (52 − 24) / 2 = 14 and the select image at 375 −
// 15 − 26 = 334.
TEST_F(CompositeCellTest, ConstructionFollowsTheScreenWidth) {
    struct Case {
        double w;
        Rect head, title, select, bottom, top, selectedBackground;
    } cases[] = {
        {320, Rect(15, 12, 20, 20), Rect(45, 14.5, 268, 15), Rect(283, 11, 22, 22), Rect(15, 43.5, 320, 0.5),
         Rect(15, 0, 320, 0.5), Rect(0, 0.5, 320, 43)},
        // s(44) 52, s(20) 24, s(22) 26, s(15) 18.
        {375, Rect(15, 14, 24, 24), Rect(49, 17, 319, 18), Rect(334, 13, 26, 26), Rect(15, 51.5, 375, 0.5),
         Rect(15, 0, 375, 0.5), Rect(0, 0.5, 375, 51)},
    };
    for (const auto& c : cases) {
        // The width must be set before the cell is made, since construction works out the frames
        // from it. Each case therefore needs a new cell.
        useScreen(c.w, 667);
        SCOPED_TRACE(c.w);
        auto cell = makeCell();
        EXPECT_EQ(cell->headImageView()->frame(), c.head);
        EXPECT_EQ(cell->titleLabel()->frame(), c.title);
        EXPECT_EQ(cell->selectImageView()->frame(), c.select);
        EXPECT_EQ(cell->bottomLine()->frame(), c.bottom);
        EXPECT_EQ(cell->topLine()->frame(), c.top);
        EXPECT_EQ(cell->selectedBackgroundView()->frame(), c.selectedBackground);
        EXPECT_EQ(cell->selectedBackgroundView()->backgroundColor()->hexString(), String("#FAFAFA"));
        EXPECT_EQ(cell->bottomLine()->backgroundColor()->hexString(), String("#D9D9D9"));
        EXPECT_EQ(cell->titleLabel()->textColor()->hexString(), String("#555555"));
        EXPECT_EQ(cell->titleLabel()->font()->pointSize(), 14);
        EXPECT_EQ(cell->descriptionLable()->font()->pointSize(), 12);
        EXPECT_TRUE(cell->descriptionLable()->isHidden());
        EXPECT_TRUE(cell->tailLabel()->isHidden());
        EXPECT_TRUE(cell->topLine()->isHidden());
        EXPECT_TRUE(cell->bottomLine()->isHidden());
        // The default icon of the resource bundle.
        ASSERT_TRUE(cell->headImageView()->image());
        EXPECT_EQ(cell->headImageView()->image()->CGImage()->width(), 40);
        // The select image sits on the cell itself; the rest in the content view, bottom line in front.
        EXPECT_EQ(cell->selectImageView()->superview(), cell);
        const auto& subs = cell->contentView()->subviews();
        // Stops the test here if the count is wrong, because the lines below index the list
        // directly.
        ASSERT_EQ(subs.size(), 6u);
        EXPECT_EQ(subs[0], cell->headImageView());
        EXPECT_EQ(subs[1], cell->titleLabel());
        EXPECT_EQ(subs[2], cell->descriptionLable());
        EXPECT_EQ(subs[3], cell->tailLabel());
        EXPECT_EQ(subs[4], cell->topLine());
        EXPECT_EQ(subs[5], cell->bottomLine());
    }
}

// With a second line the two texts are centred as a block: 15 + 2.5 + 13 = 30.5 points in a row of
// 44 leaves 6.75 above and below, so the second line starts at 6.75 + 15 + 2.5 = 24.25.
TEST_F(CompositeCellTest, TitleBlockArrangementsOnANarrowScreen) {
    useScreen(320, 568);
    auto cell = makeCell();
    cell->setTitleText(Value(String("招商银行储蓄卡(1234)")));
    cell->setDescriptionText(Value(String("单笔限额5万")));
    EXPECT_FALSE(cell->descriptionLable()->isHidden());
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(45, 6.75, 268, 15));
    // The second line ends at the select image: 45 + 238 = 283.
    EXPECT_EQ(cell->descriptionLable()->frame(), Rect(45, 24.25, 238, 13));
    EXPECT_EQ(cell->descriptionLable()->text(), "单笔限额5万");

    // The right-hand text set last narrows both lines.
    cell->setTailText(Value(String("-2.00")));
    EXPECT_FALSE(cell->tailLabel()->isHidden());
    // The right-hand text is 80 wide and also ends at the select image, 203 + 80 = 283.
    EXPECT_EQ(cell->tailLabel()->frame(), Rect(203, 14.5, 80, 15));
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(45, 6.75, 203, 15));
    EXPECT_EQ(cell->descriptionLable()->frame(), Rect(45, 24.25, 203, 13));
    // The variant with a space moves the text 5 points further left and narrows the title to 173.
    cell->setTailTextWithHasSpace("-2.00", true);
    EXPECT_EQ(cell->tailLabel()->frame(), Rect(198, 14.5, 80, 15));
    EXPECT_EQ(cell->titleLabel()->frame().width(), 173);

    // Setting the second line afterwards gives the title its full width back (last call wins).
    cell->setDescriptionText(Value(String("单笔限额5万")));
    EXPECT_EQ(cell->titleLabel()->frame().width(), 268);
    EXPECT_FALSE(cell->tailLabel()->isHidden());

    // An empty second line hides it and re-centres the title.
    cell->setDescriptionText(Value(String("")));
    EXPECT_TRUE(cell->descriptionLable()->isHidden());
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(45, 14.5, 268, 15));
}

// The setters tell two kinds of missing value apart. Value::null() leaves the cell as it is, so
// the title keeps 余额, while a nil Value() clears the title or hides the right-hand text.
TEST_F(CompositeCellTest, NullIsIgnoredNilEmptiesOrHides) {
    useScreen(320, 568);
    auto cell = makeCell();
    cell->setTitleText(Value(String("余额")));
    cell->setTitleText(Value::null());
    EXPECT_EQ(cell->titleLabel()->text(), "余额");
    cell->setTailText(Value(String("")));
    // An empty right-hand text is still shown and still narrows the title.
    EXPECT_FALSE(cell->tailLabel()->isHidden());
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(45, 14.5, 203, 15));
    cell->setTailText(Value::null());
    EXPECT_FALSE(cell->tailLabel()->isHidden());
    // A null description does not lay anything out again, so the title keeps the 203 points set by
    // the right-hand text.
    cell->setDescriptionText(Value::null());
    EXPECT_TRUE(cell->descriptionLable()->isHidden());
    EXPECT_EQ(cell->titleLabel()->frame().width(), 203);
    // Nil hides the right-hand text, zeroes its frame and widens the title again.
    cell->setTailText(Value());
    EXPECT_TRUE(cell->tailLabel()->isHidden());
    EXPECT_EQ(cell->tailLabel()->frame(), Rect());
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(45, 14.5, 268, 15));
    cell->setTitleText(Value());
    EXPECT_TRUE(cell->titleLabel()->text().length() == 0);
}

TEST_F(CompositeCellTest, HeadHiddenGreyAndColours) {
    useScreen(320, 568);
    auto cell = makeCell();
    cell->setHeadImageHidden(true);
    EXPECT_TRUE(cell->headImageView()->isHidden());
    // Hiding the icon only takes its width to 0. The title moves left to 15 but keeps its width of
    // 268.
    EXPECT_EQ(cell->headImageView()->frame(), Rect(15, 12, 0, 20));
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(15, 14.5, 268, 15));
    // The second line puts the title back over the hidden icon's place.
    cell->setDescriptionText(Value(String("不可用")));
    EXPECT_EQ(cell->titleLabel()->frame().x(), 45);
    // Showing the icon again also gives the title its single-line frame, at 14.5 instead of 6.75.
    cell->setHeadImageHidden(false);
    EXPECT_EQ(cell->headImageView()->frame(), Rect(15, 12, 20, 20));
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(45, 14.5, 268, 15));

    cell->setHeadImageHidden(true);
    // Greying makes a hidden icon visible again but does not restore its width, which stays 0
    // until setHeadImageHidden(false). A caller that wants the icon hidden must hide it after this
    // call.
    cell->setHeadIsGray(true);
    EXPECT_FALSE(cell->headImageView()->isHidden());
    EXPECT_EQ(cell->headImageView()->frame().width(), 0);
    EXPECT_DOUBLE_EQ(cell->headImageView()->alpha(), 0.45);
    EXPECT_EQ(cell->headImageView()->backgroundColor()->hexString(), String("#FFFFFF"));
    cell->setHeadImageHidden(true);
    cell->setHeadIsGray(false);
    EXPECT_TRUE(cell->headImageView()->isHidden());  // hidden flag untouched
    EXPECT_DOUBLE_EQ(cell->headImageView()->alpha(), 1.0);

    // 187 is BB in hexadecimal, hence the expected #BBBBBB.
    auto grey = px::ui::Color::colorWithRedGreenBlueAlpha(187 / 255.0, 187 / 255.0, 187 / 255.0, 1);
    // The grey reaches the right-hand text only while that text is visible, so it has to be
    // applied after setTailText. The second call below shows the difference.
    auto tailBefore = cell->tailLabel()->textColor()->hexString();
    cell->setCellGrayColor(grey);
    EXPECT_EQ(cell->titleLabel()->textColor()->hexString(), String("#BBBBBB"));
    EXPECT_EQ(cell->descriptionLable()->textColor()->hexString(), String("#BBBBBB"));
    EXPECT_EQ(cell->tailLabel()->textColor()->hexString(), tailBefore);  // hidden: left as it was
    cell->setTailText(Value(String("1.00")));
    cell->setCellGrayColor(grey);
    EXPECT_EQ(cell->tailLabel()->textColor()->hexString(), String("#BBBBBB"));

    // The first argument hides the line and the second picks its start: 0 for a full-screen line,
    // 15 for an inset one. The width is 320 in both cases.
    cell->setIsHiddenBottomLineWithIsFullScreenLine(false, true);
    EXPECT_FALSE(cell->bottomLine()->isHidden());
    EXPECT_EQ(cell->bottomLine()->frame(), Rect(0, 43.5, 320, 0.5));
    cell->setIsHiddenTopLineWithIsFullScreenLine(false, false);
    EXPECT_EQ(cell->topLine()->frame(), Rect(15, 0, 320, 0.5));
    cell->setStyle(px::ui::TableViewCellSelectionStyle::Gray);
    EXPECT_EQ(cell->selectionStyle(), px::ui::TableViewCellSelectionStyle::Gray);
}

TEST_F(CompositeCellTest, ImagesFromTheBundleAndFromAnAddress) {
    useScreen(320, 568);
    auto cell = makeCell();
    // The name is given without its file extension but with the scale suffix, as the bundle file
    // is called.
    cell->setSelectImage("tulvan_main_icon_default@2x");
    EXPECT_TRUE(cell->selectImageView()->image());
    cell->setSelectImage("");
    EXPECT_FALSE(cell->selectImageView()->image());
    // An image is set again first, so that the nil name has something to clear and the check
    // cannot pass merely because the view was already empty.
    cell->setSelectImage("tulvan_main_icon_default@2x");
    cell->setSelectImage(String());
    EXPECT_FALSE(cell->selectImageView()->image());
    cell->setSelectImage("no_such_image@3x");
    EXPECT_FALSE(cell->selectImageView()->image());
    cell->setSelectImageHidden(true);
    EXPECT_TRUE(cell->selectImageView()->isHidden());

    // No address: the placeholder at once, without a download; a missing placeholder: no image.
    cell->setHeadImageWithURLWithPlaceholder("", "no_such_image@3x");
    EXPECT_FALSE(cell->headImageView()->image());
    cell->setHeadImageWithURLWithPlaceholder(String(), "tulvan_main_icon_default@2x");
    auto placeholder = cell->headImageView()->image();
    ASSERT_TRUE(placeholder);

    sandbox::Options options;
    options.scheme = sandbox::Scheme::Http;
    sandbox::LoopbackServer server(options);
    int fetched = 0;
    server.server().route("GET", "/bank/cmb.png", [&](const sandbox::Request&) {
        ++fetched;
        sandbox::Reply reply;
        reply.contentType = "image/png";
        // The picture is 7 pixels wide and the placeholder 40, so the width alone tells which of
        // them is showing.
        reply.body = pngOf(px::ui::Color::blueColor(), Size(7, 7));
        return reply;
    });
    cell->setHeadImageWithURLWithPlaceholder(server.url("/bank/cmb.png"), "tulvan_main_icon_default@2x");
    ASSERT_TRUE(cell->headImageView()->image());
    // This must be checked before runUntil: the download completes later, and the placeholder has
    // to fill the gap until then.
    EXPECT_NE(cell->headImageView()->image()->CGImage()->width(), 7);  // the placeholder first
    // Waits until the downloaded image has replaced the placeholder. If it never arrives the test
    // stops here, so the count below is read only after a finished download.
    ASSERT_TRUE(runUntil([&] {
        auto image = cell->headImageView()->image();
        return image && image->CGImage()->width() == 7;
    }));
    // One call to the setter makes exactly one request.
    EXPECT_EQ(fetched, 1);
}

}  // namespace
