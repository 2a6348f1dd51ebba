#pragma once

#include "CommsImageButton.h"
#include "ContentContainer.h"
#include "HelpPopoverContent.h"
#include "TooltipManager.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

/** The VIEW block of the settings column: four bound toggles that show or hide the
    analogue inputs, digital inputs, playback returns and aux masters. The page reads
    the flags the core answers with; the section only sends the presses. */
class AIMSettingsViewSection : public VantorOrvo::ContentContainer
{
public:
    static constexpr int kButtonCount = 4;

    /** `root` is the component the help popovers float in; help is attached at the
        first layout that finds it among the section's ancestors. */
    AIMSettingsViewSection(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                           const VantorOrvoVmPath& basePath, Vantor::TooltipManager& tooltipManager,
                           juce::Colour background, juce::Component* root);
    ~AIMSettingsViewSection() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    virtual Vantor::Popover* AddHelpPopover(juce::Component& parent, juce::Component& anchor,
                                            const Vantor::HelpPopoverContent::HelpDetails& details,
                                            juce::Point<int> offset, int extraWidth,
                                            Vantor::Popover::Position position, bool flag);

    VantorOrvo::CommsImageButton& GetButton(int index) const { return *m_buttons[(size_t)index]; }
    const juce::Label& GetTitleLabel() const noexcept { return m_titleLabel; }
    juce::Colour GetBackgroundColour() const noexcept { return m_background; }
    bool IsHelpAttached() const noexcept { return m_helpAttached; }

private:
    juce::Colour m_background;
    Vantor::TooltipManager& m_tooltipManager;
    juce::Component* m_root;
    bool m_helpAttached = false;
    juce::Label m_titleLabel;
    std::array<std::unique_ptr<VantorOrvo::CommsImageButton>, kButtonCount> m_buttons;
    std::array<Vantor::HelpPopoverContent::HelpDetails, kButtonCount> m_helpTexts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AIMSettingsViewSection)
};
