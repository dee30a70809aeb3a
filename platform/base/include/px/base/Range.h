/*
 * Half-open spans of text positions, with absence marked by a reserved location instead of a
 * separate flag.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>

namespace px {

// Index and length in UTF-16 code units, as the platform's ranges are.
using Index = std::size_t;
inline constexpr Index NotFound = std::numeric_limits<Index>::max();

struct Range {
    Index location = NotFound;
    Index length = 0;
    constexpr Range() = default;
    constexpr Range(Index loc, Index len) : location(loc), length(len) {}
    // One past the end, unchecked for wraparound: location 2, length 3 gives 5, so contains()
    // accepts 2 to 4.
    constexpr Index max() const { return location + length; }
    constexpr bool found() const { return location != NotFound; }
    constexpr bool contains(Index i) const { return i >= location && i < location + length; }
    // Lengths count too: two not-found ranges with different lengths are unequal.
    friend constexpr bool operator==(const Range&, const Range&) = default;
};

constexpr Range MakeRange(Index loc, Index len) { return Range(loc, len); }

}  // namespace px
