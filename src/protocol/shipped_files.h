// The shipped files the protocol tools carry compiled in: the opening
// library (data/SOLK.BIB) and the openings kelvo-match plays by default.
#pragma once

#include <string_view>

namespace kelvo {

extern const std::string_view SHIPPED_LIBRARY;
extern const std::string_view SHIPPED_OPENINGS;

} // namespace kelvo
