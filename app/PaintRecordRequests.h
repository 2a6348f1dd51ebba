#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Writes, when asked, what every window of the client paints (PaintRecorder's record of each
    shown top-level window): the end-to-end tests read it to judge every text on a page. Asked
    through a folder named by the environment variable below: a file "request" there holding a
    name is answered with "<name>.json" beside it, and the request is removed. Without the
    variable nothing is made and nothing is watched. */
class PaintRecordRequests : private juce::Timer
{
public:
    static constexpr const char* kFolderVariable = "VANTOR_PAINT_RECORDS";

    /** The watcher for the folder the environment names, or null when it names none. */
    static std::unique_ptr<PaintRecordRequests> CreateFromEnvironment();

    explicit PaintRecordRequests(const juce::File& folder);
    ~PaintRecordRequests() override;

    /** The record of every shown top-level window, in desktop order, as one value. */
    static juce::var RecordWindows();

private:
    void timerCallback() override;

    juce::File m_folder;
};
