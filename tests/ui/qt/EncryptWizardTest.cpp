/*
 * Walks the encrypt wizard as a real Qt window through a chain of WhenReady callbacks. Each stage
 * posts input, then waits for the next page or control state before handing on. The stage lambdas
 * are defined last-first (typePasswords, acceptOutput, dropAndGoOn) because each captures the next
 * by value, so the chain must exist before the first WhenReady starts it. After DoModal returns,
 * the page objects are checked for what the walk left behind, and the host must no longer hold a
 * window for the wizard.
 */
#include "LCommand.h"
#include "LEncryptWizard.h"
#include "PrivateSettings.h"
#include "QtHostTest.h"
#include "TestFolder.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTreeWidget>
#include <QUrl>

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

// The encrypt wizard as a real window, walked with posted input: a file through the chooser, a
// folder dropped onto the list, Next, Next, two equal passwords, Finish.
class EncryptWizardWindow : public QtHostTest {
protected:
    // Maps a wizard control id to the Qt widget the host built for it.
    QWidget* Widget(int id) { return host.Widget(wizard, id); }

    bool OnPage(int page) {
        // CurrentPage is compared only while the window is visible, so a wait cannot pass before
        // DoModal has shown the wizard.
        return host.Window(wizard) != nullptr && host.Window(wizard)->isVisible() &&
               wizard.CurrentPage() == page;
    }

    static QFileDialog* OpenChooser() {
        // The chooser opened by the Add button runs modally, so it is found as the active modal
        // widget rather than through the host.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
    }

    // ASSERT_NE returns from this void helper early when the list is not a QTreeWidget.
    static void Drop(QWidget* list, const std::string& path) {
        auto* view = dynamic_cast<QTreeWidget*>(list);
        ASSERT_NE(view, nullptr);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPointF centre(view->viewport()->rect().center());
        QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        // Drag events go to the viewport, where a QTreeWidget handles them. The enter must be
        // accepted for the drop to count.
        QCoreApplication::sendEvent(view->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        // Deleted only after both synchronous sendEvent calls return, so neither event outlives
        // its data.
        delete data;
    }

    PrivateSettings settings;
    TestFolder folder;
    LEncryptWizard wizard;
};

TEST_F(EncryptWizardWindow, AWalkWithPostedInputLeavesThePageResults) {
    // There is one plain file and a folder holding one file. The list should show two items, while
    // Files() expands the folder into its file.
    const std::string report = folder / "report.txt";
    std::ofstream(report) << "text";
    std::filesystem::create_directories(folder / "photos");
    std::ofstream(folder / "photos/one.jpg") << "jpg";

    auto typePasswords = [this] {
        PostText(Widget(LEncryptPasswordPage::kPassword), "abc1!x");
        PostText(Widget(LEncryptPasswordPage::kConfirmation), "abc1!x");
        WhenReady(
            [this] { return Widget(kLCommandNext)->isEnabled(); },
            [this] {
                auto* strength = dynamic_cast<QLabel*>(Widget(LEncryptPasswordPage::kStrength));
                ASSERT_NE(strength, nullptr);
                EXPECT_EQ(strength->text(), "Strength: Strong");
                EXPECT_EQ(dynamic_cast<QAbstractButton*>(Widget(kLCommandNext))->text(), "Finish");
                PostClick(Widget(kLCommandNext));
            });
    };
    auto acceptOutput = [this, typePasswords] {
        auto* path = dynamic_cast<QLineEdit*>(Widget(LEncryptOutputPage::kPath));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->text().toStdString(), folder / "untitled.zel");
        // A single click is expected to turn compression on, as Compress() is checked true at the
        // end.
        PostClick(Widget(LEncryptOutputPage::kCompress));
        PostClick(Widget(kLCommandNext));
        // Page 2 is where the password fields live; the index counts from 0 at the file page.
        WhenReady([this] { return OnPage(2); }, typePasswords);
    };
    auto dropAndGoOn = [this, acceptOutput] {
        Drop(Widget(LEncryptSelectFilesPage::kList), folder / "photos");
        // The drop is synchronous, so the count is already 2 here: the chosen file plus the
        // dropped folder.
        EXPECT_EQ(wizard.SelectPage().ListGetCount(LEncryptSelectFilesPage::kList), 2);
        PostClick(Widget(kLCommandNext));
        WhenReady([this] { return OnPage(1); }, acceptOutput);
    };
    WhenReady([this] { return OnPage(0); },
              [this, report, dropAndGoOn] {
                  // With the list still empty, Next is expected disabled.
                  EXPECT_FALSE(Widget(kLCommandNext)->isEnabled());
                  PostClick(Widget(LEncryptSelectFilesPage::kAddFiles));
                  WhenReady([] { return OpenChooser() != nullptr; },
                            [report] {
                                QFileDialog* chooser = OpenChooser();
                                chooser->selectFile(QString::fromStdString(report));
                                // Queued rather than called directly, so the chooser's own modal
                                // loop ends on its next turn instead of from inside this callback.
                                QMetaObject::invokeMethod(chooser, &QDialog::accept,
                                                          Qt::QueuedConnection);
                            });
                  WhenReady(
                      [this] {
                          // Fires once the chosen file has landed in the list, so the count is 1.
                          return wizard.SelectPage().ListGetCount(LEncryptSelectFilesPage::kList) ==
                                 1;
                      },
                      dropAndGoOn);
              });

    ASSERT_TRUE(wizard.DoModal(nullptr));
    EXPECT_THAT(wizard.SelectPage().Items(), ::testing::ElementsAre(report, folder / "photos"));
    EXPECT_THAT(wizard.SelectPage().Files(),
                ::testing::ElementsAre(report, folder / "photos/one.jpg"));
    EXPECT_EQ(wizard.OutputPage().OutputPath(), folder / "untitled.zel");
    // The walk never touches the cipher choice, so index 0 is expected.
    EXPECT_EQ(wizard.OutputPage().Cipher(), 0);
    EXPECT_TRUE(wizard.OutputPage().Compress());
    EXPECT_EQ(wizard.PasswordPage().Password(), "abc1!x");
    // The host is expected to drop the window once DoModal has returned.
    EXPECT_EQ(host.Window(wizard), nullptr);
}
