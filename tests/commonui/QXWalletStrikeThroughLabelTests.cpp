/*
 * Checks a label that can draw a line through its text, by reading the recorded drawing operations
 * instead of pixels. display() makes a new recording, lastDrawing() returns it, and the strike
 * line shows up in it as a filled rectangle. After a change the label must be displayed again
 * before its recording says anything about that change.
 */
#include <gtest/gtest.h>
#include <px/testing/TestSession.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/GraphicsContext.h>

#include "commonui/UI/Views/QXWalletStrikeThroughLabel/QXWalletStrikeThroughLabel.h"

using namespace px::ui;
using qxw::QXWalletStrikeThroughLabel;

namespace {

class QXWalletStrikeThroughLabelTest : public px::testing::SessionTest {};

// Returns fills in drawing order. The line is the one fill expected, so the tests take the number
// of rectangles as "line drawn or not".
std::vector<Rect> filledRects(const GraphicsContext& ctx) {
    std::vector<Rect> out;
    for (const auto& op : ctx.operations())
        if (op.kind == DrawOp::Kind::FillRect) out.push_back(op.rect);
    return out;
}

TEST_F(QXWalletStrikeThroughLabelTest, LineFollowsTheAlignmentAtHalfHeight) {
    struct Case {
        TextAlignment alignment;
        Rect line;
    };
    // "12345" in a 16-point font is 40 points wide, in a 100 x 20 label.
    const Case cases[] = {
        {TextAlignment::Center, Rect(30, 10, 40, 1)},
        {TextAlignment::Right, Rect(60, 10, 40, 1)},
        {TextAlignment::Left, Rect(0, 10, 40, 1)},
        {TextAlignment::Natural, Rect(0, 10, 40, 1)},
    };
    // The text leaves 100 - 40 = 60 points free: centred starts at 30, right-aligned at 60, left
    // and natural at 0. The line's y is half the height, 20 / 2 = 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        auto label = QXWalletStrikeThroughLabel::createWithFrame(Rect(0, 0, 100, 20));
        label->setFont(Font::systemFontOfSize(16));
        label->setText("12345");
        label->setTextAlignment(c.alignment);
        auto red = Color::redColor();
        label->setTextColor(red);
        label->setStrikeThroughEnabled(true);
        label->display();
        auto drawing = label->lastDrawing();
        auto rects = filledRects(*drawing);
        // Asserted, not just expected, because rects[0] is read next.
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0], c.line);
        // Filled in the text colour, after the text itself.
        const auto& ops = drawing->operations();
        // Text first and line last means the line lies over the glyphs.
        EXPECT_EQ(ops.front().kind, DrawOp::Kind::DrawText);
        EXPECT_TRUE(ops.back().state.fillColor->isEqual(*red));
    }
}

TEST_F(QXWalletStrikeThroughLabelTest, TogglingKeepsTheTextAndRedraws) {
    auto label = QXWalletStrikeThroughLabel::createWithFrame(Rect(0, 0, 100, 20));
    label->setText("¥12.00");
    // Displaying once settles the label, so the later needsDisplay() check shows that the toggle
    // itself asked for a redraw.
    label->display();
    EXPECT_TRUE(filledRects(*label->lastDrawing()).empty());
    label->setStrikeThroughEnabled(true);
    EXPECT_EQ(label->text(), "¥12.00");
    EXPECT_TRUE(label->needsDisplay());
    label->display();
    EXPECT_EQ(filledRects(*label->lastDrawing()).size(), 1u);
    label->setStrikeThroughEnabled(false);
    label->display();
    EXPECT_TRUE(filledRects(*label->lastDrawing()).empty());
}

}  // namespace
