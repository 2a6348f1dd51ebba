#pragma once

#include "LoudnessModule.h"
#include "MeterViewBase.h"

#include <memory>

namespace DededIdaOrvo
{
/** The loudness page of the professional meter plug-in (view 3 of the meter window): the
    loudness body of the selected instance's meter-data slot, 480 x 222 at the top, built
    anew for every slot the core reports, above 28 settings on ten settings pages. */
class LoudnessView : public MeterViewBase
{
public:
    /** `pluginPath` is the selected meter plug-in's node; the page keeps a copy. */
    LoudnessView(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pluginPath);
    ~LoudnessView() override;

    void ProcessAdditionalPayloads(const TargetedPayload& payload) override;

    LoudnessModule* GetBody() const noexcept { return m_body.get(); }
    /** How many bodies the page built (each slot payload builds one). */
    int GetBodyBuildCount() const noexcept { return m_bodyBuilds; }

    /** Characters the history window's time-span entry takes. */
    static constexpr const char* kTimeSpanCharacters = "0123456789.autosecminhrdyAUTOSECMINHRDY ";
    static constexpr int kTimeSpanMaxLength = 7;

private:
    void CreateSettingsControls();

    // A copy: the container replaces its path objects as it likes, and a page that held a
    // reference would read a dangling one.
    const VantorOrvoVmPath m_pluginPath;
    juce::int64 m_slotId = 0;
    std::unique_ptr<LoudnessModule> m_body;
    int m_bodyBuilds = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LoudnessView)
};
} // namespace DededIdaOrvo
