#pragma once
#include <memory>

#include <px/rt/ClassRegistry.h>
#include <px/ui/TableViewCell.h>

namespace qxw {

// The base of model-driven table rows: a subclass answers its height for a model and shows
// a model. The base answers 0 and shows nothing.
class QXWalletBaseCell : public px::ui::TableViewCell {
    PX_CLASS("QXWalletBaseCell")
    static std::shared_ptr<QXWalletBaseCell> createWithStyleReuseIdentifier(px::ui::TableViewCellStyle style,
                                                                            const px::String& reuseIdentifier);
    static float cellHeight(const px::ObjectRef& model);
    virtual void setModel(const px::ObjectRef& model);

protected:
    QXWalletBaseCell() = default;
    friend struct px::ui::UiAccess;
};

}  // namespace qxw
