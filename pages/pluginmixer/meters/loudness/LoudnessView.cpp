/*
 * Puts together the loudness page: a fixed set of paged settings controls bound to leaves below
 * the plug-in's path, and a loudness body tied to one meter-data slot. The controls are created
 * once, in the constructor, which then subscribes to the slot leaf. The body does not exist until
 * the first valid slot payload arrives, and each further one replaces it. GetBody therefore
 * returns null until then.
 */
#include "LoudnessView.h"

#include "CentreSectionConstants.h"
#include "CommsTextButton.h"
#include "IncDecScroller.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "VantorEnumScroller.h"
#include "VantorTextSlider.h"

using namespace Vantor::ZelProperties;
namespace Constants = MeterPluginOrvoGUIConstants;

namespace DededIdaOrvo
{
namespace
{
constexpr int kButtonMarginX = 11;
constexpr int kButtonMarginY = 3;

// E is the enumeration shown, ValueMessage and ArrayMessage the property messages that go with it.
// The result is returned as a plain Component so that it can go straight to AddPagedControl.
template <typename E, typename ValueMessage, typename ArrayMessage>
std::unique_ptr<juce::Component> MakeScroller(CommsManager& comms, const VantorOrvoVmPath& path)
{
    return std::make_unique<VantorEnumScroller<E, ValueMessage, ArrayMessage>>(path, false, false, true,
                                                                               false, true, &comms);
}
} // namespace

LoudnessView::LoudnessView(const VantorOrvo::PageContext& context, const VantorOrvoVmPath& pluginPath)
    : MeterViewBase(context, Constants::kMeterLoudnessPagePath), m_pluginPath(pluginPath)
{
    CreateSettingsControls();
    // The returned id is the only link between this subscription and its payloads:
    // ProcessAdditionalPayloads compares each target id with it.
    m_slotId =
        m_context.commsManager.RegisterForNotifications(this, m_pluginPath.Extend("MeterDataSlot.IntValue"));
    RegisterChildren();
}

LoudnessView::~LoudnessView()
{
    // Deregistration runs while the body and the settings controls still exist; the body is
    // destroyed only afterwards.
    DeregisterChildren();
    m_body.reset();
}

// No call names its page. Counted against the page headings below, the controls go three to a page
// in call order: 28 controls give nine full pages and a tenth with one. Adding, removing or moving
// a call therefore shifts the controls after it to other places.
void LoudnessView::CreateSettingsControls()
{
    auto& comms = m_context.commsManager;
    const auto path = [this](const char* leaf) { return m_pluginPath.Extend(leaf); };
    const auto textButton = [&](const char* leaf, const char* caption)
    {
        AddPagedControl(
            std::make_unique<VantorOrvo::CommsTextButton>(&comms, path(leaf), caption, false, false, true),
            kButtonMarginX, kButtonMarginY);
    };

    // Settings page 1: operation, history window, history scrolling.
    AddPagedControl(MakeScroller<DededIdaLoudnessOperation, ZelProperty_DededIdaLoudnessOperation,
                                 ZelPropertyEnumArray_DededIdaLoudnessOperation>(
                        comms, path("LoudnessMeasurementOperation")),
                    0, 0);
    // The entry limits below are members of VantorTextSlider, so the returned control has to be
    // cast. The assertion reports a different type in debug builds, and the test after it keeps
    // release builds from using a null pointer.
    auto* window =
        dynamic_cast<VantorTextSlider*>(AddPagedTextSlider(path("LoudnessHistoryWindowSize"), 0, 0));
    jassert(window != nullptr);
    if (window != nullptr)
    {
        // The core reads the time span ("10 min", "1.5hr", "auto"); the page only keeps the
        // typing to the characters such a text can hold.
        window->m_allowedCharacters = kTimeSpanCharacters;
        window->m_maxInputLength = kTimeSpanMaxLength;
        // This pattern matches any single line of text, so the limits on typing come from the
        // character set and the length of 7: "10 min" uses 6 characters.
        window->m_inputPattern = std::regex(".*", std::regex::ECMAScript);
    }
    AddPagedControl(std::make_unique<VantorOrvo::IncDecScroller>(path("ScrollLoudnessHistory"), &comms), 0,
                    0);

    // 2: scale.
    AddPagedControl(MakeScroller<DededIdaLoudnessMeterScaleRange, ZelProperty_DededIdaLoudnessMeterScaleRange,
                                 ZelPropertyEnumArray_DededIdaLoudnessMeterScaleRange>(
                        comms, path("LoudnessMeterScaleRange")),
                    0, 0);
    AddPagedControl(CreateDisplayStringTextButton(path("LoudnessMeterDisplayRelative")), 0, 0);
    textButton("LoudnessHistoryAutoScroll", "Auto Scroll");

    // 3: gating and target.
    AddPagedControl(
        MakeScroller<DededIdaLoudnessGateMode, ZelProperty_DededIdaLoudnessGateMode,
                     ZelPropertyEnumArray_DededIdaLoudnessGateMode>(comms, path("LoudnessGatingMode")),
        0, 0);
    AddPagedTextSlider(path("LoudnessIntegratedTarget"), 0, 0);
    textButton("LoudnessDialogueDetection", "Dialogue");

    // 4 and 5: tolerances, integration times, dialogue, mode, surround weighting.
    AddPagedTextSliderWithLegend(path("LoudnessIntegratedTargetVariance"));
    AddPagedTextSliderWithLegend(path("LoudnessShortTermIntegrationTime"));
    AddPagedTextSliderWithLegend(path("LoudnessMomentaryIntegrationTime"));
    AddPagedTextSliderWithLegend(path("LoudnessMinDialogueContent"));
    AddPagedControlWithLegend(path("LoudnessMode"), CreateDisplayStringTextButton(path("LoudnessMode")));
    AddPagedTextSliderWithLegend(path("LoudnessSurroundWeighting"));

    // 6: true peak, terminology, overlap.
    textButton("LoudnessTruePeak", "True Peak");
    AddPagedControl(CreateDisplayStringTextButton(path("LoudnessTerminology")), 0, 0);
    textButton("LoudnessIntegratedOverlap", "Int Overlap");

    // 7 to 9: alerts.
    textButton("LoudnessAlertIntegrated", "Int Alert");
    textButton("LoudnessAlertDialogueIntegrated", "DInt Alert");
    // The two buttons above and these seven sliders make the nine controls of pages 7 to 9, so the
    // true peak limit shares page 7 with the buttons.
    for (const auto* leaf : {"LoudnessAlertTruePeakMax", "LoudnessAlertShortTermMax", "LoudnessAlertRangeMin",
                             "LoudnessAlertRangeMax", "LoudnessAlertMomentaryMax",
                             "LoudnessAlertDialogueRangeMin", "LoudnessAlertDialogueRangeMax"})
        AddPagedTextSliderWithLegend(path(leaf));

    // 10: saving the history.
    textButton("SaveLoudnessHistory", "Save History");
}

void LoudnessView::ProcessAdditionalPayloads(const TargetedPayload& payload)
{
    if (payload.m_targetId != m_slotId)
        return;

    ZelProperty_Int32 message;
    // A payload that can't be parsed, or a negative slot, leaves the present body in place.
    if (!VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
        return;
    const auto slot = (int)message.m_value();
    if (slot < 0)
        return;

    // The new body subscribes before the old one lets go, so the leaves they share stay
    // subscribed throughout.
    auto body = std::make_unique<LoudnessModule>(m_context, m_pluginPath, slot);
    // After the swap, body holds the previous module, or null on the first payload. It is taken
    // out of the child list and destroyed here, before the new one is added, so the page never has
    // two bodies as children.
    std::swap(m_body, body);
    if (body != nullptr)
        removeChildComponent(body.get());
    body.reset();
    ++m_bodyBuilds;

    addAndMakeVisible(*m_body);
    // Only the size of these bounds is used; the body sits at the page's own origin.
    const auto& bounds = CentreSectionConstants::kMeterViewBounds;
    m_body->setBounds(0, 0, bounds.getWidth(), bounds.getHeight());
}
} // namespace DededIdaOrvo
