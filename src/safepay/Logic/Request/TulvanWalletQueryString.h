#pragma once
#include <string>

#include <px/base/Value.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw::payparams {

// A dictionary of parameters as a query: "?k1=v1&k2=v2" in the dictionary's order, each name and
// value (its text form) escaped with the request's encodeURL; "" without parameters.
inline px::String queryStringOfParams(const px::Value& params) {
    std::string query;
    for (const auto& [key, value] : params.dictionary()) {
        query += query.empty() ? "?" : "&";
        query += TulvanWalletRequest::encodeURL(key).utf8() + "=" +
                 TulvanWalletRequest::encodeURL(value.stringValue()).utf8();
    }
    return px::String(std::move(query));
}

}  // namespace qxw::payparams
