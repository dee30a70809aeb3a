/*
 * Carries touch points and the events that group them, converting a stored point into a view's
 * coordinates when asked; a null view returns the point as stored.
 */
#include <px/ui/Touch.h>

#include <px/ui/View.h>

namespace px::ui {

TouchRef Touch::create() { return make<Touch>(); }

Point Touch::locationInView(const std::shared_ptr<View>& view) const {
    return view ? view->convertPointFromView(location_, nullptr) : location_;
}
Point Touch::previousLocationInView(const std::shared_ptr<View>& view) const {
    return view ? view->convertPointFromView(previous_, nullptr) : previous_;
}

EventRef Event::create(std::vector<TouchRef> touches, double timestamp) {
    auto e = make<Event>();
    e->touches_ = std::move(touches);
    e->timestamp_ = timestamp;
    return e;
}

// Matches by identity, so a null view collects the touches that have none.
std::vector<TouchRef> Event::touchesForView(const std::shared_ptr<View>& view) const {
    std::vector<TouchRef> out;
    for (auto& t : touches_)
        if (t->view() == view) out.push_back(t);
    return out;
}

}  // namespace px::ui
