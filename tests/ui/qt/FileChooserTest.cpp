/*
 * Checks the Qt side of the portable file chooser. It covers how filter lists become Qt name
 * filters, how a chooser request sets up a QFileDialog, and how the dialog's state is read back as
 * an answer. No dialog is shown. Each test uses Qt's own widget dialog so its settings can be read
 * directly, and calls LQtChooserAnswer straight on the configured dialog.
 */
#include "LFileChooser.h"
#include "LQtFileChooser.h"
#include "QtHostTest.h"
#include "TestFolder.h"

#include <QFileDialog>

#include <fstream>

class FileChooser : public QtHostTest {};

TEST_F(FileChooser, FiltersBecomeQtNameFiltersAndAllFilesShowsEveryName) {
    // Semicolons between patterns become spaces inside the parentheses, since Qt name filters
    // separate patterns with spaces.
    EXPECT_EQ(LQtNameFilters({kLFilterZel, kLFilterAllFiles, {"Pictures", "*.png;*.jpg"}}),
              (QStringList{"ZEL files (*.zel)", "All files (*)", "Pictures (*.png *.jpg)"}));
}

TEST_F(FileChooser, ASaveChooserStartsInItsFolderWithTheProposedName) {
    TestFolder folder;
    LChooserRequest request;
    request.kind = LChooserKind::Save;
    request.prompt = "Save the encrypted file as";
    request.folder = folder.Path();
    request.name = "notes.zel";
    request.filters = {kLFilterZel, kLFilterAllFiles};
    request.defaultExtension = "zel";
    QFileDialog dialog;
    // Set before setup so every setting is applied to, and read back from, Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    LQtSetUpFileDialog(dialog, request);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.windowTitle(), "Save the encrypted file as");
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.Path());
    EXPECT_EQ(dialog.defaultSuffix(), "zel");
    // The second filter gives filterIndex 2, so indices count from 1.
    dialog.selectNameFilter("All files (*)");
    const LChooserAnswer answer = LQtChooserAnswer(dialog, request);
    ASSERT_EQ(answer.paths.size(), 1u);
    // With no name typed, the answer is the proposed name joined to the start folder.
    EXPECT_EQ(answer.paths[0], folder / "notes.zel");
    EXPECT_EQ(answer.filterIndex, 2);
}

TEST_F(FileChooser, OpenAndFolderChoosersTakeTheirModes) {
    TestFolder folder;
    std::ofstream(folder / "a.cry") << "x";
    struct Case {
        LChooserKind kind;
        QFileDialog::FileMode mode;
    } cases[] = {
        {LChooserKind::Open, QFileDialog::ExistingFile},
        {LChooserKind::OpenMultiple, QFileDialog::ExistingFiles},
        {LChooserKind::Folder, QFileDialog::Directory},
    };
    for (const Case& c : cases) {
        LChooserRequest request;
        request.kind = c.kind;
        request.folder = folder.Path();
        request.filters = {kLFilterCry};
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        LQtSetUpFileDialog(dialog, request);
        EXPECT_EQ(dialog.fileMode(), c.mode);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        // ShowDirsOnly is expected on only for the Folder kind.
        EXPECT_EQ(dialog.testOption(QFileDialog::ShowDirsOnly), c.kind == LChooserKind::Folder);
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.Path());
    }
}

TEST_F(FileChooser, WithoutAStartFolderTheWindowsStartAtHome) {
    TestFolder home;
    const QByteArray savedHome = qgetenv("HOME");
    // HOME is changed only around the setup call and restored before any assertion, so a failing
    // check cannot leave it changed for later tests.
    qputenv("HOME", QByteArray::fromStdString(home.Path()));
    LChooserRequest request;
    request.kind = LChooserKind::Save;
    request.name = "notes.zel";
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    LQtSetUpFileDialog(dialog, request);
    qputenv("HOME", savedHome);
    // request.folder is empty, so the dialog is expected to start in HOME, and the answer joins
    // the proposed name to it.
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), home.Path());
    const LChooserAnswer answer = LQtChooserAnswer(dialog, request);
    ASSERT_EQ(answer.paths.size(), 1u);
    EXPECT_EQ(answer.paths[0], home / "notes.zel");
}
