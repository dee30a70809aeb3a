/*
 * Drives a view controller's life: loading its view on first use, stepping through will/did
 * appearance states, presenting and dismissing, and keeping children. Window root changes,
 * presentations and parent-to-child forwarding go through beginAppearanceTransition and
 * endAppearanceTransition, which work as a pair: the end half acts only on the state that the
 * begin half left. Presenting and dismissing set their flags and send the "will" callbacks at
 * once, then finish in a later main-queue task. The parent_, presented_ and presenting_ links tie
 * controllers together, and both the responder chain and the search for a presenter follow them.
 */
#include <px/ui/ViewController.h>

#include <mutex>

#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Screen.h>
#include <px/ui/Window.h>

namespace px::ui {

namespace {

// The view a controller makes by default: it brackets its layout pass with
// the controller's will/did-layout callbacks.
class ControllerView : public View {
public:
    void layoutSubviews() override {
        // The shared pointer keeps the controller alive until both callbacks have run. A view with
        // no controller as owner simply lays out.
        auto vc = std::dynamic_pointer_cast<ViewController>(ownerController());
        if (vc) vc->viewWillLayoutSubviews();
        View::layoutSubviews();
        if (vc) vc->viewDidLayoutSubviews();
    }

protected:
    friend struct px::ui::UiAccess;
};

}  // namespace

// False for the styles that leave the presenter visible. Presenting and dismissing then send the
// presenter no appearance callbacks, so with OverFullScreen it stays Shown throughout.
bool ViewController::coversPresenter(ModalPresentationStyle s) {
    return s != ModalPresentationStyle::OverFullScreen && s != ModalPresentationStyle::OverCurrentContext &&
           s != ModalPresentationStyle::Custom;
}

// Even without animation fn is queued rather than called, so code following a present or dismiss
// call runs before the completion does.
void afterTransition(bool animated, std::function<void()> fn) {
    if (animated) dispatch::Queue::main()->after(kTransitionDuration, std::move(fn));
    else dispatch::Queue::main()->async(std::move(fn));
}

void ViewController::installWindowSupport() {
    static std::once_flag once;
    // One handler serves every window, so it is installed once however many controllers are
    // initialised.
    std::call_once(once, [] {
        Window::setRootViewControllerHandler([](Window& w, const ViewControllerRef& old, const ViewControllerRef& now) {
            if (old == now) return;
            if (old) {
                old->beginAppearanceTransition(false, false);
                // Removed between the begin and end calls, so viewWillDisappear still finds the
                // view in the window and viewDidDisappear finds it gone. The superview test spares
                // a view that has been moved elsewhere meanwhile.
                if (old->view_ && old->view_->superview().get() == &w) old->view_->removeFromSuperview();
                old->endAppearanceTransition();
            }
            if (now) {
                auto v = now->view();
                // Sized before the transition begins, so viewWillAppear already sees the window's
                // bounds.
                v->setFrame(w.bounds());
                now->beginAppearanceTransition(true, false);
                w.addSubview(v);
                now->endAppearanceTransition();
            }
        });
    });
}

ViewControllerRef ViewController::create() { return createAs<ViewController>(); }

ViewControllerRef ViewController::createWithNibNameBundle(const String& nibName, const ObjectRef& bundle) {
    auto p = make<ViewController>();
    p->initWithNibNameBundle(nibName, bundle);
    return p;
}

void ViewController::init() { initWithNibNameBundle(String(), nullptr); }

void ViewController::initWithNibNameBundle(const String& nibName, const ObjectRef& bundle) {
    (void)bundle;
    installWindowSupport();
    nibName_ = nibName;
}

ViewController::~ViewController() {
    if (view_ && view_->ownerController().get() == this) view_->setOwnerController(nullptr);
}

ViewRef ViewController::view() {
    // Loading runs again if view_ was set back to null, and viewDidLoad with it. An override of
    // loadView must call setView before it calls view(), or loading would start over inside
    // itself.
    if (!view_) {
        PX_REQUIRE_MAIN_THREAD("a screen's view loading");
        loadView();
        // An override of loadView may set nothing; a default view then fills the gap.
        if (!view_) {
            auto v = make<ControllerView>();
            v->initWithFrame(Screen::mainScreen()->bounds());
            setView(v);
        }
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(const ViewRef& v) {
    // Ownership is cleared only if the old view still names this controller, so a view already
    // handed to another controller keeps its new owner.
    if (view_ && view_->ownerController().get() == this) view_->setOwnerController(nullptr);
    view_ = v;
    if (v) v->setOwnerController(self<ViewController>());
}

void ViewController::loadView() {
    auto v = make<ControllerView>();
    v->initWithFrame(Screen::mainScreen()->bounds());
    setView(v);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    PX_REQUIRE_MAIN_THREAD("a screen's appearance callbacks");
    if (appearing) {
        // A repeated begin in the same direction stops here, for the children too. The opposite
        // direction is accepted midway: Disappearing, then begin(true), gives Appearing, and the
        // next end call sends viewDidAppear with no viewDidDisappear between.
        if (appearance_ == Appearance::Shown || appearance_ == Appearance::Appearing) return;
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        loadViewIfNeeded();
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Hidden || appearance_ == Appearance::Disappearing) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    forwardAppearanceToChildren(appearing, animated, true);
}

void ViewController::endAppearanceTransition() {
    // The state, not an argument, tells which way the transition went, so an end without a begin
    // does nothing. It is settled before the callback, which may therefore start a new transition.
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Shown;
        viewDidAppear(appearanceAnimated_);
        forwardAppearanceToChildren(true, appearanceAnimated_, false);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Hidden;
        viewDidDisappear(appearanceAnimated_);
        forwardAppearanceToChildren(false, appearanceAnimated_, false);
    }
}

void ViewController::forwardAppearanceToChildren(bool appearing, bool animated, bool begin) {
    // Iterates over a copy because a child's callback may add or remove children, which would
    // invalidate iterators into children_.
    auto kids = children_;
    for (auto& c : kids) {
        if (begin) c->beginAppearanceTransition(appearing, animated);
        else c->endAppearanceTransition();
    }
}

void ViewController::setTitle(const String& t) {
    title_ = t;
    navigationItem()->setTitle(t);
}

NavigationItemRef ViewController::navigationItem() {
    if (!navigationItem_) {
        // Seeded from title_, so a title set before the item existed is not lost.
        navigationItem_ = NavigationItem::create();
        navigationItem_->setTitle(title_);
    }
    return navigationItem_;
}

void ViewController::setNeedsStatusBarAppearanceUpdate() { ApplicationServices::shared()->updateStatusBarAppearance(); }

ViewControllerRef ViewController::topPresented() {
    // If A presents B and B presents C, A yields C. A controller that presents nothing yields
    // itself.
    auto top = self<ViewController>();
    while (top->presented_) top = top->presented_;
    return top;
}

void ViewController::presentViewControllerAnimatedCompletion(const ViewControllerRef& vc, bool animated,
                                                             Completion completion) {
    if (!vc) return;
    auto host = self<ViewController>();
    while (!host->definesContext_ && host->parentViewController()) host = host->parentViewController();
    // A host presents one controller at a time. A refused call returns without running completion.
    if (host->presented_) {
        log::warning("Attempt to present %@ on %@ which is already presenting %@", vc->className(), host->className(),
                     host->presented_->className());
        return;
    }
    if (vc->presentingViewController() || vc->parentViewController() || vc == host) {
        log::warning("Attempt to present %@ which is already shown", vc->className());
        return;
    }
    // The links are set before any callback runs, so a nested present on the same host is refused.
    host->presented_ = vc;
    vc->presenting_ = host;
    vc->beingPresented_ = true;
    bool covers = coversPresenter(vc->presentationStyle_);
    auto window = host->view_ ? host->view_->window() : nullptr;
    auto v = vc->view();
    if (window) v->setFrame(window->bounds());
    // The host hears first that it is leaving, then vc that it is coming; the end calls below keep
    // that order. The view joins the window after viewWillAppear.
    if (covers) host->beginAppearanceTransition(false, animated);
    vc->beginAppearanceTransition(true, animated);
    if (window) window->addSubview(v);
    // Capturing host and vc by shared pointer keeps both alive until the transition ends.
    afterTransition(animated, [host, vc, covers, completion]() {
        if (covers) host->endAppearanceTransition();
        vc->endAppearanceTransition();
        vc->beingPresented_ = false;
        if (completion) completion();
    });
}

void ViewController::dismissViewControllerAnimatedCompletion(bool animated, Completion completion) {
    // The controller that presented: this one, its presenter, or the root of its hierarchy's.
    ViewControllerRef host;
    for (auto c = self<ViewController>(); c && !host; c = c->parentViewController()) {
        // A controller's own presentation wins over its presenter. With A presenting B and B
        // presenting C, a call on B dismisses C and leaves B up; a call on C does the same.
        if (c->presented_) host = c;
        else if (auto p = c->presentingViewController()) host = p;
    }
    if (!host) return;
    auto vc = host->presented_;
    // A second dismissal while the first is still in progress is dropped, along with its
    // completion.
    if (!vc || vc->beingDismissed_) return;
    vc->beingDismissed_ = true;
    auto top = vc->topPresented();
    bool covers = coversPresenter(vc->presentationStyle_);
    // Only the topmost controller of the chain is told that it disappears. Whether the host
    // reappears depends on the style of vc, the one it presented itself.
    top->beginAppearanceTransition(false, animated);
    if (covers) host->beginAppearanceTransition(true, animated);
    afterTransition(animated, [host, vc, top, covers, completion]() {
        // Everything presented from vc on goes with it.
        for (auto c = vc; c;) {
            // Read before the link is cleared, or the walk would stop at the first controller.
            // Clearing both links lets these controllers be presented again.
            auto next = c->presented_;
            if (c->view_) c->view_->removeFromSuperview();
            c->presented_ = nullptr;
            c->presenting_.reset();
            c = next;
        }
        // Cleared before the "did" callbacks and the completion, so these can present something
        // new from host.
        host->presented_ = nullptr;
        top->endAppearanceTransition();
        if (covers) host->endAppearanceTransition();
        vc->beingDismissed_ = false;
        if (completion) completion();
    });
}

void ViewController::addChildViewController(const ViewControllerRef& child) {
    if (!child || child.get() == this) return;
    if (child->parentViewController().get() == this) return;
    // A child has one parent at a time. Moving it sends willMove(null) and didMove(null) for the
    // old parent, then willMove with the new one. didMoveToParentViewController is not sent for
    // the new parent here, and the child's view is not touched.
    if (auto old = child->parentViewController()) {
        child->willMoveToParentViewController(nullptr);
        child->removeFromParentViewController();
    }
    child->willMoveToParentViewController(self<ViewController>());
    children_.push_back(child);
    child->parent_ = self<ViewController>();
}

void ViewController::removeFromParentViewController() {
    auto p = parentViewController();
    if (!p) return;
    // The parent's list may hold the last reference; without this the erase could destroy the
    // object before the lines below use it.
    auto keep = self<ViewController>();
    auto& k = p->children_;
    for (auto it = k.begin(); it != k.end(); ++it)
        if (it->get() == this) {
            k.erase(it);
            break;
        }
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // Starts at the parent, so a navigation controller does not return itself. Presenters are not
    // searched.
    for (auto p = parentViewController(); p; p = p->parentViewController())
        if (auto n = std::dynamic_pointer_cast<NavigationController>(p)) return n;
    return nullptr;
}

ResponderRef ViewController::nextResponder() const {
    // Tests view_ rather than calling view(), so walking the responder chain never loads a view. A
    // root controller's view leads on to its window; failing a superview, the parent comes next,
    // then the presenter.
    if (view_) {
        if (auto s = view_->superview()) return s;
    }
    if (auto p = parentViewController()) return p;
    if (auto p = presentingViewController()) return p;
    return nullptr;
}

}  // namespace px::ui
