// The DAW-command keys: their wide and paged forms, their colours and labels
// from the core, and where their settings popup goes.
#include "DawCommandButtons.h"
#include "DawCommandSettingsPopup.h"
#include "RecordingCommsManager.h"
#include "RepaintCounter.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"
#include "VantorPopupZone.h"

#include <gtest/gtest.h>

namespace
{
// Declared before kPageNumber, which is built from it: namespace-scope variables in one file are
// initialised in the order they are defined.
const juce::String kPage{"DataRoot.PluginMixer"};
const juce::String kPageNumber{kPage + ".CustomisableKeysPageNumber.IntValue"};

// `key` counts from 1 as the core's paths do, while GetKey() counts from 0: Configuration(3,
// "Colour.EnumValue") gives "DataRoot.PluginMixer.CustomisableKeyConfiguration3.Colour.EnumValue",
// which the tests check on GetKey(2).
juce::String Configuration(int key, const char* leaf)
{
    return kPage + ".CustomisableKeyConfiguration" + juce::String(key) + "." + leaf;
}

// Compares every third pixel in both directions, so a 196 by 66 picture takes 66 x 22 = 1452
// samples; a difference lying wholly between the samples goes unnoticed.
bool SameImage(const juce::Image& a, const juce::Image& b)
{
    // Equal bounds come first, because the loops below take their limits from `a` alone and would
    // otherwise read outside a smaller `b`.
    if (a.getBounds() != b.getBounds())
        return false;
    const juce::Image::BitmapData da(a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db(b, juce::Image::BitmapData::readOnly);
    for (int y = 0; y < a.getHeight(); y += 3)
        for (int x = 0; x < a.getWidth(); x += 3)
            if (da.getPixelColour(x, y) != db.getPixelColour(x, y))
                return false;
    return true;
}

/** A stand-in for the shell's content zone, holding a page content. */
struct Zone : juce::Component, VantorPopupZone
{
};

// The order of the members matters: the context is made from comms and the keys from the context,
// and destruction runs the other way, so the keys go while both still exist.
struct DawCommandButtonsTest : ::testing::Test
{
    RecordingCommsManager comms;
    VantorOrvo::PageContext context = TestPageContext::Make(comms);
    DawCommandButtons keys{kPage, context};
};
} // namespace

// Checks both sides of the limit, 841 wide and 840 paged, on one group, so the second half also
// shows what is carried over from the wide form.
TEST_F(DawCommandButtonsTest, NarrowerThan841PagesTheKeysFourAtATime)
{
    EXPECT_EQ(keys.GetCurrentPage(), 1) << "page 1 before the core says otherwise";

    keys.setSize(841, 41);
    EXPECT_FALSE(keys.IsPaged());
    EXPECT_FALSE(keys.GetPageKeyContainer().isVisible());
    // Page 2 ends at 404 + 400 = 804, where the settings key begins; that key ends at 837, 4
    // pixels short of the right edge.
    EXPECT_EQ(keys.GetPage(2).getBounds(), juce::Rectangle<int>(404, 4, 400, 33));
    EXPECT_EQ(keys.GetSettingsKey().getBounds(), juce::Rectangle<int>(804, 5, 33, 33));
    EXPECT_EQ(keys.GetBackground().getBounds(), juce::Rectangle<int>(0, 0, 841, 41));

    // Sent while the wide form ignores it for visibility. The number is kept all the same: once
    // the group narrows to 840, page 2 shows without a further message.
    comms.InjectInt(kPageNumber, 2);
    EXPECT_TRUE(keys.GetPage(1).isVisible() && keys.GetPage(2).isVisible())
        << "the wide form shows both pages";

    keys.setSize(840, 41);
    EXPECT_TRUE(keys.IsPaged());
    EXPECT_TRUE(keys.GetPageKeyContainer().isVisible());
    EXPECT_FALSE(keys.GetPage(1).isVisible());
    EXPECT_TRUE(keys.GetPage(2).isVisible());
    EXPECT_EQ(keys.GetPage(2).getBounds(), juce::Rectangle<int>(4, 4, 400, 33));
    EXPECT_EQ(keys.GetPageKey().getBounds(), juce::Rectangle<int>(0, 0, 19, 33));
    EXPECT_EQ(keys.GetSettingsKey().getBounds(), juce::Rectangle<int>(420, 5, 19, 33));
    EXPECT_EQ(keys.GetOverlay().getBounds(), juce::Rectangle<int>(0, 0, 446, 41));
    // The picture is twice as wide as the 446 pixel overlay.
    EXPECT_EQ(keys.GetBackground().getImage().getWidth(), 892);

    comms.InjectInt(kPageNumber, 1);
    EXPECT_TRUE(keys.GetPage(1).isVisible());
    EXPECT_FALSE(keys.GetPage(2).isVisible());

    // A number out of range is not clamped to the nearest page.
    comms.InjectInt(kPageNumber, 3);
    EXPECT_FALSE(keys.GetPage(1).isVisible() || keys.GetPage(2).isVisible()) << "no such page: neither shows";

    // Keys 1-4 and 5-8 stand 100 pixels apart on their pages.
    for (int i = 0; i < DawCommandButtons::kNumKeys; ++i)
        EXPECT_EQ(keys.GetKey(i).getBounds(), juce::Rectangle<int>((i % 4) * 100, 0, 98, 33)) << i;
}

// The expected picture is the top left 196 by 66 of the colour's image, twice the key's 98 by 33
// size.
TEST_F(DawCommandButtonsTest, KeysTakeTheColourPictureOfTheirLedColourAndKeepItForOthers)
{
    auto& key = keys.GetKey(2);
    for (int value = 0; value < DawCommandButtons::kNumKeyColours; ++value)
    {
        comms.InjectInt(Configuration(3, "Colour.EnumValue"), value);
        EXPECT_TRUE(SameImage(key.GetImage(VantorImageButton::OffNormal),
                              keys.GetKeyColourImage(value).getClippedImage({0, 0, 196, 66})))
            << value;
    }

    // A known colour goes in first, so that a key left alone by the next values can be told by
    // picture 5.
    comms.InjectInt(Configuration(3, "Colour.EnumValue"), 5);
    for (int other : {13, 14})
    {
        comms.InjectInt(Configuration(3, "Colour.EnumValue"), other);
        EXPECT_TRUE(SameImage(key.GetImage(VantorImageButton::OffNormal),
                              keys.GetKeyColourImage(5).getClippedImage({0, 0, 196, 66})))
            << "Lamp and Black keep the picture: " << other;
    }
    // Key 4 was sent no colour, so it still has the picture of colour 0 that it started with.
    EXPECT_TRUE(SameImage(keys.GetKey(3).GetImage(VantorImageButton::OffNormal),
                          keys.GetKeyColourImage(0).getClippedImage({0, 0, 196, 66})))
        << "other keys are untouched";
}

TEST_F(DawCommandButtonsTest, LabelsRepaintTheirKeyOnlyWhenTheTextChanges)
{
    // JUCE drops repaints of a hidden or empty component, so the group is laid out before
    // counting; without a size the first check would fail and the later "repaints nothing" would
    // pass for the wrong reason.
    keys.setSize(841, 41);
    keys.setVisible(true);
    auto& key = keys.GetKey(0);
    auto& counter = RepaintCounter::InstallOn(key);

    comms.InjectString(Configuration(1, "CustomName.StringDisplay"), "Save");
    EXPECT_EQ(key.getButtonText(), "Save");
    EXPECT_FALSE(counter.areas.empty());

    // Forgets the repaints of the first "Save", leaving only what the repeated text causes.
    counter.Clear();
    comms.InjectString(Configuration(1, "CustomName.StringDisplay"), "Save");
    EXPECT_TRUE(counter.areas.empty()) << "the same text again repaints nothing";

    comms.InjectBody(Configuration(1, "CustomName.StringDisplay"), {});
    EXPECT_EQ(key.getButtonText(), "") << "an empty body clears the label";
    EXPECT_EQ(keys.GetKey(1).getButtonText(), "");
}

TEST_F(DawCommandButtonsTest, KeysStayVisibleWhateverTheirOutputValidity)
{
    keys.RegisterChildren();
    const auto keyPath = kPage + ".CustomisableKey4";
    // Output validity is not even subscribed to; the value is injected anyway to show that it
    // would not hide the key.
    EXPECT_FALSE(comms.Subscribed().contains(keyPath + ".OutputValid"));
    comms.InjectValidity(keyPath + ".OutputValid", 1);
    EXPECT_TRUE(keys.GetKey(3).isVisible());
    // Input validity does count, but for enablement only: 1 disables the key and 2 enables it
    // again.
    comms.InjectValidity(keyPath + ".InputValid", 1);
    EXPECT_FALSE(keys.GetKey(3).isEnabled());
    comms.InjectValidity(keyPath + ".InputValid", 2);
    EXPECT_TRUE(keys.GetKey(3).isEnabled());

    // Drops what was logged so far, so the comparison below sees the commands of the press alone.
    comms.ClearLog();
    keys.GetKey(3).mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {5.0f, 5.0f},
                                              juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                              1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &keys.GetKey(3), &keys.GetKey(3),
                                              juce::Time::getCurrentTime(), {5.0f, 5.0f},
                                              juce::Time::getCurrentTime(), 1, false));
    // Mouse down alone sends both commands, in this order; no mouse up is delivered here.
    EXPECT_EQ(comms.Commands(), juce::StringArray(keyPath + ".SendPrePress", keyPath + ".SendPressRelease"));
    keys.DeregisterChildren();
}

TEST_F(DawCommandButtonsTest, TheSettingsPopupJoinsTheContentZoneOnceThePageHasASize)
{
    // The popup follows the page content, which outlives the group, as the page's own members do.
    Zone zone;
    juce::Component pageContent;
    zone.setSize(1200, 800);
    zone.addAndMakeVisible(pageContent);
    auto group = std::make_unique<DawCommandButtons>(kPage, context);
    pageContent.addAndMakeVisible(*group);

    group->setSize(841, 41);
    EXPECT_FALSE(group->ArePopupsAdded()) << "a page without a size waits";

    pageContent.setSize(1200, 800);
    // JUCE's setSize does nothing when the size is unchanged, so the width goes from 841 to 840 to
    // give the group a fresh resize now that the page has its size.
    group->setSize(840, 41);
    ASSERT_TRUE(group->ArePopupsAdded());
    auto& popup = group->GetSettingsPopup();
    // The popup is a child of the zone, not of the group or the page content, so it can cover all
    // 1200 by 800 of it.
    EXPECT_EQ(popup.getParentComponent(), &zone);
    EXPECT_EQ(popup.getBounds(), zone.getLocalBounds());
    EXPECT_TRUE(dynamic_cast<DawCommandSettingsPopup*>(popup.GetContent()) != nullptr);
    EXPECT_TRUE(comms.Subscribed().contains(kPage + ".AvailableDawCommands.ItemString"))
        << "the popup's controls subscribe when it is placed";

    // The settings key opens it, and closing it turns the key off.
    group->GetSettingsKey().setToggleState(true, juce::sendNotificationSync);
    // Checked without pumping messages, as the toggle above notifies synchronously; the key
    // turning off after the close is waited for with messages running.
    EXPECT_TRUE((bool)popup.m_shown.getValue());
    popup.ClosePopup();
    EXPECT_TRUE(TestMessagePump::RunUntil([&] { return !group->GetSettingsKey().getToggleState(); }));
    // The group goes while the page content and the zone, the parents of the group and its popup,
    // still exist.
    group.reset();
}
