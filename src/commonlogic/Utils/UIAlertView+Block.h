#pragma once
#include <memory>

#include <px/ui/AlertView.h>

#include "commonlogic/Utils/QXWTUIAlertShareDelegate.h"

namespace qxw::Block {

// Callbacks set on an alert itself. Setting one makes the shared delegate the alert's delegate
// and remembers the delegate it had; a press then runs the click callback instead of telling
// that delegate, and the end of the dismissal runs the dismiss callback likewise. Main thread.

void setClickAction(const px::ui::AlertViewRef& alertView, QXWTAlertAction action);
QXWTAlertAction clickAction(const px::ui::AlertViewRef& alertView);
void setDismissAction(const px::ui::AlertViewRef& alertView, QXWTAlertAction action);
QXWTAlertAction dismissAction(const px::ui::AlertViewRef& alertView);
// The delegate from before the shared delegate took over (held without ownership).
void setOriginDelegate(const px::ui::AlertViewRef& alertView, const std::weak_ptr<px::Object>& delegate);
px::ObjectRef originDelegate(const px::ui::AlertViewRef& alertView);
// Installs the shared delegate unless it is already the alert's delegate.
void block_changeDelegate(const px::ui::AlertViewRef& alertView);

}  // namespace qxw::Block
