#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Holds the plug-in mixer's two zoom percentages, the only page state the
    client keeps itself: the default zoom (in force while the page's zoom switch
    is on) and the overview zoom (while it is off). It reads both from the
    application's settings when made and saves each one whenever it changes.

    One manager serves a built plug-in mixer page: its content and its options
    panel share it and make values of their own refer to the two public values,
    so a change made anywhere reaches all of them and the settings. */
class PluginMixerZoomManager : public juce::Value::Listener
{
public:
    static constexpr int kDefaultPercent = 100;
    static constexpr int kOverviewPercent = 75;
    /** The range a stored scale is held to when read: what the zoom lists offer. */
    static constexpr int kMinimumPercent = 50;
    static constexpr int kMaximumPercent = 200;
    static constexpr const char* kDefaultKey = "DefaultChannelMixerScale";
    static constexpr const char* kOverviewKey = "OverviewChannelMixerScale";

    /** Reads the percentages from `settings` when it loaded correctly; with null
        settings, or settings that did not load, the percentages start at 100 and
        75 and are never saved. The settings must outlive the manager. */
    explicit PluginMixerZoomManager(juce::PropertiesFile* settings);
    ~PluginMixerZoomManager() override;

    /** Saves the percentage that changed under its key. */
    void valueChanged(juce::Value& value) override;

    /** Writes one entry as a fraction (a percentage of 0 as 1.0). */
    void SaveSetting(const juce::String& key, int percent);

    /** The percentage a stored scale gives: 0 for a scale that is not a finite
        positive number (the page shows 0 as 100 %), otherwise the scale in
        percent held to 50..200 and rounded. */
    static int PercentFromScale(double scale);

    /** Ints, in percent. */
    juce::Value m_defaultPercent;
    juce::Value m_overviewPercent;

private:
    bool HasUsableSettings() const;

    juce::PropertiesFile* m_settings = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginMixerZoomManager)
};
