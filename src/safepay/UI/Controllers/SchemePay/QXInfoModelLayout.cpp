#include "safepay/UI/Controllers/SchemePay/QXInfoModelLayout.h"

namespace qxw {

std::shared_ptr<QXInfoModelLayout> QXInfoModelLayout::createWithTitleDetail(const px::String& title,
                                                                            const px::String& detail) {
    auto row = std::shared_ptr<QXInfoModelLayout>(new QXInfoModelLayout());
    row->initWithTitleDetail(title, detail);
    return row;
}

void QXInfoModelLayout::initWithTitleDetail(const px::String& title, const px::String& detail) {
    title_ = title;
    detail_ = detail;
}

void QXInfoModelLayout::registerClass() { px::rt::ClassBuilder<QXInfoModelLayout>("NSObject").registerClass(); }

std::shared_ptr<QXInfoAdditionLayout> QXInfoAdditionLayout::createWithTitleDetail(const px::String& title,
                                                                                  const px::String& detail) {
    auto row = std::shared_ptr<QXInfoAdditionLayout>(new QXInfoAdditionLayout());
    row->initWithTitleDetail(title, detail);
    return row;
}

void QXInfoAdditionLayout::registerClass() {
    px::rt::ClassBuilder<QXInfoAdditionLayout>("QXInfoModelLayout").registerClass();
}

}  // namespace qxw
