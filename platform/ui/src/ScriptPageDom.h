#pragma once

namespace px::ui::detail {

// The DOM and window of the script engine's pages (ES5 source of a function taking the
// native bindings); see ScriptPageDom.cpp.
extern const char* const kScriptPageDom;

}  // namespace px::ui::detail
