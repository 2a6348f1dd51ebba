#pragma once

#include "DrawnSizeImages.h"
#include "MeterDataChangeListener.h"
#include "MeterOutputValidity.h"
#include "MeterRange.h"
#include "PacketListener.h"
#include "RepaintScheduler.h"
#include "SwappableAndPositionableImageComponent.h"
#include "VantorOrvoVmPath.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class CommsManager;

namespace Vantor
{

/** Shows one meter value as one frame of a film strip; subclasses replace the
    value-to-frame mapping. Optionally follows an output validity, drawing an
    alternative image while it is invalid. */
class ImageMeter : public juce::Component,
                   public MeterDataChangeListener,
                   public PacketListener,
                   public juce::ChangeBroadcaster,
                   public Vantor::SwappableAndPositionableImageComponent,
                   public Vantor::DrawnSizeImages::DrawsStrips
{
public:
    ImageMeter(Vantor::ZelProperties::GuiMeterGroup group, int meterDataType, int slot,
               const juce::Image& strip, int frameCount, int sizeDivisor, bool absoluteValue,
               bool stripVertical, int valueIndex, const juce::Image& overloadStrip = {},
               CommsManager* commsManager = nullptr);
    ~ImageMeter() override;

    void OnDataChange() override;
    virtual int GetFrameIndex(float value);
    virtual int DenormaliseFrameIndex(float proportion);
    void ProcessPayload(const TargetedPayload& payload) override;
    void SwapImageAndReposition(const juce::Image& image, int frameCount, bool vertical, int sizeDivisor,
                                int x, int y) override;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void AddDrawnStrips(std::vector<Vantor::DrawnSizeImages::Wanted>& wanted,
                        double deviceScale) const override;

    void SetImageStack(const juce::Image& strip, int frameCount, bool vertical, int sizeDivisor,
                       const juce::Image& overloadStrip);

    /** Follows "OutputValid" below the path; the callback runs when it changes. */
    void FollowOutputValidity(const VantorOrvoVmPath& path, const juce::Image& invalidImage,
                              std::function<void()> callback);

    /** Ends the following: unregisters, returns the validity to 0 and repaints. */
    void StopFollowingOutputValidity();

    /** Hands this meter's repaints to `scheduler`, which repaints them with `part` (the
        the meter's part: its component is the meter or a parent of it) once a frame; null (the default)
       repaints the meter on its own. The scheduler and the part must outlive the meter. */
    void RepaintThrough(RepaintScheduler* scheduler, RepaintScheduler::Part* part);

    float m_valueMinimum = 0.0f;
    float m_valueMaximum = 0.0f;
    int m_roundingMode = 0;
    float m_roundingBias = 1e-5f;
    bool m_overloadStripEnabled = false;

    int GetCurrentFrame() const noexcept { return m_currentFrame; }
    int GetFrameWidth() const noexcept { return m_frameWidth; }
    int GetFrameHeight() const noexcept { return m_frameHeight; }
    int GetOutputValidity() const noexcept { return m_validity.GetValidity(); }
    bool IsOverloaded() const noexcept { return m_overloaded; }
    /** The frame shown, cut from its strip (invalid without one). */
    juce::Image GetCurrentImage() const;

private:
    void RefreshCurrentImage();
    void UpdateFrameSizes();
    void RepaintMeter();

    juce::Image m_strip;
    bool m_stripVertical;
    int m_frameCount;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    juce::Image m_overloadStrip;
    bool m_overloadStripVertical;
    int m_overloadFrameCount;
    int m_overloadFrameWidth = 0;
    int m_overloadFrameHeight = 0;
    // The strip the shown frame is cut from, drawn through its shared copy at the drawn size;
    // invalid when there is no frame to show. A new value only moves the frame's area.
    juce::Image m_currentStrip;
    juce::Rectangle<int> m_currentFrameArea;
    bool m_currentStripVertical = true;
    int m_currentStripFrames = 0;
    bool m_absoluteValue;
    int m_valueIndex;
    int m_currentFrame = 0;
    juce::Rectangle<float> m_drawingArea;
    bool m_overloaded = false;
    int m_sizeDivisor;
    MeterOutputValidity m_validity;
    CommsManager* m_comms = nullptr;
    RepaintScheduler* m_repaintScheduler = nullptr;
    RepaintScheduler::Part* m_repaintPart = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ImageMeter)
};
} // namespace Vantor
