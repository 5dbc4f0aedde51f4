#include "LPreferences.h"

#include "LPreferencesGeneralPage.h"
#include "LTabView.h"

// The page lives on this function's stack, so it exists only for the modal run.
bool ShowPreferences(LWindow* parent) {
    LPreferencesGeneralPage general;
    LTabView sheet("Preferences");
    sheet.AddPage(general, general.Template(), "General");
    return sheet.DoModal(parent);
}
