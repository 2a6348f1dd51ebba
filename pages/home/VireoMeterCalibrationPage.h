#pragma once

#include "CommsImageButton.h"
#include "ConnectionEventListener.h"
#include "PacketListener.h"
#include "VantorImageButton.h"
#include "VantorImageComp.h"
#include "VantorOrvoVmPath.h"

#include <array>
#include <memory>

class CommsManager;
class VantorOrvoStyleManager;

/** The content of the plug-in controller's meter calibration popup. The user
    picks one of five scale markings, which the core sends the hardware needle
    to; a picture of the meter shows the needle on the same marking; the minus
    and plus buttons trim the hardware needle until it lines up. The chosen
    marking follows the core: a value from the core selects its button without
    being sent back. */
class VireoMeterCalibrationPage : public juce::Component,
                                  public PacketListener,
                                  public juce::Button::Listener,
                                  public ConnectionEventListener
{
public:
    static constexpr int kNumMarkings = 5;
    static constexpr int kMarkingRadioGroup = 400123;

    VireoMeterCalibrationPage(CommsManager& commsManager, const VantorOrvoStyleManager& styles,
                              const VantorOrvoVmPath& path);
    ~VireoMeterCalibrationPage() override;

    void resized() override;
    /** Decodes the meter face the first time the page is painted: the page is built with the
        home page but shown rarely, and its face is the largest picture of the home page. */
    void paint(juce::Graphics& g) override;
    void buttonClicked(juce::Button* button) override;
    void OnConnectionLost() override;
    void OnConnectionAuthorised() override;
    void ProcessPayload(const TargetedPayload& payload) override;

    int GetSelectedMarking() const noexcept { return m_selectedMarking; }
    VantorImageComp& GetMeterPicture() noexcept { return m_meterPicture; }
    VantorImageButton& GetMarkingButton(int index) { return *m_markingButtons[(size_t)index - 1]; }
    VantorOrvo::CommsImageButton& GetMinusButton() noexcept { return *m_minusButton; }
    VantorOrvo::CommsImageButton& GetPlusButton() noexcept { return *m_plusButton; }
    /** The labels in creation order: title, subtitle, choose text, the five marking values, adjust text. */
    juce::Label& GetLabel(int index) noexcept { return m_labels[(size_t)index]; }

private:
    void SetupLabel(juce::Label& label, const VantorOrvoStyleManager& styles, float pointHeight,
                    const juce::String& text);
    bool IsAuthorised() const;
    void ShowMarkingFrame(int index);

    CommsManager& m_commsManager;
    VantorOrvoVmPath m_markingPath;
    juce::int64 m_markingTargetId = 0;
    int m_selectedMarking = 0;
    int m_imageScale = 2;
    VantorImageComp m_meterPicture{kNumMarkings};
    std::array<std::unique_ptr<VantorImageButton>, kNumMarkings> m_markingButtons;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_minusButton;
    std::unique_ptr<VantorOrvo::CommsImageButton> m_plusButton;
    std::array<juce::Label, 9> m_labels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VireoMeterCalibrationPage)
};
