/*
 * Checks a button that draws a line under its title, again through recorded drawing operations.
 * The fixture pins the title label to a known frame, so the line's ends can be worked out from
 * that frame and the two offsets. The line is the button's own drawing, separate from the title
 * label.
 */
#include <gtest/gtest.h>
#include <px/testing/TestSession.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/GraphicsContext.h>

#include "commonui/UI/Views/QXWalletUnderLineButton/QXWalletUnderLineButton.h"

using namespace px::ui;
using qxw::QXWalletUnderLineButton;

namespace {

class QXWalletUnderLineButtonTest : public px::testing::SessionTest {
protected:
    // A button whose title label stands at (10, 5, 50, 20) in a 16-point font (descender -4).
    std::shared_ptr<QXWalletUnderLineButton> button(double start, double end) {
        auto b = QXWalletUnderLineButton::underLineButtonWithStartOffsetAndEndOffset(start, end);
        b->setFrame(Rect(0, 0, 100, 40));
        b->setTitleForState("忘记密码", ControlStateNormal);
        b->setTitleColorForState(Color::blueColor(), ControlStateNormal);
        b->titleLabel()->setFont(Font::systemFontOfSize(16));
        b->layoutIfNeeded();
        // Comes after layoutIfNeeded(), because a layout pass places the title label itself and
        // would overwrite this frame.
        b->titleLabel()->setFrame(Rect(10, 5, 50, 20));
        return b;
    }
};

TEST_F(QXWalletUnderLineButtonTest, LineUnderTheTitleInsetAtBothEnds) {
    auto b = button(2, 3);
    EXPECT_EQ(b->startOffset(), 2);
    EXPECT_EQ(b->endOffset(), 3);
    b->display();
    const DrawOp* stroke = nullptr;
    for (const auto& op : b->lastDrawing()->operations())
        if (op.kind == DrawOp::Kind::StrokePath) stroke = &op;
    ASSERT_NE(stroke, nullptr);
    const auto& e = stroke->path.elements();
    // A straight line is two path elements with one point each, its start and its end.
    ASSERT_EQ(e.size(), 2u);
    // The line runs from 10 + 2 = 12 to 10 + 50 - 3 = 57, at y 23, two points above the label's
    // bottom edge at 25.
    EXPECT_EQ(e[0].points[0], Point(12, 23));
    EXPECT_EQ(e[1].points[0], Point(57, 23));
    EXPECT_TRUE(stroke->state.strokeColor->isEqual(*Color::blueColor()));
    EXPECT_EQ(stroke->state.lineWidth, 1);
}

TEST_F(QXWalletUnderLineButtonTest, NoLineWithoutAPositiveStartOffset) {
    // Zero and a negative start both turn the line off, even with a positive end offset. The
    // recording is then empty, as the button draws nothing else itself.
    for (double start : {0.0, -1.0}) {
        auto b = button(start, 3);
        b->display();
        EXPECT_TRUE(b->lastDrawing()->operations().empty());
    }
}

}  // namespace
