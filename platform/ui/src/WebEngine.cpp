/*
 * Models web pages without running their scripts: PageModel::fromHTML pulls the title, body and an
 * embedded JSON model out of the markup by text search, and evaluate answers scripts by lookup.
 * Answers set on the engine come before those the page carries, and after both come the page's
 * queue, a few built-in property reads and assignments to location. Fetching goes through an HTTP
 * client whose completion arrives on the main queue. A location assignment loads nothing itself
 * but is passed to onScriptNavigation.
 */
#include <px/ui/WebEngine.h>

#include <regex>

#include <px/base/Json.h>
#include <px/dispatch/Queue.h>
#include <px/ui/Make.h>

namespace px::ui {

namespace {

// The text between the first <tag ...> and its </tag>, case-insensitive; nil when absent.
String between(const std::string& html, const std::string& tag, std::size_t* openAt = nullptr) {
    // The search runs on a lowered copy of equal length, so offsets found there also fit html,
    // from which the result is cut with its case intact. For <TITLE>Hi</TITLE>, start is 7 and end
    // is 9, giving "Hi".
    std::string lower = html;
    for (auto& c : lower) c = char(std::tolower((unsigned char)c));
    auto open = lower.find("<" + tag);
    while (open != std::string::npos) {
        // The character after the name must end it, so a search for "body" passes over <bodyx>.
        char next = open + tag.size() + 1 < lower.size() ? lower[open + tag.size() + 1] : '\0';
        if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r') break;
        open = lower.find("<" + tag, open + 1);
    }
    if (open == std::string::npos) return String();
    auto start = lower.find('>', open);
    if (start == std::string::npos) return String();
    ++start;
    auto end = lower.find("</" + tag, start);
    // An element that is never closed runs to the end of the page.
    if (end == std::string::npos) end = lower.size();
    if (openAt) *openAt = open;
    return String(html.substr(start, end - start));
}

std::string trimmed(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    // Text of nothing but blanks has no first character to keep, and substr would throw on npos.
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The text of the first <script ... type="application/x-page-model" ...> element (up to its
// </script>, or the end); nil without one. Scanned by hand: a regular expression over a page
// recursed once per character and overflowed the stack on long pages.
String modelBlock(const std::string& html) {
    std::string lower = html;
    for (auto& c : lower) c = char(std::tolower((unsigned char)c));
    static const std::string kType = "application/x-page-model";
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    for (std::size_t at = lower.find("<script"); at != std::string::npos; at = lower.find("<script", at + 1)) {
        std::size_t close = lower.find('>', at);
        if (close == std::string::npos) return String();
        // Tries each "type" inside this tag, since the word may also occur in another attribute's
        // name or value. If none fits, the outer loop moves to the next script.
        for (std::size_t t = lower.find("type", at); t != std::string::npos && t < close;
             t = lower.find("type", t + 1)) {
            std::size_t i = t + 4;
            while (i < close && space(lower[i])) ++i;
            if (i >= close || lower[i] != '=') continue;
            ++i;
            while (i < close && space(lower[i])) ++i;
            if (i >= close || (lower[i] != '"' && lower[i] != '\'')) continue;
            char quote = lower[i++];
            // The same quote must follow the value directly, so a longer type that merely starts
            // with kType is refused. The bound keeps the match inside the tag.
            if (lower.compare(i, kType.size(), kType) != 0 || i + kType.size() >= close ||
                lower[i + kType.size()] != quote)
                continue;
            std::size_t end = lower.find("</script", close + 1);
            if (end == std::string::npos) end = lower.size();
            // Cut from html rather than lower, so the JSON keeps its upper-case letters.
            return String(html.substr(close + 1, end - close - 1));
        }
    }
    return String();
}

}  // namespace

PageModel PageModel::fromHTML(const String& html, const String& url) {
    PageModel p;
    p.url = url;
    p.html = html.isNil() ? String::empty() : html;
    // A reference into p.html, which must therefore not be reassigned while the parsing below uses
    // it.
    const std::string& h = p.html.str();
    String title = between(h, "title");
    // Missing elements become empty strings, not nil, so evaluate can return these fields as they
    // are. The url is stored unchanged and may be nil.
    p.title = title.isNil() ? String::empty() : String(trimmed(title.str()));
    String body = between(h, "body");
    p.bodyInnerHTML = body.isNil() ? String::empty() : body;
    String block = modelBlock(h);
    if (!block.isNil()) {
        Value model = JSONSerialization::JSONObjectWithString(block);
        for (const auto& [k, v] : model["answers"].dictionary()) p.answers.emplace_back(k, v.stringValue());
        // Each pattern is a pair of expression and answer; pairs whose first item is not a string
        // are dropped. Order matters, because evaluate takes the first match.
        for (const auto& pair : model["patterns"].array())
            if (pair[0].isString()) p.patterns.emplace_back(pair[0].string(), pair[1].stringValue());
        p.queue = model["queue"].array();
        p.queueScript = model["queueScript"].string();
    }
    return p;
}

std::shared_ptr<ScriptedPageEngine> ScriptedPageEngine::create(net::HTTPClientRef client) {
    auto e = make<ScriptedPageEngine>();
    e->client_ = std::move(client);
    return e;
}

std::function<void()> ScriptedPageEngine::fetch(const net::URLRequestRef& request, FetchCompletion completion) {
    // An engine created without a client uses the shared one.
    auto client = client_ ? client_ : net::HTTPClient::shared();
    auto task = client->sendAsynchronousRequest(request, dispatch::Queue::main(), std::move(completion));
    // The caller gets a closure that holds the task and cancels it when called.
    return [task] { task->cancel(); };
}

void ScriptedPageEngine::setAnswerForScript(const String& script, const String& answer) {
    // Setting the same script again replaces its answer in place. Patterns are only appended, so
    // for those the earliest match keeps winning.
    for (auto& a : answers_)
        if (a.first == script) {
            a.second = answer;
            return;
        }
    answers_.emplace_back(script, answer);
}

void ScriptedPageEngine::setAnswerForPattern(const String& regex, const String& answer) {
    patterns_.emplace_back(regex, answer);
}

String ScriptedPageEngine::evaluate(const String& script) {
    // Recorded as given, before trimming and whether or not an answer is found.
    scripts_.push_back(script);
    const std::string text = trimmed(script.str());
    auto matchPatterns = [&](const std::vector<std::pair<String, String>>& list, String* out) {
        for (const auto& [re, answer] : list) {
            try {
                // The expression must match the whole trimmed script: "get" does not answer
                // "getTitle()". An expression that fails to compile is skipped and the next one
                // tried.
                if (std::regex_match(text, std::regex(re.str()))) {
                    *out = answer;
                    return true;
                }
            } catch (const std::regex_error&) {}
        }
        return false;
    };
    // Exact answers are tried before patterns, and the engine's own before the page's, so a caller
    // can override what a page declares.
    for (const auto& [s, answer] : answers_)
        if (s.str() == text || s == script) return answer;
    String out;
    if (matchPatterns(patterns_, &out)) return out;
    for (const auto& [s, answer] : page_.answers)
        if (s.str() == text || s == script) return answer;
    if (matchPatterns(page_.patterns, &out)) return out;
    if (!page_.queueScript.isNil() && trimmed(page_.queueScript.str()) == text) {
        String json = JSONSerialization::stringWithJSONObject(Value(page_.queue));
        // Asking for the queue also empties it, so a second ask gets an empty list until another
        // page is loaded. The JSON has to be made first.
        page_.queue = Array();
        return json.isNil() ? String::empty() : json;
    }
    std::string bare = text;
    // Only the built-in reads ignore a closing semicolon; the lookups above compare the text with
    // it still there.
    if (!bare.empty() && bare.back() == ';') bare = trimmed(bare.substr(0, bare.size() - 1));
    if (bare == "document.title") return page_.title;
    if (bare == "document.body.innerHTML") return page_.bodyInnerHTML;
    if (bare == "document.documentElement.outerHTML") return page_.html;
    if (bare == "location.href" || bare == "window.location.href" || bare == "document.URL" ||
        bare == "document.location.href")
        return page_.url.isNil() ? String::empty() : page_.url;
    // The second group is the target, and the closing quote must equal the opening one.
    // window.location = 'a.html'; gives a.html, while a script with further statements after it
    // does not match.
    static const std::regex assign(R"(^(?:window\.|document\.)?location(?:\.href)?\s*=\s*(["'])(.*)\1\s*;?$)");
    std::smatch m;
    if (std::regex_match(text, m, assign)) {
        String url(m[2].str());
        // The target is passed on as written, without resolving it against the page's url.
        if (onScriptNavigation) onScriptNavigation(url);
        return url;
    }
    // An unknown script gives an empty string, not nil.
    return String::empty();
}

}  // namespace px::ui
