#pragma once
#include <px/base/Value.h>

namespace fuzz {
// Values read from shared objects can stand for huge trees; count up to a bound.
inline bool small(const px::Value& v, long& budget) {
    if (--budget < 0) return false;
    if (v.isArray())
        for (const auto& x : v.array())
            if (!small(x, budget)) return false;
    if (v.isDictionary())
        for (const auto& e : v.dictionary())
            if (!small(e.second, budget)) return false;
    return true;
}
}  // namespace fuzz
