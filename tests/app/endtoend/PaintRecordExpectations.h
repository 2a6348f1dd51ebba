#pragma once

#include "ClientProcess.h"
#include "PaintRecordCheck.h"

#include <gtest/gtest.h>

namespace EndToEnd
{
/** The one check of every text and control the client paints now, over every window it shows
    (see PaintRecordCheck), named `view` in the failure; `scope` narrows it to a popup over the
    page in the windows that show one. */
inline void ExpectTextsWholeAndControlsClear(const ClientProcess& client, const juce::String& view,
                                             const PaintRecordCheck::Scope& scope = {})
{
    const auto windows = client.RecordPaint(view);
    ASSERT_TRUE(windows.isArray()) << view << ": the client gave no paint record";
    juce::StringArray findings;
    for (const auto& window : *windows.getArray())
        findings.addArray(PaintRecordCheck::Judge(Vantor::PaintRecorder::Record::FromVar(window), scope));
    EXPECT_TRUE(findings.isEmpty()) << view << ": " << findings.size() << " faults\n"
                                    << findings.joinIntoString("\n");
    // The record of a view with faults is kept beside the screenshots, for a person to look into.
    if (!findings.isEmpty())
        client.GetPaintRecordFolder()
            .getChildFile(view + ".json")
            .copyFileTo(juce::File(VANTOR_SCREENSHOT_FOLDER).getChildFile(view + ".json"));
}
} // namespace EndToEnd
