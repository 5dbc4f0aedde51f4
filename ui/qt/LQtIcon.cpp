/*
 * Finds an icon by name in the desktop's icon theme, then falls back to an SVG drawing in the
 * bundle's resources; an empty name gives a null icon.
 */
#include "LQtIcon.h"

#include "LFileStatus.h"
#include "LPath.h"
#include "LQtGeometry.h"
#include "LStandardFolders.h"

QIcon LQtThemeIcon(const std::string& name) {
    if (name.empty()) {
        return {};
    }
    if (QIcon themed = QIcon::fromTheme(LQtString(name)); !themed.isNull()) {
        return themed;
    }
    const std::string resources = LGetBundleResourcesFolder();
    const std::string drawn = LPathAppend(LPathAppend(resources, "icons"), name + ".svg");
    // With an empty resources folder the icon is null, even if the built path names a file.
    return !resources.empty() && LFileExists(drawn) ? QIcon(LQtString(drawn)) : QIcon();
}
