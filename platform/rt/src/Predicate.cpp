/*
 * Turns a textual condition such as age > 30 AND name BEGINSWITH 'a' into a tree and tests objects
 * against it. The Lexer cuts the text into tokens, and the recursive-descent Parser consumes them
 * left to right together with the caller's arguments. Arguments are taken up while parsing, so
 * evaluation needs just the object. evaluateNode then walks the tree, evaluate fetches the
 * operands, and compareScalar applies the operator. Syntax errors travel internally as ParseError
 * and leave as an Exception, or as an Error through create.
 */
#include <px/rt/Predicate.h>

#include <cctype>
#include <charconv>
#include <string>

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/RegularExpression.h>
#include <px/rt/KeyValueCoding.h>

namespace px::rt {

namespace {

enum class Op {
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Contains,
    BeginsWith,
    EndsWith,
    Like,
    Matches,
    In,
    Between
};
// Says how many elements of a collection on the left must satisfy the comparison. With None the
// left value is compared as a whole, even if it is an array.
enum class Quantifier { None, Any, All, NoneOf };
enum Modifier : unsigned { kCaseInsensitive = 1, kDiacriticInsensitive = 2 };

// One operand of a comparison. kind decides which field counts: constant, path or items, and none
// of them for Self. List items are operands themselves, so a list may mix constants and key paths.
struct Expr {
    enum class Kind { Constant, KeyPath, Self, List } kind = Kind::Constant;
    Value constant;
    String path;
    std::vector<Expr> items;
};

// Thrown by Lexer and Parser and caught in predicateWithFormat. The caller sees the text in what
// only if tooDeep is set; otherwise the message just quotes the format.
struct ParseError {
    std::string what;
    bool tooDeep = false;
};

// How deeply parentheses, NOT and {} lists may nest: the parser and the evaluation recurse once
// per level, and a format from outside must not run the stack out.
constexpr int kMaxNesting = 100;

}  // namespace

// A tree node. And and Or hold two or more children, Not holds exactly one, and the operand,
// operator, modifier and quantifier fields matter only for Compare. Children are pointers to
// const, so evaluation can read the same tree again and again.
struct Predicate::Node {
    enum class Kind { And, Or, Not, True, False, Compare } kind = Kind::True;
    std::vector<std::shared_ptr<const Node>> children;
    Expr lhs, rhs;
    Op op = Op::Equal;
    unsigned modifiers = 0;
    Quantifier quantifier = Quantifier::None;
};

namespace {

using NodeRef = std::shared_ptr<const Predicate::Node>;

struct Token {
    enum class Kind { End, Word, Text, Number, Punct, FormatArg } kind = Kind::End;
    std::string text;  // word (as written), text contents, punctuation, or the format conversion
    // The parsed value of a Number. A FormatArg keeps its full spelling here, for example %ld, for
    // use in the error message, while text holds just the d.
    Value number;
};

// Splits the format into tokens in one pass. It keeps a reference to the string, which therefore
// has to outlive the run() call.
class Lexer {
public:
    explicit Lexer(const std::string& s) : s_(s) {}

    std::vector<Token> run() {
        std::vector<Token> out;
        while (true) {
            skipSpace();
            if (i_ >= s_.size()) break;
            char c = s_[i_];
            if (c == '\'' || c == '"') {
                out.push_back(quoted(c));
            } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                       ((c == '-' || c == '+') && i_ + 1 < s_.size() &&
                        std::isdigit(static_cast<unsigned char>(s_[i_ + 1])) && numberMayStart(out))) {
                out.push_back(number());
            } else if (c == '%') {
                out.push_back(formatArg());
            } else if (isWordStart(c)) {
                out.push_back(word());
            } else {
                out.push_back(punct());
            }
        }
        return out;
    }

private:
    // Bytes from 0x80 up count as letters, so the bytes of a non-ASCII UTF-8 name stay together in
    // one word.
    static bool isWordStart(char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '@' || c == '#' || c == '$' ||
               (static_cast<unsigned char>(c) >= 0x80);
    }
    // The dot is included so that a key path such as address.city arrives as a single token.
    static bool isWordChar(char c) { return isWordStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }
    // A sign starts a number only where an operand may begin.
    static bool numberMayStart(const std::vector<Token>& out) {
        if (out.empty()) return true;
        const Token& t = out.back();
        return t.kind == Token::Kind::Punct && t.text != ")" && t.text != "}";
    }
    void skipSpace() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Expects i_ on the opening quote and leaves it after the closing one. A backslash keeps the
    // next character from ending the text, and it is consumed here: a LIKE pattern needs two of
    // them in the format to pass one on to like(), since \* in quotes becomes a plain wildcard *.
    Token quoted(char q) {
        ++i_;
        std::string text;
        while (i_ < s_.size() && s_[i_] != q) {
            if (s_[i_] == '\\' && i_ + 1 < s_.size()) {
                char e = s_[++i_];
                text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                text += s_[i_];
            }
            ++i_;
        }
        if (i_ >= s_.size()) throw ParseError{"unterminated text"};
        ++i_;
        return Token{Token::Kind::Text, text, Value()};
    }
    // run() calls this only with a digit at i_ or right after a sign, so the look back at s_[i_ -
    // 1] in the loop stays inside the token. A sign is taken in the middle only after an exponent
    // letter: 1.5e-3 is one token, but 1-3 stops after the 1.
    Token number() {
        std::size_t start = i_;
        if (s_[i_] == '-' || s_[i_] == '+') ++i_;
        bool real = false;
        while (i_ < s_.size() &&
               (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E' ||
                ((s_[i_] == '-' || s_[i_] == '+') && (s_[i_ - 1] == 'e' || s_[i_ - 1] == 'E')))) {
            // A dot or exponent makes the value a double; plain digits stay a long long.
            if (s_[i_] == '.' || s_[i_] == 'e' || s_[i_] == 'E') real = true;
            ++i_;
        }
        std::string text = s_.substr(start, i_ - start);
        Token t{Token::Kind::Number, text, Value()};
        // A decimal point whatever the process locale.
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // from_chars accepts a leading minus but not a plus.
        if (*first == '+') ++first;
        std::from_chars_result r{};
        if (real) {
            double d = 0;
            r = std::from_chars(first, last, d);
            t.number = Value(d);
        } else {
            long long n = 0;
            r = std::from_chars(first, last, n);
            t.number = Value(n);
        }
        // Both checks are needed. A value beyond long long, such as 99999999999999999999, sets ec,
        // while 1.2.3 converts up to the second dot and leaves r.ptr short of last.
        if (r.ec != std::errc() || r.ptr != last) throw ParseError{"bad number " + text};
        return t;
    }
    // Skips the length letters l and q, so %ld and %lld both reduce to the conversion d. The
    // argument itself is fetched later by Parser::expression.
    Token formatArg() {
        std::size_t start = i_++;
        while (i_ < s_.size() && (s_[i_] == 'l' || s_[i_] == 'q')) ++i_;
        if (i_ >= s_.size()) throw ParseError{"bad format argument"};
        char conv = s_[i_++];
        if (std::string("@KdiufFgGeE").find(conv) == std::string::npos) throw ParseError{"bad format argument"};
        return Token{Token::Kind::FormatArg, std::string(1, conv), Value(s_.substr(start, i_ - start))};
    }
    Token word() {
        std::size_t start = i_;
        while (i_ < s_.size() && isWordChar(s_[i_])) ++i_;
        return Token{Token::Kind::Word, s_.substr(start, i_ - start), Value()};
    }
    // Two-character operators are tried first; otherwise <= would come out as < followed by =. At
    // the end of the text compare() sees just one character and matches none of the pairs.
    Token punct() {
        static const char* two[] = {"==", "!=", "<>", "<=", "=<", ">=", "=>", "&&", "||"};
        for (auto p : two) {
            if (s_.compare(i_, 2, p) == 0) {
                i_ += 2;
                return Token{Token::Kind::Punct, p, Value()};
            }
        }
        char c = s_[i_];
        if (std::string("()[]{},=<>!").find(c) == std::string::npos) {
            throw ParseError{std::string("unexpected character ") + c};
        }
        ++i_;
        return Token{Token::Kind::Punct, std::string(1, c), Value()};
    }

    const std::string& s_;
    std::size_t i_ = 0;
};

// Used for keyword matching, which makes keywords case-insensitive. It works byte by byte.
std::string upper(const std::string& s) {
    std::string out = s;
    for (auto& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Recursive descent with one method per precedence level: orExpr calls andExpr, which calls
// notExpr, then primary and comparison. So a == 1 OR b == 2 AND c == 3 becomes Or(a, And(b, c)).
// p_ and arg_ only move forward, and args_ is a reference that must stay valid during parse().
class Parser {
public:
    Parser(std::vector<Token> tokens, const Arguments& args) : t_(std::move(tokens)), args_(args) {}

    NodeRef parse() {
        NodeRef n = orExpr();
        // Without this check a valid beginning would be accepted and the rest ignored, as in a ==
        // 1 b.
        if (peek().kind != Token::Kind::End) throw ParseError{"unexpected " + peek().text};
        return n;
    }

private:
    // Past the last token it returns a shared End token, so callers can look ahead without
    // checking the length.
    const Token& peek(std::size_t ahead = 0) const {
        static const Token end;
        return p_ + ahead < t_.size() ? t_[p_ + ahead] : end;
    }
    Token next() {
        Token t = peek();
        if (p_ < t_.size()) ++p_;
        return t;
    }
    bool isWord(const Token& t, const char* w) const { return t.kind == Token::Kind::Word && upper(t.text) == w; }
    bool isPunct(const Token& t, const char* p) const { return t.kind == Token::Kind::Punct && t.text == p; }
    void expectPunct(const char* p) {
        if (!isPunct(peek(), p)) throw ParseError{std::string("expected ") + p};
        next();
    }

    // One level of nesting for the scope of the object.
    class Nested {
    public:
        explicit Nested(Parser& p) : p_(p) {
            // The 100th open level is still accepted and the 101st throws. Parentheses, NOT and
            // lists share the one counter, so mixing them does not gain extra depth.
            if (++p_.depth_ > kMaxNesting) {
                throw ParseError{"it nests more than " + std::to_string(kMaxNesting) + " levels deep", true};
            }
        }
        ~Nested() { --p_.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& p_;
    };

    // A chain of ORs (ANDs) is one node with every operand as a child, evaluated left to right,
    // so a long chain does not make a deep tree.
    NodeRef orExpr() {
        NodeRef first = andExpr();
        if (!(isWord(peek(), "OR") || isPunct(peek(), "||"))) return first;
        auto n = std::make_shared<Predicate::Node>();
        n->kind = Predicate::Node::Kind::Or;
        n->children.push_back(first);
        while (isWord(peek(), "OR") || isPunct(peek(), "||")) {
            next();
            n->children.push_back(andExpr());
        }
        return n;
    }
    NodeRef andExpr() {
        NodeRef first = notExpr();
        if (!(isWord(peek(), "AND") || isPunct(peek(), "&&"))) return first;
        auto n = std::make_shared<Predicate::Node>();
        n->kind = Predicate::Node::Kind::And;
        n->children.push_back(first);
        while (isWord(peek(), "AND") || isPunct(peek(), "&&")) {
            next();
            n->children.push_back(notExpr());
        }
        return n;
    }
    // NOT binds tighter than AND: NOT a == 1 AND b == 2 negates the first comparison only. Each
    // NOT recurses once, hence the Nested guard before the token is consumed.
    NodeRef notExpr() {
        if (isWord(peek(), "NOT") || isPunct(peek(), "!")) {
            Nested level(*this);
            next();
            auto n = std::make_shared<Predicate::Node>();
            n->kind = Predicate::Node::Kind::Not;
            n->children = {notExpr()};
            return n;
        }
        return primary();
    }
    // Parentheses group whole conditions, not operands: (a) == 1 fails because a comparison
    // operator is expected after a.
    NodeRef primary() {
        if (isPunct(peek(), "(")) {
            Nested level(*this);
            next();
            NodeRef n = orExpr();
            expectPunct(")");
            return n;
        }
        if (isWord(peek(), "TRUEPREDICATE") || isWord(peek(), "FALSEPREDICATE")) {
            auto n = std::make_shared<Predicate::Node>();
            n->kind = isWord(next(), "TRUEPREDICATE") ? Predicate::Node::Kind::True : Predicate::Node::Kind::False;
            return n;
        }
        return comparison();
    }
    // Parses quantifier, left operand, operator, modifiers and right operand in exactly this
    // order. Format arguments are consumed in the same order.
    NodeRef comparison() {
        auto n = std::make_shared<Predicate::Node>();
        n->kind = Predicate::Node::Kind::Compare;
        if (isWord(peek(), "ANY") || isWord(peek(), "SOME")) {
            next();
            n->quantifier = Quantifier::Any;
        } else if (isWord(peek(), "ALL")) {
            next();
            n->quantifier = Quantifier::All;
        } else if (isWord(peek(), "NONE")) {
            next();
            n->quantifier = Quantifier::NoneOf;
        }
        n->lhs = expression();
        bool negate = false;
        n->op = op(&negate);
        n->modifiers = modifiers();
        n->rhs = expression();
        // A literal list can be checked here. Bounds that come from a key path or an argument are
        // unknown until evaluation, where compareScalar answers false unless it gets an array of
        // two.
        if (n->op == Op::Between && n->rhs.kind == Expr::Kind::List && n->rhs.items.size() != 2) {
            throw ParseError{"BETWEEN takes two bounds"};
        }
        if (!negate) return n;
        // The negation wraps the whole comparison, quantifier included. ANY x NOT IN {1} is
        // therefore Not(ANY x IN {1}), which is false for x = [1, 2] because one element matches.
        auto notNode = std::make_shared<Predicate::Node>();
        notNode->kind = Predicate::Node::Kind::Not;
        notNode->children = {n};
        return notNode;
    }
    Op op(bool* negate) {
        Token t = next();
        if (t.kind == Token::Kind::Punct) {
            if (t.text == "==" || t.text == "=") return Op::Equal;
            if (t.text == "!=" || t.text == "<>") return Op::NotEqual;
            if (t.text == "<") return Op::Less;
            if (t.text == "<=" || t.text == "=<") return Op::LessEqual;
            if (t.text == ">") return Op::Greater;
            if (t.text == ">=" || t.text == "=>") return Op::GreaterEqual;
        }
        if (t.kind == Token::Kind::Word) {
            std::string w = upper(t.text);
            if (w == "NOT") {
                // NOT NOT ... before an operator reads as one NOT.
                while (isWord(peek(), "NOT")) next();
                *negate = true;
                return op(negate);
            }
            if (w == "CONTAINS") return Op::Contains;
            if (w == "BEGINSWITH") return Op::BeginsWith;
            if (w == "ENDSWITH") return Op::EndsWith;
            if (w == "LIKE") return Op::Like;
            if (w == "MATCHES") return Op::Matches;
            if (w == "IN") return Op::In;
            if (w == "BETWEEN") return Op::Between;
        }
        throw ParseError{"expected a comparison, found " + (t.text.empty() ? std::string("the end") : t.text)};
    }
    // Reads an optional suffix such as [cd], which gives 1 | 2 = 3. Without a bracket it consumes
    // nothing and returns 0.
    unsigned modifiers() {
        if (!isPunct(peek(), "[")) return 0;
        next();
        Token t = next();
        if (t.kind != Token::Kind::Word) throw ParseError{"bad modifier"};
        unsigned m = 0;
        for (char c : t.text) {
            if (c == 'c' || c == 'C') m |= kCaseInsensitive;
            else if (c == 'd' || c == 'D') m |= kDiacriticInsensitive;
            else if (c == 'n' || c == 'N') continue;  // normalized: no effect here
            else throw ParseError{"bad modifier " + t.text};
        }
        expectPunct("]");
        return m;
    }
    Expr expression() {
        Token t = next();
        Expr e;
        switch (t.kind) {
        case Token::Kind::Text:
            e.constant = Value(t.text);
            return e;
        case Token::Kind::Number:
            e.constant = t.number;
            return e;
        case Token::Kind::FormatArg: {
            // Each conversion takes the next argument, so order in the format is what pairs them.
            // Too few arguments is an error; surplus ones are ignored.
            if (arg_ >= args_.size()) throw ParseError{"missing argument for " + t.number.string().utf8()};
            const Value& a = args_[arg_++];
            char conv = t.text[0];
            if (conv == 'K') {
                if (!a.isString()) throw ParseError{"%K needs a key path"};
                // The path is used as it stands, without the keyword and dot checks applied to a
                // path written in the format.
                e.kind = Expr::Kind::KeyPath;
                e.path = a.string();
            } else if (conv == '@') {
                // A nil argument becomes null, and equality treats both as absent, so key == %@
                // with nil matches an object without a value for key.
                e.constant = a.isNil() ? Value::null() : a;
            } else if (conv == 'd' || conv == 'i' || conv == 'u') {
                e.constant = Value(a.integerValue());
            } else {
                e.constant = Value(a.doubleValue());
            }
            return e;
        }
        case Token::Kind::Word: {
            std::string w = upper(t.text);
            if (w == "TRUE" || w == "YES") {
                e.constant = Value(true);
                return e;
            }
            if (w == "FALSE" || w == "NO") {
                e.constant = Value(false);
                return e;
            }
            if (w == "NULL" || w == "NIL") {
                e.constant = Value::null();
                return e;
            }
            if (w == "SELF") {
                e.kind = Expr::Kind::Self;
                return e;
            }
            static const char* reserved[] = {
                "AND",     "OR",      "NOT", "IN",   "CONTAINS", "BEGINSWITH", "ENDSWITH",      "LIKE",
                "MATCHES", "BETWEEN", "ANY", "SOME", "ALL",      "NONE",       "TRUEPREDICATE", "FALSEPREDICATE"};
            // Keywords are checked before the # is stripped, so #in can name a key called in,
            // while a bare in is rejected here.
            for (auto r : reserved) {
                if (w == r) throw ParseError{"unexpected keyword " + t.text};
            }
            e.kind = Expr::Kind::KeyPath;
            std::string path = t.text;
            if (!path.empty() && path[0] == '#') path = path.substr(1);
            if (upper(path.substr(0, 5)) == "SELF.") path = path.substr(5);  // the evaluated object itself
            // Rejects paths with an empty component, for example a..b, or SELF. with nothing after
            // it.
            if (path.empty() || path[0] == '.' || path.back() == '.' || path.find("..") != std::string::npos) {
                throw ParseError{"bad key path " + t.text};
            }
            e.path = String(path);
            return e;
        }
        case Token::Kind::Punct:
            if (t.text == "{") {
                Nested level(*this);
                e.kind = Expr::Kind::List;
                // An empty list is allowed, and IN {} then matches nothing. A trailing comma is
                // not, because after a comma another operand is required.
                if (isPunct(peek(), "}")) {
                    next();
                    return e;
                }
                while (true) {
                    e.items.push_back(expression());
                    if (isPunct(peek(), ",")) {
                        next();
                        continue;
                    }
                    expectPunct("}");
                    return e;
                }
            }
            break;
        case Token::Kind::End:
            break;
        }
        throw ParseError{"expected an operand, found " + (t.text.empty() ? std::string("the end") : t.text)};
    }

    std::vector<Token> t_;
    const Arguments& args_;
    std::size_t p_ = 0;
    std::size_t arg_ = 0;
    int depth_ = 0;
};

// ---- evaluation ----

Value evaluate(const Expr& e, const Value& object) {
    switch (e.kind) {
    case Expr::Kind::Constant:
        return e.constant;
    case Expr::Kind::Self:
        return object;
    case Expr::Kind::KeyPath:
        return valueForKeyPath(object, e.path);
    case Expr::Kind::List: {
        std::vector<Value> out;
        for (auto& i : e.items) out.push_back(evaluate(i, object));
        return Value(Array(std::move(out)));
    }
    }
    return Value();
}

// Brings a string into the form in which it is compared; both sides must go through it with the
// same modifiers. For d the string is decomposed and combining marks are dropped: é becomes e plus
// U+0301, and only e is kept. With mods 0 the string comes back unchanged.
String fold(const String& s, unsigned mods) {
    String out = s;
    if (mods & kDiacriticInsensitive) {
        std::u32string cps = out.decomposedStringWithCanonicalMapping().codePoints();
        std::u32string kept;
        for (char32_t c : cps) {
            bool combining = (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
                             (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
                             (c >= 0xFE20 && c <= 0xFE2F);
            if (!combining) kept.push_back(c);
        }
        std::string utf8;
        for (char32_t c : kept) utf8 += String::fromCodePoint(c).utf8();
        out = String(utf8);
    }
    if (mods & kCaseInsensitive) out = out.lowercaseString();
    return out;
}

bool absent(const Value& v) { return v.isNil() || v.isNull(); }

// Nil and null count as the same absent value, equal to each other and to nothing else. Numbers
// are compared as doubles, so 1 equals 1.0, and the modifiers affect strings only.
bool equalValues(const Value& a, const Value& b, unsigned mods) {
    if (absent(a) || absent(b)) return absent(a) && absent(b);
    if (a.isNumber() && b.isNumber()) return a.doubleValue() == b.doubleValue();
    if (a.isString() && b.isString()) return fold(a.string(), mods) == fold(b.string(), mods);
    return a == b;
}

// -2 when the two cannot be ordered.
int order(const Value& a, const Value& b, unsigned mods) {
    if (absent(a) || absent(b)) return -2;
    if (a.isNumber() && b.isNumber()) {
        double x = a.doubleValue(), y = b.doubleValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isString() && b.isString()) return int(fold(a.string(), mods).compare(fold(b.string(), mods)));
    if (a.isDate() && b.isDate()) {
        auto x = *a.date(), y = *b.date();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return -2;
}

// "*" matches any run, "?" one character, "\\x" the character x. Greedy with a return to the
// last "*" (no recursion, at most |s| x |p| steps).
bool like(const std::u32string& s, const std::u32string& p) {
    std::size_t i = 0, j = 0;
    std::size_t starP = std::u32string::npos, starS = 0;
    while (i < s.size()) {
        if (j < p.size() && p[j] == U'*') {
            while (j < p.size() && p[j] == U'*') ++j;
            // Remembers the pattern position after the star and the text position where its run
            // starts, at first with an empty run.
            starP = j;
            starS = i;
            continue;
        }
        if (j < p.size()) {
            std::size_t width = 1;
            char32_t c = p[j];
            bool any = c == U'?';
            // An escaped ? or * is matched literally. A backslash at the very end of the pattern
            // has nothing to escape and stands for itself.
            if (c == U'\\' && j + 1 < p.size()) {
                c = p[j + 1];
                width = 2;
                any = false;
            }
            if (any || s[i] == c) {
                ++i;
                j += width;
                continue;
            }
        }
        if (starP == std::u32string::npos) return false;
        // On a mismatch the last star swallows one more character and matching resumes behind it.
        // For abcab against *ab, the pattern is used up at i = 2, the star grows until i = 3, and
        // the final ab then matches.
        j = starP;
        i = ++starS;
    }
    while (j < p.size() && p[j] == U'*') ++j;
    return j == p.size();
}

// Applies one operator to two resolved values. Operand types that do not fit the operator give
// false rather than an error; a regular expression that cannot be opened is the one case that
// throws here.
bool compareScalar(const Value& l, Op op, const Value& r, unsigned mods) {
    switch (op) {
    case Op::Equal:
        return equalValues(l, r, mods);
    case Op::NotEqual:
        return !equalValues(l, r, mods);
    case Op::Less:
        return order(l, r, mods) == -1;
    case Op::LessEqual: {
        int o = order(l, r, mods);
        return o == -1 || o == 0;
    }
    case Op::Greater:
        return order(l, r, mods) == 1;
    case Op::GreaterEqual: {
        int o = order(l, r, mods);
        return o == 1 || o == 0;
    }
    case Op::Contains:
        if (l.isString() && r.isString()) return fold(l.string(), mods).containsString(fold(r.string(), mods));
        if (l.isArray()) {
            for (auto& e : l.array()) {
                if (equalValues(e, r, mods)) return true;
            }
        }
        return false;
    case Op::BeginsWith:
        return l.isString() && r.isString() && fold(l.string(), mods).hasPrefix(fold(r.string(), mods));
    case Op::EndsWith:
        return l.isString() && r.isString() && fold(l.string(), mods).hasSuffix(fold(r.string(), mods));
    case Op::Like:
        return l.isString() && r.isString() &&
               like(fold(l.string(), mods).codePoints(), fold(r.string(), mods).codePoints());
    case Op::Matches: {
        if (!l.isString() || !r.isString()) return false;
        auto re =
            RegularExpression::create(String("\\A(?:") + r.string() + ")\\z",
                                      (mods & kCaseInsensitive) ? unsigned(RegularExpression::CaseInsensitive) : 0u);
        if (!re) {
            throw Exception(kInvalidArgumentException,
                            format("Can't do regex matching, reason: (Can't open pattern %@)", r.string()));
        }
        return re->firstMatchInString(l.string()).has_value();
    }
    case Op::In:
        if (r.isArray()) {
            for (auto& e : r.array()) {
                if (equalValues(l, e, mods)) return true;
            }
            return false;
        }
        if (r.isDictionary()) {
            // For a dictionary the values are searched, not the keys.
            for (auto& [k, e] : r.dictionary()) {
                if (equalValues(l, e, mods)) return true;
            }
            return false;
        }
        // Between strings IN is CONTAINS with the sides swapped: the left one must occur within
        // the right one.
        if (l.isString() && r.isString()) return fold(r.string(), mods).containsString(fold(l.string(), mods));
        return false;
    case Op::Between: {
        if (!r.isArray() || r.count() != 2) return false;
        // Both bounds are inclusive. For 5 in {1, 10} lo is 1 and hi is -1, which passes; for 10
        // hi is 0, which passes too. Reversed bounds such as {10, 1} reject 5, since lo is then
        // -1.
        int lo = order(l, r[0], mods), hi = order(l, r[1], mods);
        return (lo == 0 || lo == 1) && (hi == 0 || hi == -1);
    }
    }
    return false;
}

// And and Or stop at the first child that settles the result, so later operands are not fetched.
// Recursion depth follows the nesting that the parser has limited.
bool evaluateNode(const Predicate::Node& n, const Value& object) {
    using K = Predicate::Node::Kind;
    switch (n.kind) {
    case K::True:
        return true;
    case K::False:
        return false;
    case K::Not:
        return !evaluateNode(*n.children[0], object);
    case K::And:
        for (const auto& c : n.children)
            if (!evaluateNode(*c, object)) return false;
        return true;
    case K::Or:
        for (const auto& c : n.children)
            if (evaluateNode(*c, object)) return true;
        return false;
    case K::Compare: {
        Value l = evaluate(n.lhs, object);
        Value r = evaluate(n.rhs, object);
        if (n.quantifier == Quantifier::None) return compareScalar(l, n.op, r, n.modifiers);
        Array items = l.array();
        std::size_t hits = 0;
        for (auto& e : items) {
            if (compareScalar(e, n.op, r, n.modifiers)) ++hits;
        }
        // For an empty collection hits and count are both 0, so ANY is false while ALL and NONE
        // are true.
        switch (n.quantifier) {
        case Quantifier::Any:
            return hits > 0;
        case Quantifier::All:
            return hits == items.count();
        case Quantifier::NoneOf:
            return hits == 0;
        case Quantifier::None:
            break;
        }
        return false;
    }
    }
    return false;
}

}  // namespace

// Throws an Exception with kInvalidArgumentException if the format does not parse, so a returned
// predicate has a complete tree.
std::shared_ptr<Predicate> Predicate::predicateWithFormat(const String& fmt, const Arguments& args) {
    auto p = std::shared_ptr<Predicate>(new Predicate());
    p->format_ = fmt;
    try {
        Parser parser(Lexer(fmt.utf8()).run(), args);
        p->root_ = parser.parse();
    } catch (const ParseError& e) {
        // The detail in e.what is appended only for excessive nesting, where the quoted format
        // alone would not explain the refusal.
        String reason = px::format("Unable to parse the format string \"%@\"", fmt);
        if (e.tooDeep) reason = reason + " (" + String(e.what) + ")";
        throw Exception(kInvalidArgumentException, reason);
    }
    return p;
}

// The non-throwing variant: it returns null on a bad format and fills error if the caller passed
// one. It covers parsing only; a bad MATCHES pattern still throws during evaluation.
std::shared_ptr<Predicate> Predicate::create(const String& fmt, const Arguments& args, ErrorRef* error) {
    try {
        return predicateWithFormat(fmt, args);
    } catch (const Exception& e) {
        if (error) *error = Error::withDescription(kRuntimeErrorDomain, kRuntimeErrorBadPredicate, e.reason());
        return nullptr;
    }
}

// Without a tree the answer is false.
bool Predicate::evaluateWithObject(const Value& object) const { return root_ && evaluateNode(*root_, object); }

// Keeps the matching elements in their original order and leaves the input as it is.
Array filteredArray(const Value& array, const Predicate& predicate) {
    Array out;
    for (auto& e : array.array()) {
        if (predicate.evaluateWithObject(e)) out.addObject(e);
    }
    return out;
}

}  // namespace px::rt
