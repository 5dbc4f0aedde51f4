#include "LEncryptProcess.h"
#include "LProcessInterfaceSilent.h"
#include "LUserSettings.h"
#include "MainDialog.h"
#include "QtHostTest.h"
#include "TempEnvironment.h"
#include "TestFiles.h"
#include "TestFolder.h"

#include <QCloseEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The real main window on the Qt host (offscreen), driven by posted events, with private
// settings and ZEL_TMPDIR and the password "pw" given as ZEL_PASSWORD. Its event loop is the
// test's: the quit sequence ends it with the program's status.
class MainWindowOnQt : public QtHostTest {
protected:
    MainWindowOnQt() {
        WriteAll(root + "/src/a.txt", "alpha");
        WriteAll(root + "/src/b.txt", "beta");
        fs::create_directories(root + "/tmp");
        LUserSettingSet<int>("Crypto", "OutputLocationType", 1);
        EXPECT_TRUE(main.Create());
    }
    ~MainWindowOnQt() override { main.Dispose(); }

    // root/box/archive.zel, holding src/a.txt.
    void MakeArchive() {
        LCryptData data;
        data.items = {root + "/src/a.txt"};
        data.containerPath = root + "/box/archive.zel";
        data.password = "pw";
        fs::create_directories(root + "/box");
        LEncryptProcess run{&data};
        LProcessInterfaceSilent silent;
        ASSERT_EQ(Process(silent, run), LProcessResultSuccess);
    }

    // Runs the program's event loop until the quit sequence ends it; its status.
    int RunUntilQuit() { return main.QuitStatus() ? *main.QuitStatus() : loop.exec(); }

    QWidget* Window() { return host.Window(main); }

    static QString ModalTitle() {
        QWidget* modal = QApplication::activeModalWidget();
        return modal != nullptr ? modal->windowTitle() : QString();
    }

    void PostKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
        QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, key, modifiers));
        QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
    }

    // Local files dragged into the middle of the button and dropped there, as a file manager
    // does, once the event loop runs.
    void PostDrop(int button, const std::vector<std::string>& paths) {
        QList<QUrl> urls;
        for (const std::string& path : paths) {
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
        }
        dropped.setUrls(urls);
        QWidget* target = host.Widget(main, button);
        ASSERT_NE(target, nullptr);
        QTimer::singleShot(0, target, [this, target] {
            const QPoint middle(target->width() / 2, target->height() / 2);
            QDragEnterEvent enter(middle, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &enter);
            QDropEvent drop(QPointF(middle), Qt::CopyAction, &dropped, Qt::LeftButton,
                            Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
        });
    }

    TestFolder folder;
    std::string root = folder.Path();
    TempEnvironment config{"XDG_CONFIG_HOME", root + "/config"};
    TempEnvironment temporary{"ZEL_TMPDIR", root + "/tmp"};
    TempEnvironment password{"ZEL_PASSWORD", "pw"};
    QMimeData dropped;
    QEventLoop loop;
    MainDialog main{[this](int status) { loop.exit(status); }};
};

// Runs action once, when a window titled title is first shown.
class ShownWatch : public QObject {
public:
    ShownWatch(QString windowTitle, std::function<void()> whenShown)
        : title(std::move(windowTitle)), action(std::move(whenShown)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (action && event->type() == QEvent::Show && widget != nullptr && widget->isWindow() &&
            widget->windowTitle() == title) {
            std::exchange(action, {})();
        }
        return false;
    }

private:
    QString title;
    std::function<void()> action;
};

}  // namespace

TEST_F(MainWindowOnQt, MenusKeysAndDropsStartTheFlows) {
    main.FinishStartUp();
    ASSERT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->windowTitle(), "ZEL Encryption Software v 2.16");
    QStringList titles;
    for (QAction* menu : Window()->findChild<QMenuBar*>()->actions()) {
        titles << menu->text();
    }
    EXPECT_EQ(titles, (QStringList{"Zel", "Tools", "Help"}));

    // Ctrl+E: the wizard; Escape closes it. Files dropped on the email button: the email
    // dialog; Escape. Then Ctrl+Q ends the program with 0.
    QStringList seen;
    PostKey(Window(), Qt::Key_E, Qt::ControlModifier);
    WhenReady([] { return !ModalTitle().isEmpty(); },
              [&] {
                  seen << ModalTitle();
                  PostKey(QApplication::activeModalWidget(), Qt::Key_Escape, Qt::NoModifier);
                  WhenReady([] { return ModalTitle().isEmpty(); },
                            [&] {
                                PostDrop(MainDialog::kEncryptEmail, {root + "/src/a.txt"});
                                WhenReady([] { return !ModalTitle().isEmpty(); },
                                          [&] {
                                              seen << ModalTitle();
                                              PostKey(QApplication::activeModalWidget(),
                                                      Qt::Key_Escape, Qt::NoModifier);
                                              WhenReady([] { return ModalTitle().isEmpty(); },
                                                        [&] {
                                                            PostKey(Window(), Qt::Key_Q,
                                                                    Qt::ControlModifier);
                                                        });
                                          });
                            });
              });
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_EQ(seen, (QStringList{"Encrypt Wizard", "Encrypt E-mail"}));
    EXPECT_FALSE(Window()->isVisible());
}

TEST_F(MainWindowOnQt, QuitWhileAnEncryptionRunsStopsItFirst) {
    // A run that was not stopped ends without a box to wait on, and leaves its container.
    LUserSettingSet<bool>("Settings", "ShowSuccessEncrypt", true);
    main.FinishStartUp();
    // The quit comes as the progress window opens, before the run has done anything.
    ShownWatch watch("Encrypting files",
                     [this] { EXPECT_TRUE(main.UserChooseMenuItem(MainDialog::kQuit)); });
    PostDrop(MainDialog::kEncryptFiles, {root + "/src/a.txt", root + "/src/b.txt"});
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_FALSE(fs::exists(root + "/src/a.zel"));
    EXPECT_TRUE(fs::is_empty(root + "/tmp"));
}

TEST_F(MainWindowOnQt, DocumentsWaitForTheWindowThenTheCloseBoxQuits) {
    MakeArchive();
    main.EvOpenDocuments({root + "/box/archive.zel"});
    EXPECT_FALSE(fs::exists(root + "/box/a.txt"));
    main.FinishStartUp();
    WhenReady([this] { return fs::exists(root + "/box/a.txt"); },
              [this] { QCoreApplication::postEvent(Window(), new QCloseEvent); });
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_EQ(ReadAll(root + "/box/a.txt"), "alpha");
}

TEST_F(MainWindowOnQt, DocumentsThatComeDuringAFlowWaitForItsEnd) {
    MakeArchive();
    main.FinishStartUp();
    bool restoredDuringFlow = true;
    PostKey(Window(), Qt::Key_H, Qt::ControlModifier);
    WhenReady([] { return ModalTitle() == "Hash validation"; },
              [&] {
                  // As a later start hands them over while the hash dialog is open.
                  main.EvOpenDocuments({root + "/box/archive.zel"});
                  QCoreApplication::processEvents();
                  restoredDuringFlow = fs::exists(root + "/box/a.txt");
                  PostKey(QApplication::activeModalWidget(), Qt::Key_Escape, Qt::NoModifier);
                  WhenReady([this] { return fs::exists(root + "/box/a.txt"); },
                            [this] { EXPECT_TRUE(main.UserChooseMenuItem(MainDialog::kQuit)); });
              });
    EXPECT_EQ(RunUntilQuit(), 0);
    EXPECT_FALSE(restoredDuringFlow);
    EXPECT_EQ(ReadAll(root + "/box/a.txt"), "alpha");
}
