#pragma once

#include "AudioInterfaceMixerContent.h"
#include "RecordingCommsManager.h"
#include "TestPageContext.h"
#include "VantorPopupZone.h"

#include <gtest/gtest.h>

#include <memory>

/** The shell's content zone as far as the mixer page cares: the host of its popup. */
class TestMixerZone : public juce::Component, public VantorPopupZone
{
};

/** A mixer page of one model in a content zone of the window's size, fed by a recording comms manager. */
struct InterfaceMixerFixture
{
    static constexpr int kWidth = 1192;
    static constexpr int kHeight = 810;

    explicit InterfaceMixerFixture(AIMGUIConstants::AudioInterfaceType model)
    {
        zone.setSize(kWidth, kHeight);
        content =
            std::make_unique<AudioInterfaceMixerContent>("DataRoot", model, TestPageContext::Make(comms));
        // Every strip, as the page has once it has filled in.
        while (content->BuildNextPart())
        {
        }
        zone.addAndMakeVisible(*content);
        content->setBounds(zone.getLocalBounds());
    }

    ~InterfaceMixerFixture() { content.reset(); }

    juce::String Page() const { return content->GetPagePath().GetPath(); }

    void Bool(const juce::String& pathBelowPage, bool value)
    {
        comms.InjectBool(Page() + "." + pathBelowPage, value);
    }

    /** Connected DSP and every strip group shown, as the core starts. */
    void ShowStrips()
    {
        Bool("IsAudioInterfaceMixerDspConnected.BoolValue", true);
        for (const auto* view : {"AnalogueInputsView", "DigitalInputsView", "PlaybackReturnsView"})
            Bool(juce::String("ViewState.") + view + ".BoolLedState", true);
    }

    RecordingCommsManager comms;
    TestMixerZone zone;
    std::unique_ptr<AudioInterfaceMixerContent> content;
};
