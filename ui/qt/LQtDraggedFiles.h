#pragma once

#include <string>
#include <vector>

class QMimeData;

// The local files and folders a drag carries (text/uri-list), in its order, as paths in the file
// system's encoding. Other URLs are left out; none when the drag carries no local file.
std::vector<std::string> LQtDraggedFiles(const QMimeData* data);
