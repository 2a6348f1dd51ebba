// The overview page hosted in a window on the selected meter plug-in's path, against the real
// stand-in core over loopback with the client's own connection and meter code: the stereo body
// fills with live meters and a Lissajous figure, the core's format cycle rebuilds the body as
// 5.1 and 7.1.4, and the page goes away cleanly while meters flow. Screenshots of the three
// bodies are kept in build/screenshots/.
#include "CentreSectionConstants.h"
#include "MeterEndToEndFixture.h"
#include "MeterOverviewView.h"
#include "MeterPluginOrvoAnalogueMeter.h"
#include "MeterPluginOrvoGUIConstants.h"
#include "MeterPluginPanel.h"
#include "MeterVuPpmView.h"
#include "VantorTextSlider.h"

#include <BinaryData.h>

#include <set>

namespace
{
using namespace MeterEndToEnd;

juce::Image Embedded(const char* data, int size)
{
    return juce::ImageCache::getFromMemory(data, size);
}

std::array<juce::Image, 7> AnalogueImages()
{
    using namespace BinaryData;
    return {Embedded(MeterPpmFace_png, MeterPpmFace_pngSize),
            Embedded(MeterPpmFaceBypassed_png, MeterPpmFaceBypassed_pngSize),
            Embedded(MeterPpmFaceActive_png, MeterPpmFaceActive_pngSize),
            Embedded(MeterVuFace_png, MeterVuFace_pngSize),
            Embedded(MeterVuFaceBypassed_png, MeterVuFaceBypassed_pngSize),
            Embedded(MeterVuFaceActive_png, MeterVuFaceActive_pngSize),
            Embedded(MeterOverloadLamp_png, MeterOverloadLamp_pngSize)};
}

/** Stands in for the meter window's view container: holds the plug-in path the page refers to
    and shows the page where the container would, with an analogue module beside it as the
    VU/PPM page would build one. */
class Harness : public VantorOrvo::ContentContainer
{
public:
    Harness(const VantorOrvo::PageContext& context)
        : m_page(context, m_path), m_analogue(context, m_path, AnalogueImages(), {}, 3, false, 0)
    {
        const auto bounds = CentreSectionConstants::kMeterViewBounds;
        setSize(bounds.getWidth() + 8 + 196, bounds.getBottom() + 12);
        addAndMakeVisible(m_page);
        m_page.setBounds(bounds.withHeight(getHeight() - bounds.getY()));
        addAndMakeVisible(m_analogue);
        m_analogue.setBounds(bounds.getRight() + 8, bounds.getY(), 196, bounds.getHeight());
        m_analogue.RegisterChildren();
    }

    ~Harness() override { m_analogue.DeregisterChildren(); }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colour(0xff16181a)); }

    const VantorOrvoVmPath m_path{kPluginPath};
    MeterOverviewView m_page;
    MeterPluginOrvoAnalogueMeter m_analogue;
};

class MeterOverviewEndToEnd : public CoreFixture
{
protected:
    void Start(const juce::StringArray& extraArguments)
    {
        // The harness shows the selected instance as the stereo meter plug-in on slot 3.
        auto arguments = StereoMeterPluginArguments();
        arguments.addArray(extraArguments);
        Connect(arguments);
        if (HasFatalFailure())
            return;
        m_harness = std::make_unique<Harness>(Context());
        m_harness->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        m_harness->setVisible(true);
    }

    MeterOverviewView& Page() { return m_harness->m_page; }

    /** What the stereo body shows, for a failure message. */
    juce::String Describe()
    {
        auto& page = Page();
        juce::String text;
        text << "connected " << (int)m_comms.HasActiveConnection() << ", slot " << page.GetMeterDataSlot()
             << ", validity " << page.GetChannelFormatValidity() << ", builds " << page.GetBuildCount();
        if (auto* bars = page.GetBarMeterModule(); bars != nullptr && bars->GetPeakBar() != nullptr)
            text << ", bars " << bars->GetBarCount() << " level "
                 << bars->GetPeakBar()->GetLevelProportion(0);
        if (auto* lissajous = page.GetLissajousGraph())
            text << ", lissajous frames " << lissajous->GetFrameRepaintCount();
        return text;
    }

    bool StereoBodyIsLive()
    {
        auto& page = Page();
        auto* bars = page.GetBarMeterModule();
        auto* lissajous = page.GetLissajousGraph();
        if (bars == nullptr || lissajous == nullptr || bars->GetPeakBar() == nullptr ||
            page.GetTextMeters()->GetMaxPeakReadout() == nullptr || lissajous->GetFrameRepaintCount() == 0)
            return false;
        return bars->GetPeakBar()->GetLevelProportion(0) > 0.2f && HasLitPixels(lissajous->GetImage());
    }

    static bool HasLitPixels(const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); y += 2)
            for (int x = 0; x < image.getWidth(); x += 2)
                if (image.getPixelAt(x, y).getGreen() > 60)
                    return true;
        return false;
    }

    juce::String ChannelNames()
    {
        auto* module = Page().GetMultiFormatBarsModule();
        if (module == nullptr)
            return {};
        juce::StringArray names;
        for (int i = 0; i < module->GetChannelCount(); ++i)
            names.add(module->GetChannel(i).GetName());
        return names.joinIntoString(" ");
    }

    bool ChannelsAreLive()
    {
        auto* module = Page().GetMultiFormatBarsModule();
        if (module == nullptr || module->GetChannelCount() == 0)
            return false;
        for (int i = 0; i < module->GetChannelCount(); ++i)
            if (module->GetChannel(i).GetPeakBar().GetLevelProportion(0) <= 0.2f)
                return false;
        return true;
    }

    std::unique_ptr<Harness> m_harness;
};

// The selector strip needs the same live core; the overview beside it does no harm.
using MeterPanelEndToEnd = MeterOverviewEndToEnd;
} // namespace

TEST_F(MeterOverviewEndToEnd, TheStereoBodyShowsLiveMetersAndALissajousFigure)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--still-meters"}));
    ASSERT_TRUE(PumpUntil([this] { return StereoBodyIsLive(); })) << Describe() << "\n" << m_core.ReadLog();
    EXPECT_EQ(Page().GetMeterDataSlot(), 3);
    EXPECT_EQ(Page().GetChannelFormatValidity(), 1);
    EXPECT_EQ(Page().GetBarMeterModule()->GetBarCount(), 2);
    EXPECT_NE(Page().GetTextMeters()->GetMaxPeakReadout()->getText(), "");
    ASSERT_TRUE(PumpUntil([this] { return m_harness->m_analogue.GetNeedle().GetLastAngle() > -0.7f; }))
        << "the VU needle moves";
    EXPECT_EQ(m_harness->m_analogue.GetTitle(), "MONO");
    Screenshot(*m_harness, "MeterOverviewStereo");
}

TEST_F(MeterOverviewEndToEnd, TheFormatCycleRebuildsTheBodyAsFivePointOneAndSevenPointOnePointFour)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--still-meters", "--meter-plugin-cycle", "--time-scale", "5"}));
    ASSERT_TRUE(PumpUntil([this] { return StereoBodyIsLive(); })) << m_core.ReadLog();

    ASSERT_TRUE(PumpUntil([this] { return ChannelNames() == "L R C LFE Ls Rs" && ChannelsAreLive(); }))
        << ChannelNames();
    EXPECT_EQ(Page().GetLissajousGraph(), nullptr);
    Screenshot(*m_harness, "MeterOverview5.1");

    ASSERT_TRUE(PumpUntil(
        [this]
        {
            return Page().GetMultiFormatBarsModule() != nullptr &&
                   Page().GetMultiFormatBarsModule()->GetChannelCount() == 12 && ChannelsAreLive();
        }))
        << ChannelNames();
    EXPECT_EQ(ChannelNames(), "L R C LFE Lss Rss Lrs Rrs Ltf Rtf Ltr Rtr");
    Screenshot(*m_harness, "MeterOverview7.1.4");

    // Back to stereo, then the page goes away while meters keep arriving.
    ASSERT_TRUE(PumpUntil([this] { return Page().GetLissajousGraph() != nullptr; }));
    m_harness.reset();
    RunUntilMetersAreUnwanted();
}

TEST_F(MeterPanelEndToEnd, TheStripShowsTheMeterPluginsAndAClickMovesTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(Start({"--still-meters"}));
    MeterPluginPanel panel(Context(), "DataRoot.PluginMixer");
    panel.setBounds(0, 0, 508, MeterPluginPanel::kFullHeight);

    const auto shownNames = [&]
    {
        juce::StringArray names;
        for (int i = 0; i < panel.GetNumSelectorButtons(); ++i)
            if (panel.GetSelectorButton(i)->isVisible())
                names.add(panel.GetSelectorButton(i)->GetDisplayName());
        return names.joinIntoString(", ");
    };
    const auto selected = [&](int index)
    { return index < panel.GetNumSelectorButtons() && panel.GetSelectorButton(index)->IsSelected(); };

    ASSERT_TRUE(PumpUntil(
        [&]
        {
            return panel.GetNumSelectorButtons() == 5 &&
                   shownNames() == "Drum Bus, Mix Bus, Lead Vocal, Dialogue Stem" && selected(1);
        }))
        << shownNames() << "\n"
        << m_core.ReadLog();
    EXPECT_TRUE(panel.GetSelectorButton(2)->IsBypassed());
    EXPECT_TRUE(panel.GetSelectorButton(1)->IsTrackSelected());

    auto& dialogue = *panel.GetSelectorButton(3);
    const auto now = juce::Time::getCurrentTime();
    dialogue.mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {10.0f, 10.0f},
                                        juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), 0.0f,
                                        0.0f, 0.0f, 0.0f, 0.0f, &dialogue, &dialogue, now, {10.0f, 10.0f},
                                        now, 1, false));
    EXPECT_FALSE(dialogue.IsSelected()) << "only the core's answer selects";
    ASSERT_TRUE(PumpUntil([&] { return selected(3) && !selected(1); })) << m_core.ReadLog();
}

namespace
{
/** The VU/PPM page where the view container would show it, on the same live core. */
class VuPpmEndToEnd : public MeterOverviewEndToEnd
{
protected:
    void StartVuPpm()
    {
        Start({});
        if (HasFatalFailure())
            return;
        m_vuPpm = std::make_unique<MeterVuPpmView>(Context(), m_path);
        m_vuPpm->setBounds(CentreSectionConstants::kMeterViewBounds.withPosition(0, 0));
        m_vuPpm->addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        m_vuPpm->setVisible(true);
    }

    void TearDown() override { m_vuPpm.reset(); }

    VantorTextSlider* FindTextSlider(const juce::String& node)
    {
        return m_vuPpm == nullptr ? nullptr : MeterEndToEnd::FindTextSlider(*m_vuPpm, node);
    }

    const VantorOrvoVmPath m_path{kPluginPath};
    std::unique_ptr<MeterVuPpmView> m_vuPpm;
};

TEST_F(VuPpmEndToEnd, NeedlesFollowTheCoreAndATypedReferenceLevelComesBack)
{
    ASSERT_NO_FATAL_FAILURE(StartVuPpm());
    ASSERT_TRUE(
        PumpUntil([&] { return m_vuPpm->GetLeftMeter() != nullptr && m_vuPpm->GetRightMeter() != nullptr; }))
        << m_core.ReadLog();

    // Both needles swing with the core's meter data.
    std::set<float> left, right;
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            if (auto* meter = m_vuPpm->GetLeftMeter())
                left.insert(meter->GetNeedle().GetLastAngle());
            if (auto* meter = m_vuPpm->GetRightMeter())
                right.insert(meter->GetNeedle().GetLastAngle());
            return left.size() >= 3 && right.size() >= 3;
        }))
        << left.size() << " and " << right.size() << " needle angles seen";

    // "-20" typed into the reference level goes to the core, which answers with its text.
    auto* reference = FindTextSlider("AnalogueMetersRefLevel");
    ASSERT_NE(reference, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return reference->GetValueLabel().getText().startsWith("-18"); }))
        << reference->GetValueLabel().getText();
    reference->GetValueLabel().showEditor();
    auto* editor = reference->GetValueLabel().getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    // As typed and confirmed with the return key (the window has no keyboard focus here, so the
    // editor's notifications are made at once rather than waiting for its posted messages).
    editor->insertTextAtCaret("-20");
    reference->textEditorTextChanged(*editor);
    ASSERT_EQ(editor->getText(), "-20");
    reference->textEditorReturnKeyPressed(*editor);
    reference->GetValueLabel().hideEditor(false);
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            return reference->GetValueLabel().getCurrentTextEditor() == nullptr &&
                   reference->GetValueLabel().getText().startsWith("-20.0");
        }))
        << reference->GetValueLabel().getText() << ", editor open "
        << (reference->GetValueLabel().getCurrentTextEditor() != nullptr) << "\n"
        << m_core.ReadLog();
}
} // namespace
