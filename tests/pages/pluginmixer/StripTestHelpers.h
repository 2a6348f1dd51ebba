#pragma once

// Small helpers of the strip tests: the slot and mixer paths, mouse events with
// a chosen event component, and payloads of the kinds the strips follow.

#include "ChannelStripSection.h"
#include "RecordingCommsManager.h"
#include "VantorOrvoStyleManager.h"

#include <BinaryData.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace StripTest
{
inline const juce::String kMixer{"DataRoot.PluginMixer"};

/** The slot path of a 0-based strip index. */
inline juce::String Slot(int index)
{
    return kMixer + ".ChannelStripSlot." + juce::String(index + 1);
}

/** A mouse event on `eventComponent` (as a part sees a forwarded one), pressed at
    `down` and now at `at`, with the given modifiers. */
inline juce::MouseEvent Mouse(juce::Component& eventComponent, juce::Point<float> down, juce::Point<float> at,
                              juce::ModifierKeys mods)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &eventComponent,
                            &eventComponent, now, down, now, 1, false);
}

inline juce::ModifierKeys Left(bool alt = false)
{
    return juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier |
                              (alt ? juce::ModifierKeys::altModifier : 0));
}

/** The core naming a plug-in kind for a slot. */
inline void InjectKind(RecordingCommsManager& comms, int index, int kind)
{
    Vantor::ZelProperties::ZelProperty_AssignerRegularity message;
    message.set_m_value((Vantor::ZelProperties::AssignerRegularity)kind);
    comms.Inject(Slot(index) + ".PluginType.EnumValue", message);
}

/** Every leaf a bound control follows for validity, made valid for a slot. */
inline void InjectAllValid(RecordingCommsManager& comms)
{
    for (const auto& path : comms.Subscribed())
        if (path.endsWith(".OutputValid") || path.endsWith(".InputValid") || path.endsWith(".InputValidity"))
            comms.InjectValidity(path, 2);
}
/** Makes every value popover still waiting in and below `root`, as the pointer passing over each
    control would. */
inline void MakeWaitingPopovers(juce::Component& root)
{
    if (auto* section = dynamic_cast<ChannelStripSection*>(&root))
        section->MakeWaitingPopovers();
    for (auto* child : root.getChildren())
        MakeWaitingPopovers(*child);
}

/** The typefaces the strips ask for by name, registered as the program does. */
inline void LoadStripFonts()
{
    auto& styles = VantorOrvoStyleManager::GetInstance();
    styles.LoadFont(BinaryData::LatoBold_ttf, (juce::uint64)BinaryData::LatoBold_ttfSize, "latobold");
    styles.LoadFont(BinaryData::LatoSemibold_ttf, (juce::uint64)BinaryData::LatoSemibold_ttfSize,
                    "latosemibold");
    styles.LoadFont(BinaryData::DejaVuSansMono_ttf, (juce::uint64)BinaryData::DejaVuSansMono_ttfSize,
                    "synchro");
    styles.LoadFont(BinaryData::LatoRegular_ttf, (juce::uint64)BinaryData::LatoRegular_ttfSize,
                    "latoregular");
    styles.LoadFont(BinaryData::DejaVuSans_ttf, (juce::uint64)BinaryData::DejaVuSans_ttfSize, "rubikregular");
}
} // namespace StripTest
