/*
 * Builds the list of local files a drag carries. Null data, or data without URLs, gives an empty
 * list. Otherwise each local-file URL becomes a path in QFile::encodeName's encoding, in the
 * drag's order, and other URLs are skipped.
 */
#include "LQtDraggedFiles.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

std::vector<std::string> LQtDraggedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) {
        return paths;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return paths;
}
