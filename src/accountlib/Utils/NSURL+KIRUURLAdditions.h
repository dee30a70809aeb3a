#pragma once
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>

// Query readers of URLs (offered to hosts).
namespace qxw::KIRUURLAdditions {

// The value of the first "key=value" piece whose decoded key matches; pieces that do not split
// into exactly two parts are skipped.
px::String kiru_valueInQueryForKey(const px::URLRef& url, const px::String& key);
px::Dictionary kiru_allParametersInQuery(const px::URLRef& url);

}  // namespace qxw::KIRUURLAdditions
