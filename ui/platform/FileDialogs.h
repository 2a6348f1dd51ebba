#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Vantor
{
/** Opens the save and open dialogs through which the user picks files.

    A dialog runs asynchronously and belongs to whoever opened it: `Show` puts
    it into the caller's slot, closing the dialog that was there. Destroying the
    slot's dialog closes it and its completion is never called, so a completion
    only ever reaches a caller that still lives. Tests substitute a recorder. */
class FileDialogs
{
public:
    enum class Mode
    {
        save, // asks before overwriting an existing file
        open
    };

    struct Request
    {
        Mode mode = Mode::save;
        juce::String title;
        /** The folder, or the file, the dialog starts at. */
        juce::File startingPoint;
        /** Wildcard patterns, such as "*.zip"; empty for every file. */
        juce::String patterns;
    };

    /** Called on the message thread with the chosen file, or with `juce::File()`
        when the user cancelled. */
    using Completion = std::function<void(const juce::File& chosen)>;

    /** One open dialog. Deleting it closes the dialog without a completion. */
    class Session
    {
    public:
        virtual ~Session() = default;
    };

    virtual ~FileDialogs() = default;

    /** Closes the dialog in `slot`, if any, then opens a new one there. */
    void Show(std::unique_ptr<Session>& slot, const Request& request, Completion completion);

    /** Opens a dialog; the caller owns what it returns. */
    virtual std::unique_ptr<Session> Launch(const Request& request, Completion completion);

    /** The dialogs of the platform, through the framework's file chooser. */
    static FileDialogs& System();
};
} // namespace Vantor
