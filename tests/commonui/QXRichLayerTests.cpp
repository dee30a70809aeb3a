#include <gtest/gtest.h>
#include <px/rt/ClassRegistry.h>
#include <px/testing/TestSession.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/ParagraphStyle.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXRichLayer/QXRichLayer.h"
#include "commonui/commonuiModule.h"

using namespace px::ui;
using qxw::QXRichLayer;

namespace {

class QXRichLayerTest : public px::testing::SessionTest {
protected:
    std::shared_ptr<QXRichLayer> layer(double width = 200, double height = 40) {
        auto l = QXRichLayer::create();
        l->setFrame(Rect(0, 0, width, height));
        return l;
    }
    static FontRef fontAt(const std::shared_ptr<QXRichLayer>& l, px::Index i) {
        return l->string()->attributeAtIndexEffectiveRange(kFontAttributeName, i).as<Font>();
    }
    static ParagraphStyleRef paragraphAt(const std::shared_ptr<QXRichLayer>& l, px::Index i) {
        return l->string()->attributeAtIndexEffectiveRange(kParagraphStyleAttributeName, i).as<ParagraphStyle>();
    }
    static std::vector<const DrawOp*> strokes(const GraphicsContext& ctx) {
        std::vector<const DrawOp*> out;
        for (const auto& op : ctx.operations())
            if (op.kind == DrawOp::Kind::StrokePath) out.push_back(&op);
        return out;
    }
};

TEST_F(QXRichLayerTest, InitTakesTheScreenScaleAndEmptyTextsChangeNothing) {
    auto l = layer();
    EXPECT_EQ(l->contentsScale(), Screen::mainScreen()->scale());
    EXPECT_EQ(l->appendStringWithStyle(""), l);
    EXPECT_EQ(l->string(), nullptr);
    l->appendStringWithStyle("ab")->appendStringWithStyle("c");
    EXPECT_EQ(l->string()->string(), "abc");
}

TEST_F(QXRichLayerTest, FontSizeWeightColourAndBaselineOffset) {
    auto l = layer();
    auto red = Color::redColor();
    l->appendStringWithStyle("a", {{"font-size", "15.7"}, {"font-weight", "bold"}, {"color", red}, {"top", "2.5"}});
    l->appendStringWithStyle("b", {{"font-weight", "normal"}});
    EXPECT_EQ(fontAt(l, 0)->pointSize(), 15);
    EXPECT_EQ(fontAt(l, 0)->fontName(), Font::boldSystemFontOfSize(15)->fontName());
    EXPECT_EQ(l->string()->attributeAtIndexEffectiveRange(kForegroundColorAttributeName, 0).as<Color>(), red);
    EXPECT_EQ(l->string()->attributeAtIndexEffectiveRange(kBaselineOffsetAttributeName, 0).doubleValue(), 2.5);
    // Defaults: the system font size, regular, no colour, no offset.
    EXPECT_EQ(fontAt(l, 1)->pointSize(), Font::systemFontSize());
    EXPECT_EQ(fontAt(l, 1)->fontName(), Font::systemFontOfSize(14)->fontName());
    EXPECT_TRUE(l->string()->attributeAtIndexEffectiveRange(kForegroundColorAttributeName, 1).isNil());
    EXPECT_TRUE(l->string()->attributeAtIndexEffectiveRange(kBaselineOffsetAttributeName, 1).isNil());
}

TEST_F(QXRichLayerTest, TheLastAppendsParagraphStyleHoldsForTheWholeText) {
    auto l = layer();
    l->appendStringWithStyle("ab", {{"text-align", "center"}});
    EXPECT_EQ(paragraphAt(l, 0)->alignment(), TextAlignment::Center);
    l->appendStringWithStyle("cd", {{"text-align", "right"}});
    EXPECT_EQ(paragraphAt(l, 0)->alignment(), TextAlignment::Right);
    EXPECT_EQ(paragraphAt(l, 3)->alignment(), TextAlignment::Right);
    l->appendStringWithStyle("e", {{"text-align", "justify"}});
    EXPECT_EQ(paragraphAt(l, 0)->alignment(), TextAlignment::Left);
    // No alignment key: the new style has no alignment setting.
    l->appendStringWithStyle("f");
    EXPECT_EQ(paragraphAt(l, 0)->alignment(), ParagraphStyle::create()->alignment());
    EXPECT_EQ(paragraphAt(l, 5)->alignment(), ParagraphStyle::create()->alignment());
}

TEST_F(QXRichLayerTest, LineHeightBecomesMinimumSpacingOverOneCharactersHeight) {
    struct Case {
        const char* text;
        unsigned long breakMode;
        const char* lineHeight;
        double spacing;  // 0: nothing added
        LineBreakMode mode;
    };
    // A 20-point character is 24 points high; a wide one too.
    const Case cases[] = {
        {"ab", 0, "30", 6, LineBreakMode::WordWrapping},    {"ab", 1, "30.5", 6.5, LineBreakMode::CharWrapping},
        {"ab", 2, "30", 6, LineBreakMode::WordWrapping},  // fitting mode sets no break mode
        {"ab", 0, "24", 0, LineBreakMode::WordWrapping},    {"ab", 1, "20", 0, LineBreakMode::WordWrapping},
        {"\n\nx", 1, "30", 6, LineBreakMode::CharWrapping},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineHeight);
        auto l = layer(1000);
        l->setBreakMode(c.breakMode);
        l->appendStringWithStyle(c.text, {{"font-size", "20"}, {"line-height", c.lineHeight}});
        auto p = l->paragraphStyle();
        ASSERT_TRUE(p);
        EXPECT_DOUBLE_EQ(p->minimumLineSpacing(), c.spacing);
        EXPECT_EQ(p->lineBreakMode(), c.mode);
    }
}

TEST_F(QXRichLayerTest, LineHeightSamplesTheFirstCharacterAfterLineBreaks) {
    // The sample decides the height: a 10-point "x" after two line breaks in a
    // text whose first characters are large would measure otherwise.
    auto l = layer(1000);
    auto sampleHeight = [&](const px::String& text) {
        auto probe = QXRichLayer::create();
        probe->appendStringWithStyle(text, {{"font-size", "10"}, {"line-height", "100"}});
        return 100 - probe->paragraphStyle()->minimumLineSpacing();
    };
    EXPECT_DOUBLE_EQ(sampleHeight("\n\nx"), 12);
    EXPECT_DOUBLE_EQ(sampleHeight("x"), 12);
    // Only line breaks: the last one is the sample (a line break measures one line).
    EXPECT_DOUBLE_EQ(sampleHeight("\n\n"),
                     QXRichLayer::boundingSizeOfAtrributedStringWithWidth(
                         *AttributedString::create("\n", {{kFontAttributeName, Font::systemFontOfSize(10)}}), FloatMax)
                         .height);
}

TEST_F(QXRichLayerTest, FittingModeShortensWithAnEllipsisOneCharacterPerRound) {
    struct Case {
        double width;
        const char* expected;
    };
    // 16-point font: digits and "…" are 8 points each.
    const Case cases[] = {
        {30, "12…"},
        {40, "1234…"},
        {32, "123…"},
        {48, "123456"},
        // Too narrow for anything: the rule shortens while more than two characters remain.
        {10, "1…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto l = layer(c.width);
        l->setBreakMode(QXRichLayer::kBreakModeFitting);
        l->appendStringWithStyle("123456", {{"font-size", "16"}});
        EXPECT_EQ(l->string()->string(), c.expected);
    }
    // Two characters or fewer are appended as they are.
    auto l = layer(5);
    l->setBreakMode(QXRichLayer::kBreakModeFitting);
    l->appendStringWithStyle("12", {{"font-size", "16"}});
    EXPECT_EQ(l->string()->string(), "12");
    // Outside fitting mode nothing is shortened.
    auto plain = layer(30);
    plain->appendStringWithStyle("123456", {{"font-size", "16"}});
    EXPECT_EQ(plain->string()->string(), "123456");
}

TEST_F(QXRichLayerTest, FittingModeLimitIsThePreviousWidthWhenThatIsWider) {
    // The text already stands at 48 points in a 30-point layer: the next piece
    // may take the previous width (plus a line break's nothing), no more.
    auto l = layer(30);
    l->appendStringWithStyle("123456", {{"font-size", "16"}});
    l->setBreakMode(QXRichLayer::kBreakModeFitting);
    l->appendStringWithStyle("789", {{"font-size", "16"}});
    EXPECT_EQ(l->string()->string(), "1234567…");
}

TEST_F(QXRichLayerTest, DecorationsAreDrawnUnderAndThroughTheirRuns) {
    auto l = layer(200, 40);
    auto blue = Color::blueColor();
    l->appendStringWithStyle("ab", {{"text-decoration", "underline"}});
    l->appendStringWithStyle("cd", {{"text-decoration", "line-through"}, {"color", blue}});
    l->appendStringWithStyle("ef", {{"text-decoration", "overline"}});
    EXPECT_TRUE(l->string()
                    ->attributeAtIndexEffectiveRange(qxw::kQXRichUnderLine, 0)
                    .as<Color>()
                    ->isEqual(*Color::blackColor()));
    EXPECT_EQ(l->string()->attributeAtIndexEffectiveRange(qxw::kQXRichThroughLine, 2).as<Color>(), blue);
    EXPECT_TRUE(l->string()->attributeAtIndexEffectiveRange(qxw::kQXRichUnderLine, 4).isNil());

    auto ctx = GraphicsContext::createRecording(Size(200, 40));
    l->drawInContext(*ctx);
    // The text is drawn in the flipped context.
    bool text = false;
    for (const auto& op : ctx->operations()) text = text || op.kind == DrawOp::Kind::DrawText;
    EXPECT_TRUE(text);
    auto lines = strokes(*ctx);
    ASSERT_EQ(lines.size(), 2u);
    // 14-point text: ascent 11.2, descent 3.5; the baseline of the first line
    // is 11.2 below the top, so 40 - 11.2 up from the bottom.
    const double baseline = 40 - 11.2;
    const auto& under = lines[0]->path.elements();
    ASSERT_EQ(under.size(), 2u);
    EXPECT_DOUBLE_EQ(under[0].points[0].x, 0);
    EXPECT_DOUBLE_EQ(under[0].points[0].y, baseline - 3.5);
    EXPECT_DOUBLE_EQ(under[1].points[0].x, 14);
    EXPECT_DOUBLE_EQ(under[1].points[0].y, baseline - 3.5);
    EXPECT_TRUE(lines[0]->state.strokeColor->isEqual(*Color::blackColor()));
    EXPECT_EQ(lines[0]->state.lineWidth, 1);
    const auto& through = lines[1]->path.elements();
    EXPECT_DOUBLE_EQ(through[0].points[0].x, 14);
    EXPECT_DOUBLE_EQ(through[0].points[0].y, baseline - 3.5 + (11.2 + 3.5) / 2);
    EXPECT_DOUBLE_EQ(through[1].points[0].x, 28);
    EXPECT_TRUE(lines[1]->state.strokeColor->isEqual(*blue));
    // Drawn under the flip: y up from the bottom of the bounds.
    EXPECT_EQ(lines[0]->state.ctm.d, -1);
    EXPECT_EQ(lines[0]->state.ctm.ty, 40);
    // The state is restored afterwards.
    EXPECT_EQ(ctx->state().ctm.d, 1);
}

TEST_F(QXRichLayerTest, BoundingSizeAtWidthZeroIsTheUnwrappedWidth) {
    auto l = layer(40);
    l->appendStringWithStyle("1234 5678", {{"font-size", "16"}});
    const Size unwrapped = QXRichLayer::boundingSizeOfAtrributedStringWithWidth(*l->string(), 0);
    EXPECT_DOUBLE_EQ(unwrapped.width, 72);
    EXPECT_DOUBLE_EQ(unwrapped.height, 19.2);
    // Within the layer's 40 points the text wraps at the space.
    EXPECT_DOUBLE_EQ(l->boundingSizeOfAtrributedString(*l->string()).height, 19.2 * 2);
}

}  // namespace

namespace {

TEST_F(QXRichLayerTest, WidgetsAreMadeByName) {
    qxw::commonui::registerClasses();
    for (const char* name :
         {"QXRichLayer", "QXWalletStrikeThroughLabel", "QXWalletUnderLineButton", "QXWalletTickerView"}) {
        SCOPED_TRACE(name);
        auto object = px::rt::createInstance(name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->className(), name);
    }
    EXPECT_TRUE(px::rt::ClassRegistry::shared().classExists("TulvanWalletPageScrollView"));
    EXPECT_TRUE(px::rt::ClassRegistry::shared().classExists("QXWalletRefreshTableFooterView"));
}

}  // namespace
