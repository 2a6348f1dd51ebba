/*
 * Builds the analyser page's settings scrollers at construction, but the band module only once a
 * payload reports a meter-data slot. Payloads arrive in ProcessAdditionalPayloads and are told
 * apart by the three ids kept at registration. A slot report replaces the module, while a scale
 * report goes crosswise: the top's value limits the bottom scroller and the bottom's value limits
 * the top one. Those handlers use the scroller pointers directly, so the controls are created
 * before the page registers.
 */
#include "MeterRtaView.h"

#include "CentreSectionConstants.h"
#include "MeterPluginOrvoGUIConstants.h"

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace
{
// The three template types cannot be deduced from the arguments, so each call spells them out;
// only path, direction and reversal vary between the page's settings.
template <typename E, typename ValueMessage, typename ArrayMessage>
std::unique_ptr<VantorEnumScroller<E, ValueMessage, ArrayMessage>>
MakeScroller(CommsManager& comms, const VantorOrvoVmPath& path, bool horizontal, bool reversed)
{
    return std::make_unique<VantorEnumScroller<E, ValueMessage, ArrayMessage>>(path, false, false, horizontal,
                                                                               reversed, true, &comms);
}
} // namespace

MeterRtaView::MeterRtaView(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pluginPath)
    : MeterViewBase(context, Constants::kMeterRtaPagePath), m_pluginPath(pluginPath)
{
    CreateSettingsControls();

    auto& comms = m_context.commsManager;
    m_slotId = comms.RegisterForNotifications(this, m_pluginPath.Extend("MeterDataSlot.IntValue"));
    m_topId = comms.RegisterForNotifications(this, m_pluginPath.Extend("RtaScaleTop.EnumValue"));
    m_bottomId = comms.RegisterForNotifications(this, m_pluginPath.Extend("RtaScaleBottom.EnumValue"));

    RegisterChildren();
}

MeterRtaView::~MeterRtaView()
{
    // Children are deregistered while the module still exists; the module then goes ahead of the
    // other members and the base class.
    DeregisterChildren();
    m_body.reset();
}

void MeterRtaView::CreateSettingsControls()
{
    auto& comms = m_context.commsManager;
    const auto path = [this](const char* leaf) { return m_pluginPath.Extend(leaf); };

    AddPagedControl(MakeScroller<MeterPluginRtaSelectedBand, ZelProperty_MeterPluginRtaSelectedBand,
                                 ZelPropertyEnumArray_MeterPluginRtaSelectedBand>(
                        comms, path("RtaSelectedBand"), false, false),
                    0, 0);

    // Both scales count downwards from the top of the range, so the up buttons step back.
    auto top =
        MakeScroller<MeterPluginRtaScaleTop, ZelProperty_MeterPluginRtaScaleTop,
                     ZelPropertyEnumArray_MeterPluginRtaScaleTop>(comms, path("RtaScaleTop"), false, true);
    // Taken before the move, which leaves `top` empty. The pointer does not own the scroller; it
    // serves the limit updates in ProcessAdditionalPayloads.
    m_scaleTop = top.get();
    AddPagedControl(std::move(top), 0, 0);
    auto bottom = MakeScroller<MeterPluginRtaScaleBottom, ZelProperty_MeterPluginRtaScaleBottom,
                               ZelPropertyEnumArray_MeterPluginRtaScaleBottom>(comms, path("RtaScaleBottom"),
                                                                               false, true);
    m_scaleBottom = bottom.get();
    AddPagedControl(std::move(bottom), 0, 0);

    AddPagedControl(
        MakeScroller<MeterPluginRtaPeakHold, ZelProperty_MeterPluginRtaPeakHold,
                     ZelPropertyEnumArray_MeterPluginRtaPeakHold>(comms, path("RtaPeakHold"), false, false),
        0, 0);
    AddPagedControl(
        MakeScroller<MeterPluginRtaWeighting, ZelProperty_MeterPluginRtaWeighting,
                     ZelPropertyEnumArray_MeterPluginRtaWeighting>(comms, path("RtaWeighting"), false, false),
        0, 0);
    // Averaging and source are built as horizontal scrollers, unlike the five settings before
    // them.
    AddPagedControl(
        MakeScroller<MeterPluginRtaAveraging, ZelProperty_MeterPluginRtaAveraging,
                     ZelPropertyEnumArray_MeterPluginRtaAveraging>(comms, path("RtaAveraging"), true, false),
        0, 0);
    AddPagedControl(
        MakeScroller<MeterPluginAnalysisSource, ZelProperty_MeterPluginAnalysisSource,
                     ZelPropertyEnumArray_MeterPluginAnalysisSource>(comms, path("RtaSource"), true, false),
        0, 0);
}

void MeterRtaView::ProcessAdditionalPayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId == m_slotId)
    {
        ZelProperty_Int32 message;
        // A payload that does not parse leaves both the slot number and the current module as they
        // were.
        if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            return;
        m_meterDataSlot = (int)message.m_value();

        // The new body subscribes before the old one lets go, so the paths they share stay
        // subscribed throughout. Every slot report rebuilds, also one of the slot in use.
        auto body = std::make_unique<MeterPluginOrvoRTAModule>(m_context, m_pluginPath, m_meterDataSlot);
        // After the swap `body` holds the previous module, which is destroyed before the new one
        // is shown. On the first report it is null and the reset does nothing.
        std::swap(m_body, body);
        body.reset();
        addAndMakeVisible(*m_body);
        // Only the size of the view bounds is used, because the module sits at the origin of this
        // page's own coordinates.
        const auto bounds = CentreSectionConstants::kMeterViewBounds;
        m_body->setBounds(0, 0, bounds.getWidth(), bounds.getHeight());
    }
    else if (payload.m_targetId == m_topId)
    {
        // The enum's number is passed on as it is, with no offset added here. A failed parse keeps
        // the earlier limit.
        ZelProperty_MeterPluginRtaScaleTop message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_scaleBottom->SetLowerValueLimit((int)message.m_value());
    }
    else if (payload.m_targetId == m_bottomId)
    {
        ZelProperty_MeterPluginRtaScaleBottom message;
        if (VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_scaleTop->SetUpperValueLimit((int)message.m_value());
    }
}
