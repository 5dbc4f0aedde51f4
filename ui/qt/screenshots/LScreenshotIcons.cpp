#include "LPath.h"
#include "LScreenshots.h"
#include "LStandardFolders.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace {

// The sizes desktops draw these icons at: menus and file lists, toolbars, large views.
constexpr int kSizes[] = {16, 24, 32, 48, 256};
// The smallest sizes once more, a pixel drawn as a square, to judge what survives.
constexpr int kEnlarged[] = {16, 24};
constexpr int kEnlargement = 8;

// The icon as the desktop renders it at size x size pixels; an empty picture when it cannot be.
QImage Render(const std::string& path, int size) {
    QImageReader reader(QString::fromStdString(path));
    reader.setScaledSize(QSize(size, size));
    QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "screenshots: cannot render %s at %d px: %s\n", path.c_str(), size,
                     reader.errorString().toUtf8().constData());
    }
    return image;
}

QLabel* Picture(const QImage& image, const char* background) {
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(image));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QString("background: %1; padding: 8px;").arg(background));
    return label;
}

// One icon at every size, on a light and on a dark background, then enlarged.
void IconSheet(LScreenshots& studio, const std::string& name, const std::string& path) {
    QWidget sheet;
    sheet.setWindowTitle(QString::fromStdString(name));
    auto* grid = new QGridLayout(&sheet);
    int column = 0;
    for (int size : kSizes) {
        const QImage image = Render(path, size);
        grid->addWidget(new QLabel(QString("%1 px").arg(size)), 0, column, Qt::AlignCenter);
        grid->addWidget(Picture(image, "#ffffff"), 1, column);
        grid->addWidget(Picture(image, "#2b2b2b"), 2, column);
        ++column;
    }
    column = 0;
    for (int size : kEnlarged) {
        const int shown = size * kEnlargement;
        const QImage image =
            Render(path, size).scaled(shown, shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        grid->addWidget(new QLabel(QString("%1 px, enlarged").arg(size)), 3, column, 1, 2,
                        Qt::AlignCenter);
        grid->addWidget(Picture(image, "#ffffff"), 4, column, 1, 2);
        column += 2;
    }
    sheet.show();
    QCoreApplication::processEvents();
    studio.Save(name, {&sheet});
}

}  // namespace

void LScreenshotIcons(LScreenshots& studio) {
    // The build tree holds the icons where an installed tree does.
    const std::string icons = LPathAppend(LGetBundleFolder(), "share/icons/hicolor/scalable");
    IconSheet(studio, "icon-application", LPathAppend(icons, "apps/zel.svg"));
    IconSheet(studio, "icon-document", LPathAppend(icons, "mimetypes/application-x-zel.svg"));
}
