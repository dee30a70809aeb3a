#pragma once

namespace qxw {

// The text a pay's result carries to the host (QXWalletPayResultWithCodePayDesc): the code, the
// order number and the notify value of the order, as printf-style formats.
inline constexpr const char* kQXWalletPayResultDescFormat = "statecode={%d};order_no={%@};notify={%@};";
inline constexpr const char* kQXWalletPayCancelDescFormat = "statecode={%d};order_no={%@};notify={};";

}  // namespace qxw
