#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw::kiru_model {

// A dictionary value as model text: a number by the default number format, any other object by
// its description, nil for nil.
px::String stringFromValue(const px::Value& v);
// "CFBundleDisplayName" of the app's Info values, or the empty text.
px::String appDisplayName();

}  // namespace qxw::kiru_model
