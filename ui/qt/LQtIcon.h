#pragma once

#include <QIcon>

#include <string>

// The icon named name in the desktop's icon theme, or, where the theme has none, the program's own
// drawing of it (share/zel/icons/NAME.svg among the program's resources). A null icon when neither
// has it.
QIcon LQtThemeIcon(const std::string& name);
