#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One label/value row of an order information page.
class QXInfoModelLayout : public px::Object {
    PX_CLASS("QXInfoModelLayout")
    static std::shared_ptr<QXInfoModelLayout> createWithTitleDetail(const px::String& title, const px::String& detail);
    static void registerClass();
    virtual void initWithTitleDetail(const px::String& title, const px::String& detail);

    const px::String& title() const { return title_; }
    void setTitle(const px::String& t) { title_ = t; }
    const px::String& detail() const { return detail_; }
    void setDetail(const px::String& d) { detail_ = d; }

protected:
    QXInfoModelLayout() = default;

private:
    px::String title_;
    px::String detail_;
};

// A one-line remark row (a title with an empty detail).
class QXInfoAdditionLayout : public QXInfoModelLayout {
    PX_CLASS("QXInfoAdditionLayout")
    static std::shared_ptr<QXInfoAdditionLayout> createWithTitleDetail(const px::String& title,
                                                                       const px::String& detail);
    static void registerClass();

protected:
    QXInfoAdditionLayout() = default;
};

using QXInfoModelLayoutRef = std::shared_ptr<QXInfoModelLayout>;

}  // namespace qxw
