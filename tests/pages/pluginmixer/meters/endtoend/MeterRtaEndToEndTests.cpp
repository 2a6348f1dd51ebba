// The analyser page hosted in a window on the selected meter plug-in's path, against the real
// stand-in core over loopback: the body fills with the core's band levels, and a click on the
// 1 kHz bar selects that band through the core's echo, which the readouts then name. A
// screenshot of the page is kept in build/screenshots/.
#include "CentreSectionConstants.h"
#include "MeterEndToEndFixture.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterRtaView.h"
#include "TestMouse.h"

namespace
{
using namespace MeterEndToEnd;

/** Holds the plug-in path the page refers to and shows the page where the view container would. */
class RtaHarness : public VantorOrvo::ContentContainer
{
public:
    explicit RtaHarness(const VantorOrvo::PageContext& context) : m_page(context, m_path)
    {
        const auto bounds = CentreSectionConstants::kMeterViewBounds;
        setSize(bounds.getWidth(), bounds.getHeight() + 30);
        addAndMakeVisible(m_page);
        m_page.setBounds(getLocalBounds());
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff16181a)); }

    const VantorOrvoVmPath m_path{kPluginPath};
    MeterRtaView m_page;
};

class MeterRtaEndToEnd : public CoreFixture
{
protected:
    void Start()
    {
        auto arguments = StereoMeterPluginArguments();
        arguments.add("--still-meters");
        Connect(arguments);
        if (HasFatalFailure())
            return;
        m_harness = std::make_unique<RtaHarness>(Context());
        m_harness->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        m_harness->setVisible(true);
    }

    MeterPluginOrvoRTAModule* Body() { return m_harness->m_page.GetBody(); }

    bool BarsAreLive()
    {
        auto* body = Body();
        if (body == nullptr)
            return false;
        for (int bar = 0; bar < 31; ++bar)
            if (body->GetGraph().GetCurrentRect(bar).getHeight() <= 0.0f)
                return false;
        return body->GetReadouts().GetLabel(MeterPluginOrvoRTAReadouts::SelectedName).getText() ==
               "No Band Selected";
    }

    std::unique_ptr<RtaHarness> m_harness;
};
} // namespace

TEST_F(MeterRtaEndToEnd, AClickOnTheOneKilohertzBarSelectsItThroughTheCore)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(PumpUntil([this] { return BarsAreLive(); })) << m_core.ReadLog();
    auto& graph = Body()->GetGraph();
    EXPECT_EQ(graph.GetRange().end, -10.0f) << "the core's scale top";
    EXPECT_EQ(graph.GetRange().start, -80.0f) << "and bottom";
    EXPECT_TRUE(graph.IsPeakHoldOn());

    // Band 18 is 1 kHz: its bar spans x 238 to 250.
    graph.mouseDown(TestMouse::Event(graph, {244.0f, 100.0f}));
    ASSERT_TRUE(PumpUntil([&] { return (int)graph.GetSelectedBand().getValue() == 18; }));
    auto& readouts = Body()->GetReadouts();
    ASSERT_TRUE(PumpUntil(
        [&]
        { return readouts.GetLabel(MeterPluginOrvoRTAReadouts::SelectedName).getText() == "1.0 kHz Band"; }));
    auto& name = readouts.GetLabel(MeterPluginOrvoRTAReadouts::SelectedName);
    EXPECT_TRUE(name.isVisible());
    EXPECT_EQ(name.findColour(juce::Label::backgroundColourId),
              MeterPluginOrvoGUIConstants::RTA_Readout_SelectedColour);
    EXPECT_TRUE(readouts.GetLabel(MeterPluginOrvoRTAReadouts::SelectedNow).getText().endsWith(" dBFS"));
    Screenshot(*m_harness, "MeterRtaStereo");

    // The page goes away while the band levels keep arriving.
    m_harness.reset();
    RunUntilMetersAreUnwanted();
}
