#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace Vantor
{
/** The display's refresh as a source of callbacks: whatever should happen at most
    once per frame attaches here. The program uses the framework's vertical-blank
    callbacks; tests lend a source they tick by hand, since a headless display
    refreshes on its own schedule or not at all. */
class DisplayRefresh
{
public:
    /** Keeps the callback running until it is destroyed. */
    class Attachment
    {
    public:
        virtual ~Attachment() = default;
    };

    virtual ~DisplayRefresh() = default;

    /** Calls `onRefresh` on the message thread at every refresh of the display that
        shows `component`, for as long as the returned attachment lives. */
    virtual std::unique_ptr<Attachment> Attach(juce::Component& component,
                                               std::function<void()> onRefresh) = 0;

    /** The framework's vertical-blank callbacks (`juce::VBlankAttachment`). */
    static DisplayRefresh& Framework();
};
} // namespace Vantor
