#pragma once

class LWindow;

// The "Email Settings..." command of the preferences page: the Email Settings dialog, then,
// when the settings name an SMTP server, a test of it under "Email Send Test". A failed test
// (its reason already shown) opens the dialog again; Cancel, success, a send method without a
// server, or the page's window going away meanwhile end it. page may be null (no preferences
// window: the command line). False when it ended by Cancel.
bool EmailSettingsAndTest(LWindow* page);
