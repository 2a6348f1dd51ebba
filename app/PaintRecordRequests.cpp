/*
 * Looks in a folder ten times a second for a request file and answers it with a JSON record of the
 * windows on screen. The timer calls back on the message thread, where components may be painted.
 */
#include "PaintRecordRequests.h"

#include "PaintRecorder.h"

std::unique_ptr<PaintRecordRequests> PaintRecordRequests::CreateFromEnvironment()
{
    const auto folder = juce::SystemStats::getEnvironmentVariable(kFolderVariable, {});
    // juce::File expects an absolute path, so a relative one counts as no folder.
    if (folder.isEmpty() || !juce::File::isAbsolutePath(folder))
        return nullptr;
    return std::make_unique<PaintRecordRequests>(juce::File(folder));
}

PaintRecordRequests::PaintRecordRequests(const juce::File& folder) : m_folder(folder)
{
    m_folder.createDirectory();
    startTimer(100);
}

PaintRecordRequests::~PaintRecordRequests()
{
    stopTimer();
}

juce::var PaintRecordRequests::RecordWindows()
{
    juce::Array<juce::var> windows;
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
    {
        auto* window = desktop.getComponent(i);
        if (window == nullptr || !window->isShowing() || window->getWidth() <= 0 || window->getHeight() <= 0)
            continue;
        auto record = Vantor::PaintRecorder::Paint(*window).ToVar();
        // The object is shared with the record, so the property shows up in it: a window at 100,
        // 50 sized 800 by 600 gets [100, 50, 800, 600].
        if (auto* object = record.getDynamicObject())
            object->setProperty("screen", juce::Array<juce::var>{window->getScreenX(), window->getScreenY(),
                                                                 window->getWidth(), window->getHeight()});
        windows.add(record);
    }
    return windows;
}

void PaintRecordRequests::timerCallback()
{
    const auto request = m_folder.getChildFile("request");
    if (!request.existsAsFile())
        return;
    // Path separators are dropped, so "a/b" becomes "ab" and the answer lands directly in the
    // folder.
    const auto name = juce::File::createLegalFileName(request.loadFileAsString().trim());
    // Removed before the painting, and also when the name is empty, so that the next tick does not
    // take the same request again.
    request.deleteFile();
    if (name.isEmpty())
        return;
    // Written beside and then renamed, so that a reader never sees half a record.
    const auto answer = m_folder.getChildFile(name + ".json");
    const auto partial = m_folder.getChildFile(name + ".partial");
    partial.replaceWithText(juce::JSON::toString(RecordWindows(), true));
    partial.moveFileTo(answer);
}
