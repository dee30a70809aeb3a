#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>

// The small text checks used across the SDK, written once.
namespace qxw::QXWalletStringAdditions {

// The text, or "" for nil.
inline px::String orEmpty(const px::String& s) { return s.isNil() ? px::String::empty() : s; }
// Whether the text has characters (nil and "" have none).
inline bool nonEmpty(const px::String& s) { return !s.isNil() && !s.isEmpty(); }
// The text, or nil when it has no characters.
inline px::String nilIfEmpty(const px::String& s) { return nonEmpty(s) ? s : px::String(); }
// A value's text; nil when the value is not a text.
inline px::String textOf(const px::Value& v) { return v.string(); }

}  // namespace qxw::QXWalletStringAdditions
