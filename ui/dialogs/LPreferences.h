#pragma once

class LWindow;

// The "Preferences" window with its "General" page, run modally on parent (null: free-standing);
// true when it ended with OK and stored what it shows.
bool ShowPreferences(LWindow* parent);
