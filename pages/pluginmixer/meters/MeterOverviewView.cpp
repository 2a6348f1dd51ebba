/*
 * Builds the meter page in two stages. The settings controls are made once in the constructor,
 * while the meters wait until the meter-data slot and the channel format's validity are known.
 * Both values arrive through ProcessAdditionalPayloads, which stores them and calls CreateGui.
 * That method shows either the multi-format bars or the set of bar, text, balance, correlation and
 * Lissajous meters, and deletes the set it does not use.
 */
#include "MeterOverviewView.h"
#include "CentreSectionConstants.h"

#include "CommsTextButton.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "StripPicture.h"
#include "VantorEnumScroller.h"

#include <BinaryData.h>

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
juce::Image Embedded(const char* data, int size)
{
    // Decoded on the picture pool (or when first drawn) and shared by every page that shows them,
    // rather than anew each time the view is built.
    return StripPicture::FromPng(data, size);
}

template <typename E, typename ValueMessage, typename ArrayMessage>
std::unique_ptr<juce::Component> MakeScroller(CommsManager& comms, const VantorOrvoVmPath& path,
                                              bool arrowsOnBothSides)
{
    // Arrows on both sides is the scroller's horizontal form; the other stacks them beside a legend.
    return std::make_unique<VantorEnumScroller<E, ValueMessage, ArrayMessage>>(
        path, false, false, arrowsOnBothSides, false, false, &comms);
}

/** Replaces `member` by `replacement`, deleting the old widget only after the new one is stored. */
template <typename T> void Replace(std::unique_ptr<T>& member, std::unique_ptr<T> replacement)
{
    // The replacement is built before this call, so old and new exist together for a moment. On a
    // first build the member was empty and the reset deletes nothing.
    std::swap(member, replacement);
    replacement.reset();
}
} // namespace

MeterOverviewView::MeterOverviewView(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& path)
    : MeterViewBase(context, Constants::kMeterOverviewPagePath), m_path(path)
{
    const auto W = CentreSectionConstants::kMeterViewBounds.getWidth();
    const auto H = CentreSectionConstants::kMeterViewBounds.getHeight();
    // The meter areas are worked out once here and reused by each build. The clamps keep widths
    // and heights from going negative in a small view.
    m_multiFormatBounds = {0, 4, W, juce::jmax(H - 8, 0)};
    // In a view at least 150 px wide the bars get 148 px, which leaves a 2 px gap before the text
    // meters at 150.
    m_barMeterBounds = {0, 6, juce::jmax(juce::jmin(W, 150), 2) - 2, juce::jmax(H - 8, 0)};
    // The text meters end at 239 at the latest, so they are at most 89 px wide.
    m_textMeterBounds = {150, 7, juce::jmin(juce::jmax(W, 150), 239) - 150, juce::jmax(H - 8, 6) - 6};
    // The 209 px column is centred in the right half: a width of 500 gives 250 + (250 - 209) / 2 =
    // 270 as its left edge.
    m_rightColumnBounds = {W / 2 + (W - W / 2 - 209) / 2, 4, 209, juce::jmax(H - 8, 0)};

    m_balanceImages[0] = Embedded(BinaryData::MeterBalanceLeft_png, BinaryData::MeterBalanceLeft_pngSize);
    m_balanceImages[1] = Embedded(BinaryData::MeterBalanceRight_png, BinaryData::MeterBalanceRight_pngSize);
    m_correlationImages[0] =
        Embedded(BinaryData::MeterCorrelationLeft_png, BinaryData::MeterCorrelationLeft_pngSize);
    m_correlationImages[1] =
        Embedded(BinaryData::MeterCorrelationRight_png, BinaryData::MeterCorrelationRight_pngSize);

    CreateSettingsControls();

    auto& comms = m_context.commsManager;
    // Both ids are kept for ProcessAdditionalPayloads, which picks the message type to parse by
    // comparing them.
    m_meterDataSlotTarget = comms.RegisterForNotifications(this, m_path.Extend("MeterDataSlot.IntValue"));
    m_channelFormatValidTarget =
        comms.RegisterForNotifications(this, m_path.Extend("ChannelFormat.OutputValid"));

    // Called once the settings controls exist, and paired with DeregisterChildren in the
    // destructor.
    RegisterChildren();
}

MeterOverviewView::~MeterOverviewView()
{
    // Children are deregistered while they still exist. The meters are then deleted in the body,
    // before the path and images they were built from are destroyed as members.
    DeregisterChildren();
    m_multiFormatBarsModule.reset();
    m_lissajousGraph.reset();
    m_correlationMeter.reset();
    m_balanceMeter.reset();
    m_textMeters.reset();
    m_barMeterModule.reset();
}

void MeterOverviewView::CreateSettingsControls()
{
    auto& comms = m_context.commsManager;
    const auto button = [&](const char* leaf, const char* text)
    {
        // Every button is tied to a leaf below the page's path, so the view keeps no copy of the
        // setting.
        return std::make_unique<VantorOrvo::CommsTextButton>(&comms, m_path.Extend(leaf), text, false, false,
                                                             true);
    };

    AddPagedControl(button("DigitalMetersTruePeak", "True Peak"), 11, 3);
    AddPagedControl(MakeScroller<MeterPluginDigitalMetersType, ZelProperty_MeterPluginDigitalMetersType,
                                 ZelPropertyEnumArray_MeterPluginDigitalMetersType>(
                        comms, m_path.Extend("DigitalMetersType"), true),
                    0, 0);
    AddPagedControl(MakeScroller<MeterPluginLissajousFadeTime, ZelProperty_MeterPluginLissajousFadeTime,
                                 ZelPropertyEnumArray_MeterPluginLissajousFadeTime>(
                        comms, m_path.Extend("LissajousFadeTime"), false),
                    0, 0);
    AddPagedControl(
        MakeScroller<DededIdaChannelFormat, ZelProperty_DededIdaChannelFormat,
                     ZelPropertyEnumArray_DededIdaChannelFormat>(comms, m_path.Extend("ChannelFormat"), true),
        0, 0);
    AddPagedControl(
        MakeScroller<MeterPluginDigitalMetersPeakHold, ZelProperty_MeterPluginDigitalMetersPeakHold,
                     ZelPropertyEnumArray_MeterPluginDigitalMetersPeakHold>(
            comms, m_path.Extend("DigitalMetersPeakHold"), false),
        0, 0);
    AddPagedTextSliderWithLegend(m_path.Extend("DigitalMetersRmsIntegrationTime"));
    AddPagedControl(button("TruePeakHighQuality", "True Peak HQ"), 11, 3);
    AddPagedControl(button("SumCompensation", "Sum Comp"), 11, 3);
    AddPagedTextSliderWithLegend(m_path.Extend("GlobalDelay"));
}

void MeterOverviewView::ProcessAdditionalPayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_meterDataSlotTarget)
    {
        ZelProperty_Int32 message;
        // A body that does not parse keeps the last slot and builds nothing.
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_meterDataSlot = message.m_value();
        // There is no comparison with the former value, so a repeated slot rebuilds the meters
        // too.
        CreateGui();
    }
    else if (payload.m_targetId == m_channelFormatValidTarget)
    {
        ZelProperty_OutputValidity message;
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_channelFormatValidity = (int)message.m_value();
        CreateGui();
    }
}

void MeterOverviewView::CreateGui()
{
    // Slot -1 or validity 0 leaves nothing to build from. The return comes before any reset, so
    // meters from an earlier build stay as they are.
    if (m_meterDataSlot == -1 || m_channelFormatValidity == 0)
        return;

    // Counted after the early return, so a call that builds nothing does not add to it.
    ++m_buildCount;
    const auto slot = m_meterDataSlot;
    if (m_channelFormatValidity == 2)
    {
        // These meters and the multi-format bars are alternatives for the same area, so the other
        // set goes first.
        m_barMeterModule.reset();
        m_textMeters.reset();
        m_balanceMeter.reset();
        m_correlationMeter.reset();
        m_lissajousGraph.reset();

        // The new module is made first, then the old one is deregistered while the member still
        // points to it, and after that Replace deletes it. Swapping first would deregister the new
        // module and delete the old one still registered.
        auto module = std::make_unique<DededIdaOrvo::MultiFormatBarsModule>(m_context, m_path, slot);
        if (m_multiFormatBarsModule != nullptr)
            m_multiFormatBarsModule->DeregisterChildren();
        Replace(m_multiFormatBarsModule, std::move(module));
        m_multiFormatBarsModule->setBounds(m_multiFormatBounds);
        addAndMakeVisible(*m_multiFormatBarsModule);
        // Registered after it has been given its bounds and added to the view.
        m_multiFormatBarsModule->RegisterChildren();
        return;
    }

    // The same order as above: deregister, then delete. Without a module both steps do nothing.
    if (m_multiFormatBarsModule != nullptr)
        m_multiFormatBarsModule->DeregisterChildren();
    m_multiFormatBarsModule.reset();

    // The slot is a constructor argument, so a changed slot is met by new widgets in place of the
    // old ones.
    Replace(m_barMeterModule, std::make_unique<MeterPluginOrvoBarMeterModule>(m_context, m_path, slot));
    m_barMeterModule->setBounds(m_barMeterBounds);
    addAndMakeVisible(*m_barMeterModule);

    Replace(m_textMeters, std::make_unique<MeterPluginOrvoTextMeters>(m_context, m_path, slot));
    m_textMeters->setBounds(m_textMeterBounds);
    addAndMakeVisible(*m_textMeters);

    // A copy, because removeFromTop and removeFromBottom cut the rectangle they are called on; the
    // stored bounds have to stay whole for the next build.
    auto column = m_rightColumnBounds;
    Replace(m_balanceMeter,
            std::make_unique<MeterPluginOrvoLeftRightMeter>(
                m_context, m_path, MeterPluginDataType_StereoBalance, slot, m_balanceImages[0],
                m_balanceImages[1], Constants::L_String, Constants::R_String));
    // The balance meter takes up to 12 px from the top and the correlation meter up to 12 px from
    // the bottom. The graph is placed in what remains, so its bounds must be worked out last.
    m_balanceMeter->setBounds(column.removeFromTop(juce::jmin(12, column.getHeight())));
    addAndMakeVisible(*m_balanceMeter);

    Replace(m_correlationMeter,
            std::make_unique<MeterPluginOrvoLeftRightMeter>(
                m_context, m_path, MeterPluginDataType_Correlation, slot, m_correlationImages[0],
                m_correlationImages[1], Constants::MinusOneString, Constants::PlusOneString));
    m_correlationMeter->setBounds(column.removeFromBottom(juce::jmin(12, column.getHeight())));
    addAndMakeVisible(*m_correlationMeter);

    Replace(m_lissajousGraph, std::make_unique<MeterPluginOrvoLissajousGraph>(m_context, m_path, slot));
    // A 185 px square is centred in the rest of the column, then grown by 1 px on every side to
    // 187. In the 209 px column it starts 12 px in, or 11 px after growing.
    m_lissajousGraph->setBounds(juce::Rectangle<int>(column.getX() + (column.getWidth() - 185) / 2,
                                                     column.getY() + (column.getHeight() - 185) / 2, 185, 185)
                                    .expanded(1));
    addAndMakeVisible(*m_lissajousGraph);
}
