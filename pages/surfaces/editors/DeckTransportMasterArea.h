#pragma once

#include "CommsDrawableButton.h"
#include "ContentContainer.h"
#include "PageContext.h"
#include "VantorOrvoVmPath.h"

#include <memory>

class CommsManager;

/** The "TRANSPORT" row of a DAW layer's advanced settings: one tick box that
    makes the layer the surface's transport master. */
class DeckTransportMasterArea : public VantorOrvo::ContentContainer
{
public:
    /** The tick box is bound to `layerPath`."IsTransportMaster". */
    explicit DeckTransportMasterArea(const VantorOrvoVmPath& layerPath,
                                     const VantorOrvo::PageContext& context);
    ~DeckTransportMasterArea() override = default;

    void paint(juce::Graphics& g) override;
    void resized() override;

    juce::Label& GetHeading() noexcept { return m_heading; }
    juce::Label& GetCaption() noexcept { return *m_caption; }
    VantorOrvo::CommsDrawableButton& GetTickBox() noexcept { return *m_tickBox; }

private:
    juce::Label m_heading;
    std::unique_ptr<juce::Label> m_caption;
    std::unique_ptr<VantorOrvo::CommsDrawableButton> m_tickBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DeckTransportMasterArea)
};
