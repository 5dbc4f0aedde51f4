#pragma once

// The program's version as every place shows it: -version, the install record, the main
// window's caption and the About box.
inline constexpr const char* kLVersion = "2.16";
