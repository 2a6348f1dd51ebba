#pragma once

#include "ChannelStripSection.h"
#include "CommsTextButton.h"

/** One DAW send of a channel strip: a level rotary and, where the DAW reports the
    send's on/off, a switch carrying the send's number; otherwise the number shows
    dimmed in a label at the switch's place. Lit pictures while the send is on and
    the rotary usable, dimmed ones otherwise. */
class SendRotaryContainer : public ChannelStripSection,
                            public juce::ComponentListener,
                            public juce::Value::Listener
{
public:
    enum SendImage
    {
        BackgroundImg = 0,
        BackgroundWithSwitch = 1,
        RotaryImg = 2
    };

    /** One of the sends of `owner`, the strip's sends section, whose slot leaves it follows;
        `sendNumber` runs from 1 to 8. */
    SendRotaryContainer(ChannelStripSection& owner, int sendNumber);
    ~SendRotaryContainer() override;

    /** The picture name of a kind of picture, lit or dimmed; empty for an unknown kind. */
    static juce::String GetHashableString(int image, bool on);

    void AttachTooltips() override;
    void UpdateImages() override;

    void componentVisibilityChanged(juce::Component& component) override;
    void componentEnablementChanged(juce::Component& component) override;
    void valueChanged(juce::Value& value) override;

    /** Where the switch sits for a kind. */
    juce::Rectangle<int> SwitchBoundsFor(Kind kind) const;
    /** The number label's typeface for a kind. */
    juce::Font LabelFontFor(Kind kind) const;
    /** Whether the lit pictures show. */
    bool IsActive() const noexcept { return m_active; }

    int GetSendNumber() const noexcept { return m_sendNumber; }
    VantorGuiRotary* GetRotary() const noexcept { return m_rotary.get(); }
    VantorOrvo::CommsTextButton* GetSwitch() const noexcept { return m_switch.get(); }
    juce::Label* GetLabel() const noexcept { return m_label.get(); }
    /** The picture key of a kind of picture, lit or dimmed: the same for every send. */
    static juce::int64 GetKey(SendImage image, bool on) noexcept;

private:
    std::unique_ptr<VantorGuiRotary> m_rotary;
    std::unique_ptr<VantorOrvo::CommsTextButton> m_switch;
    std::unique_ptr<juce::Label> m_label;
    int m_sendNumber;
    const juce::Rectangle<int> m_defaultSwitch{12, 45, 18, 13}, m_heritageBSwitch{3, 45, 18, 13},
        m_heritageGSwitch{13, 45, 18, 13};
    const float m_activeAlpha = 0.5f, m_inactiveAlpha = 0.25f;
    bool m_active = true;
    Kind m_labelFontKind = Vantor::ZelProperties::AssignerRegularity_NotSet;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SendRotaryContainer)
};
