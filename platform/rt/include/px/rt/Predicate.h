#pragma once
#include <memory>

#include <px/base/Error.h>
#include <px/rt/ClassRegistry.h>

namespace px::rt {

// A predicate in the platform's format language, the subset rule files use:
// - comparisons  ==  =  !=  <>  <  >  <=  =<  >=  =>  CONTAINS  BEGINSWITH  ENDSWITH
//   LIKE (* and ?)  MATCHES (ICU, whole text)  IN  BETWEEN {low, high}, with the
//   modifiers [c] (case-insensitive), [d] (diacritic-insensitive), [cd];
// - AND / &&, OR / ||, NOT / !, parentheses, TRUEPREDICATE, FALSEPREDICATE;
// - ANY / SOME / ALL / NONE before a key path that gives an array;
// - operands: key paths (through key-value coding, collection operators
//   included; "#name" for a key that is a keyword), SELF, quoted texts, numbers,
//   TRUE/YES, FALSE/NO, NULL/NIL, {a, b} lists, and the format arguments
//   %@ (a value), %K (a key path), %d %i %ld %lld %u %lu (integers), %f %lf.
// Keywords are case-insensitive. Numbers compare numerically, texts by
// comparison, dates by time; a number and a text are never equal or ordered.
// nil equals only nil or NULL and satisfies no other comparison.
class Predicate : public Object {
public:
    // Throws px::Exception kInvalidArgumentException
    // ("Unable to parse the format string \"<format>\"") for a malformed format.
    static std::shared_ptr<Predicate> predicateWithFormat(const String& format, const Arguments& args = {});
    // The same without throwing: nullptr and, when given, an error carrying the reason.
    static std::shared_ptr<Predicate> create(const String& format, const Arguments& args = {},
                                             ErrorRef* error = nullptr);

    // Key-value coding exceptions (an object without the key) pass on.
    bool evaluateWithObject(const Value& object) const;
    const String& predicateFormat() const { return format_; }

    String className() const override { return "NSPredicate"; }
    String description() const override { return format_; }

    struct Node;

protected:
    Predicate() = default;

private:
    String format_;
    std::shared_ptr<const Node> root_;
};
using PredicateRef = std::shared_ptr<Predicate>;

// The elements of an array (or mutable array) that satisfy the predicate.
Array filteredArray(const Value& array, const Predicate& predicate);

}  // namespace px::rt
