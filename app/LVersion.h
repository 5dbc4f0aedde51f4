#pragma once

// The program's version, as -version, --version and the install record give it. The build
// checks that the project's version in CMakeLists.txt says the same.
inline constexpr const char kZelVersion[] = "2.16";
