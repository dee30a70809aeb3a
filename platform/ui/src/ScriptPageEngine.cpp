/*
 * Runs a web page's scripts in a Duktape heap of its own, behind a DOM written in script. loadPage
 * builds a fresh Document, hands the parsed tree to the DOM code, fetches the same-origin src
 * scripts, and runScripts runs them once none is pending. Control passes into the heap through
 * Document::safely and call, and back out through the ScriptNatives functions, which find their
 * Document from the heap's memory account. Navigations, history steps and timers go through the
 * main queue or a timer and check first that their document still has its engine.
 */
#include <px/ui/ScriptPageEngine.h>

#include <duktape.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/base/URL.h>
#include <px/dispatch/Clock.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/Timer.h>
#include <px/storage/Cookie.h>
#include <px/storage/CookieStorage.h>
#include <px/ui/HtmlParser.h>
#include <px/ui/Make.h>

#include "ScriptPageDom.h"

namespace px::ui {

namespace {

// Limit for the error list and the console list, each on its own; the oldest line goes when a
// 101st arrives.
constexpr std::size_t kKeptLines = 100;
// The block's size is stored in these bytes, because the free callback is given only a pointer.
constexpr std::size_t kHeader = 16;  // keeps malloc's alignment

// Texts out of the heap: the engine keeps characters beyond the BMP that scripts build from
// surrogate pairs as CESU-8; they leave as UTF-8 (a lone surrogate as U+FFFD).
std::string fromEngine(const char* s, std::size_t n) {
    std::string out;
    out.reserve(n);
    // Matches one three-byte surrogate starting at i: 0xED, a second byte within lo..hi (A0-AF for
    // a high half, B0-BF for a low one), then a continuation byte. The length test comes first, so
    // a sequence cut off at the end of the text is never read past n and falls through to the
    // plain copy.
    auto surrogate = [&](std::size_t i, unsigned lo, unsigned hi) {
        return i + 2 < n && (unsigned char)s[i] == 0xED && (unsigned char)s[i + 1] >= lo &&
               (unsigned char)s[i + 1] <= hi && ((unsigned char)s[i + 2] & 0xC0) == 0x80;
    };
    for (std::size_t i = 0; i < n;) {
        if (surrogate(i, 0xA0, 0xAF)) {
            unsigned high = 0xD000u | (((unsigned char)s[i + 1] & 0x3Fu) << 6) | ((unsigned char)s[i + 2] & 0x3Fu);
            if (surrogate(i + 3, 0xB0, 0xBF)) {
                unsigned low = 0xD000u | (((unsigned char)s[i + 4] & 0x3Fu) << 6) | ((unsigned char)s[i + 5] & 0x3Fu);
                // For example ED A0 BD ED B8 80 gives high D83D and low DE00, so cp is 0x10000 +
                // 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
                unsigned cp = 0x10000u + ((high - 0xD800u) << 10) + (low - 0xDC00u);
                out += char(0xF0 | (cp >> 18));
                out += char(0x80 | ((cp >> 12) & 0x3F));
                out += char(0x80 | ((cp >> 6) & 0x3F));
                out += char(0x80 | (cp & 0x3F));
                i += 6;
                continue;
            }
            out += "\xEF\xBF\xBD";
            i += 3;
            continue;
        }
        // A low half seen here has no high half before it, since a proper pair is consumed whole
        // above.
        if (surrogate(i, 0xB0, 0xBF)) {
            out += "\xEF\xBF\xBD";
            i += 3;
            continue;
        }
        out += s[i++];
    }
    return out;
}

// Reads an argument as text whatever its type: the value on the stack is coerced in place, and a
// toString that throws yields the error's text instead of unwinding through the caller. An
// undefined argument reads as "undefined".
String textAt(duk_context* ctx, duk_idx_t idx) {
    duk_size_t n = 0;
    const char* s = duk_safe_to_lstring(ctx, idx, &n);
    return String(fromEngine(s ? s : "", s ? n : 0));
}

// A text that does not parse as a URL counts as not HTTP.
bool isHTTP(const String& url) {
    auto u = URL::URLWithString(url);
    if (!u) return false;
    String scheme = u->scheme().lowercaseString();
    return scheme == "http" || scheme == "https";
}

long portOf(const URLRef& u) {
    if (auto p = u->port()) return *p;
    String scheme = u->scheme().lowercaseString();
    return scheme == "https" ? 443 : scheme == "http" ? 80 : -1;
}

// Scheme, host and port must all match, letter case aside. Only `a` is tested for HTTP because the
// schemes must be equal anyway; a page at about:blank therefore shares an origin with nothing,
// itself included.
bool sameOrigin(const String& a, const String& b) {
    auto ua = URL::URLWithString(a), ub = URL::URLWithString(b);
    if (!ua || !ub || !isHTTP(a)) return false;
    return ua->scheme().lowercaseString() == ub->scheme().lowercaseString() &&
           ua->host().lowercaseString() == ub->host().lowercaseString() && portOf(ua) == portOf(ub);
}

// Decides from the type attribute whether a script element runs. A missing or blank type means
// script; case and surrounding white space do not matter, so " Text/JavaScript " passes, while
// "module" or a type with parameters such as "text/javascript; charset=utf-8" does not.
bool isScriptType(const std::string* type) {
    if (!type) return true;
    std::string t;
    for (char c : *type) t += char(std::tolower((unsigned char)c));
    auto b = t.find_first_not_of(" \t\r\n\f"), e = t.find_last_not_of(" \t\r\n\f");
    t = b == std::string::npos ? "" : t.substr(b, e - b + 1);
    return t.empty() || t == "text/javascript" || t == "application/javascript" || t == "text/ecmascript" ||
           t == "application/ecmascript" || t == "application/x-javascript" || t == "text/jscript";
}

}  // namespace

// One loaded page with its heap, timers and fetches. It is held by shared_ptr, and timers, queued
// blocks and fetch completions keep only weak references, so none of them prolongs its life and
// each has to lock before use.
struct ScriptPageEngine::Document : std::enable_shared_from_this<Document> {
    // Passed to the heap as its user data. It counts the bytes the heap holds against the limit
    // and is also the way back from a duk_context to its Document, so it must stay at a fixed
    // address for as long as the heap lives.
    struct Account {
        std::size_t used = 0;
        std::size_t limit = 0;
        Document* doc = nullptr;
    };
    struct Script {
        std::string source;
        String name;
        bool pending = false;  // a src script still on its way
        // Set when the fetch failed or the source was too long; the entry stays in the list so the
        // indexes the completions captured remain right.
        bool skip = false;
    };

    // Null once the document is retired; the natives and queued blocks take that as the sign to do
    // nothing.
    ScriptPageEngine* engine = nullptr;
    Account account;
    duk_context* ctx = nullptr;
    String url;
    std::vector<Script> scripts;
    // Cancels the src fetches; emptied when the scripts run, since all have answered by then.
    std::vector<std::function<void()>> cancels;
    std::function<void()> ready;
    // Set just before the first script runs and never reset, so the scripts and the ready callback
    // happen at most once.
    bool ran = false;
    // Set by retire and by stopLoading. After stopLoading alone the engine pointer stays, so the
    // document can still be queried and evaluated in, but its own scripts do not start.
    bool stopped = false;
    std::map<long, dispatch::TimerRef> timers;
    net::URLRequestRef pendingMain;
    WebViewNavigationType pendingType = WebViewNavigationType::Other;
    // True while a block for the main frame's navigation waits on the main queue.
    bool mainScheduled = false;

    ~Document() {
        retire();
        // The heap goes last, in the destructor and not in retire, because retire can be called
        // while one of this heap's scripts is still on the stack. Destroying it calls heapFree,
        // which still needs `account`.
        if (ctx) duk_destroy_heap(ctx);
    }

    // A replaced document runs nothing more: no timer fires, nothing loads, nothing reaches the
    // engine (which may be gone before the document is).
    void retire() {
        // Both marks are set before anything is cancelled, so a completion that runs because of
        // the cancelling already finds the document dead. Calling retire a second time does no
        // harm.
        stopped = true;
        engine = nullptr;
        for (auto& [id, t] : timers) t->invalidate();
        timers.clear();
        for (auto& c : cancels) c();
        cancels.clear();
        ready = nullptr;
    }

    // Runs `body` with the engine's errors caught; a thrown error is reported (when `report`)
    // and answers false.
    template <class F>
    bool safely(F&& body, bool report = true) {
        // There is no context when the heap could not be created.
        if (!ctx) return false;
        struct Box {
            F* body;
        } box{&body};
        auto trampoline = [](duk_context* c, void* udata) -> duk_ret_t {
            (*static_cast<Box*>(udata)->body)(c);
            return 0;
        };
        // The protected call takes no arguments and always leaves one value: the error on failure,
        // undefined on success. Whatever `body` left on the stack is dropped, so bodies need not
        // balance it.
        duk_int_t rc = duk_safe_call(ctx, trampoline, &box, 0, 1);
        // The engine is looked at again here because the body may have retired this document while
        // it ran.
        if (rc != DUK_EXEC_SUCCESS && report && engine) {
            duk_size_t n = 0;
            const char* s = duk_safe_to_stacktrace(ctx, -1);
            n = s ? std::strlen(s) : 0;
            engine->reportError(String(fromEngine(s ? s : "", n)));
        }
        duk_pop(ctx);
        return rc == DUK_EXEC_SUCCESS;
    }

    // Calls the DOM's entry point `name` with the arguments `push` puts on the stack (their
    // count is its answer); the answer as text into `out` when given.
    template <class P>
    bool call(const char* name, P&& push, std::string* out = nullptr) {
        // `push` runs inside the protected call too, so an error while arguments are being built,
        // such as running out of heap, is caught as well.
        return safely([&](duk_context* c) {
            duk_push_global_stash(c);
            // "px" is the object of entry points that loadPage put into the global stash, a place
            // script code cannot reach.
            duk_get_prop_string(c, -1, "px");
            duk_get_prop_string(c, -1, name);
            duk_int_t n = push(c);
            duk_call(c, n);
            // A null or undefined answer leaves `out` as it was, so callers start with an empty
            // string and read that as no answer.
            if (out && !duk_is_null_or_undefined(c, -1)) {
                duk_size_t len = 0;
                const char* s = duk_to_lstring(c, -1, &len);
                *out = fromEngine(s, len);
            }
        });
    }
    bool call(const char* name, std::string* out = nullptr) {
        return call(
            name, [](duk_context*) { return duk_int_t(0); }, out);
    }

    void scheduleNavigation(const net::URLRequestRef& request, WebViewNavigationType type, bool mainFrame);
};

// The native side of the page's DOM (see ScriptPageDom.cpp).
struct ScriptNatives {
    using Document = ScriptPageEngine::Document;

    // The user data given to duk_create_heap comes back through the memory functions. This holds
    // only for heaps that loadPage created with an Account.
    static Document* doc(duk_context* ctx) {
        duk_memory_functions f;
        duk_get_memory_functions(ctx, &f);
        return static_cast<Document::Account*>(f.udata)->doc;
    }
    // The document of a running script, or nullptr once it was replaced.
    static Document* live(duk_context* ctx) {
        Document* d = doc(ctx);
        return d && d->engine ? d : nullptr;
    }

    // Leaves one array on the stack with an entry for each child: an element is [1, tag, [name,
    // value, ...], [children]], a comment [8, text], other text [3, text], the numbers being the
    // DOM's nodeType values. So <p id="a">Hi</p> becomes [1, "p", ["id", "a"], [[3, "Hi"]]].
    static void pushChildren(duk_context* ctx, const HtmlNode& node) {
        // Each level of nesting keeps its arrays on the value stack during the recursion, so room
        // is reserved per level; failing that, a RangeError is thrown, which means this must run
        // under a protected call.
        if (!duk_check_stack(ctx, 8)) duk_error(ctx, DUK_ERR_RANGE_ERROR, "document too deep");
        duk_push_array(ctx);
        duk_uarridx_t i = 0;
        for (const auto& child : node.children) {
            duk_push_array(ctx);
            switch (child->kind) {
            case HtmlNode::Kind::Element: {
                duk_push_int(ctx, 1);
                duk_put_prop_index(ctx, -2, 0);
                duk_push_lstring(ctx, child->tag.data(), child->tag.size());
                duk_put_prop_index(ctx, -2, 1);
                duk_push_array(ctx);
                duk_uarridx_t a = 0;
                // Names and values alternate in one flat array, in the order the parser gave them.
                for (const auto& [name, value] : child->attributes) {
                    duk_push_lstring(ctx, name.data(), name.size());
                    duk_put_prop_index(ctx, -2, a++);
                    duk_push_lstring(ctx, value.data(), value.size());
                    duk_put_prop_index(ctx, -2, a++);
                }
                duk_put_prop_index(ctx, -2, 2);
                pushChildren(ctx, *child);
                duk_put_prop_index(ctx, -2, 3);
                break;
            }
            case HtmlNode::Kind::Text:
            case HtmlNode::Kind::Comment:
            case HtmlNode::Kind::Document:
                duk_push_int(ctx, child->kind == HtmlNode::Kind::Comment ? 8 : 3);
                duk_put_prop_index(ctx, -2, 0);
                duk_push_lstring(ctx, child->text.data(), child->text.size());
                duk_put_prop_index(ctx, -2, 1);
                break;
            }
            duk_put_prop_index(ctx, -2, i++);
        }
    }

    static duk_ret_t parseFragment(duk_context* ctx) {
        duk_size_t n = 0;
        const char* html = duk_safe_to_lstring(ctx, 0, &n);
        auto tree = HtmlParser::parseFragment(std::string(html, n), duk_safe_to_string(ctx, 1));
        pushChildren(ctx, *tree);
        return 1;
    }

    // A url that cannot be resolved against the base comes back unchanged.
    static duk_ret_t resolve(duk_context* ctx) {
        String base = textAt(ctx, 0), url = textAt(ctx, 1);
        auto resolved = URL::URLWithStringRelativeToURL(url, URL::URLWithString(base));
        String out = resolved ? resolved->absoluteString() : url;
        duk_push_string(ctx, out.c_str());
        return 1;
    }

    static duk_ret_t urlParts(duk_context* ctx) {
        String text = textAt(ctx, 0);
        auto u = URL::URLWithString(text);
        // For a text that does not parse, these stay as they are: the parts empty, and the origin
        // the string "null".
        std::string protocol, host, hostname, port, pathname, search, hash, origin = "null";
        if (u) {
            protocol = u->scheme().lowercaseString().str() + ":";
            hostname = u->host().isNil() ? "" : u->host().str();
            if (auto p = u->port()) port = std::to_string(*p);
            // The port appears in host, and so in origin, only when the URL carries one:
            // "a.test:8080", but "a.test".
            host = hostname + (port.empty() ? "" : ":" + port);
            pathname = u->percentEncodedPath().isNil() ? "" : u->percentEncodedPath().str();
            // An HTTP URL without a path reports "/", as browsers do.
            if (pathname.empty() && isHTTP(text)) pathname = "/";
            // An empty query or fragment gives an empty string, without the bare "?" or "#".
            if (!u->query().isNil() && !u->query().isEmpty()) search = "?" + u->query().str();
            if (!u->fragment().isNil() && !u->fragment().isEmpty()) hash = "#" + u->fragment().str();
            if (isHTTP(text)) origin = protocol + "//" + host;
        }
        duk_push_object(ctx);
        const std::pair<const char*, const std::string*> parts[] = {
            {"protocol", &protocol}, {"host", &host},     {"hostname", &hostname}, {"port", &port},
            {"pathname", &pathname}, {"search", &search}, {"hash", &hash},         {"origin", &origin}};
        for (const auto& [name, value] : parts) {
            duk_push_lstring(ctx, value->data(), value->size());
            duk_put_prop_string(ctx, -2, name);
        }
        return 1;
    }

    // Arguments are url, type, main frame, and for a form-like request also method, body and
    // content type. Nothing is loaded here; the request goes to scheduleNavigation.
    static duk_ret_t navigate(duk_context* ctx) {
        Document* d = live(ctx);
        if (!d) return 0;
        auto request = net::URLRequest::create(textAt(ctx, 0));
        auto type = WebViewNavigationType(duk_get_int(ctx, 1));
        bool mainFrame = duk_get_boolean(ctx, 2);
        // The function is registered with a variable argument count, so the stack's top tells how
        // many were passed. Method, body and content type count only when all six are there and
        // the method is a string; otherwise the request keeps its defaults.
        if (duk_get_top(ctx) > 5 && duk_is_string(ctx, 3)) {
            request->setHTTPMethod(textAt(ctx, 3));
            request->setHTTPBody(Data::fromString(textAt(ctx, 4).str()));
            request->setValueForHTTPHeaderField(textAt(ctx, 5), "Content-Type");
        }
        d->scheduleNavigation(request, type, mainFrame);
        return 0;
    }

    static duk_ret_t historyGo(duk_context* ctx) {
        Document* d = live(ctx);
        if (!d) return 0;
        int steps = duk_get_int(ctx, 0);
        std::weak_ptr<Document> weak = d->weak_from_this();
        // Queued so that the handler runs after the calling script has returned, as it may load
        // another page. By then the document may have been replaced, hence the checks against
        // doc_.
        dispatch::Queue::main()->async([weak, steps] {
            auto d = weak.lock();
            if (!d || !d->engine || d->engine->doc_ != d || !d->engine->onHistoryGo) return;
            // Called through a copy, so the handler may reassign onHistoryGo while it runs.
            auto go = d->engine->onHistoryGo;
            go(steps);
        });
        return 0;
    }

    // The DOM code chooses the id and keeps the script function; this side holds only the timer
    // and passes the id back to "fireTimer". The delay arrives in milliseconds and is scheduled in
    // seconds, so 250 becomes 0.25.
    static duk_ret_t setTimer(duk_context* ctx) {
        Document* d = live(ctx);
        if (!d) return 0;
        long id = long(duk_get_number(ctx, 0));
        double ms = duk_get_number(ctx, 1);
        bool repeats = duk_get_boolean(ctx, 2);
        std::weak_ptr<Document> weak = d->weak_from_this();
        auto timer = dispatch::Timer::scheduled(ms / 1000.0, repeats, std::weak_ptr<void>(weak),
                                                [weak, id, repeats](const dispatch::TimerRef&) {
                                                    auto d = weak.lock();
                                                    if (!d || !d->engine) return;
                                                    // A one-shot timer leaves the map before its script
                                                    // runs. Erasing it afterwards could remove a timer
                                                    // the script had just set under the same id.
                                                    if (!repeats) d->timers.erase(id);
                                                    d->call("fireTimer", [id](duk_context* c) {
                                                        duk_push_number(c, double(id));
                                                        return duk_int_t(1);
                                                    });
                                                });
        d->timers[id] = timer;
        return 0;
    }

    static duk_ret_t clearTimer(duk_context* ctx) {
        // Uses doc and not live because it needs no engine; after retire the map is empty and
        // nothing is found. An unknown id is ignored.
        Document* d = doc(ctx);
        auto it = d->timers.find(long(duk_get_number(ctx, 0)));
        if (it != d->timers.end()) {
            it->second->invalidate();
            d->timers.erase(it);
        }
        return 0;
    }

    static duk_ret_t now(duk_context* ctx) {
        // Whole milliseconds, the fraction cut off.
        duk_push_number(ctx, std::floor(dispatch::Clock::now() * 1000.0));
        return 1;
    }

    // Picks the cookie storage of the client that also fetches the scripts, so page scripts and
    // requests share cookies, and falls back to the shared storage. The caller must have checked
    // that d->engine is set, which live does.
    static storage::CookieStorageRef jar(Document* d) {
        auto client = d->engine->client_ ? d->engine->client_ : net::HTTPClient::shared();
        auto cookies = client ? client->configuration().cookies : nullptr;
        return cookies ? cookies : storage::CookieStorage::sharedHTTPCookieStorage();
    }

    // Scripts see and write only cookies that are not HttpOnly.
    static duk_ret_t cookie(duk_context* ctx) {
        Document* d = live(ctx);
        // Joined as "a=1; b=2"; a replaced document or a page that is not HTTP gets an empty
        // string.
        std::string out;
        if (d && isHTTP(d->url))
            for (const auto& c : jar(d)->cookiesForURL(d->url)) {
                if (c->isHTTPOnly()) continue;
                if (!out.empty()) out += "; ";
                out += c->name().str() + "=" + c->value().str();
            }
        duk_push_lstring(ctx, out.data(), out.size());
        return 1;
    }

    static duk_ret_t setCookie(duk_context* ctx) {
        Document* d = live(ctx);
        if (!d || !isHTTP(d->url)) return 0;
        auto c = storage::Cookie::parseSetCookie(textAt(ctx, 0), storage::CookieURL::fromString(d->url), Date::now());
        // A script may not create an HttpOnly cookie.
        if (!c || c->isHTTPOnly()) return 0;
        auto storage = jar(d);
        // Nor may it overwrite one: an existing HttpOnly cookie that is the same cookie makes the
        // call do nothing.
        for (const auto& have : storage->cookies())
            if (have->isSameCookie(*c) && have->isHTTPOnly()) return 0;
        storage->setCookie(c);
        return 0;
    }

    static duk_ret_t log(duk_context* ctx) {
        Document* d = live(ctx);
        if (!d) return 0;
        int level = duk_get_int(ctx, 0);
        String text = textAt(ctx, 1);
        // The line is kept for the engine whatever its level; the level only decides between a
        // warning and an info entry in the log.
        d->engine->addConsoleLine(text);
        if (level >= 3) px::log::warning("page console: %@", text);
        else px::log::info("page console: %@", text);
        return 0;
    }

    static duk_ret_t error(duk_context* ctx) {
        if (Document* d = live(ctx)) d->engine->reportError(textAt(ctx, 0));
        return 0;
    }
};

void ScriptPageEngine::Document::scheduleNavigation(const net::URLRequestRef& request, WebViewNavigationType type,
                                                    bool mainFrame) {
    std::weak_ptr<Document> weak = weak_from_this();
    auto hand = [](const std::shared_ptr<Document>& d, const net::URLRequestRef& r, WebViewNavigationType t,
                   bool main) {
        // Checked when the block runs, not when it is queued: a document replaced in between must
        // not navigate its successor.
        if (!r || !d->engine || d->engine->doc_ != d || !d->engine->onPageNavigation) return;
        auto navigate = d->engine->onPageNavigation;
        navigate(r, t, main);
    };
    if (!mainFrame) {
        // Navigations outside the main frame are not merged; each gets its own block and is
        // delivered in order.
        dispatch::Queue::main()->async([weak, request, type, hand] {
            if (auto d = weak.lock()) hand(d, request, type, false);
        });
        return;
    }
    // The main frame keeps one navigation: a later one in the same turn replaces it.
    pendingMain = request;
    pendingType = type;
    // A block is already waiting and will read the fields just set. If a script assigns address A
    // and then B in one turn, only B is handed on.
    if (mainScheduled) return;
    mainScheduled = true;
    dispatch::Queue::main()->async([weak, hand] {
        auto d = weak.lock();
        if (!d) return;
        // The flag and the request are cleared before the handler is called, so a navigation
        // started from within it queues a new block instead of being lost.
        d->mainScheduled = false;
        auto r = std::move(d->pendingMain);
        d->pendingMain = nullptr;
        hand(d, r, d->pendingType, true);
    });
}

namespace {

void* heapAlloc(void* udata, duk_size_t size) {
    auto* a = static_cast<ScriptPageEngine::Document::Account*>(udata);
    // The first test keeps the second from wrapping around on a huge size. With a limit of 1000
    // and 900 used, 100 bytes pass and 101 fail. On nullptr Duktape collects garbage and tries
    // again, then throws an error that safely catches.
    if (size > a->limit || a->used + size > a->limit) return nullptr;
    auto* p = static_cast<char*>(std::malloc(size + kHeader));
    if (!p) return nullptr;
    std::memcpy(p, &size, sizeof size);
    // Only the requested bytes count against the limit, not the header.
    a->used += size;
    return p + kHeader;
}

void heapFree(void* udata, void* ptr) {
    if (!ptr) return;
    auto* a = static_cast<ScriptPageEngine::Document::Account*>(udata);
    char* base = static_cast<char*>(ptr) - kHeader;
    std::size_t size;
    // The size is copied rather than read through a cast pointer, matching how heapAlloc stored
    // it.
    std::memcpy(&size, base, sizeof size);
    a->used -= size;
    std::free(base);
}

void* heapRealloc(void* udata, void* ptr, duk_size_t size) {
    if (!ptr) return heapAlloc(udata, size);
    if (size == 0) {
        heapFree(udata, ptr);
        return nullptr;
    }
    auto* a = static_cast<ScriptPageEngine::Document::Account*>(udata);
    char* base = static_cast<char*>(ptr) - kHeader;
    std::size_t old;
    std::memcpy(&old, base, sizeof old);
    // Shrinking is always allowed; growth is measured with the old block taken off. With 900 used
    // and a limit of 1000, a block of 100 may grow to 200 but not to 201. On failure the old block
    // and the count stay untouched, as the realloc contract asks.
    if (size > old && (size > a->limit || a->used - old + size > a->limit)) return nullptr;
    auto* p = static_cast<char*>(std::realloc(base, size + kHeader));
    if (!p) return nullptr;
    std::memcpy(p, &size, sizeof size);
    a->used = a->used - old + size;
    return p + kHeader;
}

// Reached only for an error outside every protected call, which the engine never makes.
void heapFatal(void*, const char* message) {
    px::log::error("page script engine: fatal error: %@", String(message ? message : ""));
    // Duktape requires that its fatal handler does not return.
    std::abort();
}

// The DOM code compiled once, as bytecode each document's heap loads (compiling it took most of
// an empty document's time).
const std::string& domBytecode() {
    // A function-local static, so the compiling happens at the first page load and the result
    // serves every later one.
    static const std::string code = [] {
        std::string out;
        duk_context* ctx = duk_create_heap_default();
        if (!ctx) return out;
        auto dump = [](duk_context* c, void* udata) -> duk_ret_t {
            duk_eval_string(c, detail::kScriptPageDom);
            duk_dump_function(c);
            duk_size_t n = 0;
            void* p = duk_get_buffer_data(c, -1, &n);
            // Copied out because the buffer belongs to the temporary heap, which is destroyed
            // below.
            if (p) static_cast<std::string*>(udata)->assign(static_cast<const char*>(p), n);
            return 0;
        };
        // Without bytecode support in the library the source is compiled per document.
        if (duk_safe_call(ctx, dump, &out, 0, 1) != DUK_EXEC_SUCCESS) out.clear();
        duk_destroy_heap(ctx);
        return out;
    }();
    return code;
}

struct NativeEntry {
    const char* name;
    duk_c_function fn;
    duk_idx_t args;
};

// The functions the DOM code receives as properties of its one argument. With a fixed count
// Duktape pads missing arguments with undefined and drops extra ones, so those natives can read
// their indexes unchecked; navigate takes a variable count because it inspects how many came.
const NativeEntry kNatives[] = {
    {"parseFragment", ScriptNatives::parseFragment, 2},
    {"resolve", ScriptNatives::resolve, 2},
    {"urlParts", ScriptNatives::urlParts, 1},
    {"navigate", ScriptNatives::navigate, DUK_VARARGS},
    {"historyGo", ScriptNatives::historyGo, 1},
    {"setTimer", ScriptNatives::setTimer, 3},
    {"clearTimer", ScriptNatives::clearTimer, 1},
    {"now", ScriptNatives::now, 0},
    {"cookie", ScriptNatives::cookie, 0},
    {"setCookie", ScriptNatives::setCookie, 1},
    {"log", ScriptNatives::log, 2},
    {"error", ScriptNatives::error, 1},
};

}  // namespace

std::shared_ptr<ScriptPageEngine> ScriptPageEngine::create(net::HTTPClientRef client) {
    auto e = make<ScriptPageEngine>();
    // The client may be null; the shared one is then looked up at each use.
    e->client_ = std::move(client);
    return e;
}

ScriptPageEngine::~ScriptPageEngine() {
    // Others may still hold the document for a moment, such as the block queued in loadPage, so
    // its pointer back to this engine must be cleared here.
    if (doc_) doc_->retire();
}

std::function<void()> ScriptPageEngine::fetch(const net::URLRequestRef& request, FetchCompletion completion) {
    auto client = client_ ? client_ : net::HTTPClient::shared();
    auto task = client->sendAsynchronousRequest(request, dispatch::Queue::main(), std::move(completion));
    // The returned function holds the task, and calling it cancels the request. The completion
    // runs on the main queue.
    return [task] { task->cancel(); };
}

void ScriptPageEngine::loadPage(const PageModel& page, std::function<void()> ready) {
    auto doc = std::make_shared<Document>();
    doc->engine = this;
    // Must be set before the heap exists, since the natives find their document through it.
    doc->account.doc = doc.get();
    doc->account.limit = heapLimit_;
    doc->url = page.url.isNil() || page.url.isEmpty() ? String("about:blank") : page.url;
    auto old = std::move(doc_);
    // The new document is installed before any of its scripts run, because runScripts and the
    // queued blocks compare against doc_ to see whether they are still current.
    doc_ = doc;
    page_ = page;
    page_.url = doc->url;
    // The old document stops at once and goes once nothing of it is on the stack any more.
    if (old) {
        old->retire();
        dispatch::Queue::main()->async([old] {});
    }

    auto tree = HtmlParser::parseDocument(page.html.isNil() ? std::string() : page.html.str());
    // Gives null when even the empty heap does not fit the limit; the page then loads without
    // scripts.
    doc->ctx = duk_create_heap(heapAlloc, heapRealloc, heapFree, &doc->account, heapFatal);
    // Either branch leaves the DOM function on the stack. It is called with an object holding the
    // global object and the natives, and the object it returns is stored in the stash as "px" for
    // Document::call.
    bool opened = doc->ctx && doc->safely([&](duk_context* c) {
        const std::string& code = domBytecode();
        if (code.empty()) {
            duk_eval_string(c, detail::kScriptPageDom);
        } else {
            void* buffer = duk_push_fixed_buffer(c, code.size());
            std::memcpy(buffer, code.data(), code.size());
            duk_load_function(c);
        }
        duk_push_object(c);
        duk_push_global_object(c);
        duk_put_prop_string(c, -2, "global");
        for (const auto& n : kNatives) {
            duk_push_c_function(c, n.fn, n.args);
            duk_put_prop_string(c, -2, n.name);
        }
        duk_call(c, 1);
        duk_push_global_stash(c);
        duk_dup(c, -2);
        duk_put_prop_string(c, -2, "px");
        duk_pop_2(c);
    });
    // Hands over the address and the parsed tree; pushChildren may throw on a deeply nested page,
    // and then the document counts as not opened.
    opened = opened && doc->call("start", [&](duk_context* c) {
        duk_push_string(c, doc->url.c_str());
        ScriptNatives::pushChildren(c, *tree);
        return duk_int_t(2);
    });
    if (!opened) px::log::warning("page script engine: the document of %@ cannot run scripts", doc->url);

    // Stored even when the document cannot run scripts, so that the caller still hears that the
    // page is ready.
    doc->ready = std::move(ready);
    if (opened) {
        std::vector<const HtmlNode*> elements;
        tree->collectElements(elements);
        for (const HtmlNode* e : elements) {
            if (e->tag != "script" || !isScriptType(e->attribute("type"))) continue;
            Document::Script script;
            const std::string* src = e->attribute("src");
            if (!src) {
                // Only direct text children make up the source. The page's address serves as the
                // script's name in error traces.
                for (const auto& c : e->children)
                    if (c->kind == HtmlNode::Kind::Text) script.source += c->text;
                script.name = doc->url;
                doc->scripts.push_back(std::move(script));
                continue;
            }
            auto resolved = URL::URLWithStringRelativeToURL(String(*src), URL::URLWithString(doc->url));
            String srcURL = resolved ? resolved->absoluteString() : String();
            script.name = srcURL;
            // Such a script is left out of the list altogether, so nothing waits for it.
            if (srcURL.isNil() || !sameOrigin(srcURL, doc->url)) {
                px::log::info("page script engine: not running the script %@ of another origin", srcURL);
                continue;
            }
            script.pending = true;
            doc->scripts.push_back(std::move(script));
        }
        // The src scripts come over the HTTP client, all at once; they run in document order.
        auto client = client_ ? client_ : net::HTTPClient::shared();
        std::weak_ptr<Document> weak = doc;
        // The list is complete before the first request goes out and does not grow afterwards, so
        // an index is enough for a completion to find its entry.
        for (std::size_t i = 0; i < doc->scripts.size(); ++i) {
            if (!doc->scripts[i].pending) continue;
            auto task = client->sendAsynchronousRequest(
                net::URLRequest::create(doc->scripts[i].name), dispatch::Queue::main(),
                [weak, i](const net::HTTPURLResponseRef& response, const Data& data, const ErrorRef& error) {
                    auto d = weak.lock();
                    if (!d || d->stopped || !d->engine || i >= d->scripts.size()) return;
                    auto& s = d->scripts[i];
                    // Cleared on failure as well, or one missing script would hold up the page for
                    // good. If the second of three scripts answers 404, the first and third still
                    // run.
                    s.pending = false;
                    long status = response ? long(response->statusCode()) : 0;
                    if (error || status < 200 || status > 299 || data.length() > kMaxScriptBytes) {
                        px::log::warning("page script engine: the script %@ did not load (status %ld)", s.name, status);
                        s.skip = true;
                    } else {
                        s.source = data.isNil() ? std::string() : data.utf8String().str();
                    }
                    // Called after each answer; it returns early until the last pending script is
                    // in.
                    d->engine->runScripts(d);
                });
            doc->cancels.push_back([task] { task->cancel(); });
        }
    }
    // Covers a page with nothing to fetch: its scripts run here and `ready` may be called before
    // loadPage returns.
    runScripts(doc);
}

// Runs everything at once, and only when no script is pending, which is what keeps document order
// however the answers arrive. Callers pass their own shared_ptr and not doc_ itself: the checks
// against doc_ would otherwise compare it with itself.
void ScriptPageEngine::runScripts(const std::shared_ptr<Document>& doc) {
    if (doc->ran || doc->stopped || doc_ != doc) return;
    for (const auto& s : doc->scripts)
        if (s.pending) return;
    doc->ran = true;
    doc->cancels.clear();
    if (doc->ctx) {
        for (const auto& s : doc->scripts) {
            if (s.skip) continue;
            // Fetched sources were measured on arrival; this catches the inline ones.
            if (s.source.size() > kMaxScriptBytes) {
                px::log::warning("page script engine: the script %@ is too long to run", s.name);
                continue;
            }
            // Each script has its own protected call, so one that throws is reported and the next
            // still runs.
            doc->safely([&](duk_context* c) {
                duk_push_string(c, s.name.c_str());
                duk_compile_lstring_filename(c, 0, s.source.data(), s.source.size());
                duk_call(c, 0);
            });
            // The document may have been replaced while the script ran; the rest of its scripts
            // must not follow.
            if (doc_ != doc) return;
        }
        doc->call("loaded");
    }
    // Moved out before the call, so a `ready` that loads another page does not destroy the
    // function it is running in.
    auto ready = std::move(doc->ready);
    doc->ready = nullptr;
    if (ready && doc_ == doc) ready();
}

// Has an effect only before the scripts have run. The pending fetches are cancelled, and neither
// the scripts nor `ready` will come for this page.
void ScriptPageEngine::stopLoading() {
    if (!doc_ || doc_->ran) return;
    doc_->stopped = true;
    for (auto& c : doc_->cancels) c();
    doc_->cancels.clear();
    doc_->ready = nullptr;
}

// Loads a blank page if there is none yet, so the result is never null. That load has nothing to
// fetch and finishes within the call.
std::shared_ptr<ScriptPageEngine::Document> ScriptPageEngine::current() {
    if (!doc_) loadPage(PageModel::fromHTML(String::empty(), String("about:blank")), nullptr);
    return doc_;
}

// Scripts may have changed the page since it was loaded, so title and body are read from the DOM
// at each call. If a query fails, the last known text stays. The reference is to a member that the
// next call or load changes.
const PageModel& ScriptPageEngine::page() const {
    if (doc_) {
        std::string title, body;
        if (doc_->call("title", &title)) page_.title = String(title);
        if (doc_->call("bodyHTML", &body)) page_.bodyInnerHTML = String(body);
    }
    return page_;
}

// Evaluates in the page's global scope and answers the result as text: "1 + 2" gives "3". An error
// is reported and gives an empty string, as do null and undefined, so the answer alone does not
// tell them apart.
String ScriptPageEngine::evaluate(const String& script) {
    auto doc = current();
    std::string answer;
    const std::string source = script.isNil() ? std::string() : script.str();
    bool ok = doc->safely([&](duk_context* c) {
        duk_eval_lstring(c, source.data(), source.size());
        if (duk_is_null_or_undefined(c, -1)) return;
        duk_size_t n = 0;
        // Conversion can run a script's own toString and throw, so it is done inside the protected
        // call.
        const char* s = duk_to_lstring(c, -1, &n);
        answer = fromEngine(s, n);
    });
    return ok ? String(answer) : String::empty();
}

// The DOM code describes its elements as JSON, which is turned into PageElement values here. If
// that call fails, the answer holds only the address.
PageContent ScriptPageEngine::pageContent() {
    auto doc = current();
    std::string json;
    PageContent out;
    out.url = doc->url;
    if (!doc->call("describe", &json)) return out;
    Value v = JSONSerialization::JSONObjectWithString(String(json));
    out.title = v["title"].string();
    for (const auto& e : v["elements"].array()) {
        PageElement p;
        // The number that clickElement and typeIntoElement take to name this element to the DOM
        // code.
        p.handle = long(e["handle"].intValue());
        p.kind = e["kind"].string();
        p.tag = e["tag"].string();
        p.elementId = e["id"].string();
        p.name = e["name"].string();
        p.type = e["type"].string();
        p.text = e["text"].string();
        p.value = e["value"].string();
        p.placeholder = e["placeholder"].string();
        p.href = e["href"].string();
        p.checked = e["checked"].boolValue();
        p.disabled = e["disabled"].boolValue();
        out.elements.push_back(std::move(p));
    }
    return out;
}

// The DOM's answer comes back as text, so a true result reads "true". A thrown error leaves the
// string empty and counts as false, as does having no page.
bool ScriptPageEngine::clickElement(long handle) {
    if (!doc_) return false;
    std::string answer;
    doc_->call(
        "click",
        [handle](duk_context* c) {
            duk_push_number(c, double(handle));
            return duk_int_t(1);
        },
        &answer);
    return answer == "true";
}

bool ScriptPageEngine::typeIntoElement(long handle, const String& text) {
    if (!doc_) return false;
    std::string answer;
    const std::string t = text.isNil() ? std::string() : text.str();
    doc_->call(
        "type",
        [&](duk_context* c) {
            duk_push_number(c, double(handle));
            // Pushed with its length, so a zero byte in the text does not cut it short.
            duk_push_lstring(c, t.data(), t.size());
            return duk_int_t(2);
        },
        &answer);
    return answer == "true";
}

// Bytes the current page's heap has asked for, without the headers; this is the figure the limit
// is checked against.
std::size_t ScriptPageEngine::heapBytes() const { return doc_ ? doc_->account.used : 0; }

// Errors belong to the engine, not to the document, so the list is not emptied when another page
// loads.
void ScriptPageEngine::reportError(const String& text) {
    px::log::warning("page script error: %@", text);
    errors_.push_back(text);
    if (errors_.size() > kKeptLines) errors_.erase(errors_.begin());
}

void ScriptPageEngine::addConsoleLine(const String& text) {
    console_.push_back(text);
    if (console_.size() > kKeptLines) console_.erase(console_.begin());
}

}  // namespace px::ui
