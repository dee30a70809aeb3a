#include "commonlogic/Utils/UIAlertView+Block.h"

namespace qxw::Block {

namespace {

QXWTUIAlertShareDelegate::Values* values(const px::ui::AlertViewRef& alertView, bool create) {
    return QXWTUIAlertShareDelegate::shareDelegate()->valuesFor(alertView, create);
}

}  // namespace

void block_changeDelegate(const px::ui::AlertViewRef& alertView) {
    if (!alertView) return;
    auto shared = QXWTUIAlertShareDelegate::shareDelegate();
    px::ObjectRef current = alertView->delegate();
    if (current == shared) return;
    setOriginDelegate(alertView, current);
    alertView->setDelegate(shared);
}

void setClickAction(const px::ui::AlertViewRef& alertView, QXWTAlertAction action) {
    if (!alertView) return;
    block_changeDelegate(alertView);
    values(alertView, true)->clickAction = std::move(action);
}

QXWTAlertAction clickAction(const px::ui::AlertViewRef& alertView) {
    const auto* v = values(alertView, false);
    return v ? v->clickAction : QXWTAlertAction();
}

void setDismissAction(const px::ui::AlertViewRef& alertView, QXWTAlertAction action) {
    if (!alertView) return;
    block_changeDelegate(alertView);
    values(alertView, true)->dismissAction = std::move(action);
}

QXWTAlertAction dismissAction(const px::ui::AlertViewRef& alertView) {
    const auto* v = values(alertView, false);
    return v ? v->dismissAction : QXWTAlertAction();
}

void setOriginDelegate(const px::ui::AlertViewRef& alertView, const std::weak_ptr<px::Object>& delegate) {
    if (auto* v = values(alertView, true)) v->originDelegate = delegate;
}

px::ObjectRef originDelegate(const px::ui::AlertViewRef& alertView) {
    const auto* v = values(alertView, false);
    return v ? v->originDelegate.lock() : nullptr;
}

}  // namespace qxw::Block
