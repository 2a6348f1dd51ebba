/*
 * Builds a page of one or two analogue meters and a set of controls bound to the plug-in's
 * properties. The constructor loads the shared pictures, adds the controls and subscribes to two
 * integers: the data slot and the count of enabled values. ProcessAdditionalPayloads stores
 * whichever arrives and calls CreateMeters once both are known, then again on a change.
 * CreateMeters swaps in new meters from MakeMeter and ends in resized, which places them by that
 * count and the picture width.
 */
#include "MeterVuPpmView.h"

#include "MeterPluginOrvoGUIConstants.h"
#include "StripPicture.h"
#include "VantorEnumScroller.h"

#include <BinaryData.h>

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
constexpr int kSideMargin = 21;
constexpr int kSettingsRowHeight = 30;

// Fixes the constructor flags these scrollers share, so a caller picks just the enum, its two
// message types and the direction.
template <typename E, typename ValueMessage, typename ArrayMessage>
std::unique_ptr<juce::Component> MakeScroller(CommsManager& comms, const VantorOrvoVmPath& path,
                                              bool horizontal)
{
    return std::make_unique<VantorEnumScroller<E, ValueMessage, ArrayMessage>>(path, false, false, horizontal,
                                                                               false, true, &comms);
}

using SourceScroller = VantorEnumScroller<MeterPluginAnalysisSource, ZelProperty_MeterPluginAnalysisSource,
                                          ZelPropertyEnumArray_MeterPluginAnalysisSource>;
} // namespace

std::array<juce::Image, 7> MeterVuPpmView::LoadMeterImages()
{
    // Decoded on the picture pool (or when first drawn) and shared by every page that shows them,
    // rather than anew each time the view is built.
    const auto load = [](const char* data, int size) { return StripPicture::FromPng(data, size); };
    // The order is a contract: pictures are picked by position, with indices such as
    // MeterPluginOrvoAnalogueMeter::PpmFace, so an entry moved here would give the wrong face or a
    // wrong meter width.
    return {load(BinaryData::MeterPpmFace_png, BinaryData::MeterPpmFace_pngSize),
            load(BinaryData::MeterPpmFaceBypassed_png, BinaryData::MeterPpmFaceBypassed_pngSize),
            load(BinaryData::MeterPpmFaceActive_png, BinaryData::MeterPpmFaceActive_pngSize),
            load(BinaryData::MeterVuFace_png, BinaryData::MeterVuFace_pngSize),
            load(BinaryData::MeterVuFaceBypassed_png, BinaryData::MeterVuFaceBypassed_pngSize),
            load(BinaryData::MeterVuFaceActive_png, BinaryData::MeterVuFaceActive_pngSize),
            load(BinaryData::MeterOverloadLamp_png, BinaryData::MeterOverloadLamp_pngSize)};
}

MeterVuPpmView::MeterVuPpmView(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pluginPath)
    : MeterViewBase(context, Constants::kMeterAnalogueMetersPagePath), m_pluginPath(pluginPath),
      m_meterImages(LoadMeterImages())
{
    // The PPM face alone sets the width used for both meters, whichever face they show. The
    // pictures must be loaded by now, which the initialiser list sees to.
    m_meterWidth = m_meterImages[MeterPluginOrvoAnalogueMeter::PpmFace].getWidth() / kImageScale;

    CreateSettingsControls();

    auto& comms = m_context.commsManager;
    m_meterDataSlotId = comms.RegisterForNotifications(this, m_pluginPath.Extend("MeterDataSlot.IntValue"));
    m_numEnabledValuesId =
        comms.RegisterForNotifications(this, m_pluginPath.Extend("VuPpmConfiguration.NumEnabledValues"));

    RegisterChildren();
}

MeterVuPpmView::~MeterVuPpmView()
{
    // Deregistering comes first, while the meters still exist as children; after the resets they
    // could no longer be reached.
    DeregisterChildren();
    m_rightMeter.reset();
    m_leftMeter.reset();
}

void MeterVuPpmView::CreateSettingsControls()
{
    auto& comms = m_context.commsManager;
    const auto path = [this](const char* leaf) { return m_pluginPath.Extend(leaf); };

    AddPagedControl(MakeScroller<MeterPluginAnalogueMetersMode, ZelProperty_MeterPluginAnalogueMetersMode,
                                 ZelPropertyEnumArray_MeterPluginAnalogueMetersMode>(
                        comms, path("AnalogueMetersMode"), true),
                    0, 0);
    AddPagedControl(
        MakeScroller<MeterPluginAnalogueMetersVUOffset, ZelProperty_MeterPluginAnalogueMetersVUOffset,
                     ZelPropertyEnumArray_MeterPluginAnalogueMetersVUOffset>(
            comms, path("AnalogueMetersVUOffset"), false),
        0, 0);
    AddPagedTextSliderWithLegend(path("AnalogueMetersRefLevel"));
    AddPagedControl(
        MakeScroller<MeterPluginAnalogueMetersDualFormat, ZelProperty_MeterPluginAnalogueMetersDualFormat,
                     ZelPropertyEnumArray_MeterPluginAnalogueMetersDualFormat>(
            comms, path("AnalogueMetersDualFormat"), true),
        0, 0);
    // These flags equal what MakeScroller passes with `horizontal` true. The two leaf names are
    // the same ones CreateMeters gives to the left and right meter.
    AddPagedControl(std::make_unique<SourceScroller>(path("AnalogueCustomMeterLeft"), false, false, true,
                                                     false, true, &comms),
                    0, 0);
    AddPagedControl(std::make_unique<SourceScroller>(path("AnalogueCustomMeterRight"), false, false, true,
                                                     false, true, &comms),
                    0, 0);
    AddPagedControl(
        MakeScroller<MeterPluginAnalogueMetersPeakHold, ZelProperty_MeterPluginAnalogueMetersPeakHold,
                     ZelPropertyEnumArray_MeterPluginAnalogueMetersPeakHold>(
            comms, path("AnalogueMetersPeakHold"), false),
        0, 0);
    AddPagedTextSliderWithLegend(path("AnalogueMetersLedOverload"));
}

void MeterVuPpmView::ProcessAdditionalPayloads(const TargetedPayload& payload)
{
    const auto isSlot = payload.m_targetId == m_meterDataSlotId;
    if (!isSlot && payload.m_targetId != m_numEnabledValuesId)
        return;

    // A body that fails to parse leaves the stored number, and so the current meters, as they
    // were.
    ZelProperty_Int32 message;
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const auto value = (int)message.m_value();

    if (isSlot)
    {
        if (value == m_meterDataSlot)
            return;
        m_meterDataSlot = value;
        // The two values may come in either order. If slot 3 comes first, the count is still 0 and
        // the slot is just stored; a count of 2 then finds a slot other than -1 and builds the
        // pair.
        if (m_numEnabledValues > 0)
            CreateMeters();
        return;
    }

    if (value == m_numEnabledValues)
        return;
    m_numEnabledValues = value;
    if (m_meterDataSlot != -1)
        CreateMeters();
}

std::unique_ptr<MeterPluginOrvoAnalogueMeter> MeterVuPpmView::MakeMeter(const juce::String& sourceLeaf,
                                                                        bool pair, int channel)
{
    // The slot is handed over at construction, which is why a new slot means new meters.
    return std::make_unique<MeterPluginOrvoAnalogueMeter>(m_context, m_pluginPath, m_meterImages, sourceLeaf,
                                                          m_meterDataSlot, pair, channel);
}

void MeterVuPpmView::CreateMeters()
{
    // The new meters subscribe before the old ones let go, so the paths they share stay
    // subscribed throughout and the core sends nothing twice.
    if (m_numEnabledValues == 2)
    {
        // Each meter of a pair reads its source from its own property, and its channel number is 0
        // for left and 1 for right.
        auto left = MakeMeter("AnalogueCustomMeterLeft", true, 0);
        auto right = MakeMeter("AnalogueCustomMeterRight", true, 1);
        addAndMakeVisible(*left);
        addAndMakeVisible(*right);
        left->RegisterChildren();
        right->RegisterChildren();
        // After the swaps the locals hold the old meters, which live until the end of this block.
        std::swap(m_leftMeter, left);
        std::swap(m_rightMeter, right);
    }
    else
    {
        // Any count other than 2 gives one meter, with no source leaf, kept in m_leftMeter.
        auto single = MakeMeter({}, false, 0);
        addAndMakeVisible(*single);
        single->RegisterChildren();
        std::swap(m_leftMeter, single);
        m_rightMeter.reset();
    }
    // The replaced meters (if any) go here, after their successors are live.
    resized();
}

void MeterVuPpmView::resized()
{
    const auto available = juce::jmax(getWidth() - 2 * kSideMargin, 0);
    const auto height = juce::jmax(getHeight() - kSettingsRowHeight, 0);
    const auto m = m_meterWidth;

    if (m_numEnabledValues == 2)
    {
        if (m_leftMeter == nullptr || m_rightMeter == nullptr)
            return;
        // The left meter takes its width first and the right one gets what is left, so they never
        // overlap. With 300 available and a meter width of 180, the left spans 21 to 201 and the
        // right gets 120, from 201 to 321.
        const auto l = juce::jmin(available, m);
        const auto r = juce::jmin(available - l, m);
        m_leftMeter->setBounds(kSideMargin, 0, l, height);
        m_rightMeter->setBounds(kSideMargin + available - r, 0, r, height);
        return;
    }

    // A single meter is centred at its full width: with 300 available and a width of 180 it starts
    // at 21 + 60 = 81.
    if (m_leftMeter != nullptr)
        m_leftMeter->setBounds(kSideMargin + (available - m) / 2, 0, m, height);
}
