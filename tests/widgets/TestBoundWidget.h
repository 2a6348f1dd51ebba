/*
 * Gives the base widget tests a concrete component to drive: its hooks do nothing but count, and
 * its destructor takes it off the comms manager, which must therefore outlive it.
 */
#pragma once

#include "VantorOrvoBaseWidget.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A minimal bound control for the widget tests: counts its validity hooks. */
class TestBoundWidget : public juce::Component, public VantorOrvoBaseWidget
{
public:
    TestBoundWidget(CommsManager& comms, const VantorOrvoVmPath& path, bool followValidity)
        : VantorOrvoBaseWidget(&comms, path, followValidity)
    {
    }

    ~TestBoundWidget() override { m_commsManager->UnregisterForNotifications(this); }

    void InputValidityChangedInternal() override { ++inputHookCalls; }
    void OutputValidityChangedInternal() override { ++outputHookCalls; }

    int inputHookCalls = 0;
    int outputHookCalls = 0;
};
