/*
 * Drives the checksum dialog as a real Qt window. Before each test the fixture writes "abc" to a
 * file in a test folder and clears the clipboard. One test posts input from nested WhenReady
 * callbacks while DoModal runs its own loop; the other opens the dialog itself and sends drag
 * events synchronously. Results are read back both from the dialog's item text and from the Qt
 * widgets the host built for it.
 */
#include "LChecksumDialog.h"
#include "LCommand.h"
#include "LQtMessageBox.h"
#include "QtHostTest.h"
#include "TestFolder.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <fstream>

namespace {

using enum LChecksumDialog::Ids;
// The hash the dialog is expected to show and copy for the bytes SetUp writes; it only holds while
// SetUp writes exactly "abc".
constexpr const char* kAbcMD5 = "900150983cd24fb0d6963f7d28e17f72";

class ChecksumDialogQt : public QtHostTest {
protected:
    void SetUp() override {
        // std::ofstream truncates, so a leftover file from an earlier test cannot change the hash.
        std::ofstream(file) << "abc";
        // Emptied so the clipboard check can only pass on text copied during this test.
        QGuiApplication::clipboard()->clear();
    }

    // A drag entering target and dropped there, as the window system delivers it; true when
    // the drop was taken.
    static bool Drop(QWidget* target, const QMimeData& data) {
        const QPoint at(4, 4);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        // Both events go through sendEvent and so are handled before it returns. A target that
        // refuses the enter but takes the drop still counts as refused.
        return enter.isAccepted() && drop.isAccepted();
    }

    bool Shown() const {
        // The host has a window for the dialog only once DoModal has opened it, so input is not
        // posted before this is true.
        return host.Window(dialog) != nullptr && host.Window(dialog)->isVisible();
    }

    TestFolder folder;
    // Members are built in declaration order, so this must stay below folder, which it reads.
    std::string file = folder / "abc";
    LChecksumDialog dialog;
};

TEST_F(ChecksumDialogQt, TypedPathCreatedAndCopiedLandsOnTheClipboard) {
    std::string message;
    std::vector<std::string> buttons;
    // The steps run inside DoModal's loop. First the path is typed and Create clicked. The test
    // then waits for the box, records its buttons and presses the first. Once the box is gone, OK
    // ends DoModal.
    WhenReady(
        [this] { return Shown(); },
        [&] {
            PostText(host.Widget(dialog, kFile), file);
            PostClick(host.Widget(dialog, kCreate));
            WhenReady(
                [this] { return host.MessageBox() != nullptr && host.MessageBox()->isVisible(); },
                [&] {
                    LQtMessageBox& box = *host.MessageBox();
                    message = box.windowTitle().toStdString();
                    for (QPushButton* button : box.Buttons()) {
                        buttons.push_back(button->text().toStdString());
                    }
                    // The first button is expected to be "Copy to Clipboard", as checked after
                    // DoModal returns.
                    PostClick(box.Buttons()[0]);
                    WhenReady([this] { return host.MessageBox() == nullptr; },
                              [this] { PostClick(host.Widget(dialog, kLCommandOK)); });
                });
        });
    EXPECT_TRUE(dialog.DoModal(nullptr));
    EXPECT_EQ(buttons, (std::vector<std::string>{"Copy to Clipboard", "OK"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kAbcMD5);
    EXPECT_EQ(dialog.GetItemText(kHash), kAbcMD5);
    EXPECT_EQ(dialog.GetItemText(kFile), file);
}

TEST_F(ChecksumDialogQt, AFileDroppedOnTheFieldOrTheWindowFillsTheFileField) {
    ASSERT_TRUE(dialog.Open(nullptr, LWindowForm::Modal));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    // The field is emptied before each target, so the second check cannot pass on the first drop's
    // result.
    for (QWidget* target :
         {host.Widget(dialog, kFile), static_cast<QWidget*>(host.Window(dialog))}) {
        dialog.SetItemText(kFile, "");
        EXPECT_TRUE(Drop(target, files));
        EXPECT_EQ(dialog.GetItemText(kFile), file);
        EXPECT_EQ(static_cast<QLineEdit*>(host.Widget(dialog, kFile))->text().toStdString(), file);
    }
    // Text that is not a file is the line edit's own business.
    QMimeData text;
    text.setText("typed");
    dialog.SetItemText(kFile, "");
    // The return value is not checked; only the field staying empty matters.
    Drop(host.Window(dialog), text);
    EXPECT_EQ(dialog.GetItemText(kFile), "");
    dialog.Dispose();
}

}  // namespace
