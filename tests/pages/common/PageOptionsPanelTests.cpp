/*
 * Exercises a page's options panel from its sections up: how a section derives its required height
 * from its items, how the panel hears of a new height and lays out its column again, and how
 * option buttons get their path, look and click behaviour. TestPanel supplies the derived-class
 * half: it rebuilds the flex column when a section is added, and again when the base reports a
 * changed height. A section's required height is current at once, but the panel learns of it
 * through the message loop, so the tests call Settle before they count relayouts.
 */
#include "PageOptionsPanel.h"
#include "PageOptionsSection.h"
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "TestPageContext.h"

#include <gtest/gtest.h>

namespace
{
/** A panel as the pages build theirs: sections in a column sized by their
    required heights, rebuilt whenever one changes. */
class TestPanel : public PageOptionsPanel
{
public:
    explicit TestPanel(VantorOrvoCommsManager& comms)
        : PageOptionsPanel("DataRoot.TestPage", "TEST", TestPageContext::Make(comms))
    {
    }

    // The height is brought up to date first because RebuildColumn reads it for the flex item. The
    // panel keeps a plain pointer and takes no ownership, so a section must stay alive for as long
    // as the column may be rebuilt.
    void AddSection(PageOptionsSection& section)
    {
        section.UpdateRequiredHeight();
        m_content.addAndMakeVisible(section);
        RegisterForSectionHeightChanges(section);
        m_sections.add(&section);
        RebuildColumn();
    }

    // Rebuilding only replaces the flex items. The explicit resized() is what applies them, since
    // the panel's own size has not changed and JUCE would not call it.
    void OnSectionRequiredHeightChange() override
    {
        ++m_relayouts;
        RebuildColumn();
        resized();
    }

    // Starts from an empty list, as otherwise each rebuild would add every section a second time.
    // The margin runs top, right, bottom, left: 8 px at either side turns a 136 px column into 120
    // px sections, with an 8 px gap under each.
    void RebuildColumn()
    {
        m_flexBox.items.clear();
        for (auto* section : m_sections)
            m_flexBox.items.add(juce::FlexItem(*section)
                                    .withHeight((float)section->GetRequiredHeight())
                                    .withMargin({0, 8, 8, 8}));
    }

    juce::Array<PageOptionsSection*> m_sections;
    // Counts height notifications only. The rebuild done by AddSection does not raise it.
    int m_relayouts = 0;
};

/** Lets the asynchronous height notifications arrive. */
void Settle()
{
    // Without pumping messages here, a test would read m_relayouts before the change had reached
    // the panel.
    TestMessagePump::RunFor(30);
}
} // namespace

// Looking up a missing key must not create it: after reads of the absent keys 3 and 4, the size of
// 1 comes from GetOrCreate alone.
TEST(ValueStore, MissingKeyGivesAVoidValue)
{
    Vantor::ValueStore<int> store;
    EXPECT_TRUE(store.GetValImpl(3).isVoid());
    store.GetOrCreate(3) = 7;
    EXPECT_EQ((int)store.GetValImpl(3), 7);
    EXPECT_TRUE(store.GetValImpl(4).isVoid());
    EXPECT_EQ(store.Size(), 1);
}

// A section needs 36 px plus the height and vertical margins of its counted items. Item a adds 20
// + 2 + 3 = 25 and b adds 30. When invisible items are hidden, the sum goes from 36 to 61 as a
// appears, and the section itself disappears with its last visible item. Otherwise hidden items
// count too, which gives 36 + 25 + 30 = 91 throughout.
TEST(PageOptionsSection, RequiredHeightCountsVisibleItemsWhenHidingInvisibleOnes)
{
    struct Case
    {
        bool hideInvisibleItems;
        double allHidden, oneShown;
        bool visibleWhenAllHidden;
    };
    for (const auto c :
         {Case{true, 36.0, 36.0 + 25.0, false}, Case{false, 36.0 + 25.0 + 30.0, 36.0 + 25.0 + 30.0, true}})
    {
        // JUCE components start out invisible, so both items are hidden until a is shown below; b
        // never is.
        juce::Component a, b;
        PageOptionsSection section("SECTION", c.hideInvisibleItems, TestPageContext::Styles());
        section.setVisible(true);
        section.AddComponentFlexItem(a, 20, {2, 0, 3, 0});
        section.AddComponentFlexItem(b, 30, {});
        section.UpdateRequiredHeight();
        EXPECT_DOUBLE_EQ(section.GetRequiredHeight(), c.allHidden) << c.hideInvisibleItems;

        // No UpdateRequiredHeight call follows, here or after hiding: the section has to notice
        // the visibility change of its item and recompute before setVisible returns.
        a.setVisible(true);
        EXPECT_TRUE(section.isVisible()) << c.hideInvisibleItems;
        EXPECT_DOUBLE_EQ(section.GetRequiredHeight(), c.oneShown) << c.hideInvisibleItems;

        a.setVisible(false);
        EXPECT_EQ(section.isVisible(), c.visibleWhenAllHidden) << c.hideInvisibleItems;
        EXPECT_DOUBLE_EQ(section.GetRequiredHeight(), c.allHidden) << c.hideInvisibleItems;
    }
}

// Deleting an item must drop it from both the height and the layout, or the section would be left
// with a dangling pointer. The height falls to 36 + 30 = 66 without another update call, and b
// moves up to y = 30, the place right below the title.
TEST(PageOptionsSection, AnItemDeletedBeforeTheSectionIsForgotten)
{
    auto a = std::make_unique<juce::Component>();
    juce::Component b;
    PageOptionsSection section("SECTION", false, TestPageContext::Styles());
    section.AddComponentFlexItem(*a, 20, {});
    section.AddComponentFlexItem(b, 30, {});
    section.UpdateRequiredHeight();
    a.reset();
    EXPECT_DOUBLE_EQ(section.GetRequiredHeight(), 36.0 + 30.0);
    section.setBounds(0, 0, 120, 100);
    EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(0, 30, 120, 30));
}

// Items start at y = 30, so 6 of the 36 fixed pixels are left for the space below them. While a is
// hidden it takes no room and b sits at 30; once a is shown it fills 30 to 50 and b starts at 50.
// The section keeps its size, so resized() has to be called by hand.
TEST(PageOptionsSection, LaysItemsOutBelowTheTitle)
{
    juce::Component a, b;
    PageOptionsSection section("SECTION", true, TestPageContext::Styles());
    section.AddComponentFlexItem(a, 20, {});
    section.AddComponentFlexItem(b, 30, {});
    b.setVisible(true);
    section.setBounds(0, 0, 120, 100);

    EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(0, 30, 120, 30));
    a.setVisible(true);
    section.resized();
    EXPECT_EQ(a.getBounds(), juce::Rectangle<int>(0, 30, 120, 20));
    EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(0, 50, 120, 30));
}

TEST(PageOptionsPanel, SectionHeightChangesReLayOutTheColumnOncePerChange)
{
    RecordingCommsManager comms;
    TestPanel panel(comms);
    juce::Component item;
    PageOptionsSection section("SECTION", true, TestPageContext::Styles());
    section.AddComponentFlexItem(item, 40, {});
    panel.AddSection(section);
    panel.setSize(136, 600);
    Settle();
    // Read after Settle, so that notifications still pending from the setup are not counted as
    // part of the change under test.
    const auto before = panel.m_relayouts;

    item.setVisible(true);
    Settle();
    EXPECT_EQ(panel.m_relayouts, before + 1);
    // 36 fixed pixels plus the 40 px item, which counts now that it is visible.
    EXPECT_EQ(section.getHeight(), 76);

    // An unchanged height notifies no one.
    section.UpdateRequiredHeight();
    Settle();
    EXPECT_EQ(panel.m_relayouts, before + 1);

    // A value that is not a section's height is ignored by the base.
    juce::Value unrelated;
    panel.valueChanged(unrelated);
    EXPECT_EQ(panel.m_relayouts, before + 1);
}

// Registration goes by title: once b is registered under the title a already used, updating a
// leaves the count alone and updating b raises it by one. Sections that must each be able to move
// the column therefore need different titles.
TEST(PageOptionsPanel, SectionsWithOneTitleShareAnEntryThatFollowsTheLastRegistered)
{
    RecordingCommsManager comms;
    TestPanel panel(comms);
    juce::Component first, second;
    PageOptionsSection a("SAME", false, TestPageContext::Styles()),
        b("SAME", false, TestPageContext::Styles());
    a.AddComponentFlexItem(first, 10, {});
    b.AddComponentFlexItem(second, 50, {});
    panel.AddSection(a);
    panel.AddSection(b);
    Settle();
    const auto before = panel.m_relayouts;

    a.AddComponentFlexItem(first, 10, {});
    a.UpdateRequiredHeight();
    Settle();
    EXPECT_EQ(panel.m_relayouts, before);

    b.AddComponentFlexItem(second, 10, {});
    b.UpdateRequiredHeight();
    Settle();
    EXPECT_EQ(panel.m_relayouts, before + 1);
}

// The title box is 40 px high but shrinks to the panel height less 8 px above and below: 50 - 16 =
// 34, and 10 - 16 stops at 0. The viewport starts at y = 70 and takes the rest, 600 - 70 = 530,
// and likewise never goes below 0.
TEST(PageOptionsPanel, LayoutOfTitleViewportAndContent)
{
    RecordingCommsManager comms;
    TestPanel panel(comms);

    struct Case
    {
        int height;
        juce::Rectangle<int> titleBox;
        int viewportHeight;
    };
    for (const auto c :
         {Case{600, {8, 8, 120, 40}, 530}, Case{50, {8, 8, 120, 34}, 0}, Case{10, {8, 8, 120, 0}, 0}})
    {
        panel.setSize(136, c.height);
        EXPECT_EQ(panel.GetTitleBox(), c.titleBox) << c.height;
        EXPECT_EQ(panel.GetViewport().getBounds(), juce::Rectangle<int>(0, 70, 136, c.viewportHeight))
            << c.height;
    }

    // A panel without area keeps its last layout.
    panel.setSize(136, 600);
    panel.setSize(0, 600);
    EXPECT_EQ(panel.GetViewport().getWidth(), 136);
}

// The sections are created with hideInvisibleItems off because their items are never shown; with
// it on, each would need just 36 px and nothing would scroll. Numbered titles keep their height
// entries apart. The items are declared before the sections and so outlive them.
TEST(PageOptionsPanel, TallContentScrollsAndKeepsItsPositionAcrossReLayouts)
{
    RecordingCommsManager comms;
    TestPanel panel(comms);
    juce::OwnedArray<juce::Component> items;
    juce::OwnedArray<PageOptionsSection> sections;
    for (int i = 0; i < 8; ++i)
    {
        auto* section = sections.add(
            new PageOptionsSection("SECTION " + juce::String(i), false, TestPageContext::Styles()));
        section->AddComponentFlexItem(*items.add(new juce::Component()), 400, {});
        panel.AddSection(*section);
    }
    panel.setSize(136, 600);

    // Eight 436 px sections with 8 px gaps would need more than the 2560 px the column may take.
    EXPECT_LE(panel.GetContent().getHeight(), 2560);
    // 530 is the viewport height of a 600 px panel, so the content has to be taller than that to
    // scroll.
    EXPECT_GT(panel.GetContent().getHeight(), 530);
    EXPECT_TRUE(panel.GetViewport().getVerticalScrollBar().isVisible());

    panel.GetViewport().setViewPosition(0, 300);
    panel.resized();
    EXPECT_EQ(panel.GetViewport().getViewPositionY(), 300);
}

// The value 9 lies outside the named styles and checks the fallback: such a button still gets a
// look and behaves as PressRelease.
TEST(PageOptionsPanel, OptionButtonStylesAndForms)
{
    RecordingCommsManager comms;
    TestPanel panel(comms);

    struct Case
    {
        PageOptionsPanel::OptionButtonStyle style;
        Vantor::Buttons::ClickBehaviour behaviour;
    };
    const Case cases[] = {
        {PageOptionsPanel::Toggle, Vantor::Buttons::PressRelease},
        {PageOptionsPanel::Choice, Vantor::Buttons::TurnOnOnly},
        {PageOptionsPanel::Solid, Vantor::Buttons::PressRelease},
        {static_cast<PageOptionsPanel::OptionButtonStyle>(9), Vantor::Buttons::PressRelease},
    };
    for (const auto& c : cases)
    {
        // This form takes a name relative to the panel's root path, whereas the two further down
        // take complete paths.
        auto button = panel.CreateOptionButton("ShowThing", "SHOW THING", c.style, true, false, true);
        EXPECT_EQ(button->GetBasePath().GetPath(), "DataRoot.TestPage.ShowThing");
        EXPECT_EQ(button->getButtonText(), "SHOW THING");
        EXPECT_EQ(&button->getLookAndFeel(), &panel.GetLookForStyle(c.style)) << c.style;
        EXPECT_EQ(button->GetClickBehaviour(), c.behaviour) << c.style;
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->GetCommsManager(), &comms);
        // A JUCE component does not own its look-and-feel, so the button lets go of the panel's
        // look before it is destroyed.
        button->setLookAndFeel(nullptr);
    }
    EXPECT_NE(&panel.GetLookForStyle(PageOptionsPanel::Toggle),
              &panel.GetLookForStyle(PageOptionsPanel::Choice));

    // Without alwaysVisible the button waits for its output validity.
    auto hidden = panel.CreateOptionButton(VantorOrvoVmPath("DataRoot.Other.Mode"), juce::String("MODE"),
                                           PageOptionsPanel::Toggle, false, false, true);
    EXPECT_FALSE(hidden->isVisible());
    hidden->setLookAndFeel(nullptr);

    // The caption form is always a visible choice that follows its caption leaf.
    auto captioned = panel.CreateOptionButton(VantorOrvoVmPath("DataRoot.TestPage.Layer1"),
                                              VantorOrvoVmPath("DataRoot.TestPage.Layer1.Name"),
                                              PageOptionsPanel::Solid, false, true, true);
    EXPECT_TRUE(captioned->isVisible());
    // Solid was passed in, so this shows that the caption form overrides the requested style.
    EXPECT_EQ(&captioned->getLookAndFeel(), &panel.GetLookForStyle(PageOptionsPanel::Choice));
    EXPECT_EQ(captioned->GetClickBehaviour(), Vantor::Buttons::TurnOnOnly);
    EXPECT_TRUE(comms.Subscribed().contains("DataRoot.TestPage.Layer1.Name"));
    comms.InjectString("DataRoot.TestPage.Layer1.Name", "LAYER ONE");
    EXPECT_EQ(captioned->getButtonText(), "LAYER ONE");
    captioned->setLookAndFeel(nullptr);
}
