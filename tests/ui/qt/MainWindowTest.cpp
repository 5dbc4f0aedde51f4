/*
 * Tests how the Qt host shows a main window described by a portable model. SmallMainWindow lays
 * out two icon buttons and a separator, builds two menus with shortcuts, and records every
 * command, cancel, key and file drop that reaches it. The MainWindow fixture opens and activates
 * it and delivers pending events before each test, then disposes it afterwards. Tests trigger menu
 * actions, post keys, send drags, and move or minimise the window, then compare the record or
 * geometry. IconButton opens a window per picture and restores the process-wide icon theme
 * settings in TearDown.
 */
#include "LCommand.h"
#include "LDialog.h"
#include "LLayout.h"
#include "LMenuBarLock.h"
#include "LQtWindow.h"
#include "LStandardFolders.h"
#include "QtHostTest.h"
#include "TestFolder.h"

#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A main window in small: two icon buttons, a separator, two menus with keys, and a record of
// what reached the model.
class SmallMainWindow : public LDialog {
public:
    // Rectangles are offsets from x,y in content coordinates. Buttons 110 and 113 share their ids
    // with the Encrypt and Decrypt menu items.
    static void Layout(LWindow& window, int x, int y, bool /*standardButtons*/) {
        LLayoutIconButton(window, 110, "Encrypt", "document-encrypt", {x + 7, y + 41, 76, 64});
        LLayoutIconButton(window, 113, "Decrypt", "document-decrypt", {x + 92, y + 41, 76, 64});
        LLayoutVerticalSeparator(window, 114, x + 86, y + 41, 64);
    }

    // 180 by 120 is the content size; the tests expect the Qt window to add the menu bar's height
    // on top.
    SmallMainWindow() : LDialog(LDialogTemplate{180, 120, "Small main", 0, Layout}) {}

    void InitDialog() override {
        // An empty item stands for a separator, which Items shows as "-". An empty key string
        // leaves that action without a shortcut.
        SetMenus({{"Zel",
                   {{110, "Encrypt files or folders...", "Ctrl+E"},
                    {113, "Decrypt a file...", "Ctrl+D"},
                    {},
                    {kLCommandQuit, "Quit", "Ctrl+Q"}}},
                  {"Tools", {{2002, "Validate hash...", ""}}}});
        // Turns on file drops for the window, which the drop tests expect to reach EvDropFilesAt.
        AcceptWindowDrops();
    }
    void Command(int id) override { record.push_back("Command " + std::to_string(id)); }
    bool EvCancel() override {
        record.push_back("EvCancel");
        // Returning false pairs with the test that expects the window to stay after its close box
        // is used.
        return false;
    }
    bool EvKeyDown(const std::string& key) override {
        // Recorded before the lookup. A command of 0 means no menu item has the key, and then
        // false is returned without choosing anything.
        record.push_back("key " + key);
        const int command = LMenuCommandForKey(Menus(), key);
        return command != 0 && UserChooseMenuItem(command);
    }
    void EvDropFilesAt(const LPoint& point, const std::vector<std::string>& paths) override {
        // The point is in content coordinates. Paths are appended unquoted in the order given, so
        // "two words" shows as-is.
        std::string line = "drop " + std::to_string(point.x) + "," + std::to_string(point.y);
        for (const std::string& path : paths) {
            line += " " + path;
        }
        record.push_back(line);
    }

    std::vector<std::string> record;
};

// The items of a menu as "text|key", a separator as "-".
std::vector<std::string> Items(const QMenu* menu) {
    std::vector<std::string> items;
    for (const QAction* action : menu->actions()) {
        // PortableText spells keys as "Ctrl+E" whatever the platform. An action without a shortcut
        // gives its text followed by a bare "|".
        items.push_back(
            action->isSeparator()
                ? std::string("-")
                : (action->text() + "|" + action->shortcut().toString(QKeySequence::PortableText))
                      .toStdString());
    }
    return items;
}

QImage Picture(const QIcon& icon) {
    // Both sides of a comparison go through this, so == compares pixels in one format whatever
    // form each pixmap was stored in.
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class MainWindow : public QtHostTest {
protected:
    void SetUp() override {
        // An ASSERT in SetUp skips the test body when the window cannot open or has no Qt window.
        ASSERT_TRUE(window.Open(nullptr, LWindowForm::Main));
        shown = host.Window(window);
        ASSERT_NE(shown, nullptr);
        // Activating the window and delivering queued events first lets the key and focus tests
        // start from a settled window.
        shown->activateWindow();
        Deliver();
    }
    void TearDown() override { window.Dispose(); }

    QMenuBar& Bar() { return *shown->MenuBar(); }
    // Indices follow the bar's order: 0 is Zel, 1 is Tools.
    QMenu* Menu(int index) { return Bar().actions().at(index)->menu(); }

    // A drag of urls entering widget and dropped at point; whether the drop was taken.
    static bool DragAndDrop(QWidget* widget, const QList<QUrl>& urls, QPoint point,
                            bool* entered = nullptr) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &enter);
        if (entered != nullptr) {
            *entered = enter.isAccepted();
        }
        // The drop is sent even after a refused enter, so a test can see both refused. entered is
        // written only when a pointer is given.
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &drop);
        return drop.isAccepted();
    }

    SmallMainWindow window;
    LQtWindow* shown = nullptr;
};

TEST_F(MainWindow, TheMenuBarShowsTheItemsAsGivenWithTheirKeys) {
    ASSERT_EQ(Bar().actions().size(), 2);
    EXPECT_EQ(Bar().actions()[0]->text(), "Zel");
    EXPECT_EQ(Bar().actions()[1]->text(), "Tools");
    EXPECT_THAT(Items(Menu(0)), ElementsAre("Encrypt files or folders...|Ctrl+E",
                                            "Decrypt a file...|Ctrl+D", "-", "Quit|Ctrl+Q"));
    EXPECT_THAT(Items(Menu(1)), ElementsAre("Validate hash...|"));
    // The controls sit below the bar, at the model's coordinates.
    const int bar = Bar().height();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(shown->Content()->geometry(), QRect(0, bar, 180, 120));
    EXPECT_EQ(shown->size(), QSize(180, 120 + bar));
    EXPECT_EQ(host.Widget(window, 110)->geometry(), QRect(7, 41, 76, 64));
}

TEST_F(MainWindow, TheVerticalSeparatorIsAVisibleLineOnePixelWide) {
    QWidget* line = host.Widget(window, 114);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->geometry(), QRect(86, 41, 1, 64));
    const QImage picture = shown->Content()->grab().toImage();
    // Row 70 lies within the separator's 41 to 104 span. The column at 86 must differ from its
    // neighbour at 85, so the line is really drawn.
    EXPECT_NE(picture.pixel(86, 70), picture.pixel(85, 70));
}

TEST_F(MainWindow, ChoosingAnItemRunsItsCommandUnlessTheMenusAreLocked) {
    Menu(0)->actions()[1]->trigger();
    Menu(1)->actions()[0]->trigger();
    EXPECT_THAT(window.record, ElementsAre("Command 113", "Command 2002"));
    window.record.clear();
    {
        // While this object lives, the bar is disabled and triggered actions reach no command; it
        // ends at the closing brace.
        LMenuBarLock boxUp;
        EXPECT_FALSE(Bar().isEnabled());
        // Menus rebuilt while a box is up start disabled as well.
        window.SetMenus({{"Zel", {{110, "Encrypt files or folders...", "Ctrl+E"}}}});
        EXPECT_FALSE(Bar().isEnabled());
        Menu(0)->actions()[0]->trigger();
        EXPECT_THAT(window.record, IsEmpty());
    }
    EXPECT_TRUE(Bar().isEnabled());
    Menu(0)->actions()[0]->trigger();
    EXPECT_THAT(window.record, ElementsAre("Command 110"));
}

TEST_F(MainWindow, AMenuKeyPressedOnAButtonReachesEvKeyDownOnce) {
    QWidget* button = host.Widget(window, 110);
    button->setFocus();
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::vector<std::string> record;
    } cases[] = {
        {Qt::Key_E, Qt::ControlModifier, {"key Ctrl+E", "Command 110"}},
        {Qt::Key_Q,
         Qt::ControlModifier,
         {"key Ctrl+Q", "Command " + std::to_string(kLCommandQuit)}},
        {Qt::Key_K, Qt::ControlModifier, {}},  // no item has it
        {Qt::Key_Escape, Qt::NoModifier, {}},  // not a quit on the main window
    };
    for (const Case& c : cases) {
        window.record.clear();
        // Both events are posted and only run at Deliver, so the key reaches the focused button as
        // real input would. Each case allows at most one "key" entry per press.
        QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, c.key, c.modifiers));
        QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyRelease, c.key, c.modifiers));
        Deliver();
        EXPECT_EQ(window.record, c.record) << c.key;
    }
}

TEST_F(MainWindow, FilesDroppedOverAButtonArriveAtTheirContentPoint) {
    QWidget* button = host.Widget(window, 113);
    // The drop at (10,12) on button 113, whose rectangle starts at (92,41), is expected as content
    // point (102,53). The https URL is left out of the paths.
    EXPECT_TRUE(DragAndDrop(button,
                            {QUrl::fromLocalFile("/tmp/one.zel"), QUrl("https://example.org/x"),
                             QUrl::fromLocalFile("/tmp/two words.zel")},
                            QPoint(10, 12)));
    // Over the empty space of the window, as the toolkit sends it.
    EXPECT_TRUE(DragAndDrop(shown->Content(), {QUrl::fromLocalFile("/tmp/three")}, QPoint(3, 4)));
    EXPECT_THAT(window.record,
                ElementsAre("drop 102,53 /tmp/one.zel /tmp/two words.zel", "drop 3,4 /tmp/three"));
}

TEST_F(MainWindow, ADragWithoutLocalFilesIsRefused) {
    bool entered = true;
    EXPECT_FALSE(DragAndDrop(host.Widget(window, 110), {QUrl("https://example.org/x")},
                             QPoint(10, 12), &entered));
    EXPECT_FALSE(entered);
    EXPECT_THAT(window.record, IsEmpty());
}

TEST_F(MainWindow, TheCloseBoxAsksTheModelAndTheWindowStays) {
    // The close box must reach EvCancel; since the model returns false, the window must stay
    // visible.
    shown->close();
    Deliver();
    EXPECT_THAT(window.record, ElementsAre("EvCancel"));
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(MainWindow, BroughtForwardItIsShownAndNoLongerCollapsed) {
    shown->showMinimized();
    Deliver();
    EXPECT_TRUE(host.IsCollapsed(window));
    // The window is hidden while minimised. BringForward must both show it again and clear the
    // collapsed state.
    window.Show(false);
    EXPECT_FALSE(shown->isVisible());
    window.BringForward();
    Deliver();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(host.IsCollapsed(window));
}

TEST_F(MainWindow, WhereTheUserMovesItIsTheModelsFrame) {
    shown->move(211, 133);
    Deliver();
    // Only the position follows the move; the width stays the model's 180.
    EXPECT_EQ(window.Frame().x, shown->geometry().x());
    EXPECT_EQ(window.Frame().y, shown->geometry().y());
    EXPECT_EQ(window.Frame().width, 180);
}

class IconButton : public QtHostTest {
protected:
    // Theme search paths and theme name are global to the process. They are captured when the
    // fixture is built and put back here for later tests.
    void TearDown() override {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
    }

    QImage ButtonPicture(int id) {
        SmallMainWindow window;
        EXPECT_TRUE(window.Open(nullptr, LWindowForm::Main, false));
        auto* button = qobject_cast<QToolButton*>(host.Widget(window, id));
        EXPECT_NE(button, nullptr);
        QImage picture;
        if (button != nullptr) {
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            EXPECT_EQ(button->text(), id == 110 ? "Encrypt" : "Decrypt");
            EXPECT_EQ(button->iconSize(), QSize(32, 32));
            // Taken before Dispose, while the button still exists.
            picture = Picture(button->icon());
        }
        window.Dispose();
        return picture;
    }

    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
};

TEST_F(IconButton, WithoutAThemeIconTheShippedDrawingIsShown) {
    QIcon::setThemeSearchPaths({});
    QIcon::setThemeName(QString());
    for (int id : {110, 113}) {
        const std::string name = id == 110 ? "document-encrypt" : "document-decrypt";
        const std::string shipped = LGetBundleResourcesFolder() + "/icons/" + name + ".svg";
        ASSERT_TRUE(QFile::exists(QString::fromStdString(shipped))) << shipped;
        const QImage expected = Picture(QIcon(QString::fromStdString(shipped)));
        // A null image means SVG rendering is unavailable. It is reported apart from a wrong icon.
        ASSERT_FALSE(expected.isNull()) << "no SVG image support";
        // With no theme, the button's picture must equal the SVG bundled under the resources
        // folder.
        EXPECT_TRUE(ButtonPicture(id) == expected) << name;
    }
}

TEST_F(IconButton, TheDesktopThemeComesFirst) {
    TestFolder themes;
    const std::string theme = themes / "probe";
    // This is a minimal theme with one fixed 32-pixel directory holding a solid red
    // document-encrypt icon. A pure red Encrypt button shows the theme wins over the bundled
    // drawing.
    std::filesystem::create_directories(theme + "/32x32/actions");
    std::ofstream(theme + "/index.theme") << "[Icon Theme]\nName=probe\nDirectories=32x32/actions\n"
                                             "\n[32x32/actions]\nSize=32\nType=Fixed\n";
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(theme + "/32x32/actions/document-encrypt.png")));
    QIcon::setThemeSearchPaths({QString::fromStdString(themes.Path())});
    QIcon::setThemeName("probe");
    EXPECT_TRUE(ButtonPicture(110) == red);
}
