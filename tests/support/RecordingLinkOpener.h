#pragma once

// A stand-in for the default browser: it records the addresses it is asked to
// open, and opens nothing. Header-only: only tests that link the interface
// library include it.

#include "LinkOpener.h"

class RecordingLinkOpener : public Vantor::LinkOpener
{
public:
    bool Launch(const juce::URL& url) override
    {
        m_opened.add(url.toString(true));
        return true;
    }

    juce::StringArray m_opened;
};
