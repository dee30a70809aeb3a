/*
 * Arranges a table cell's content by style and turns touches on it into row selection. Labels and
 * the image view are created on first request and placed by layoutSubviews, so a cell carries only
 * the parts it uses. The table sets the frame, selection and editing state, and the cell finds its
 * table through its superviews to report a finished touch.
 */
#include <px/ui/TableViewCell.h>

#include <algorithm>

#include <px/base/Format.h>
#include <px/ui/IndexPath.h>
#include <px/ui/TableView.h>

namespace px::ui {

String IndexPath::description() const { return format("<NSIndexPath: {length = 2, path = %ld - %ld}>", section, row); }

TableViewCellRef TableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle style,
                                                               const String& reuseIdentifier) {
    return createAs<TableViewCell>(style, reuseIdentifier);
}

// The content view must exist before anything else is used, as the label getters and
// layoutSubviews use it unchecked. The 320 by 44 frame only lasts until the table sets the row's
// own.
void TableViewCell::initWithStyleReuseIdentifier(TableViewCellStyle style, const String& reuseIdentifier) {
    initWithFrame(Rect(0, 0, 320, 44));
    style_ = style;
    reuseIdentifier_ = reuseIdentifier;
    contentView_ = View::createWithFrame(bounds());
    contentView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    addSubview(contentView_);
}

// Goes in at index 0 to stay behind the content view. Null removes the present background.
void TableViewCell::setBackgroundView(const ViewRef& v) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = v;
    if (v) {
        v->setFrame(bounds());
        insertSubviewAtIndex(v, 0);
    }
}

void TableViewCell::setAccessoryView(const ViewRef& v) {
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = v;
    if (v) addSubview(v);
    setNeedsLayout();
}

// Records the state without redrawing or animating.
void TableViewCell::setSelectedAnimated(bool selected, bool animated) {
    (void)animated;
    selected_ = selected;
}

void TableViewCell::setHighlightedAnimated(bool highlighted, bool animated) {
    (void)animated;
    highlighted_ = highlighted;
}

void TableViewCell::layoutSubviews() {
    Rect b = bounds();
    double accessoryWidth = 0;
    if (accessoryView_) {
        // The view keeps its own size, centred vertically and 15 points from the right edge. In a
        // 320 point cell a 20 point accessory starts at 285, exactly where the narrowed content
        // view ends.
        Size s = accessoryView_->bounds().size;
        accessoryWidth = s.width + 15;
        accessoryView_->setFrame(Rect(b.size.width - 15 - s.width, (b.size.height - s.height) / 2, s.width, s.height));
    } else if (accessoryType_ != TableViewCellAccessoryType::None) {
        // An accessory type without a view still reserves 33 points, leaving 287 of 320 for the
        // content.
        accessoryWidth = 33;
    }
    if (backgroundView_) backgroundView_->setFrame(b);
    Rect c(0, 0, b.size.width - accessoryWidth, b.size.height);
    contentView_->setFrame(c);
    // The style's parts: an image at the left, then the texts.
    double x = 15;
    // An image view without an image takes no space. A 30 point wide image moves the text start
    // from 15 to 60, which leaves 245 points of text in a 320 point content view.
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->image()->size();
        imageView_->setFrame(Rect(15, (c.size.height - s.height) / 2, s.width, s.height));
        x = 15 + s.width + 15;
    }
    double w = std::max(0.0, c.size.width - x - 15);
    switch (style_) {
    case TableViewCellStyle::Default:
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, w, c.size.height));
        break;
    case TableViewCellStyle::Value1:
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, w / 2, c.size.height));
        if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x + w / 2, 0, w / 2, c.size.height));
        break;
    case TableViewCellStyle::Value2:
        // The title ends at 91 and the detail starts at 97 whatever the title's length, so these
        // columns line up between rows. An image narrows the title, to no less than 0.
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, 91 - x > 0 ? 91 - x : 0, c.size.height));
        if (detailTextLabel_)
            detailTextLabel_->setFrame(Rect(97, 0, std::max(0.0, c.size.width - 97 - 15), c.size.height));
        break;
    case TableViewCellStyle::Subtitle:
        if (textLabel_) textLabel_->setFrame(Rect(x, 0, w, c.size.height * 0.55));
        if (detailTextLabel_) detailTextLabel_->setFrame(Rect(x, c.size.height * 0.55, w, c.size.height * 0.45));
        break;
    }
}

// Asking creates the label, which is why layoutSubviews tests the field instead of calling this.
// The layout request gives the new label its frame.
LabelRef TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = Label::create();
        textLabel_->setFont(Font::systemFontOfSize(style_ == TableViewCellStyle::Value2 ? 12 : 17));
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

// The default style has no second text, so callers must expect null.
LabelRef TableViewCell::detailTextLabel() {
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = Label::create();
        detailTextLabel_->setFont(Font::systemFontOfSize(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
        if (style_ == TableViewCellStyle::Value1) detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

ImageViewRef TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = ImageView::create();
        contentView_->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

namespace {
// Returns null for a cell outside a table. The shared pointer keeps the table alive while the
// caller uses it.
std::shared_ptr<TableView> tableOf(const View* v) {
    for (auto s = v->superview(); s; s = s->superview())
        if (auto t = std::dynamic_pointer_cast<TableView>(s)) return t;
    return nullptr;
}
}  // namespace

// Highlights only where a selection could follow: the cell has a selection style and its table
// allows selecting.
void TableViewCell::touchesBeganWithEvent(const TouchSet& touches, const EventRef& event) {
    (void)touches;
    (void)event;
    auto t = tableOf(this);
    if (selectionStyle_ != TableViewCellSelectionStyle::None && t && t->allowsSelection())
        setHighlightedAnimated(true, false);
}

// The highlight is cleared before the table is told, so delegate callbacks see the cell in its
// normal state. The table is told even if nothing was highlighted, and decides itself whether
// selection is allowed.
void TableViewCell::touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) {
    (void)touches;
    (void)event;
    if (highlighted_) setHighlightedAnimated(false, false);
    if (auto t = tableOf(this)) t->userSelected(this);
}

// Drops the highlight without selecting the row.
void TableViewCell::touchesCancelledWithEvent(const TouchSet& touches, const EventRef& event) {
    (void)touches;
    (void)event;
    if (highlighted_) setHighlightedAnimated(false, false);
}

}  // namespace px::ui
