/*
 * Reads the live screen and acts on it for tests: it lists views, finds them by text, tag, class
 * or label, prints the screen, and plays taps, typing and alert answers. UiDriver::window() is the
 * starting point; the presentation chain and the screen's roots are worked out from it again on
 * each call, so nothing here is cached. The find methods filter frontViews(), whose order puts the
 * front-most view first, and a single find returns the first match. Alerts are asked for
 * separately through PresentedAlerts, and a front alert blocks tap(). Elements of web pages are
 * remembered by their fields and looked up again in a new reading of the page before each action.
 */
#include <px/testing/UiDriver.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include <px/dispatch/RunLoop.h>
#include <px/ui/AlertController.h>
#include <px/ui/Application.h>
#include <px/ui/Button.h>
#include <px/ui/Control.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/NavigationBar.h>
#include <px/ui/PresentedAlerts.h>
#include <px/ui/Switch.h>
#include <px/ui/TableViewCell.h>
#include <px/ui/TextField.h>
#include <px/ui/TextInput.h>
#include <px/ui/TextView.h>

namespace px::testing {

using namespace px::ui;

namespace {

// Judges the view alone, not its superviews: the tree walks stop at a view that fails here, and
// tap() climbs the superviews itself. An alpha of 0.01 still counts as shown, 0.009 does not.
bool displayed(const View& v) { return !v.isHidden() && v.alpha() >= 0.01; }

// Whether a presented controller hides what lies under it (alert controllers
// show over the screen).
bool coversScreen(const ViewControllerRef& vc) {
    if (std::dynamic_pointer_cast<AlertController>(vc)) return false;
    return ViewController::coversPresenter(vc->modalPresentationStyle());
}

// The presentation chain from the root controller on (root first).
std::vector<ViewControllerRef> presentationChain() {
    // Entry 0 is the root controller, which covers nothing, so the loops over presented
    // controllers start at 1. The chain is empty without a window or a root controller.
    std::vector<ViewControllerRef> chain;
    auto w = UiDriver::window();
    if (!w) return chain;
    for (auto vc = w->rootViewController(); vc; vc = vc->presentedViewController()) {
        chain.push_back(vc);
        // Tested after the push, so a chain holds at most 65 controllers.
        if (chain.size() > 64) break;  // a cycle would be a fault elsewhere; never loop
    }
    return chain;
}

// The trees of the front screen, back to front: roots whose subtrees are on screen.
std::vector<ViewRef> screenRoots() {
    std::vector<ViewRef> roots;
    auto w = UiDriver::window();
    auto chain = presentationChain();
    if (w) roots.push_back(w);  // its subviews from the covering presented view on (shownSubviews)
    // Presented views that are in no window.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // A presented view that already has a window is left to the walk of that window; adding it
        // here as well could list it twice. A controller whose view is not loaded adds nothing.
        auto v = chain[i]->viewIfLoaded();
        if (v && !v->window() && !std::dynamic_pointer_cast<AlertController>(chain[i])) roots.push_back(v);
    }
    // The visible windows above it (the keyboard window with an input view), lowest first.
    if (w) {
        // Windows listed before w are skipped, w itself is already in roots, and visible ones
        // after it are added in list order. If w is not in the list, none is added.
        bool above = false;
        for (auto& other : Application::sharedApplication()->windows()) {
            if (other == w) above = true;
            else if (above && !other->isHidden()) roots.push_back(other);
        }
    }
    return roots;
}

// The window's first subview that is on screen (0 when nothing covers).
std::size_t firstShownSubview(const WindowRef& w) {
    // Example: with window subviews [root view, full-screen view, sheet view] and only the
    // full-screen one covering, the result is 1, so the root view is skipped and the sheet stays
    // listed. Only direct subviews of w count. The chain belongs to UiDriver::window(), so another
    // window gets 0 unless a view of that chain sits directly in it.
    auto chain = presentationChain();
    std::size_t first = 0;
    const auto& subs = w->subviews();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        auto v = chain[i]->viewIfLoaded();
        if (!v || v->superview() != w || !coversScreen(chain[i])) continue;
        // Keeps the highest index, because the order of the chain need not be the order of the
        // subviews.
        for (std::size_t k = 0; k < subs.size(); ++k)
            if (subs[k] == v && k > first) first = k;
    }
    return first;
}

// A button's own title label and image view are part of the button (it
// answers for their text); other subviews of a button are listed.
std::vector<ViewRef> shownSubviews(const ViewRef& v) {
    const auto& subs = v->subviews();
    std::size_t from = 0;
    if (auto w = std::dynamic_pointer_cast<Window>(v)) from = firstShownSubview(w);
    // A copy, so describe() can walk it and the erase below leaves the view's real subviews
    // untouched.
    std::vector<ViewRef> out(subs.begin() + static_cast<long>(from), subs.end());
    if (auto b = std::dynamic_pointer_cast<Button>(v)) {
        std::erase_if(out, [&](const ViewRef& s) {
            return s == std::static_pointer_cast<View>(b->titleLabel()) ||
                   s == std::static_pointer_cast<View>(b->imageView());
        });
    }
    return out;
}

// Front-most first: later siblings before earlier ones, subviews before their superview. A
// window's subviews start at its first one on screen; a button's own title label and image view
// are part of the button (it answers for their text), its other subviews are listed.
void collectFrontFirst(const ViewRef& v, std::vector<ViewRef>& out) {
    // Leaving here drops the whole subtree, so a shown child of a hidden view is not listed
    // either.
    if (!displayed(*v)) return;
    const auto& subs = v->subviews();
    std::size_t from = 0;
    if (dynamic_cast<Window*>(v.get())) from = firstShownSubview(std::static_pointer_cast<Window>(v));
    const View* title = nullptr;
    const View* image = nullptr;
    if (auto* b = dynamic_cast<Button*>(v.get())) {
        title = b->titleLabel().get();
        image = b->imageView().get();
    }
    // (The walk changes no view's subviews: a button's lazy title label is made above.)
    for (std::size_t i = subs.size(); i > from; --i)
        if (subs[i - 1].get() != title && subs[i - 1].get() != image) collectFrontFirst(subs[i - 1], out);
    // Added after its subviews, which gives the reverse of the drawing order. A view with subviews
    // A and B, where B holds C, comes out as C, B, A, view.
    out.push_back(v);
}

// Takes a new list from frontViews() for each search and keeps its order, so first() on the result
// gives the front-most match, or null when nothing matches.
std::vector<ViewRef> findAll(const std::function<bool(const ViewRef&)>& pred) {
    std::vector<ViewRef> out;
    for (auto& v : UiDriver::frontViews())
        if (pred(v)) out.push_back(v);
    return out;
}

ViewRef first(const std::vector<ViewRef>& vs) { return vs.empty() ? nullptr : vs.front(); }

// Within 1e-9 of a whole number it prints no decimals (44.0 gives "44"); otherwise it prints up to
// six significant digits (170.5 gives "170.5", 33.333333333 gives "33.3333"). A number too long
// for the 32 characters gives an empty string.
std::string number(double d) {
    // "%.0f" or "%g" as the C locale writes them, whatever the process locale.
    char buf[32];
    // Negative zero equals 0, so it is replaced by 0.0 here; to_chars would otherwise write its
    // sign.
    std::to_chars_result r = std::fabs(d - std::round(d)) < 1e-9
                                 ? std::to_chars(buf, buf + sizeof buf, d == 0 ? 0.0 : d, std::chars_format::fixed, 0)
                                 : std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 6);
    return std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

// Keeps each printed view on one line and the end of its text clear: a"b becomes "a\"b", and a
// line break becomes a backslash and an n. Going byte by byte is sound for UTF-8, since the bytes
// of a multi-byte character never equal an ASCII one.
std::string quoted(const String& s) {
    std::string out = "\"";
    for (char c : s.utf8()) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

// A secure text is shown as one bullet per character, never in the clear.
String masked(const String& s) {
    // Counts code points rather than bytes, so a two-byte letter gives one bullet. The length of
    // the secret stays visible.
    std::string out;
    for (std::size_t i = 0; i < s.codePoints().size(); ++i) out += "\u2022";
    return String(out);
}

// The navigation item's title wins; the controller's own title stands in when that one is nil or
// empty.
String titleOf(const ViewControllerRef& vc) {
    auto t = vc->navigationItem()->title();
    return t.isNil() || t.isEmpty() ? vc->title() : t;
}

std::vector<WebViewRef> frontWebViews() {
    std::vector<WebViewRef> out;
    for (auto& v : UiDriver::frontViews())
        if (auto w = std::dynamic_pointer_cast<WebView>(v)) out.push_back(w);
    return out;
}

// The value, the checked and disabled flags and the handle are left out of the comparison, so a
// reference still matches after typing into a field or ticking a box. An element whose text has
// changed no longer matches.
bool samePageElement(const PageElement& a, const PageElement& b) {
    return a.kind == b.kind && a.tag == b.tag && a.elementId == b.elementId && a.name == b.name && a.text == b.text;
}

// The element as the page holds it now (handles change with every read of the page).
std::optional<PageElement> current(const PageElementRef& ref) {
    // The first pass also wants the same handle, which tells apart two elements with equal fields,
    // such as two "Delete" buttons. When the handle no longer fits, the second pass takes the
    // first element with equal fields. The result carries the handle of the reading made here,
    // which is the one to act on.
    if (!ref.webView || !ref.webView->engine()) return std::nullopt;
    auto content = ref.webView->engine()->pageContent();
    for (const auto& e : content.elements)
        if (e.handle == ref.element.handle && samePageElement(e, ref.element)) return e;
    for (const auto& e : content.elements)
        if (samePageElement(e, ref.element)) return e;
    return std::nullopt;
}

void describePage(const WebViewRef& web, int depth, std::string& out) {
    if (!web->engine()) return;
    auto content = web->engine()->pageContent();
    std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "page title=" + quoted(content.title) + " url=" + quoted(content.url) + "\n";
    for (const auto& e : content.elements) {
        std::string line = indent + "  " + e.kind.utf8();
        if (e.elementId.length() > 0) line += " #" + e.elementId.utf8();
        // A field is described by its value and placeholder, any other kind by its text, which is
        // printed even when empty. The type "text" is taken as the plain case and not printed.
        if (e.kind == "field") {
            if (e.type.length() > 0 && e.type != "text") line += " type=" + e.type.utf8();
            if (e.value.length() > 0) line += " text=" + quoted(e.type == "password" ? masked(e.value) : e.value);
            if (e.placeholder.length() > 0) line += " placeholder=" + quoted(e.placeholder);
        } else {
            line += " " + quoted(e.text);
        }
        if (e.kind == "link" && e.href.length() > 0) line += " href=" + quoted(e.href);
        std::vector<std::string> states;
        // The flag is printed only for the two types it has a meaning for. With both states set
        // the line ends in " [checked, disabled]".
        if (e.checked && (e.type == "checkbox" || e.type == "radio")) states.push_back("checked");
        if (e.disabled) states.push_back("disabled");
        for (std::size_t i = 0; i < states.size(); ++i) line += (i == 0 ? " [" : ", ") + states[i];
        if (!states.empty()) line += "]";
        out += line + "\n";
    }
}

// Writes one line per view, indented two spaces per level, then its subviews back to front, the
// opposite of frontViews(). A disabled bar button reads: UINavigationButton (267 0; 46 44) "删除"
// [disabled]. The frame is in the superview's coordinates, so it is not a position on the screen.
void describe(const ViewRef& v, int depth, const ResponderRef& firstResponder, std::string& out) {
    if (!displayed(*v)) return;
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    Rect f = v->frame();
    line += v->className().utf8() + " (" + number(f.origin.x) + " " + number(f.origin.y) + "; " + number(f.size.width) +
            " " + number(f.size.height) + ")";
    if (v->tag() != 0) line += " tag=" + std::to_string(v->tag());
    // Text inputs are read directly because textOf() withholds secure text altogether, while the
    // printout shows it as bullets and so tells a filled field from an empty one.
    if (auto tf = std::dynamic_pointer_cast<TextField>(v)) {
        if (tf->text().length() > 0)
            line += " text=" + quoted(tf->isSecureTextEntry() ? masked(tf->text()) : tf->text());
        if (tf->placeholder().length() > 0) line += " placeholder=" + quoted(tf->placeholder());
    } else if (auto tv = std::dynamic_pointer_cast<TextView>(v)) {
        if (tv->text().length() > 0)
            line += " text=" + quoted(tv->isSecureTextEntry() ? masked(tv->text()) : tv->text());
    } else {
        auto t = UiDriver::textOf(v);
        // A label with an empty text prints "", but a button with an empty title prints nothing,
        // as a button with only an image would.
        if (!t.isNil() && !(std::dynamic_pointer_cast<Button>(v) && t.isEmpty())) line += " " + quoted(t);
    }
    if (!v->accessibilityLabel().isNil() && v->accessibilityLabel().length() > 0)
        line += " label=" + quoted(v->accessibilityLabel());
    std::vector<std::string> states;
    if (auto c = std::dynamic_pointer_cast<Control>(v)) {
        if (auto sw = std::dynamic_pointer_cast<Switch>(v)) states.push_back(sw->isOn() ? "on" : "off");
        if (c->isSelected()) states.push_back("selected");
        if (c->isHighlighted()) states.push_back("highlighted");
        if (!c->isEnabled()) states.push_back("disabled");
    } else if (auto cell = std::dynamic_pointer_cast<TableViewCell>(v)) {
        if (cell->isSelected()) states.push_back("selected");
        if (cell->isHighlighted()) states.push_back("highlighted");
    } else if (auto l = std::dynamic_pointer_cast<Label>(v)) {
        if (l->isHighlighted()) states.push_back("highlighted");
        if (!l->isEnabled()) states.push_back("disabled");
    }
    // Labels and image views take no touches by default; others say so when off.
    bool touchOffByDefault = std::dynamic_pointer_cast<Label>(v) || std::dynamic_pointer_cast<ImageView>(v);
    if (!v->isUserInteractionEnabled() && !touchOffByDefault) states.push_back("no-touch");
    if (auto w = std::dynamic_pointer_cast<Window>(v); w && w->isKeyWindow()) states.push_back("key");
    if (firstResponder && firstResponder.get() == static_cast<Responder*>(v.get())) states.push_back("first-responder");
    for (std::size_t i = 0; i < states.size(); ++i) line += (i == 0 ? " [" : ", ") + states[i];
    if (!states.empty()) line += "]";
    out += line + "\n";
    // The page's content comes before the web view's own subviews, at the same depth as they have.
    if (auto web = std::dynamic_pointer_cast<WebView>(v)) describePage(web, depth + 1, out);
    for (auto& s : shownSubviews(v)) describe(s, depth + 1, firstResponder, out);
}

std::shared_ptr<PresentedAlerts> alerts() { return PresentedAlerts::shared(); }

// The bare pointer keeps nothing alive, so callers use it at once and do not hold it across
// anything that may dismiss the alert. It is null when the front object is no PresentedAlert.
PresentedAlert* frontAlert() { return dynamic_cast<PresentedAlert*>(alerts()->front().get()); }

// Types one code point at a time, as separate key strokes, so "abc" makes three insertions and a
// character built from two code points makes two. Empty text types nothing and still succeeds. A
// null responder fails every cast and gives false, which is how typeText() reports that nothing
// has the focus.
bool typeInto(const ResponderRef& r, const String& text) {
    auto units = text.codePoints();
    // Fields and text views are tried before the general TextInput, so that they get their
    // keyboard entry point and not the plain insertText().
    if (auto tf = std::dynamic_pointer_cast<TextField>(r)) {
        for (char32_t c : units) tf->keyboardInsertText(String::fromCodePoint(c));
        return true;
    }
    if (auto tv = std::dynamic_pointer_cast<TextView>(r)) {
        for (char32_t c : units) tv->keyboardInsertText(String::fromCodePoint(c));
        return true;
    }
    if (auto ti = dynamic_cast<TextInput*>(r.get())) {
        for (char32_t c : units) ti->insertText(String::fromCodePoint(c));
        return true;
    }
    return false;
}

}  // namespace

WindowRef UiDriver::window() {
    auto app = Application::sharedApplication();
    if (auto k = app->keyWindow(); k && !k->isHidden()) return k;
    // Else the front visible window (the keyboard window only shows over another one).
    auto ws = app->windows();
    auto keyboard = Keyboard::window();
    // Goes from the end of the list, where the front windows are. Null means that no window other
    // than the keyboard's is visible.
    for (auto it = ws.rbegin(); it != ws.rend(); ++it)
        if (*it != keyboard && !(*it)->isHidden()) return *it;
    return nullptr;
}

// The end of the chain can be an alert controller; with nothing presented it is the root
// controller.
ViewControllerRef UiDriver::frontController() {
    auto chain = presentationChain();
    return chain.empty() ? nullptr : chain.back();
}

ViewControllerRef UiDriver::presentedController() {
    auto chain = presentationChain();
    return chain.size() < 2 ? nullptr : chain.back();
}

// Searches from the front-most controller back: the controller itself, then the one that holds it,
// then its direct children. A navigation controller in a presented screen therefore wins over the
// one under it, and a presented screen without any falls through to the next controller in the
// chain.
NavigationControllerRef UiDriver::navigationController() {
    auto chain = presentationChain();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto nc = std::dynamic_pointer_cast<NavigationController>(*it)) return nc;
        if (auto nc = (*it)->navigationController()) return nc;
        for (auto& child : (*it)->childViewControllers())
            if (auto nc = std::dynamic_pointer_cast<NavigationController>(child)) return nc;
    }
    return nullptr;
}

std::vector<String> UiDriver::navigationTitles() {
    std::vector<String> out;
    if (auto nc = navigationController())
        for (auto& vc : nc->viewControllers()) out.push_back(titleOf(vc));
    return out;
}

std::vector<String> UiDriver::navigationClasses() {
    std::vector<String> out;
    if (auto nc = navigationController())
        for (auto& vc : nc->viewControllers()) out.push_back(vc->className());
    return out;
}

std::vector<ViewRef> UiDriver::frontViews() {
    std::vector<ViewRef> out;
    auto roots = screenRoots();
    // The roots run back to front, so they are taken in reverse; each walk is front first already,
    // which makes the whole list front first across windows.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) collectFrontFirst(*it, out);
    return out;
}

String UiDriver::textOf(const ViewRef& v) {
    View* view = v.get();
    if (auto* l = dynamic_cast<Label*>(view)) return l->text();
    if (auto* b = dynamic_cast<Button*>(view)) return b->currentTitle();
    // Secure text is withheld, so a search by text cannot match what was typed into a secure
    // field.
    if (auto* tf = dynamic_cast<TextField*>(view)) return tf->isSecureTextEntry() ? String() : tf->text();
    if (auto* tv = dynamic_cast<TextView*>(view)) return tv->isSecureTextEntry() ? String() : tv->text();
    return String();
}

// Compares whole strings. A field matches by its text or its placeholder, and the placeholder
// counts even while the field holds text: one with "Ann" typed over "Your name" is found by
// either. A nil text never matches.
std::vector<ViewRef> UiDriver::findAllByText(const String& text) {
    return findAll([&](const ViewRef& v) {
        auto t = textOf(v);
        if (!t.isNil() && t == text) return true;
        auto* tf = dynamic_cast<TextField*>(v.get());
        return tf && !tf->placeholder().isNil() && tf->placeholder() == text;
    });
}

ViewRef UiDriver::findByText(const String& text) { return first(findAllByText(text)); }

ViewRef UiDriver::findByTag(long tag) {
    return first(findAll([&](const ViewRef& v) { return v->tag() == tag; }));
}

std::vector<ViewRef> UiDriver::findAllByClassName(const String& className) {
    return findAll([&](const ViewRef& v) { return v->className() == className; });
}

ViewRef UiDriver::findByClassName(const String& className) { return first(findAllByClassName(className)); }

ViewRef UiDriver::findByAccessibilityLabel(const String& label) {
    return first(findAll(
        [&](const ViewRef& v) { return !v->accessibilityLabel().isNil() && v->accessibilityLabel() == label; }));
}

bool UiDriver::tap(const ViewRef& view) {
    // With an alert in front no touch is sent; the alert has to be answered first.
    if (!view || isAlertShown()) return false;
    auto w = view->window();
    if (!w) return false;
    // Bounds are in the view's own coordinates and their origin need not be zero: (0 100; 320 460)
    // has its centre at (160, 330). The conversion to nullptr then gives the window point that
    // tapAt() takes.
    Rect b = view->bounds();
    Point centre(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2);
    Point p = view->convertPointToView(centre, nullptr);
    // A view that is not displayed gets no touch (what lies under it may). Judged before the
    // touch: a button that hides itself (or its bar) when tapped was still tapped.
    bool shown = true;
    for (auto v = view; v; v = v->superview())
        if (!displayed(*v)) shown = false;
    // The touch is sent even when the view is not shown, so a false result does not mean that
    // nothing reacted. False also comes back when an unrelated view on top takes the touch, since
    // neither view is then inside the other.
    auto hit = w->tapAt(p);
    if (!shown) return false;
    // Landed on the view, inside it, or on a view holding it (the view takes no touches itself).
    return hit && (hit->isDescendantOfView(view) || view->isDescendantOfView(hit));
}

bool UiDriver::tapText(const String& text) { return tap(findByText(text)); }

// Skips labels and fields with the same words. Only the front-most matching button is tried: if
// its tap fails, no later one is.
bool UiDriver::tapButton(const String& title) {
    for (auto& v : findAllByText(title))
        if (std::dynamic_pointer_cast<Button>(v)) return tap(v);
    return false;
}

ResponderRef UiDriver::firstResponder() {
    auto w = window();
    return w ? w->firstResponder() : nullptr;
}

bool UiDriver::typeTextInto(const ViewRef& field, const String& text) {
    if (!field) return false;
    // The field must have the focus before keys are sent. One that already has it is not asked
    // again, and one that refuses it gets no text.
    if (!field->isFirstResponder() && !field->becomeFirstResponder()) return false;
    return typeInto(field, text);
}

bool UiDriver::typeText(const String& text) { return typeInto(firstResponder(), text); }

bool UiDriver::deleteBackward(int times) {
    auto r = firstResponder();
    auto tf = std::dynamic_pointer_cast<TextField>(r);
    auto tv = std::dynamic_pointer_cast<TextView>(r);
    auto ti = dynamic_cast<TextInput*>(r.get());
    // This test stands for all three kinds of receiver, so the loop can rely on ti when the other
    // two are null. A count of zero or less deletes nothing and returns true.
    if (!ti) return false;
    for (int i = 0; i < times; ++i) {
        if (tf) tf->keyboardDeleteBackward();
        else if (tv) tv->keyboardDeleteBackward();
        else ti->deleteBackward();
    }
    return true;
}

bool UiDriver::isAlertShown() { return frontAlert() != nullptr; }

String UiDriver::alertTitle() {
    // Without an alert the caller gets a default String, so isAlertShown() is the way to tell that
    // from an alert without a title.
    auto a = frontAlert();
    return a ? a->alertTitle() : String();
}

String UiDriver::alertMessage() {
    auto a = frontAlert();
    return a ? a->alertMessage() : String();
}

std::vector<String> UiDriver::alertButtonTitles() {
    auto a = frontAlert();
    return a ? a->alertButtonTitles() : std::vector<String>{};
}

bool UiDriver::answerAlert(const String& buttonTitle) { return alerts()->answerWithButtonTitle(buttonTitle); }

bool UiDriver::answerAlertAtIndex(long index) { return alerts()->answerWithButtonIndex(index); }

String UiDriver::screenText() {
    std::string out;
    auto fr = firstResponder();
    for (auto& root : screenRoots()) describe(root, 0, fr, out);
    // Prints all presented alerts after the views, not only the front one. Each button line starts
    // with its position in the alert's button titles, counted from 0.
    for (auto& o : alerts()->all()) {
        auto a = dynamic_cast<PresentedAlert*>(o.get());
        if (!a) continue;
        out += o->className().utf8();
        if (!a->alertTitle().isNil()) out += " title=" + quoted(a->alertTitle());
        if (!a->alertMessage().isNil() && a->alertMessage().length() > 0)
            out += " message=" + quoted(a->alertMessage());
        out += "\n";
        auto buttons = a->alertButtonTitles();
        for (std::size_t i = 0; i < buttons.size(); ++i)
            out += "  [" + std::to_string(i) + "] " + quoted(buttons[i]) + "\n";
    }
    return String(out);
}

std::vector<PageElementRef> UiDriver::pageElements() {
    std::vector<PageElementRef> out;
    for (auto& web : frontWebViews()) {
        if (!web->engine()) continue;
        // Each call reads the pages again, so the handles stored here may be out of date by the
        // time of an action; current() settles that. Keeping the web view in the reference lets
        // the action find its engine.
        for (auto& e : web->engine()->pageContent().elements) out.push_back({web, e});
    }
    return out;
}

PageElementRef UiDriver::findPageElementById(const String& id) {
    for (auto& e : pageElements())
        if (e.element.elementId == id) return e;
    // The empty reference has no web view, so current() finds nothing and a tap or typing on it
    // returns false without reaching an engine.
    return {};
}

PageElementRef UiDriver::findPageElementByText(const String& text) {
    // The placeholder counts for fields only. The first match wins, in page order within the
    // front-most web view.
    for (auto& e : pageElements())
        if (e.element.text == text || (e.element.kind == "field" && e.element.placeholder == text)) return e;
    return {};
}

bool UiDriver::tapPageElement(const PageElementRef& element) {
    auto now = current(element);
    // A value in now also proves that the web view and its engine are there, because current()
    // checks both, so the right side may use them unchecked.
    return now && element.webView->engine()->clickElement(now->handle);
}

bool UiDriver::typeIntoPageElement(const PageElementRef& element, const String& text) {
    auto now = current(element);
    // Buttons, links and plain texts are turned away here, before the engine is asked.
    return now && now->kind == "field" && element.webView->engine()->typeIntoElement(now->handle, text);
}

bool UiDriver::runUntilVisible(const String& text, double timeoutSeconds) {
    // Looks at views, then page elements, then the front alert's title, message and buttons. Views
    // go through findByText(), so a native field's placeholder counts as visible; for page
    // elements only the text does.
    auto shown = [&]() {
        if (findByText(text)) return true;
        for (auto& e : pageElements())
            if (e.element.text == text) return true;
        if (auto a = frontAlert()) {
            if (a->alertTitle() == text || a->alertMessage() == text) return true;
            for (auto& b : a->alertButtonTitles())
                if (b == text) return true;
        }
        return false;
    };
    return px::dispatch::RunLoop::runUntil(shown, timeoutSeconds);
}

}  // namespace px::testing
