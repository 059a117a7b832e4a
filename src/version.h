#pragma once
// The program's version, as the title, --version and the screens' notices show it.
inline constexpr char kVersion[] = "5.13";
inline constexpr char kVersionWithoutPoint[] = "513";  // as in "QL513"
