/*
 * Creates bar buttons from a title, an image, a custom view or a system item, and runs their
 * action when pressed. The target is held weakly, and the item remembers whether it was given one,
 * so that an action without a target still runs while one whose target has died doesn't.
 */
#include <px/ui/BarButtonItem.h>

namespace px::ui {

namespace {
BarButtonItemRef makeItem(BarButtonItemStyle style, const std::weak_ptr<Object>& target, BarButtonItem::Action a) {
    auto i = make<BarButtonItem>();
    i->setStyle(style);
    // Going through the setter also records whether there is a target, which press() depends on.
    i->setTargetAction(target, std::move(a));
    return i;
}
}  // namespace

BarButtonItemRef BarButtonItem::createWithTitleStyleTargetAction(const String& title, BarButtonItemStyle style,
                                                                 const std::weak_ptr<Object>& target, Action action) {
    auto i = makeItem(style, target, std::move(action));
    i->title_ = title;
    return i;
}

BarButtonItemRef BarButtonItem::createWithImageStyleTargetAction(const ImageRef& image, BarButtonItemStyle style,
                                                                 const std::weak_ptr<Object>& target, Action action) {
    auto i = makeItem(style, target, std::move(action));
    i->image_ = image;
    return i;
}

// No action is set here, so press() returns false until setTargetAction() supplies one.
BarButtonItemRef BarButtonItem::createWithCustomView(const ViewRef& view) {
    auto i = make<BarButtonItem>();
    i->customView_ = view;
    return i;
}

BarButtonItemRef BarButtonItem::createWithBarButtonSystemItemTargetAction(BarButtonSystemItem item,
                                                                          const std::weak_ptr<Object>& target,
                                                                          Action action) {
    // The enum value is the index, so the order of these titles must follow BarButtonSystemItem
    // and cover all of its values.
    static const char* const titles[] = {"Done", "Cancel", "Edit", "Save", "Add", "", ""};
    auto i = makeItem(item == BarButtonSystemItem::Done ? BarButtonItemStyle::Done : BarButtonItemStyle::Plain, target,
                      std::move(action));
    i->title_ = titles[static_cast<int>(item)];
    i->space_ = item == BarButtonSystemItem::FixedSpace;
    i->flexible_ = item == BarButtonSystemItem::FlexibleSpace;
    return i;
}

void BarButtonItem::setTargetAction(const std::weak_ptr<Object>& target, Action action) {
    target_ = target;
    // An empty weak pointer and an expired one look alike later, so the difference is recorded
    // now. A null target counts as none.
    hasTarget_ = !target.expired();
    action_ = std::move(action);
}

bool BarButtonItem::press() {
    if (!enabled_ || !action_) return false;
    if (hasTarget_ && target_.expired()) return false;
    // Keeps the item alive while its action runs, even if the action removes it from its bar.
    auto keep = self<BarButtonItem>();
    action_(keep);
    return true;
}

}  // namespace px::ui
