#pragma once
#include <compare>

#include <px/base/String.h>

namespace px::ui {

// A row's place in a table: section and row (ordered by section, then row).
struct IndexPath {
    long section = 0;
    long row = 0;
    static IndexPath indexPathForRowInSection(long row, long section) { return IndexPath{section, row}; }
    long item() const { return row; }
    friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
    String description() const;
};

}  // namespace px::ui
