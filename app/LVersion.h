#pragma once

// The program's version as every place shows it: -version, --version, the install record, the
// main window's caption and the About box. The build checks that the project's version in
// CMakeLists.txt says the same.
inline constexpr const char* kLVersion = "2.16";
