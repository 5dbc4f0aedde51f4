/*
 * Opens the preferences tab view with its General page as a real Qt window. It drives the page
 * with posted keys, text and clicks from a WhenReady callback while DoModal runs, then reads back
 * what OK stored in the user settings. The ignore list is seeded with ".zip " so the test can
 * check that the new extension is appended after it.
 */
#include "LCommand.h"
#include "LPreferencesGeneralPage.h"
#include "LTabView.h"
#include "LUserSettings.h"
#include "PrivateSettings.h"
#include "QtHostTest.h"

#include <QComboBox>
#include <QTreeWidget>

#include <string>

using PreferencesWindow = QtHostTest;

// The window as the user meets it: the location popup opens the folder field, typing an
// extension enables Add, and OK stores what the page shows.
TEST_F(PreferencesWindow, ChoicesMadeWithKeysAndClicksAreStoredOnOK) {
    PrivateSettings settings;
    // Seeded before the page is built, so the list shows one entry and the added one becomes the
    // second.
    LUserSettingSet("Crypto", "CompressionIgnoreList", ".zip ");
    LPreferencesGeneralPage general;
    LTabView sheet("Preferences");
    sheet.AddPage(general, general.Template(), "General");
    // An existing folder, typed in as the output location.
    const std::string folder = settings.Folder().Path();
    WhenReady([&] { return host.Window(sheet) != nullptr && host.Window(sheet)->isVisible(); },
              [&] {
                  EXPECT_FALSE(host.Widget(sheet, 7604)->isEnabled());
                  EXPECT_FALSE(host.Widget(sheet, 7609)->isEnabled());
                  // Two Down presses move the location popup two steps. After OK,
                  // OutputLocationType is expected to hold 2.
                  PostKey(host.Widget(sheet, 7602), Qt::Key_Down);
                  PostKey(host.Widget(sheet, 7602), Qt::Key_Down);
                  PostText(host.Widget(sheet, 7607), "Photo.JPG");
                  // Runs the posted keys and text so the enabled states below reflect them.
                  Deliver();
                  EXPECT_TRUE(host.Widget(sheet, 7604)->isEnabled());
                  EXPECT_TRUE(host.Widget(sheet, 7606)->isEnabled());
                  EXPECT_TRUE(host.Widget(sheet, 7609)->isEnabled());
                  PostText(host.Widget(sheet, 7604), folder);
                  PostClick(host.Widget(sheet, 7609));
                  Deliver();
                  auto* list = dynamic_cast<QTreeWidget*>(host.Widget(sheet, 7610));
                  ASSERT_NE(list, nullptr);
                  ASSERT_EQ(list->topLevelItemCount(), 2);
                  // "Photo.JPG" is expected lower-cased with its dot, as ".jpg", and placed after
                  // the seeded ".zip".
                  EXPECT_EQ(list->topLevelItem(1)->text(0), ".jpg");
                  // After the add, Add is expected to be disabled again.
                  EXPECT_FALSE(host.Widget(sheet, 7609)->isEnabled());
                  PostClick(host.Widget(sheet, kLCommandOK));
              });
    ASSERT_TRUE(sheet.DoModal(nullptr));
    EXPECT_EQ(LUserSettingGet("Crypto", "OutputLocationType", -1), 2);
    std::string stored;
    LUserSettingGet("Crypto", "OutputLocation", "", stored);
    EXPECT_EQ(stored, folder);
    LUserSettingGet("Crypto", "CompressionIgnoreList", "", stored);
    // Each stored extension is followed by a space, matching the seeded form.
    EXPECT_EQ(stored, ".zip .jpg ");
}
