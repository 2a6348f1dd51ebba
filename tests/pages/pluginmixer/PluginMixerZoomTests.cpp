// The plug-in mixer's zoom: the two percentages read from and saved to the
// settings file, and the zoom controls of the options panel whose list shows
// only while their zoom is in force.
#include "PluginMixerZoomManager.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestMouse.h"
#include "ZoomComboButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The base path of the core's zoom switch. The tests append .BoolLedState to it to report the
// switch's state, and .SendPrePress and .SendPressRelease to name the commands a click must send.
const juce::String kSwitch = "DataRoot.PluginMixer.ZoomPluginMixerPage";

/** A settings file of the test's own, saved only when asked. */
struct TemporarySettings
{
    explicit TemporarySettings(const juce::String& content = {})
    {
        // The text has to be on disk before the PropertiesFile below is built, because that
        // constructor reads the file. With empty content nothing is written here, and
        // PropertiesFile takes a file that does not exist as a valid, empty set.
        if (content.isNotEmpty())
            file.getFile().replaceWithText(content);
        juce::PropertiesFile::Options options;
        // A negative delay starts no save timer, so a change stays in memory until save() or the
        // destructor of the PropertiesFile writes it.
        options.millisecondsBeforeSaving = -1;
        settings = std::make_unique<juce::PropertiesFile>(file.getFile(), options);
    }

    // Declared before settings so that it is destroyed after it: a write still pending lands in
    // the file first, then TemporaryFile deletes it.
    juce::TemporaryFile file{".properties"};
    std::unique_ptr<juce::PropertiesFile> settings;
};

int Int(const juce::Value& value)
{
    return static_cast<int>(value.getValue());
}
} // namespace

TEST(PluginMixerZoomManager, ReadsBothScalesAsPercentagesHeldToTheListsRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        juce::var defaultScale, overviewScale; // void: no entry
        int defaultPercent, overviewPercent;
    };
    // The expected numbers fix the rule: the percentage is the scale times 100, held to 50 to 200
    // for both zooms, though a value that is zero, negative, infinite or no number gives 0. So 2.5
    // becomes 200, and 0.004, which is 0.4 %, becomes 50 and not 0.
    const Case cases[] = {
        {"stored scales", 1.25, 0.6, 125, 60},
        {"no entries", {}, {}, 100, 75},
        {"zero", 0.0, "0", 0, 0},
        {"not a number", nan, "NaN", 0, 0},
        {"infinite", "inf", 1.0e300, 0, 200},
        {"too large", 5.0, 2.5, 200, 200},
        {"negative", -1.0, "-0.75", 0, 0},
        {"too small", 0.1, 0.004, 50, 50},
        {"text", "large", "", 0, 0},
        {"single-precision product", 0.65, 0.95, 65, 95},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TemporarySettings file;
        if (!c.defaultScale.isVoid())
            file.settings->setValue(PluginMixerZoomManager::kDefaultKey, c.defaultScale);
        if (!c.overviewScale.isVoid())
            file.settings->setValue(PluginMixerZoomManager::kOverviewKey, c.overviewScale);
        // Taken after the entries are set and before the manager exists, so a scale out of range
        // must stay as stored: 5.0 reads as 200 yet may not be rewritten as 2.0.
        const auto before = file.settings->getAllProperties();

        PluginMixerZoomManager zoom(file.settings.get());
        EXPECT_EQ(Int(zoom.m_defaultPercent), c.defaultPercent);
        EXPECT_EQ(Int(zoom.m_overviewPercent), c.overviewPercent);
        // juce::Value tells its listeners asynchronously, so a write-back would come only once the
        // queue has run. Without this line the comparison below could pass too early.
        TestMessagePump::RunPending();
        EXPECT_EQ(file.settings->getAllProperties(), before) << "loading writes nothing back";
    }
}

TEST(PluginMixerZoomManager, SavesEachChangedPercentageAsTheSinglePrecisionFraction)
{
    TemporarySettings file;
    {
        PluginMixerZoomManager zoom(file.settings.get());
        zoom.m_defaultPercent = 150;
        zoom.m_overviewPercent = 65;
        TestMessagePump::RunPending();
        EXPECT_EQ(file.settings->getDoubleValue(PluginMixerZoomManager::kDefaultKey), 1.5);
        const auto stored = file.settings->getDoubleValue(PluginMixerZoomManager::kOverviewKey);
        // In single precision 65 * 0.01f is about 0.64999998, while 150 * 0.01f above comes out as
        // exactly 1.5.
        EXPECT_EQ(stored, static_cast<double>(65 * 0.01f));
        EXPECT_NE(stored, 0.65) << "the product is taken in single precision";

        // 0 can be held as a percentage but is saved as 1.0, so a later load would give 100 and
        // not 0.
        zoom.m_defaultPercent = 0;
        TestMessagePump::RunPending();
        EXPECT_EQ(file.settings->getDoubleValue(PluginMixerZoomManager::kDefaultKey), 1.0)
            << "0 is the page's 100 %";
        // Leaves a value other than the default 100 in the file, so the reread below can't pass on
        // a missing entry.
        zoom.m_defaultPercent = 125;
        TestMessagePump::RunPending();
    }

    ASSERT_TRUE(file.settings->save());
    // The saved text goes into a second file with its own PropertiesFile, so the percentages come
    // back from disk and not from memory. The overview's 0.64999998 has to be rounded: 64.999998
    // cut off would give 64.
    TemporarySettings reread(file.file.getFile().loadFileAsString());
    PluginMixerZoomManager again(reread.settings.get());
    EXPECT_EQ(Int(again.m_defaultPercent), 125);
    EXPECT_EQ(Int(again.m_overviewPercent), 65) << "the stored product reads back as 65";
}

TEST(PluginMixerZoomManager, WithoutUsableSettingsStartsAtTheDefaultsAndWritesNothing)
{
    PluginMixerZoomManager none(nullptr);
    EXPECT_EQ(Int(none.m_defaultPercent), 100);
    EXPECT_EQ(Int(none.m_overviewPercent), 75);
    none.m_defaultPercent = 175;
    TestMessagePump::RunPending();
    EXPECT_EQ(Int(none.m_defaultPercent), 175) << "the value still changes for this run";

    TemporarySettings broken("this is not a settings file");
    // Asserted, because the checks after it mean something only if PropertiesFile has rejected the
    // text.
    ASSERT_FALSE(broken.settings->isValidFile());
    PluginMixerZoomManager zoom(broken.settings.get());
    EXPECT_EQ(Int(zoom.m_defaultPercent), 100);
    zoom.m_overviewPercent = 50;
    TestMessagePump::RunPending();
    // Not even the copy in memory may take the key, or a later save would write it over the
    // unreadable file.
    EXPECT_FALSE(broken.settings->containsKey(PluginMixerZoomManager::kOverviewKey));
}

namespace
{
// Two controls on one switch path, one manager and one core. The flag sets which state of the
// switch a control stands for: false is the default zoom, lit when the switch is on, and true the
// overview, lit when it is off.
struct ZoomControls : ::testing::Test
{
    ZoomControls()
    {
        for (auto* control : {&defaultZoom, &overviewZoom})
        {
            control->setBounds(0, 0, 120, 18);
            control->RegisterChildren();
        }
    }
    // Runs before the members are destroyed, so the controls are deregistered while comms and the
    // manager still exist.
    ~ZoomControls() override
    {
        for (auto* control : {&defaultZoom, &overviewZoom})
            control->DeregisterChildren();
    }

    void ReportSwitch(bool on)
    {
        // Plays the core's report, then the queue is run so that the controls have taken it in
        // before a test looks at them.
        comms.InjectBool(kSwitch + ".BoolLedState", on);
        TestMessagePump::RunPending();
    }

    static juce::StringArray Items(juce::ComboBox& list)
    {
        juce::StringArray items;
        // Puts id and text in one string, as in 125:125 %, so one comparison covers both and the
        // order too. The ids are the percentages themselves.
        for (int i = 0; i < list.getNumItems(); ++i)
            items.add(juce::String(list.getItemId(i)) + ":" + list.getItemText(i));
        return items;
    }

    RecordingCommsManager comms;
    std::shared_ptr<PluginMixerZoomManager> zoom = std::make_shared<PluginMixerZoomManager>(nullptr);
    ZoomComboButton defaultZoom{kSwitch, false, zoom, comms};
    ZoomComboButton overviewZoom{kSwitch, true, zoom, comms};
};
} // namespace

TEST_F(ZoomControls, EachListOffersItsPercentagesAndSelectsTheManagersOne)
{
    EXPECT_EQ(defaultZoom.GetModeButton().getButtonText(), "Default");
    EXPECT_EQ(overviewZoom.GetModeButton().getButtonText(), "Overview");
    EXPECT_EQ(defaultZoom.GetPercentageList().getName(), "Default zoom options");
    EXPECT_EQ(overviewZoom.GetPercentageList().getName(), "Overview zoom options");
    EXPECT_EQ(Items(defaultZoom.GetPercentageList()),
              juce::StringArray({"100:100 %", "125:125 %", "150:150 %", "175:175 %", "200:200 %"}));
    EXPECT_EQ(Items(overviewZoom.GetPercentageList()),
              juce::StringArray({"50:50 %", "60:60 %", "65:65 %", "70:70 %", "75:75 %", "80:80 %", "85:85 %",
                                 "90:90 %", "95:95 %"}));
    EXPECT_EQ(defaultZoom.GetPercentageList().getSelectedId(), 100);
    EXPECT_EQ(overviewZoom.GetPercentageList().getSelectedId(), 75);
    EXPECT_FALSE(defaultZoom.GetPercentageList().getWantsKeyboardFocus());

    // ComboBox passes on a selection asynchronously by default, so the manager has its 150 only
    // after the queue has run.
    defaultZoom.GetPercentageList().setSelectedId(150);
    TestMessagePump::RunPending();
    EXPECT_EQ(Int(zoom->m_defaultPercent), 150) << "picking an item sets the manager's percentage";

    zoom->m_overviewPercent = 85;
    TestMessagePump::RunPending();
    EXPECT_EQ(overviewZoom.GetPercentageList().getSelectedId(), 85)
        << "a percentage set elsewhere is selected";

    // 110 falls between the items 100 and 125. Id 0 is what ComboBox returns when nothing is
    // selected.
    zoom->m_defaultPercent = 110;
    TestMessagePump::RunPending();
    EXPECT_EQ(defaultZoom.GetPercentageList().getSelectedId(), 0)
        << "a percentage off the list selects nothing";
}

TEST_F(ZoomControls, OnlyTheListOfTheZoomInForceShowsJoinedToItsLitButton)
{
    const auto shows = [](ZoomComboButton& control, bool lit)
    {
        auto& button = control.GetModeButton();
        EXPECT_EQ(button.getToggleState(), lit);
        EXPECT_EQ(control.GetPercentageList().isVisible(), lit);
        EXPECT_EQ(button.isConnectedOnRight(), lit);
        EXPECT_FALSE(button.isConnectedOnLeft());
        if (lit)
        {
            // The 120 pixels split into 101 for the button, 1 of gap and 18 for the list, which
            // therefore starts at 102.
            EXPECT_EQ(control.GetPercentageList().getBounds(), juce::Rectangle<int>(102, 0, 18, 18));
            EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(0, 0, 101, 18));
        }
        else
        {
            EXPECT_EQ(button.getBounds(), juce::Rectangle<int>(0, 0, 120, 18));
        }
    };

    {
        // A third state beside on and off: until the first report neither control is lit, and both
        // buttons keep the full width.
        SCOPED_TRACE("before the core reports the switch");
        shows(defaultZoom, false);
        shows(overviewZoom, false);
    }
    {
        SCOPED_TRACE("switch on: the default zoom");
        ReportSwitch(true);
        shows(defaultZoom, true);
        shows(overviewZoom, false);
    }
    {
        SCOPED_TRACE("switch off: the overview zoom");
        ReportSwitch(false);
        shows(defaultZoom, false);
        shows(overviewZoom, true);
    }
}

TEST_F(ZoomControls, OnlyTheUnlitButtonAsksTheCoreToChangeZoom)
{
    ReportSwitch(true);
    // Drops whatever has been logged so far, so that the empty list checked below is down to the
    // click alone.
    comms.ClearLog();

    TestMouse::Press(defaultZoom.GetModeButton());
    TestMouse::Release(defaultZoom.GetModeButton());
    EXPECT_TRUE(comms.Commands().isEmpty()) << "the lit button sends nothing";

    TestMouse::Press(overviewZoom.GetModeButton());
    TestMouse::Release(overviewZoom.GetModeButton());
    EXPECT_EQ(comms.Commands(), juce::StringArray(kSwitch + ".SendPrePress", kSwitch + ".SendPressRelease"));

    // The new state comes to the controls as a report from the core, which the test has to give
    // itself after the click.
    ReportSwitch(false);
    EXPECT_FALSE(defaultZoom.GetPercentageList().isVisible());
    EXPECT_TRUE(overviewZoom.GetPercentageList().isVisible());
}
