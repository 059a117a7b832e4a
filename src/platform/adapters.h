#pragma once
// The graphics adapters by number and name, as the design screen's settings know them.
#include <cstdint>
#include <string_view>

namespace platform {

// The adapter's name: "CGA", "MCGA", "EGA", "EGA64", "EGAMono", "IBM8514", "HercMono",
// "ATT400", "VGA", "PC3270" for 1..10, "NONE" for any other number.
std::string_view AdapterName(int16_t adapter);
// The number of the adapter named (any case), kAdapterNone for "NONE"; false when the
// name is none of them.
bool AdapterFromName(std::string_view name, int16_t& adapter);

}  // namespace platform
