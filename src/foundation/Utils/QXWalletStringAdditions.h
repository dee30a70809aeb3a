#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>

// Additions to texts used across the SDK.
namespace qxw::QXWalletStringAdditions {

// Without leading and trailing spaces and tabs (line breaks are kept).
px::String trim(const px::String& s);
// A literal, case-sensitive search.
bool containsString(const px::String& s, const px::String& part);
// False when `s` is shorter than `prefix`.
bool isStartWithString(const px::String& s, const px::String& prefix);
// The query after the first "?" (or the whole text) as key=value pairs split on "&"; pieces
// without exactly one "=" are skipped, a later key wins, values are not percent-decoded.
px::Dictionary decodeURLParamters(const px::String& s);

}  // namespace qxw::QXWalletStringAdditions
