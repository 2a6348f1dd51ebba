// The larger model's mixer page against the real stand-in core, over loopback, with the client's
// own connection code: what a user does on the page goes to the core, and what the page shows
// afterwards is the core's answer.
#include "AIMFaderSection.h"
#include "AIMMirrorRoutingSection.h"
#include "AIMOptionsPanel.h"
#include "AIMSettingsPanel.h"
#include "AIMSettingsPopup.h"
#include "AIMStrip.h"
#include "AIMStripContainer.h"
#include "AudioInterfaceMixerContent.h"
#include "InterfaceMixerPages.h"
#include "LoopbackCoreTest.h"
#include "MeterDataChangeListener.h"
#include "MeterDataDistributor.h"
#include "MixerBlockers.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "VantorPopupZone.h"

namespace
{
using namespace LoopbackCore;

class MixerZone : public juce::Component, public VantorPopupZone
{
};

/** A left press and release on the control, as a click sends its commands. */
void Click(juce::Component& control)
{
    TestMouse::Press(control);
    TestMouse::Release(control);
}

/** The level and peak of one Mistral level meter slot, datagram by datagram. */
class SlotWatcher : public MeterDataChangeListener
{
public:
    explicit SlotWatcher(int slot)
        : MeterDataChangeListener(Vantor::ZelProperties::GMG_UsbAudioDevice, 1, slot)
    {
    }

    void OnDataChange() override
    {
        const auto& values = GetFrontValues();
        if (!values.m_currentValues.empty() && !values.m_peakValues.empty())
            m_frames.push_back({values.m_currentValues[0], values.m_peakValues[0]});
    }

    /** From the next `count` frames: whether every peak stood at its value, and whether a peak
        ever fell. */
    struct Seen
    {
        bool peaksAreValues = true, peakFell = false;
        size_t frames = 0;
    };
    Seen Watch(size_t count)
    {
        m_frames.clear();
        PumpUntil([&] { return m_frames.size() >= count; });
        Seen seen;
        seen.frames = m_frames.size();
        for (size_t i = 0; i < m_frames.size(); ++i)
        {
            seen.peaksAreValues = seen.peaksAreValues && m_frames[i].second == m_frames[i].first;
            seen.peakFell = seen.peakFell || (i > 0 && m_frames[i].second < m_frames[i - 1].second);
        }
        return seen;
    }

private:
    std::vector<std::pair<float, float>> m_frames;
};

class MistralPageEndToEnd : public LoopbackCoreTest
{
protected:
    MistralPageEndToEnd()
    {
        // The page's meters read the process-wide distributor: this test's connection feeds it.
        MeterDataDistributor::deleteInstance();
        MeterDataDistributor::CreateInstance(m_comms);
    }

    ~MistralPageEndToEnd() override
    {
        if (m_content != nullptr)
        {
            m_panel->DeregisterChildren();
            m_content->DeregisterChildren();
        }
        m_panel.reset();
        m_content.reset();
        MeterDataDistributor::deleteInstance();
    }

    AIMSettingsPopup& Popup() const
    {
        return *dynamic_cast<AIMSettingsPopup*>(m_content->GetPopupFrame().GetContent());
    }

    /** Connects, then builds the page and its options panel as the page view does, in a zone of
        the window's size, and waits until its strips are built and the core's answers have filled them in. */
    void Start()
    {
        Connect();
        if (HasFatalFailure())
            return;
        // The zone stands in for the window's root, the parent of the page's popovers.
        auto context = TestPageContext::Make(m_comms, juce::Value(juce::var(VantorOrvo::Authorised)));
        context.popoverParent = &m_zone;
        auto built = InterfaceMixerPages::BuildMistral("DataRoot", context);
        m_content.reset(static_cast<AudioInterfaceMixerContent*>(built.content.release()));
        m_panel.reset(static_cast<AIMOptionsPanel*>(built.optionsPanel.release()));
        m_zone.setSize(1328, 810);
        m_zone.addAndMakeVisible(*m_content);
        m_content->setBounds(136, 0, 1192, 810);
        m_zone.addAndMakeVisible(*m_panel);
        m_panel->setBounds(0, 0, 136, 810);
        m_content->RegisterChildren();
        m_panel->RegisterChildren();
        ASSERT_TRUE(PumpUntil([this] { return !m_content->IsFillingIn(); })) << "the input strips are built";
        ASSERT_TRUE(PumpUntil([this] { return Strip(0).isVisible() && Strip(1).isVisible(); }))
            << m_core.ReadLog();
    }

    /** Input strip `index` of the analogue group. */
    AIMStrip& Strip(int index) const { return *m_content->GetStripContainer().GetGroup(0)[index]; }

    VantorDropDownStringList& MirrorOf(int strip) const
    {
        return Strip(strip).GetFaderSection().GetMirrorRouting()->GetDropDown();
    }

    MixerZone m_zone;
    std::unique_ptr<AudioInterfaceMixerContent> m_content;
    std::unique_ptr<AIMOptionsPanel> m_panel;
};
} // namespace

TEST_F(MistralPageEndToEnd, AMirrorRouteChosenOnASecondStripMovesThereFromTheFirst)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto &first = MirrorOf(0), &second = MirrorOf(1);
    // The first entry after "Off": an output, badged with the source mirrored there.
    constexpr int kOutput = 2;
    const auto badge = [](juce::ComboBox& list)
    { return list.getItemText(list.indexOfItemId(kOutput)).fromFirstOccurrenceOf("<--", false, false); };
    ASSERT_TRUE(PumpUntil([&] { return badge(first) == "None#None" && badge(second) == "None#None"; }))
        << badge(first) << ", " << badge(second);
    EXPECT_EQ(first.getSelectedId(), 0) << "nothing mirrored at start";

    first.setSelectedId(kOutput, juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return badge(second) == "Analogue 1#Analogue 1"; })) << badge(second);
    EXPECT_EQ(first.getSelectedId(), kOutput);

    second.setSelectedId(kOutput, juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return badge(first) == "Analogue 2#Analogue 2"; })) << badge(first);
    EXPECT_EQ(first.getSelectedId(), 0) << "the output left the first strip";
    EXPECT_EQ(second.getSelectedId(), kOutput);
}

TEST_F(MistralPageEndToEnd, L25TypedForAPanComesBackAsTheCoresL25)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* pan = Strip(0).GetFaderSection().GetMonoPan();
    ASSERT_NE(pan, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return pan->m_displayString.toString() == "C"; })) << m_core.ReadLog();

    PopoverOf(m_content->GetTooltipManager(), pan).GetValueLabel().setText("L25", juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return pan->m_displayString.toString() == "L25"; }))
        << pan->m_displayString.toString();
    EXPECT_NEAR(pan->getValue(), pan->getMinimum() + (pan->getMaximum() - pan->getMinimum()) * 0.375, 1e-6)
        << "a quarter of the way to the left";
}

TEST_F(MistralPageEndToEnd, MonoSumOnAUserKeyChangesItsLegendAndAPressLightsMono)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto& settings = m_content->GetSettingsPanel();
    auto& key = settings.GetUserButton(0);
    auto& menu = settings.GetUserMenu(0).m_dropDown;
    auto& mono = settings.GetMonitorButton(AIMSettingsPanel::Mono);
    ASSERT_TRUE(
        PumpUntil([&] { return menu.indexOfItemId(Vantor::ZelProperties::MonitorMonoSum + 1) >= 0; }));
    ASSERT_TRUE(PumpUntil([&] { return key.isEnabled() && key.getButtonText() == "DIM"; }))
        << "the first key starts as DIM: " << key.getButtonText();
    EXPECT_FALSE(mono.getToggleState());

    menu.setSelectedId(Vantor::ZelProperties::MonitorMonoSum + 1, juce::sendNotificationSync);
    EXPECT_TRUE(PumpUntil([&] { return key.getButtonText() == "MONO"; })) << key.getButtonText();

    Click(key);
    EXPECT_TRUE(PumpUntil([&] { return mono.getToggleState() && key.getToggleState(); }))
        << "MONO lit, and the key with it";
}

TEST_F(MistralPageEndToEnd, TheIOModeButtonShowsTheOverlayAndANewRateSwapsItsPicture)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* overlay = dynamic_cast<MistralMixerBlocker*>(m_content->GetOverlay());
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_panel->GetIOModeButton().isEnabled(); }));
    EXPECT_FALSE(overlay->isVisible());

    Click(m_panel->GetIOModeButton());
    ASSERT_TRUE(PumpUntil([&] { return overlay->isVisible(); })) << "no overlay in I/O mode";
    EXPECT_EQ(overlay->GetPictureShown(), MistralMixerBlocker::Picture48k);

    // "96 kHz", the fourth rate of the list.
    auto& rates = m_content->GetSettingsPanel().GetSampleRateDropDown();
    ASSERT_TRUE(PumpUntil([&] { return rates.getNumItems() >= 6; }));
    rates.setSelectedId(4, juce::sendNotificationSync);
    EXPECT_TRUE(PumpUntil([&] { return overlay->GetPictureShown() == MistralMixerBlocker::Picture96k; }))
        << "the overlay shows the picture of " << rates.getText();
    EXPECT_TRUE(overlay->GetSpdifSource().isVisible()) << "S/PDIF carries a source at 96 kHz";

    Click(m_panel->GetIOModeButton());
    EXPECT_TRUE(PumpUntil([&] { return !overlay->isVisible(); }));
}

TEST_F(MistralPageEndToEnd, ThePeakHoldChoiceChangesHowTheMetersPeaksFollowTheirValues)
{
    Start();
    ASSERT_FALSE(HasFatalFailure());
    SlotWatcher watcher(1); // analogue 1
    auto& none = Popup().GetPeakHoldButton(0);
    auto& untilCleared = Popup().GetPeakHoldButton(2);
    ASSERT_TRUE(PumpUntil([&] { return Popup().GetPeakHoldButton(1).getToggleState(); })) << "3 s at start";
    // 25 datagrams a second: two seconds of them.
    auto seen = watcher.Watch(50);
    ASSERT_GE(seen.frames, 50u) << m_core.ReadLog();
    EXPECT_FALSE(seen.peaksAreValues) << "peaks hold above the values";

    Click(none);
    ASSERT_TRUE(PumpUntil([&] { return none.getToggleState(); }));
    watcher.Watch(3); // what was on its way
    seen = watcher.Watch(50);
    EXPECT_TRUE(seen.peaksAreValues) << "without a hold the peaks are the values";

    Click(untilCleared);
    ASSERT_TRUE(PumpUntil([&] { return untilCleared.getToggleState(); }));
    watcher.Watch(3);
    seen = watcher.Watch(100);
    EXPECT_FALSE(seen.peaksAreValues);
    EXPECT_FALSE(seen.peakFell) << "held until cleared, over four seconds";
}
