/*
 * Translates a model LChooserRequest into QFileDialog settings and the dialog's result back into
 * an LChooserAnswer. LQtSetUpFileDialog must run before the dialog is shown, and LQtChooserAnswer
 * after it is accepted. Both build the filter strings with LQtNameFilters, so the selected filter
 * can be matched back to its position.
 */
#include "LQtFileChooser.h"

#include "LQtGeometry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

// For example, "*.txt; *.*;" becomes "*.txt *": empty parts are dropped, each part is trimmed,
// "*.*" turns into "*", and the parts are joined with spaces.
QString Pattern(const std::string& patterns) {
    QStringList parts = LQtString(patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& part : parts) {
        part = part.trimmed();
        if (part == QLatin1String("*.*")) {
            part = QStringLiteral("*");
        }
    }
    return parts.join(QLatin1Char(' '));
}

QString LocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

QFileDialog::FileMode Mode(LChooserKind kind) {
    switch (kind) {
        case LChooserKind::Open:
            return QFileDialog::ExistingFile;
        case LChooserKind::OpenMultiple:
            return QFileDialog::ExistingFiles;
        case LChooserKind::Folder:
            return QFileDialog::Directory;
        case LChooserKind::Save:
            break;
    }
    return QFileDialog::AnyFile;
}

}  // namespace

QStringList LQtNameFilters(const LFileFilters& filters) {
    QStringList names;
    for (const LFileFilter& filter : filters) {
        // A filter named Text with "*.txt;*.md" becomes "Text (*.txt *.md)".
        names << QStringLiteral("%1 (%2)").arg(LQtString(filter.name), Pattern(filter.patterns));
    }
    return names;
}

void LQtSetUpFileDialog(QFileDialog& dialog, const LChooserRequest& request) {
    dialog.setFileMode(Mode(request.kind));
    dialog.setAcceptMode(request.kind == LChooserKind::Save ? QFileDialog::AcceptSave
                                                            : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ShowDirsOnly, request.kind == LChooserKind::Folder);
    if (!request.prompt.empty()) {
        dialog.setWindowTitle(LQtString(request.prompt));
    }
    // Without a folder, the dialog starts in the home directory.
    const QString start = request.folder.empty() ? QDir::homePath() : LocalPath(request.folder);
    dialog.setDirectory(start);
    const QStringList filters = LQtNameFilters(request.filters);
    // Folder choosers get no name filters, since only directories are listed.
    if (!filters.isEmpty() && request.kind != LChooserKind::Folder) {
        dialog.setNameFilters(filters);
    }
    if (request.kind == LChooserKind::Save) {
        // A default extension of "*" names no single suffix, so none is added to typed names.
        if (!request.defaultExtension.empty() && request.defaultExtension != "*") {
            dialog.setDefaultSuffix(LQtString(request.defaultExtension));
        }
        // The proposed name is placed inside the start folder, so the dialog opens there with the
        // name already filled in.
        dialog.selectFile(QDir(start).filePath(LocalPath(request.name)));
    }
}

LChooserAnswer LQtChooserAnswer(const QFileDialog& dialog, const LChooserRequest& request) {
    LChooserAnswer answer;
    for (const QString& path : dialog.selectedFiles()) {
        answer.paths.push_back(QFile::encodeName(path).toStdString());
    }
    const qsizetype filter = LQtNameFilters(request.filters).indexOf(dialog.selectedNameFilter());
    // The index is 1-based. 0 means the chosen filter matches none of the request's filters, which
    // includes a request with no filters at all.
    answer.filterIndex = filter >= 0 ? static_cast<int>(filter) + 1 : 0;
    return answer;
}
