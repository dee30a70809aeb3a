#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Geometry.h>

namespace qxw {

class QXOrderInfoViewCell;

// One label/value row of an order information page, with its frames worked out for the screen's
// width W: the content is W - 30 wide; the detail wraps in system font 15 within W - 145 and the
// row is that text's height (at least 20) plus 10; the title takes the left 100 points at the
// top of the row, the detail the rest with a 15-point gap. Setting another title or detail
// works the frames out again.
class QXInfoModelLayout : public px::Object {
    PX_CLASS("QXInfoModelLayout")
    static std::shared_ptr<QXInfoModelLayout> createWithTitleDetail(const px::String& title, const px::String& detail);
    static void registerClass();
    virtual void initWithTitleDetail(const px::String& title, const px::String& detail);

    const px::String& title() const { return title_; }
    void setTitle(const px::String& t);
    const px::String& detail() const { return detail_; }
    void setDetail(const px::String& d);
    px::ui::Rect titleRect() const { return titleRect_; }
    px::ui::Rect detailRect() const { return detailRect_; }
    double height() const { return height_; }
    double contentWidth() const { return contentWidth_; }

    // Works the frames out again.
    virtual void layout();
    // Gives the cell's title label this row's look.
    virtual void decorateCell(const std::shared_ptr<QXOrderInfoViewCell>& cell);

protected:
    QXInfoModelLayout() = default;
    px::ui::Rect titleRect_;
    px::ui::Rect detailRect_;
    double height_ = 0;
    double contentWidth_ = 0;

private:
    px::String title_;
    px::String detail_;
};

// A one-line remark row (a title with an empty detail): 25 points high, its title across the
// whole content width, 5 points up, in a lighter and smaller look.
class QXInfoAdditionLayout : public QXInfoModelLayout {
    PX_CLASS("QXInfoAdditionLayout")
    static std::shared_ptr<QXInfoAdditionLayout> createWithTitleDetail(const px::String& title,
                                                                       const px::String& detail);
    static void registerClass();
    void layout() override;
    void decorateCell(const std::shared_ptr<QXOrderInfoViewCell>& cell) override;

protected:
    QXInfoAdditionLayout() = default;
};

using QXInfoModelLayoutRef = std::shared_ptr<QXInfoModelLayout>;

}  // namespace qxw
