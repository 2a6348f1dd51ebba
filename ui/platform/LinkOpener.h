#pragma once

#include <juce_core/juce_core.h>

namespace Vantor
{
/** Opens web addresses in the user's default browser. Tests substitute a
    recorder for `Launch`. */
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;

    /** Opens `url`; an empty address opens nothing. True when a browser was asked. */
    bool Open(const juce::URL& url);

    /** Hands a non-empty address to the browser. */
    virtual bool Launch(const juce::URL& url);

    /** The platform's default browser. */
    static LinkOpener& System();
};
} // namespace Vantor
