#include "LHelpTopics.h"
#include "LOpenHelpTopic.h"
#include "LScreenshots.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QUrl>

#include <string>

namespace {

// One help page as a plain HTML viewer shows it, from the folder the Help buttons open (the
// pages' own check is a test; a missing page shows here as an empty viewer).
void HelpPage(LScreenshots& studio, const char* topic) {
    const std::string path = LHelpTopicPath(topic);
    QTextBrowser browser;
    browser.setOpenLinks(false);
    browser.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    browser.resize(760, 860);
    browser.show();
    QCoreApplication::processEvents();
    studio.Save(std::string("help-") + topic, {&browser});
}

}  // namespace

void LScreenshotHelpPages(LScreenshots& studio) {
    HelpPage(studio, LHelpTopic::kIndex);
    HelpPage(studio, LHelpTopic::kEncryptedOutput);
}
