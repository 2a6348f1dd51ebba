#pragma once

#include "MeterDataChangeListener.h"
#include "MeterOutputValidity.h"
#include "MeterRange.h"
#include "PacketListener.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class CommsManager;

namespace Vantor
{
/** Turns a needle image and its shadow about a pivot below the component by
    one meter value; the owner draws the scale behind it. The needle images are
    rendered once at twice their size and only transformed afterwards. */
class RotatingNeedleMeter : public MeterDataChangeListener, public PacketListener, public juce::Component
{
public:
    enum NeedleStyle
    {
        FilledRectangle = 0,
        Line = 1
    };

    RotatingNeedleMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType, int slot,
                        const MeterRange& valueRange, const MeterRange& angleRange, juce::Colour needleColour,
                        juce::Colour shadowColour, int pivotOffset, bool absoluteValue, int valueIndex,
                        bool usePeaks, int needleStyle, juce::Rectangle<float> needleRect, int imageScale = 2,
                        CommsManager* commsManager = nullptr);
    ~RotatingNeedleMeter() override;

    void OnDataChange() override;
    void ProcessPayload(const TargetedPayload& payload) override;
    void resized() override;
    virtual void CreateNeedleImage();
    virtual void CreateShadowImage();

    void FollowOutputValidity(const VantorOrvoVmPath& path, const juce::Image& invalidImage,
                              std::function<void()> callback);

    /** Changes the colours, rebuilding the needle image and the shadow image
        only when their own colour changed. */
    void SetColours(juce::Colour needleColour, juce::Colour shadowColour);
    juce::Colour GetNeedleColour() const noexcept { return m_needleColour; }

    /** Moves the pivot to `offset` pixels below the bottom edge; the next value turns the needle about it. */
    void SetPivotOffset(int offset) noexcept { m_pivotOffset = offset; }
    int GetPivotOffset() const noexcept { return m_pivotOffset; }

    /** The needle's angle in radians for a value, as the next value set would set it. */
    float AngleForValue(float value) const;

    MeterRange m_valueRange;
    MeterRange m_angleRange;

    juce::ImageComponent& GetNeedle() noexcept { return m_needle; }
    juce::ImageComponent& GetShadow() noexcept { return m_shadow; }
    float GetLastAngle() const noexcept { return m_lastAngle; }
    int GetOutputValidity() const noexcept { return m_validity.GetValidity(); }

private:
    juce::Image RenderNeedle(juce::Colour colour) const;

    juce::ImageComponent m_needle;
    juce::ImageComponent m_shadow;
    juce::AffineTransform m_baseTransform;
    int m_pivotOffset;
    bool m_absoluteValue;
    int m_valueIndex;
    bool m_usePeaks;
    int m_needleStyle;
    juce::Colour m_needleColour;
    juce::Colour m_shadowColour;
    juce::Rectangle<float> m_needleRect;
    int m_imageScale;
    MeterOutputValidity m_validity;
    float m_shadowOffset = -3.0f;
    float m_lastAngle = 0.0f;
    CommsManager* m_comms = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(RotatingNeedleMeter)
};
} // namespace Vantor
