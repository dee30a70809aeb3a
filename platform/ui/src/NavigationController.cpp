#include <px/ui/NavigationController.h>

#include <algorithm>

#include <px/base/Exception.h>
#include <px/base/Log.h>
#include <px/rt/Responds.h>
#include <px/ui/Label.h>
#include <px/ui/Screen.h>
#include <px/ui/StringDrawing.h>
#include <px/ui/Window.h>

namespace px::ui {

std::shared_ptr<NavigationBar> NavigationBar::create() {
    auto b = make<NavigationBar>();
    b->initWithFrame(Rect(0, 0, 320, 44));
    return b;
}

ImageRef NavigationBar::backgroundImageForBarMetrics(BarMetrics m) const {
    auto it = backgrounds_.find(static_cast<int>(m));
    return it == backgrounds_.end() ? nullptr : it->second;
}

void NavigationBar::setBackgroundImageForBarMetrics(const ImageRef& image, BarMetrics m) {
    if (image) backgrounds_[static_cast<int>(m)] = image;
    else backgrounds_.erase(static_cast<int>(m));
}

namespace {

// The buttons a bar makes for its items and its back button.
class NavigationButton : public Button {
public:
    String className() const override { return back_ ? "UINavigationBackButton" : "UINavigationButton"; }
    bool back_ = false;
};

std::shared_ptr<NavigationButton> makeBarButton(bool back) {
    auto b = make<NavigationButton>();
    b->initWithFrame(Rect(0, 0, 44, 44));
    b->back_ = back;
    return b;
}

// Holds a custom view (an item's, or the title view) where the bar places it; the custom view
// keeps its own frame inside.
class NavigationItemView : public View {
public:
    String className() const override { return "UINavigationItemView"; }
};

ViewRef wrap(const ViewRef& custom) {
    auto w = make<NavigationItemView>();
    Rect f = custom->frame();
    w->initWithFrame(Rect(0, 0, f.origin.x + f.size.width, f.origin.y + f.size.height));
    w->addSubview(custom);
    return w;
}

constexpr double kBarMargin = 8;
constexpr double kTitleFontSize = 17;

}  // namespace

void BarButtonItem::changed() {
    if (auto b = bar_.lock()) b->showTopItem();
}

void NavigationItem::changed() {
    if (auto b = bar_.lock()) b->showTopItem();
}

void NavigationBar::clearItemViews() {
    auto remove = [this](const ViewRef& v) {
        if (!v || v->superview().get() != this) return;
        v->removeFromSuperview();
        // A custom view leaves its holder, so the item may show it elsewhere.
        if (std::dynamic_pointer_cast<NavigationItemView>(v))
            for (auto& s : std::vector<ViewRef>(v->subviews())) s->removeFromSuperview();
    };
    remove(titleView_);
    remove(backButton_);
    for (auto& v : leftViews_) remove(v);
    for (auto& v : rightViews_) remove(v);
    titleView_ = nullptr;
    backButton_ = nullptr;
    leftViews_.clear();
    rightViews_.clear();
    leftSpaces_.clear();
    rightSpaces_.clear();
}

ViewRef NavigationBar::viewForItem(const BarButtonItemRef& item) {
    item->bar_ = std::static_pointer_cast<NavigationBar>(self<View>());
    if (item->customView()) return wrap(item->customView());
    auto b = makeBarButton(false);
    if (!item->title().isNil() && item->title().length() > 0) b->setTitleForState(item->title(), ControlStateNormal);
    else if (item->image()) b->setImageForState(item->image(), ControlStateNormal);
    b->setEnabled(item->isEnabled());
    b->setTag(item->tag());
    double w = item->width() > 0 ? item->width() : std::max(44.0, b->sizeThatFits(Size(0, 44)).width + 2 * kBarMargin);
    b->setFrame(Rect(0, 0, w, 44));
    std::weak_ptr<BarButtonItem> weakItem = item;
    b->addAction(
        [weakItem](const ObjectRef&, const EventRef&) {
            if (auto i = weakItem.lock()) i->press();
        },
        ControlEventTouchUpInside, "pressItem");
    return b;
}

void NavigationBar::showTopItem() {
    if (showing_) return;  // an item changed while the bar makes its views
    showing_ = true;
    clearItemViews();
    auto nc = owner_.lock();
    const auto* stack = nc ? &nc->viewControllers() : nullptr;
    if (stack && !stack->empty()) {
        auto me = std::static_pointer_cast<NavigationBar>(self<View>());
        auto top = stack->back()->navigationItem();
        top->bar_ = me;
        NavigationItemRef under = stack->size() > 1 ? (*stack)[stack->size() - 2]->navigationItem() : nullptr;
        if (under) under->bar_ = me;

        // Item views, each with the fixed space that comes before it.
        auto show = [this](const std::vector<BarButtonItemRef>& items, std::vector<ViewRef>& views,
                           std::vector<double>& spaces) {
            double space = 0;
            for (auto& item : items) {
                if (!item) continue;
                if (item->isSpace()) {
                    item->bar_ = std::static_pointer_cast<NavigationBar>(self<View>());
                    if (!item->isFlexibleSpace()) space += item->width();
                    continue;
                }
                views.push_back(viewForItem(item));
                spaces.push_back(space);
                space = 0;
            }
        };
        show(top->leftBarButtonItems(), leftViews_, leftSpaces_);
        if (leftViews_.empty() && under && !top->hidesBackButton()) {
            String title;
            if (auto back = under->backBarButtonItem()) title = back->title();
            if (title.isNil() || title.isEmpty()) title = under->title();
            if (title.isNil() || title.isEmpty()) title = "Back";
            auto b = makeBarButton(true);
            b->setTitleForState(title, ControlStateNormal);
            b->setFrame(Rect(0, 0, b->sizeThatFits(Size(0, 44)).width + 3 * kBarMargin, 44));
            std::weak_ptr<NavigationController> weakNc = nc;
            b->addAction(
                [weakNc](const ObjectRef&, const EventRef&) {
                    if (auto n = weakNc.lock()) n->popViewControllerAnimated(true);
                },
                ControlEventTouchUpInside, "goBack");
            backButton_ = b;
        }
        show(top->rightBarButtonItems(), rightViews_, rightSpaces_);
        if (top->titleView()) {
            titleView_ = wrap(top->titleView());
        } else if (!top->title().isNil() && top->title().length() > 0) {
            auto label = Label::createWithFrame(Rect(0, 0, 0, 44));
            label->setFont(Font::boldSystemFontOfSize(kTitleFontSize));
            label->setTextAlignment(TextAlignment::Center);
            label->setText(top->title());
            titleView_ = label;
        }
        for (auto& v : leftViews_) addSubview(v);
        if (backButton_) addSubview(backButton_);
        for (auto& v : rightViews_) addSubview(v);
        if (titleView_) addSubview(titleView_);
        layoutSubviews();
    }
    showing_ = false;
}

void NavigationBar::layoutSubviews() {
    double width = bounds().size.width, height = bounds().size.height;
    auto centredY = [&](double h) { return (height - h) / 2; };
    double left = kBarMargin;
    if (backButton_) {
        Rect f = backButton_->frame();
        backButton_->setFrame(Rect(left, centredY(f.size.height), f.size.width, f.size.height));
        left += f.size.width + kBarMargin;
    }
    for (std::size_t i = 0; i < leftViews_.size(); ++i) {
        auto& v = leftViews_[i];
        Rect f = v->frame();
        left += leftSpaces_[i];
        v->setFrame(Rect(left, centredY(f.size.height), f.size.width, f.size.height));
        left += f.size.width + kBarMargin;
    }
    double right = width - kBarMargin;
    for (std::size_t i = 0; i < rightViews_.size(); ++i) {
        auto& v = rightViews_[i];
        Rect f = v->frame();
        right -= rightSpaces_[i] + f.size.width;
        v->setFrame(Rect(right, centredY(f.size.height), f.size.width, f.size.height));
        right -= kBarMargin;
    }
    if (!titleView_) return;
    Rect f = titleView_->frame();
    double w = f.size.width, h = f.size.height;
    if (auto label = std::dynamic_pointer_cast<Label>(titleView_)) {
        w = std::min(sizeWithFont(label->text(), label->font()).width, std::max(0.0, right - left));
        h = height;
    }
    // Centred on the bar when the items leave room, else in the room between them.
    double x = std::clamp((width - w) / 2, left, std::max(left, right - w));
    titleView_->setFrame(Rect(x, centredY(h), w, h));
}

NavigationControllerRef NavigationController::create() { return createAs<NavigationController>(); }

NavigationControllerRef NavigationController::createWithRootViewController(const ViewControllerRef& root) {
    auto n = make<NavigationController>();
    n->initWithRootViewController(root);
    return n;
}

void NavigationController::initWithRootViewController(const ViewControllerRef& root) {
    init();
    if (root) {
        adoptChild(root);
        stack_.push_back(root);
        root->didMoveToParentViewController(self<ViewController>());
    }
}

void NavigationController::adoptChild(const ViewControllerRef& vc) {
    if (vc->parentViewController().get() == this) return;
    addChildViewController(vc);
}

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    if (!bar_) {
        bar_ = NavigationBar::create();
        bar_->setHidden(barHidden_);
        bar_->owner_ = std::static_pointer_cast<NavigationController>(self<ViewController>());
        bar_->showTopItem();
    }
    return bar_;
}

void NavigationController::loadView() {
    auto v = View::createWithFrame(Screen::mainScreen()->bounds());
    setView(v);
    auto bar = navigationBar();
    bar->setFrame(Rect(0, 20, v->bounds().size.width, 44));
    bar->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    v->addSubview(bar);
    bar->showTopItem();  // laid out for the bar's width
    if (auto top = topViewController()) install(top);
}

void NavigationController::install(const ViewControllerRef& vc) {
    if (!isViewLoaded() || !vc) return;
    auto v = vc->view();
    v->setFrame(view_->bounds());
    v->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    if (bar_ && bar_->superview() == view_) view_->insertSubviewBelowSubview(v, bar_);
    else view_->addSubview(v);
}

void NavigationController::forwardAppearanceToChildren(bool appearing, bool animated, bool begin) {
    if (auto top = topViewController()) {
        if (begin) top->beginAppearanceTransition(appearing, animated);
        else top->endAppearanceTransition();
    }
}

bool NavigationController::isOnScreenByItsView() const {
    if (parentViewController() || presentingViewController()) return false;
    if (presented_ && coversPresenter(presented_->modalPresentationStyle())) return false;
    auto window = view_ ? view_->window() : nullptr;
    return window && window->rootViewController().get() != this;
}

ViewControllerRef NavigationController::visibleViewController() const {
    if (presented_) return const_cast<NavigationController*>(this)->topPresented();
    auto top = topViewController();
    return top ? top->topPresented() : nullptr;
}

void NavigationController::finishRunning() {
    if (!pending_) return;
    auto fn = std::move(pending_);
    pending_ = nullptr;
    fn();
}

void NavigationController::transition(const ViewControllerRef& from, const ViewControllerRef& to, bool animated,
                                      std::vector<ViewControllerRef> removed) {
    std::vector<ViewControllerRef> added;
    for (auto& c : stack_)
        if (c->movingTo_) added.push_back(c);
    bool byView = appearance_ == Appearance::Hidden && isOnScreenByItsView();
    bool visible = appearance_ == Appearance::Shown || appearance_ == Appearance::Appearing || byView;
    bool change = from != to;
    // Nobody told the top of a navigation controller shown by its view that it
    // appeared, yet it is on screen: it disappears like any shown top.
    if (byView && change && from && from->appearance_ == Appearance::Hidden) from->appearance_ = Appearance::Shown;
    // The incoming view loads before any appearance callback.
    if (visible && change && to) to->loadViewIfNeeded();
    if (visible && change) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    if (change) install(to);
    if (bar_) bar_->showTopItem();
    auto me = std::static_pointer_cast<NavigationController>(self<ViewController>());
    if (auto d = rt::responds<NavigationControllerDelegateWillShow>(delegate_); d && to)
        d->navigationControllerWillShowViewControllerAnimated(me, to, animated);
    transitioning_ = true;
    pending_ = [this, from, to, animated, removed, added, change, visible]() {
        auto keep = self<ViewController>();
        transitioning_ = false;
        if (change && from && from->view_ && from->view_->superview() == view_ && view_)
            from->view_->removeFromSuperview();
        for (auto& r : removed) {
            r->removeFromParentViewController();
            r->movingFrom_ = false;
        }
        if (visible && change) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
        for (auto& a : added) {
            a->movingTo_ = false;
            a->didMoveToParentViewController(keep);
        }
        auto me = std::static_pointer_cast<NavigationController>(keep);
        if (auto d = rt::responds<NavigationControllerDelegateDidShow>(delegate_); d && to)
            d->navigationControllerDidShowViewControllerAnimated(me, to, animated);
    };
    unsigned gen = ++generation_;
    afterTransition(animated, [me, gen]() {
        if (me->generation_ == gen) me->finishRunning();
    });
}

void NavigationController::pushViewControllerAnimated(const ViewControllerRef& vc, bool animated) {
    if (!vc) return;
    if (std::find(stack_.begin(), stack_.end(), vc) != stack_.end())
        throw Exception("NSInvalidArgumentException",
                        "Pushing the same view controller instance more than once is not supported");
    if (std::dynamic_pointer_cast<NavigationController>(vc))
        throw Exception("NSInvalidArgumentException", "Pushing a navigation controller is not supported");
    finishRunning();
    auto from = topViewController();
    adoptChild(vc);
    vc->movingTo_ = true;
    stack_.push_back(vc);
    transition(from, vc, animated, {});
}

ViewControllerRef NavigationController::popViewControllerAnimated(bool animated) {
    finishRunning();
    if (stack_.size() <= 1) return nullptr;
    auto popped = stack_.back();
    stack_.pop_back();
    popped->movingFrom_ = true;
    popped->willMoveToParentViewController(nullptr);
    transition(popped, topViewController(), animated, {popped});
    return popped;
}

std::vector<ViewControllerRef> NavigationController::popToViewControllerAnimated(const ViewControllerRef& vc,
                                                                                 bool animated) {
    finishRunning();
    auto it = std::find(stack_.begin(), stack_.end(), vc);
    if (!vc || it == stack_.end()) {
        if (vc) log::warning("popToViewController: %@ is not on the stack", vc->className());
        return {};
    }
    std::vector<ViewControllerRef> removed(it + 1, stack_.end());
    if (removed.empty()) return {};
    auto from = stack_.back();
    stack_.erase(it + 1, stack_.end());
    for (auto& r : removed) {
        r->movingFrom_ = true;
        r->willMoveToParentViewController(nullptr);
    }
    transition(from, vc, animated, removed);
    return removed;
}

std::vector<ViewControllerRef> NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewControllerAnimated(stack_.front(), animated);
}

void NavigationController::setViewControllersAnimated(const std::vector<ViewControllerRef>& vcs, bool animated) {
    finishRunning();
    std::vector<ViewControllerRef> list;
    for (auto& v : vcs)
        if (v && std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
    auto from = topViewController();
    std::vector<ViewControllerRef> removed;
    for (auto& old : stack_)
        if (std::find(list.begin(), list.end(), old) == list.end()) {
            old->movingFrom_ = true;
            old->willMoveToParentViewController(nullptr);
            removed.push_back(old);
        }
    for (auto& v : list)
        if (v->parentViewController().get() != this) {
            adoptChild(v);
            v->movingTo_ = true;
        }
    stack_ = list;
    transition(from, topViewController(), animated, removed);
}

void NavigationController::setNavigationBarHiddenAnimated(bool hidden, bool animated) {
    barHidden_ = hidden;
    auto bar = navigationBar();
    if (animated) View::animateWithDurationAnimations(0.2, [bar, hidden] { bar->setHidden(hidden); });
    else bar->setHidden(hidden);
}

GestureRecognizerRef NavigationController::interactivePopGestureRecognizer() {
    if (!popGesture_) {
        std::weak_ptr<ViewController> w = self<ViewController>();
        popGesture_ = PanGestureRecognizer::create([w](const GestureRecognizerRef& g) {
            auto n = std::static_pointer_cast<NavigationController>(w.lock());
            if (n && g->state() == GestureRecognizerState::Ended && n->viewControllers().size() > 1)
                n->popViewControllerAnimated(true);
        });
    }
    return popGesture_;
}

}  // namespace px::ui
