// The plug-in mixer page's strip grid against the real stand-in core over loopback:
// the core loading its project slot by slot and the page building a strip per tick,
// the sidebar's expand buttons restacking every strip and placeholder through the
// core's answer, a dropped strip reordered by the core, and the surfaces' scroll
// commands reaching the grid; the strips' meters moving with the core's and
// following the meter-source choice, every section expanded from the sidebars,
// Solo Clear, and a strip dragged by its name bar.

#include "ChannelBottom.h"
#include "ChannelFaderAssembly.h"
#include "ChannelMeterExpanded.h"
#include "ChannelMiddle.h"
#include "ChannelMiddleEmpty.h"
#include "ChannelMixer.h"
#include "ChannelTop.h"
#include "GridSidebars.h"
#include "LoopbackCoreTest.h"
#include "ManualDisplayRefresh.h"
#include "MeterDataDistributor.h"
#include "PluginMixerContent.h"
#include "TestMouse.h"
#include "TestPageContext.h"
#include "TrackLabelComponent.h"
#include "VantorOrvoBaseWidget.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace
{
using namespace LoopbackCore;

/** Every slot count the client hears, in order (the page's subscription came first, so this
    listener is served the count the page last heard, then every later one). */
class SlotCountWatcher : public PacketListener
{
public:
    explicit SlotCountWatcher(CommsManager& comms) : m_comms(comms)
    {
        m_id = m_comms.RegisterForNotifications(this, kMixer + ".NumChannelStripSlots");
    }
    ~SlotCountWatcher() override { m_comms.UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        Vantor::ZelProperties::ZelProperty_Int32 message;
        if (payload.m_targetId == m_id && VantorOrvoBaseWidget::ParsePayloadBody(payload, message) &&
            (m_values.empty() || m_values.back() != message.m_value()))
            m_values.push_back(message.m_value());
    }

    std::vector<int> m_values;

private:
    CommsManager& m_comms;
    juce::int64 m_id = 0;
};

/** Which of its paths the client has heard a value of. Registered after the page, it hears a value
    only after the page's own listeners were handed it (or, served late, after they were). */
class HeardWatcher : public PacketListener
{
public:
    HeardWatcher(CommsManager& comms, const juce::StringArray& paths) : m_comms(comms), m_count(paths.size())
    {
        for (const auto& path : paths)
            m_comms.RegisterForNotifications(this, path);
    }
    ~HeardWatcher() override { m_comms.UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override { m_heard.insert(payload.m_targetId); }

    bool HeardAll() const { return (int)m_heard.size() == m_count; }

private:
    CommsManager& m_comms;
    int m_count;
    std::set<juce::int64> m_heard;
};

class GridEndToEnd : public LoopbackCoreTest
{
protected:
    ~GridEndToEnd() override
    {
        if (m_page != nullptr)
            m_page->DeregisterChildren();
        m_page.reset();
        MeterDataDistributor::deleteInstance();
    }

    /** Connects, then builds the page as the page view does once authorised. */
    void Open(const juce::StringArray& coreArguments = {})
    {
        // As the application does: one distributor asks the core for the meter groups
        // once authorised and hands the datagrams to the meters.
        MeterDataDistributor::CreateInstance(m_comms);
        Connect(coreArguments);
        if (HasFatalFailure())
            return;
        ChannelMixer::Settings settings;
        settings.displayUserArea = juce::Rectangle<int>(0, 0, 1920, 1080);
        // The page is never on screen here: its frames are ticked by hand while waiting.
        settings.displayRefresh = &m_refresh;
        const auto context = TestPageContext::Make(m_comms);
        m_page = std::make_unique<Content::PluginMixer>(
            "DataRoot", context, std::make_unique<ChannelMixer>("DataRoot", context, settings));
        m_page->setSize(1272, 810);
        m_page->RegisterChildren();
    }

    ChannelMixer& Grid() const { return *m_page->GetChannelMixer(); }
    int Built() const { return Grid().GetMiddleParts().size(); }

    /** Waits until `count` strips are built and every one of them knows its kind. */
    bool WaitForStrips(int count)
    {
        return PumpUntil(
            [&]
            {
                if (Built() < count)
                    return false;
                for (auto* part : Grid().GetMiddleParts())
                    if ((int)part->GetPluginType() == 0)
                        return false;
                return true;
            });
    }

    /** Releases the mouse over the bottom row at slot index `slot`, ending a strip drag there. */
    void ReleaseDragOverSlot(int slot)
    {
        const juce::Point<float> at(107.0f * (float)slot + 50.0f + (float)Grid().GetBottomViewport().getX(),
                                    10.0f);
        Grid().mouseUp(TestMouse::Event(Grid(), at, juce::ModifierKeys()));
    }

    /** The meter set of a strip's expanded meter section. */
    StripMeterSet& MetersOf(int strip) const
    {
        using Section = ChannelStripExpandableSectionsManager::Section;
        auto* form = Grid().GetTopParts()[strip]->GetSections().Find(Section::Meters)->GetExpanded();
        return dynamic_cast<ChannelMeterExpanded&>(*form).GetMeters();
    }

    /** The first button below `root` (at any depth) with this text. */
    template <typename ButtonType>
    static ButtonType* FindButton(juce::Component& root, const juce::String& text)
    {
        for (auto* child : root.getChildren())
        {
            if (auto* button = dynamic_cast<ButtonType*>(child);
                button != nullptr && button->getButtonText() == text)
                return button;
            if (auto* found = FindButton<ButtonType>(*child, text))
                return found;
        }
        return nullptr;
    }

    /** Waits as PumpUntil does, ticking the page's frames. */
    bool PumpFramesUntil(const std::function<bool()>& done)
    {
        return PumpUntil(
            [&]
            {
                m_refresh.Tick();
                return done();
            });
    }

    ManualDisplayRefresh m_refresh;
    std::unique_ptr<Content::PluginMixer> m_page;
};

TEST_F(GridEndToEnd, TheLoadingProjectGrowsTheGridAStripATime)
{
    Open();
    SlotCountWatcher counts(m_comms);
    int mostBuiltAhead = 0;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            mostBuiltAhead = std::max(mostBuiltAhead, Built() - Grid().GetSlotCount());
            return Built() == 24 && !m_page->IsBuildingStrips();
        }))
        << m_core.ReadLog();
    // The core publishes its slots a bank at a time; the page never builds ahead of them.
    EXPECT_EQ(counts.m_values, std::vector<int>({8, 16, 24}));
    EXPECT_LE(mostBuiltAhead, 0);
    ASSERT_TRUE(WaitForStrips(24));
    EXPECT_TRUE(Grid().GetMiddleParts()[23]->isVisible());
    EXPECT_FALSE(Grid().GetMiddlePlaceholders()[23]->isVisible());
    EXPECT_TRUE(Grid().GetMiddlePlaceholders()[24]->isVisible());
}

TEST_F(GridEndToEnd, TheSidebarsExpandButtonRestacksStripsAndPlaceholdersOnTheCoresAnswer)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    auto* strip = Grid().GetMiddleParts()[3];
    const auto collapsed = strip->GetStackHeight();
    ASSERT_EQ(Grid().GetMiddlePlaceholders()[30]->GetStackHeight(), collapsed);

    Grid()
        .GetMiddleSidebar()
        .GetExpandButton(ChannelStripExpandableSectionsManager::Input)
        .SendPressReleaseComms();
    ASSERT_TRUE(PumpUntil([&] { return strip->GetStackHeight() == collapsed - 28 + 113; }))
        << m_core.ReadLog();
    EXPECT_EQ(Grid().GetMiddlePlaceholders()[30]->GetStackHeight(), collapsed - 28 + 113);
}

TEST_F(GridEndToEnd, ADroppedStripIsMovedByTheCore)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    ASSERT_TRUE(PumpUntil([&] { return Grid().IsStripDragValid(); }));
    std::vector<int> kinds;
    for (auto* part : Grid().GetMiddleParts())
        kinds.push_back((int)part->GetPluginType());

    // Slot index 4 dropped onto slot index 1: the core shifts 1..3 right.
    Grid().SetDragSourceIndex(4);
    Grid().SetStripDragInProgress(true);
    ReleaseDragOverSlot(1);

    auto expected = kinds;
    std::rotate(expected.begin() + 1, expected.begin() + 4, expected.begin() + 5);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (size_t i = 0; i < expected.size(); ++i)
                if ((int)Grid().GetMiddleParts()[(int)i]->GetPluginType() != expected[i])
                    return false;
            return true;
        }))
        << m_core.ReadLog();
}

TEST_F(GridEndToEnd, TheSurfacesScrollTheGrid)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    auto& middle = Grid().GetMiddleViewport();
    ASSERT_EQ(middle.getViewPositionX(), 0);

    ASSERT_TRUE(m_core.Instruct("page-command DataRoot.PluginMixer.ScrollRight.Press"));
    ASSERT_TRUE(PumpUntil([&] { return middle.getViewPositionX() == 107; })) << m_core.ReadLog();
    ASSERT_TRUE(m_core.Instruct("page-command DataRoot.PluginMixer.ScrollRight.Release"));
    ASSERT_TRUE(PumpUntil([&] { return !Grid().IsScrollTimerRunning(); }));
    const auto stopped = middle.getViewPositionX();
    PumpUntil([] { return false; }, 700);
    EXPECT_EQ(middle.getViewPositionX(), stopped);
}

TEST_F(GridEndToEnd, WithoutDawExtensionsTheSendsRowAndItsButtonGo)
{
    Open(
        {"--project-loaded", "--data", juce::String(VANTOR_STUDIO_DATA_DIR) + "/StudioNoDawExtensions.json"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    // Hidden is also how the row starts: it must have heard the extensions offered.
    HeardWatcher extensions(m_comms, {kMixer + ".Vst3ExtensionsAvailable.BoolValue",
                                      kMixer + ".ProToolsScriptingLanguageAvailable.BoolLedState",
                                      kMixer + ".LogicProOscBridgeAvailable.BoolLedState"});
    ASSERT_TRUE(PumpUntil([&] { return extensions.HeardAll(); })) << m_core.ReadLog();
    TestMessagePump::RunPending();
    EXPECT_FALSE(Grid().GetSectionsManager().GetVisible(ChannelStripExpandableSectionsManager::Sends));
    EXPECT_FALSE(
        Grid().GetMiddleSidebar().GetExpandButton(ChannelStripExpandableSectionsManager::Sends).isVisible());
}

TEST_F(GridEndToEnd, EveryKindsStripMetersMoveAndTheOutputChoiceRetargetsThem)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    ASSERT_TRUE(PumpUntil([&] { return MetersOf(0).HasMeters(); })) << m_core.ReadLog();

    // Every kind with meters (the first six slots, one of each) shows several levels within a few frames.
    const auto shownMeter = [&](int strip)
    {
        auto& meters = MetersOf(strip);
        auto* meter =
            meters.GetMeter(meters.RelevantCount() == 1 ? StripMeterSet::Mono : StripMeterSet::Left);
        return meter;
    };
    std::map<int, std::set<int>> frames;
    ASSERT_TRUE(PumpFramesUntil(
        [&]
        {
            bool all = true;
            for (int strip = 0; strip < 6; ++strip)
            {
                frames[strip].insert(shownMeter(strip)->GetMeter().GetCurrentFrame());
                all = all && frames[strip].size() >= 3;
            }
            return all;
        }))
        << [&]
    {
        juce::String seen;
        for (const auto& [strip, set] : frames)
            seen << "strip " << strip << " kind " << (int)Grid().GetTopParts()[strip]->GetPluginType() << ": "
                 << (int)set.size() << " frames, slot " << shownMeter(strip)->GetSlot() << ", group "
                 << (int)shownMeter(strip)->GetGroup() << "\n";
        return seen;
    }() << m_core.ReadLog();

    // "OUTPUT" re-targets every strip's meters to the output type.
    auto* output = FindButton<VantorOrvo::CommsTextButton>(Grid().GetTopSidebar(), "OUTPUT");
    ASSERT_NE(output, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return output->isVisible() && output->isEnabled(); }));
    output->SendPressReleaseComms();
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (int strip = 0; strip < 6; ++strip)
                if (!MetersOf(strip).IsShowingOutput() || (int)shownMeter(strip)->GetType() != 2)
                    return false;
            return true;
        }))
        << m_core.ReadLog();
}

TEST_F(GridEndToEnd, EverySectionExpandsFromTheSidebarsForEveryStrip)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    const auto folder = juce::File(VANTOR_SCREENSHOT_DIR).getChildFile("plugin-mixer-sections");
    // Tests run side by side share the folder: one of them may make it first.
    folder.createDirectory();
    ASSERT_TRUE(folder.isDirectory());

    using Section = ChannelStripExpandableSectionsManager::Section;
    const struct
    {
        juce::Component& sidebar;
        const char* text;
        Section section;
    } buttons[] = {{Grid().GetTopSidebar(), "CHAN", Section::Meters},
                   {Grid().GetMiddleSidebar(), "IN", Section::Input},
                   {Grid().GetMiddleSidebar(), "DYN", Section::Dynamics},
                   {Grid().GetMiddleSidebar(), "FILT", Section::Filters},
                   {Grid().GetMiddleSidebar(), "EQ", Section::Eq},
                   {Grid().GetMiddleSidebar(), "SENDS", Section::Sends},
                   {Grid().GetBottomSidebar(), "TRK", Section::Track},
                   {Grid().GetBottomSidebar(), "OUT", Section::Faders}};
    auto& manager = Grid().GetSectionsManager();
    for (const auto& entry : buttons)
    {
        SCOPED_TRACE(entry.text);
        auto* button = FindButton<VantorOrvo::CommsImageButton>(entry.sidebar, entry.text);
        ASSERT_NE(button, nullptr);
        const auto before = manager.GetExpanded(entry.section);
        button->SendPressReleaseComms();
        ASSERT_TRUE(PumpUntil([&] { return manager.GetExpanded(entry.section) != before; }))
            << m_core.ReadLog();
        // Every strip follows, and the sidebar's row takes the strips' height.
        for (int strip = 0; strip < 24; ++strip)
        {
            const StripSectionStack* stack = nullptr;
            if (entry.section == Section::Meters)
                stack = &Grid().GetTopParts()[strip]->GetSections();
            else if (entry.section == Section::Track || entry.section == Section::Faders)
                stack = &Grid().GetBottomParts()[strip]->GetSections();
            else
                stack = &Grid().GetMiddleParts()[strip]->GetSections();
            ASSERT_EQ(stack->Find(entry.section)->IsExpanded(), !before) << strip;
        }
        TestMessagePump::RunPending();
        const auto picture = m_page->createComponentSnapshot(m_page->getLocalBounds());
        const auto file = folder.getChildFile(juce::String(entry.text).toLowerCase() +
                                              (before ? "-collapsed.png" : "-expanded.png"));
        file.deleteFile();
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk());
        juce::PNGImageFormat().writeImageToStream(picture, stream);
    }
}

TEST_F(GridEndToEnd, SoloClearClearsEverySolo)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    using Section = ChannelStripExpandableSectionsManager::Section;
    const auto soloOf = [&](int strip)
    {
        auto* form = Grid().GetBottomParts()[strip]->GetSections().Find(Section::Faders)->GetExpanded();
        return dynamic_cast<ChannelFaderAssembly&>(*form).GetSolo();
    };
    for (int strip : {1, 4})
        soloOf(strip)->SendPressReleaseComms();
    ASSERT_TRUE(PumpUntil([&] { return soloOf(1)->getToggleState() && soloOf(4)->getToggleState(); }))
        << m_core.ReadLog();

    auto* soloClear = FindButton<VantorOrvo::CommsTextButton>(Grid().GetBottomSidebar(), "Solo Clear");
    ASSERT_NE(soloClear, nullptr);
    soloClear->SendPressReleaseComms();
    ASSERT_TRUE(PumpUntil([&] { return !soloOf(1)->getToggleState() && !soloOf(4)->getToggleState(); }))
        << m_core.ReadLog();
}

TEST_F(GridEndToEnd, AStripDraggedByItsNameBarIsMovedByTheCore)
{
    Open({"--project-loaded"});
    ASSERT_TRUE(WaitForStrips(24)) << m_core.ReadLog();
    using Section = ChannelStripExpandableSectionsManager::Section;
    auto* label = dynamic_cast<TrackLabelComponent*>(
        Grid().GetBottomParts()[4]->GetSections().Find(Section::Track)->GetMinimised());
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return label->GetDragValidity() == 2 && Grid().IsStripDragValid(); }))
        << m_core.ReadLog();
    std::vector<juce::String> names;
    const auto nameOf = [&](int strip)
    {
        return dynamic_cast<TrackLabelComponent*>(
                   Grid().GetBottomParts()[strip]->GetSections().Find(Section::Track)->GetMinimised())
            ->GetShownName();
    };
    // Every track's name has arrived before the order is taken.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (int strip = 0; strip < 24; ++strip)
                if (nameOf(strip).isEmpty())
                    return false;
            return true;
        }));
    for (int strip = 0; strip < 24; ++strip)
        names.push_back(nameOf(strip));

    // Dragged by the bar from strip index 4 onto strip index 1: the core shifts 1..3 right.
    label->mouseDrag(TestMouse::Event(*label, {20.0f, 12.0f}));
    ASSERT_TRUE(Grid().IsStripDragInProgress());
    ReleaseDragOverSlot(1);

    auto expected = names;
    std::rotate(expected.begin() + 1, expected.begin() + 4, expected.begin() + 5);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            for (int strip = 0; strip < 24; ++strip)
                if (nameOf(strip) != expected[(size_t)strip])
                    return false;
            return true;
        }))
        << [&]
    {
        juce::String shown;
        for (int strip = 0; strip < 24; ++strip)
            if (nameOf(strip) != expected[(size_t)strip])
                shown << "strip " << strip << ": " << nameOf(strip) << " / " << expected[(size_t)strip]
                      << "\n";
        return shown;
    }() << m_core.ReadLog();
}
} // namespace
