/*
 * Keeps the state of a multi-column picker: row counts, selected rows and cached row views, in
 * three vectors indexed by component. The reload methods pull counts from the data source and fit
 * the other two vectors to them, and the remaining methods work from those cached counts. Changes
 * in the data source therefore stay unseen until a reload. Titles, views and row heights are
 * requested from the delegate through separate optional interfaces, each with a fallback.
 */
#include <px/ui/PickerView.h>

#include <algorithm>

#include <px/rt/Responds.h>

namespace px::ui {

PickerViewRef PickerView::create() { return createWithFrame(Rect(0, 0, 320, 216)); }

PickerViewRef PickerView::createWithFrame(const Rect& frame) {
    auto p = make<PickerView>();
    p->initWithFrame(frame);
    return p;
}

void PickerView::reloadAllComponents() {
    auto ds = rt::responds<PickerViewDataSource>(dataSource_);
    // A missing data source or a negative answer counts as zero components, which empties all
    // three vectors.
    long n = ds ? std::max(0L, ds->numberOfComponentsInPickerView(self<PickerView>())) : 0;
    // The vectors must have their new size before the loop, because reloadComponent ignores
    // components beyond rows_. Components that remain keep their selection and views.
    rows_.resize(static_cast<std::size_t>(n), 0);
    selected_.resize(static_cast<std::size_t>(n), 0);
    views_.resize(static_cast<std::size_t>(n));
    for (long c = 0; c < n; ++c) reloadComponent(c);
}

void PickerView::reloadComponent(long component) {
    auto ds = rt::responds<PickerViewDataSource>(dataSource_);
    if (!ds || component < 0 || component >= static_cast<long>(rows_.size())) return;
    auto i = static_cast<std::size_t>(component);
    rows_[i] = std::max(0L, ds->pickerViewNumberOfRowsInComponent(self<PickerView>(), component));
    // Keeps the selection where possible. With row 7 selected, a shrink to 5 rows selects 4, a
    // shrink to 0 gives -1, and when rows return the -1 becomes row 0.
    selected_[i] = rows_[i] == 0 ? -1 : std::clamp(selected_[i], 0L, rows_[i] - 1);
    views_[i].resize(static_cast<std::size_t>(rows_[i]));
}

long PickerView::numberOfComponents() { return static_cast<long>(rows_.size()); }

long PickerView::numberOfRowsInComponent(long component) {
    if (component < 0 || component >= numberOfComponents()) return 0;
    return rows_[static_cast<std::size_t>(component)];
}

// Selection by program: an out-of-range row is clamped, so row 10 of 4 selects 3, and the delegate
// is not told. Without rows the selection stays at -1.
void PickerView::selectRowInComponentAnimated(long row, long component, bool animated) {
    (void)animated;
    if (component < 0 || component >= numberOfComponents()) return;
    long n = rows_[static_cast<std::size_t>(component)];
    if (n == 0) return;
    selected_[static_cast<std::size_t>(component)] = std::clamp(row, 0L, n - 1);
}

// Returns -1 both for an unknown component and for one without rows.
long PickerView::selectedRowInComponent(long component) const {
    if (component < 0 || component >= static_cast<long>(selected_.size())) return -1;
    return selected_[static_cast<std::size_t>(component)];
}

String PickerView::titleForRowForComponent(long row, long component) {
    auto me = self<PickerView>();
    if (auto d = rt::responds<PickerViewDelegateAttributedTitleForRow>(delegate_)) {
        // A null attributed title falls through to the plain title; a delegate with neither
        // interface yields an empty string.
        if (auto a = d->pickerViewAttributedTitleForRowForComponent(me, row, component)) return a->string();
    }
    if (auto d = rt::responds<PickerViewDelegateTitleForRow>(delegate_))
        return d->pickerViewTitleForRowForComponent(me, row, component);
    return String();
}

ViewRef PickerView::viewForRowForComponent(long row, long component) {
    auto d = rt::responds<PickerViewDelegateViewForRow>(delegate_);
    if (!d || row < 0 || row >= numberOfRowsInComponent(component)) return nullptr;
    auto& slot = views_[static_cast<std::size_t>(component)][static_cast<std::size_t>(row)];
    // The view kept for this row, null the first time, is offered for reuse, and the delegate's
    // answer replaces it.
    slot = d->pickerViewViewForRowForComponentReusingView(self<PickerView>(), row, component, slot);
    return slot;
}

double PickerView::rowHeightForComponent(long component) {
    if (auto d = rt::responds<PickerViewDelegateRowHeight>(delegate_))
        return d->pickerViewRowHeightForComponent(self<PickerView>(), component);
    return 32;
}

// Selection as if by the user: unlike selectRowInComponentAnimated it refuses an out-of-range row
// and informs the delegate. The row is stored first, so the delegate already reads the new
// selection.
bool PickerView::pickRowInComponent(long row, long component) {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return false;
    selected_[static_cast<std::size_t>(component)] = row;
    if (auto d = rt::responds<PickerViewDelegateDidSelectRow>(delegate_))
        d->pickerViewDidSelectRowInComponent(self<PickerView>(), row, component);
    return true;
}

}  // namespace px::ui
