/*
 * Measures how long ProfileFiles takes to load a large profile. It saves the default studio's
 * profile, repeats the saved settings until the text nears 1024*1024 characters, and loads the
 * result through the same TakeClientValue call that a client's path goes through. The figures are
 * printed, not checked.
 */
#include "DefaultStudioData.h"
#include "ProfileFiles.h"
#include "StudioModel.h"
#include <gtest/gtest.h>
using namespace VantorOrvoCore;
TEST(TmpTiming, Load)
{
    StudioModel studio;
    ASSERT_TRUE(studio.LoadFromJson(GetDefaultStudioData(), ReadDefaultStudioFile).wasOk());
    juce::TemporaryFile logFile(".log");
    CoreLog log(logFile.getFile());
    auto folder = juce::File::createTempFile("prof"); folder.createDirectory();
    ProfileFiles profiles(studio, log, folder);
    const juce::String node = "DataRoot.TalonPage.SaveLoad";
    auto file = folder.getChildFile("a.xml");
    juce::StringArray changed;
    profiles.TakeClientValue(node + ".SaveAsPath.StringDisplay", file.getFullPathName(), changed);
    auto text = file.loadFileAsString();
    // Runs from the first setting to the end of the last one, so it can be repeated as a block
    // between the head and the closing tag.
    auto body = text.fromFirstOccurrenceOf("<Setting", true, false).upToLastOccurrenceOf("/>", true, false);
    auto head = text.upToFirstOccurrenceOf("<Setting", false, false);
    printf("saved %d bytes\n", text.length());
    juce::String grown = head; 
    while (grown.length() + body.length() + 100 < 1024*1024) grown += body + "\n";
    grown += "</VantorOrvoProfile>\n";
    file.replaceWithText(grown);
    // Searching again from at+1 finds each setting once.
    int n = 0; for (int at = grown.indexOf("<Setting"); at >= 0; at = grown.indexOf(at+1, "<Setting")) ++n;
    printf("grown %d bytes, %d settings\n", grown.length(), n);
    auto t0 = juce::Time::getMillisecondCounterHiRes();
    changed.clear();
    profiles.TakeClientValue(node + ".LoadNewPath.StringDisplay", file.getFullPathName(), changed);
    auto t1 = juce::Time::getMillisecondCounterHiRes();
    printf("load %.1f ms, %d changed, error %s\n", t1 - t0, changed.size(), studio.FindLeaf(node + ".ErrorFeedback.StringDisplay")->value.toString().toRawUTF8());
    folder.deleteRecursively();
}
