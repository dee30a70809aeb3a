#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/AttributedString.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Layer.h>
#include <px/ui/ParagraphStyle.h>

namespace qxw {

// Decoration attributes: a colour on a range draws a line through or under it.
inline constexpr const char* kQXRichThroughLine = "kQXRichThroughLine";
inline constexpr const char* kQXRichUnderLine = "kQXRichUnderLine";

// A text layer whose attributed text is built piece by piece from plain texts
// and web-style style dictionaries ("color", "font-size", "font-weight",
// "text-align", "text-decoration", "line-height", "top"). In fitting mode an
// appended piece is shortened with "…" until the text fits the layer's width.
class QXRichLayer : public px::ui::Layer {
    PX_CLASS("QXRichLayer")
    // breakMode: 0 word wrapping, 1 character wrapping (used with a line
    // height), 2 fitting mode.
    static constexpr unsigned long kBreakModeFitting = 2;

    static std::shared_ptr<QXRichLayer> create();
    virtual void init();

    // The layer's attributed text (nil until something is appended or set).
    px::ui::AttributedStringRef string() const { return string_; }
    void setString(const px::ui::AttributedStringRef& s);

    unsigned long breakMode() const { return breakMode_; }
    void setBreakMode(unsigned long mode) { breakMode_ = mode; }

    // Appends the text with the style; answers the layer for chaining. An
    // empty text changes nothing.
    std::shared_ptr<QXRichLayer> appendStringWithStyle(const px::String& text,
                                                       const px::Dictionary& style = px::Dictionary());

    // The suggested frame size of the whole text within the width (0: the
    // unwrapped width) and an unbounded height.
    static px::ui::Size boundingSizeOfAtrributedStringWithWidth(const px::ui::AttributedString& text, double width);
    px::ui::Size boundingSizeOfAtrributedString(const px::ui::AttributedString& text) const;

    // Draws the text in the bounds, then its through and under lines.
    virtual void drawInContext(px::ui::GraphicsContext& ctx);

    px::ui::ParagraphStyleRef paragraphStyle() const { return paragraphStyle_; }

protected:
    QXRichLayer() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::AttributedStringRef string_;
    unsigned long breakMode_ = 0;
    px::ui::ParagraphStyleRef paragraphStyle_;
};

}  // namespace qxw
