#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The merchant block of a user-info answer.
class SpItem : public px::Object {
    PX_CLASS("SpItem")
    static std::shared_ptr<SpItem> create();
    static void registerClass();

    std::shared_ptr<SpItem> copy() const;

    px::String sp_company;
    px::String goods_name;
    px::String seller_user_id;

protected:
    SpItem() = default;
};

using SpItemRef = std::shared_ptr<SpItem>;

}  // namespace qxw
