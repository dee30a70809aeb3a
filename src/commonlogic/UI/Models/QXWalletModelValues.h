#pragma once
#include <memory>
#include <px/base/Value.h>

namespace qxw::models {

// How the shared payment models take values of a server answer.

// A text field's value: a text as it is, a number as its decimal text
// (amounts arrive as either); nil for anything else.
px::String text(const px::Value& v);

// A shared array holding the given values (a new object).
std::shared_ptr<px::MutableArray> arrayCopy(const std::shared_ptr<px::MutableArray>& source);

}  // namespace qxw::models
