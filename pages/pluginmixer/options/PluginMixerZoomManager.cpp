#include "PluginMixerZoomManager.h"

#include <cmath>

PluginMixerZoomManager::PluginMixerZoomManager(juce::PropertiesFile* settings)
    : m_defaultPercent(juce::var(kDefaultPercent)), m_overviewPercent(juce::var(kOverviewPercent)),
      m_settings(settings)
{
    if (HasUsableSettings())
    {
        m_defaultPercent = PercentFromScale(m_settings->getDoubleValue(kDefaultKey, 1.0));
        m_overviewPercent = PercentFromScale(m_settings->getDoubleValue(kOverviewKey, 0.75));
    }

    // Listening only now: loading must write nothing back.
    m_defaultPercent.addListener(this);
    m_overviewPercent.addListener(this);
}

PluginMixerZoomManager::~PluginMixerZoomManager()
{
    m_defaultPercent.removeListener(this);
    m_overviewPercent.removeListener(this);
}

bool PluginMixerZoomManager::HasUsableSettings() const
{
    return m_settings != nullptr && m_settings->isValidFile();
}

int PluginMixerZoomManager::PercentFromScale(double scale)
{
    if (!std::isfinite(scale) || scale <= 0.0)
        return 0;
    // An edited file could ask for any size; the grid is only drawn sensibly
    // within what the zoom lists offer.
    const auto percent = static_cast<float>(scale) * 100.0f;
    return juce::roundToInt(
        juce::jlimit(static_cast<float>(kMinimumPercent), static_cast<float>(kMaximumPercent), percent));
}

void PluginMixerZoomManager::valueChanged(juce::Value& value)
{
    if (value.refersToSameSourceAs(m_defaultPercent))
        SaveSetting(kDefaultKey, static_cast<int>(value.getValue()));
    else if (value.refersToSameSourceAs(m_overviewPercent))
        SaveSetting(kOverviewKey, static_cast<int>(value.getValue()));
}

void PluginMixerZoomManager::SaveSetting(const juce::String& key, int percent)
{
    if (!HasUsableSettings())
        return;
    // The single-precision product: a saved 65 % reads back as 65.
    const auto scale = static_cast<float>(percent == 0 ? 100 : percent) * 0.01f;
    m_settings->setValue(key, static_cast<double>(scale));
}
