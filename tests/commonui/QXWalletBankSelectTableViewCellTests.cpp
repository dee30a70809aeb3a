/*
 * Checks the bank row's layout in fixed points, its optional second line, its greyed state and its
 * logo loading. The tests set the screen with useScreen before makeCell, because the frames are
 * worked out while the cell is built. After that they call setters and read the outcome back from
 * the subviews. The logo tests compare images by pointer, which tells the placeholder from a
 * downloaded picture. The download test also runs a local HTTP server and has to wait for the
 * reply.
 */
#include <gtest/gtest.h>
#include <sandbox/LoopbackServer.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Image.h>
#include <px/ui/TableViewCell.h>

#include "CommonUITestSupport.h"
#include "commonui/UI/Views/QXWalletBankSelectTableViewCell/QXWalletBankSelectTableViewCell.h"

using namespace qxw;
using px::ui::Rect;
using px::ui::Size;

namespace {

class BankSelectCellTest : public CommonUITest {
protected:
    std::shared_ptr<QXWalletBankSelectTableViewCell> makeCell() {
        return QXWalletBankSelectTableViewCell::createWithStyleReuseIdentifier(px::ui::TableViewCellStyle::Default,
                                                                               "bank");
    }
    // A blank bitmap, 2 by 2 at scale 1. Nothing is drawn in it, since the tests need only its
    // pointer and a width that differs from the 24 pixels of the served logo.
    static px::ui::ImageRef placeholder() {
        px::ui::UIGraphicsBeginImageContextWithOptions(Size(2, 2), false, 1);
        // The image has to be taken while the context is still current, so this stands between the
        // begin and end calls.
        auto image = px::ui::UIGraphicsGetImageFromCurrentImageContext();
        px::ui::UIGraphicsEndImageContext();
        return image;
    }
};

// Counts how often the cell's current veil stands among the content subviews. A veil that was
// replaced is not counted here, so a test must check the old one separately.
int veils(const std::shared_ptr<QXWalletBankSelectTableViewCell>& cell) {
    int n = 0;
    for (const auto& v : cell->contentView()->subviews())
        if (v == cell->headGrayView()) ++n;
    return n;
}

}  // namespace

TEST_F(BankSelectCellTest, ConstructionFramesInFixedPoints) {
    struct Case {
        // Only the title and the bottom line follow the screen width. The title is 22.5 points
        // narrower than the screen: 320 - 22.5 = 297.5 and 414 - 22.5 = 391.5.
        double width, titleWidth;
    } cases[] = {{320, 297.5}, {375, 352.5}, {414, 391.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        useScreen(c.width, c.width == 414 ? 736 : 667);
        auto cell = makeCell();
        EXPECT_EQ(cell->headImageView()->frame(), Rect(15, 14, 24, 24));
        EXPECT_EQ(cell->titleLabel()->frame(), Rect(49, 16.5, c.titleWidth, 20));
        // The mark keeps x = 283 on the wider screens too. That is 320 - 15 - 22, so it leaves a
        // 15-point margin on a 320-point screen only.
        EXPECT_EQ(cell->selectImageView()->frame(), Rect(283, 15.5, 22, 22));
        EXPECT_EQ(cell->moreImageView()->frame(), Rect(293, 17, 10, 18));
        EXPECT_EQ(cell->centerImageView()->frame(), Rect(289, 21.5, 10, 10));
        EXPECT_EQ(cell->discountImageView()->frame(), Rect(190, 19, 25, 15));
        // Half a point even on tall screens.
        EXPECT_EQ(cell->bottomLine()->frame(), Rect(15, 52.5, c.width, 0.5));
        EXPECT_TRUE(cell->bottomLine()->isHidden());
        EXPECT_EQ(cell->subviews().back(), cell->bottomLine());
        EXPECT_TRUE(cell->descriptionLable()->isHidden());
        EXPECT_TRUE(cell->moreImageView()->isHidden());
        EXPECT_TRUE(cell->centerImageView()->isHidden());
        EXPECT_EQ(cell->selectionStyle(), px::ui::TableViewCellSelectionStyle::None);
        EXPECT_EQ(cell->headGrayView(), nullptr);
    }
}

TEST_F(BankSelectCellTest, SecondLineMovesTheTitleUpAndBack) {
    useScreen(320, 568);
    auto cell = makeCell();
    cell->setDescriptionText("单笔限额5000元");
    EXPECT_FALSE(cell->descriptionLable()->isHidden());
    EXPECT_EQ(cell->descriptionLable()->text(), "单笔限额5000元");
    // The title rises by 9 points, from 16.5 to 7.5, and the description starts where it ends: 7.5
    // + 20 = 27.5. The description is 234 wide and so stops at 283, the left edge of the mark.
    EXPECT_EQ(cell->titleLabel()->frame(), Rect(49, 7.5, 297.5, 20));
    EXPECT_EQ(cell->descriptionLable()->frame(), Rect(49, 27.5, 234, 16));

    // An empty string and a nil one must both take the second line away. The text is set anew in
    // each round, so the nil case also starts from the two-line layout.
    for (const px::String& none : {px::String(""), px::String()}) {
        cell->setDescriptionText("单笔限额5000元");
        cell->setDescriptionText(none);
        EXPECT_TRUE(cell->descriptionLable()->isHidden());
        EXPECT_EQ(cell->descriptionLable()->text(), "单笔限额5000元");  // left as it was
        EXPECT_EQ(cell->titleLabel()->frame(), Rect(49, 16.5, 297.5, 20));
    }
}

TEST_F(BankSelectCellTest, MarkSizeBadgeAndSeparator) {
    useScreen(320, 568);
    auto cell = makeCell();
    cell->setSelectImageViewSize(Size(20, 20));
    // The new size also moves the mark: x is 320 - 25 - 20 = 275, and y is (53 - 20) / 2 = 16.5,
    // which keeps it centred in the 53-point row.
    EXPECT_EQ(cell->selectImageView()->frame(), Rect(275, 16.5, 20, 20));
    cell->setTitleText("招商银行");
    // The badge is placed by the title's text, so the title must be set before this call. It lands
    // 68.5 points right of the title's left edge at 49, and its height on the row stays at 19.
    cell->resetDisCountOriginX();
    EXPECT_EQ(cell->discountImageView()->frame(), Rect(117.5, 19, 25, 15));
    cell->setIsHiddenBottomLine(false);
    EXPECT_FALSE(cell->bottomLine()->isHidden());
    EXPECT_FALSE(cell->isHiddenBottomLine());
}

TEST_F(BankSelectCellTest, GreyedLogoHasExactlyOneVeil) {
    useScreen(320, 568);
    auto cell = makeCell();
    cell->setHeadIsGray(false);  // nothing to remove
    EXPECT_EQ(cell->headGrayView(), nullptr);
    // Hidden on purpose, so that the later check proves that greying shows the logo again.
    cell->headImageView()->setHidden(true);
    cell->setHeadIsGray(true);
    // Holding the first veil keeps it alive. Its address can't be reused for the second one, which
    // makes the pointer comparison below reliable.
    auto first = cell->headGrayView();
    cell->setHeadIsGray(true);
    ASSERT_NE(cell->headGrayView(), nullptr);
    EXPECT_NE(cell->headGrayView(), first);
    // Greying twice replaces the veil, and the old one must leave the view tree. Otherwise two
    // layers at alpha 0.6 would lie over the logo and darken it further.
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(veils(cell), 1);
    EXPECT_EQ(cell->headGrayView()->frame(), cell->headImageView()->frame());
    EXPECT_DOUBLE_EQ(cell->headGrayView()->alpha(), 0.6);
    EXPECT_FALSE(cell->headImageView()->isHidden());
    // The last subview is drawn on top, so the veil covers the logo.
    EXPECT_EQ(cell->contentView()->subviews().back(), cell->headGrayView());
    EXPECT_TRUE(cell->headIsGray());

    auto veil = cell->headGrayView();
    cell->setHeadIsGray(false);
    EXPECT_EQ(cell->headGrayView(), nullptr);
    EXPECT_EQ(veil->superview(), nullptr);
    EXPECT_TRUE(veil->isHidden());
}

TEST_F(BankSelectCellTest, GreyAndBlockColours) {
    useScreen(320, 568);
    auto cell = makeCell();
    // The dot starts out hidden. Without this line the check that greying hides it would pass even
    // if the call did nothing.
    cell->setCenterImageHidden(false);
    auto grey = px::ui::Color::lightGrayColor();
    cell->setCellGrayColor(grey);
    EXPECT_TRUE(cell->titleLabel()->textColor()->isEqual(*grey));
    EXPECT_TRUE(cell->descriptionLable()->textColor()->isEqual(*grey));
    EXPECT_TRUE(cell->centerImageView()->isHidden());
    EXPECT_TRUE(cell->discountLabel()->isHidden());
    auto black = px::ui::Color::blackColor();
    cell->setCellBlockColor(black);
    EXPECT_TRUE(cell->titleLabel()->textColor()->isEqual(*black));
    EXPECT_TRUE(cell->descriptionLable()->textColor()->isEqual(*black));
}

TEST_F(BankSelectCellTest, LogoShowsThePlaceholderAtOnce) {
    useScreen(320, 568);
    auto cell = makeCell();
    auto p = placeholder();
    ASSERT_NE(p, nullptr);
    cell->setHeadImageWithURLWithPlaceholder("", p);
    EXPECT_EQ(cell->headImageView()->image(), p);
    cell->setHeadImageWithURLWithPlaceholder(px::String(), p);
    EXPECT_EQ(cell->headImageView()->image(), p);
    // An address the downloader refuses leaves the placeholder.
    cell->setHeadImageWithURLWithPlaceholder("ftp://127.0.0.1/logo.png", p);
    EXPECT_EQ(cell->headImageView()->image(), p);
}

TEST_F(BankSelectCellTest, DownloadedLogoReplacesThePlaceholderUnlessTheRowMovedOn) {
    useScreen(320, 568);
    sandbox::Options options;
    options.scheme = sandbox::Scheme::Http;
    sandbox::LoopbackServer server(options);
    server.server().route("GET", "/logo.png", [](const sandbox::Request&) {
        sandbox::Reply reply;
        reply.contentType = "image/png";
        reply.body = pngOf(px::ui::Color::blueColor(), Size(24, 24));
        return reply;
    });
    auto cell = makeCell();
    auto p = placeholder();
    cell->setHeadImageWithURLWithPlaceholder(server.url("/logo.png"), p);
    EXPECT_EQ(cell->headImageView()->image(), p);  // at once
    // The reply arrives later, so the test runs until the image is no longer the placeholder. The
    // null check that follows rules out an image that was merely cleared.
    ASSERT_TRUE(runUntil([&] { return cell->headImageView()->image() != p; }));
    ASSERT_NE(cell->headImageView()->image(), nullptr);
    EXPECT_EQ(cell->headImageView()->image()->CGImage()->width(), 24);

    // Reused for a bank without a logo before the earlier one arrived: the placeholder stays.
    auto reused = makeCell();
    // Two requests with no waiting in between, as when a row is reused while scrolling. The second
    // has no address and must make the first one's late result count for nothing.
    reused->setHeadImageWithURLWithPlaceholder(server.url("/logo.png"), p);
    reused->setHeadImageWithURLWithPlaceholder("", p);
    drain();
    EXPECT_EQ(reused->headImageView()->image(), p);
}
