/*
 * Checks how the top, middle and bottom parts of a channel strip stack their sections, and that
 * the image-only placeholders take the same layout. A test makes parts at a given size, sends them
 * section states through `Send`, and compares the positions and heights that `LayoutOf` reads
 * back. The top and bottom shrink or grow to their stack, while the middle keeps its height and
 * fills the rest with a strip gap. Further tests follow the forms inside the sections: made on
 * first showing, given tooltips in a fixed order, and deleted with their part.
 */
#include "ChannelBottom.h"
#include "ChannelBottomEmpty.h"
#include "ChannelMiddle.h"
#include "ChannelMiddleEmpty.h"
#include "ChannelTop.h"
#include "ChannelTopEmpty.h"
#include "ComponentImage.h"
#include "RecordingCommsManager.h"
#include "StripPlaceholder.h"
#include "StripTestHelpers.h"
#include "TestMessagePump.h"
#include "TestStripHost.h"
#include "TooltipManager.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace StripTest;
using Section = ChannelStripExpandableSectionsManager::Section;
using WantsUpdate = ChannelStripExpandableSectionsManager::WantsUpdate;

namespace
{
/** Every section's (expanded, visible), indexed by section value. */
struct States
{
    // Ten entries, one for each value that `Send` passes on. The default is a strip with
    // everything collapsed and shown.
    std::array<bool, 10> expanded{};
    // All ten are written out because an entry left off the list would start as false, which means
    // hidden.
    std::array<bool, 10> visible{true, true, true, true, true, true, true, true, true, true};

    // Returns the object itself so that calls chain, as in
    // `States().Hide({Section::Filters}).Expand({Section::Eq})`. Sections not named keep their
    // state.
    States& Expand(std::initializer_list<int> sections)
    {
        for (auto s : sections)
            expanded[(size_t)s] = true;
        return *this;
    }
    // Changes only visibility: a section can be hidden and expanded at once.
    States& Hide(std::initializer_list<int> sections)
    {
        for (auto s : sections)
            visible[(size_t)s] = false;
        return *this;
    }
};

/** What the manager's SendUpdate does: every value, 0 to 9, in order. */
void Send(WantsUpdate& part, const States& states)
{
    // One call per value, so a part is also sent the values of sections it does not hold and has
    // to ignore them.
    for (int s = 0; s < 10; ++s)
        part.UpdateExpandableSection((Section)s, states.expanded[(size_t)s], states.visible[(size_t)s]);
}

// A snapshot of a stack, taken as plain values so that it can be compared after the components
// have moved.
struct Layout
{
    // One position per entry in stacking order, hidden entries included, so an index means the
    // same section in every state.
    std::vector<int> ys;
    std::vector<bool> shown;
    // The summed height of the visible entries only; a hidden entry keeps its position in `ys` but
    // adds nothing here.
    int stack = 0;
};

// Reads the components' real bounds and visibility rather than the part's own figures, so a part
// cannot agree with itself by mistake.
Layout LayoutOf(const StripSectionStack& sections)
{
    Layout layout;
    for (const auto& entry : sections.GetEntries())
    {
        layout.ys.push_back(entry.second->getY());
        layout.shown.push_back(entry.second->isVisible());
        if (entry.second->isVisible())
            layout.stack += entry.second->getHeight();
    }
    return layout;
}

const int kAllKinds[] = {0, 89, 104, 113, 120, 142, 151, 148};

// GoogleTest makes a new fixture for each test, so no registration or cached value carries over.
// `host` is built from `comms` and must stay declared after it.
struct StripPartsTest : ::testing::Test
{
    RecordingCommsManager comms;
    TestStripHost host{comms};

    // Fonts are loaded before a test body makes its first part.
    void SetUp() override { LoadStripFonts(); }
};

// Counts the layout passes of the middle part: each call to `resized` is counted and then passed
// on, so the layout itself is unchanged.
struct CountingMiddle : ChannelMiddle
{
    using ChannelMiddle::ChannelMiddle;
    void resized() override
    {
        ++resizes;
        ChannelMiddle::resized();
    }
    int resizes = 0;
};

// The same counter for the placeholder, so that both can be held to the same number of layouts.
struct CountingMiddleEmpty : ChannelMiddleEmpty
{
    void resized() override
    {
        ++resizes;
        ChannelMiddleEmpty::resized();
    }
    int resizes = 0;
};
} // namespace

// Sends the same states to a real middle part and its placeholder and expects the same positions,
// visibility, stack height and gap from both.
TEST_F(StripPartsTest, MiddleStacksLikeItsPlaceholder)
{
    struct Case
    {
        const char* name;
        States states;
        std::vector<int> ys;
        int stack;
    };
    // A collapsed section is 28 high, so five give 140. Expanded, the heights are 113, 360, 98,
    // 464 and 350, which add up to 1385. With only dynamics expanded the stack is 4 * 28 + 360 =
    // 472. A hidden section takes no room, so the next one gets the same y: with filters hidden,
    // both filters and EQ stand at 56.
    const Case cases[] = {
        {"all collapsed", States(), {0, 28, 56, 84, 112}, 140},
        {"dynamics expanded", States().Expand({Section::Dynamics}), {0, 28, 388, 416, 444}, 472},
        {"all expanded",
         States().Expand({Section::Input, Section::Dynamics, Section::Filters, Section::Eq, Section::Sends}),
         {0, 113, 473, 571, 1035},
         1385},
        {"sends hidden", States().Hide({Section::Sends}), {0, 28, 56, 84, 112}, 112},
        {"filters hidden, eq expanded",
         States().Hide({Section::Filters}).Expand({Section::Eq}),
         {0, 28, 56, 56, 520},
         548},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // New parts for every case, so no case depends on the states sent in the one before.
        ChannelMiddle part(kMixer, 0, &host);
        ChannelMiddleEmpty placeholder;
        for (auto* component :
             {static_cast<juce::Component*>(&part), static_cast<juce::Component*>(&placeholder)})
            component->setBounds(0, 0, 107, 600);
        Send(part, c.states);
        Send(placeholder, c.states);

        const auto layout = LayoutOf(part.GetSections());
        EXPECT_EQ(layout.ys, c.ys);
        EXPECT_EQ(part.GetStackHeight(), c.stack);
        // Entry 4 is the sends section, the last in the middle's stack. When it is hidden its y
        // stays 112 and the stack ends there.
        EXPECT_EQ(layout.shown[4], c.states.visible[(size_t)Section::Sends]);
        // Holds even for the stack of 1385, which is taller than the part: the middle never grows
        // to fit.
        EXPECT_EQ(part.getHeight(), 600) << "the middle part keeps the row's height";

        const auto empty = LayoutOf(placeholder.GetSections());
        EXPECT_EQ(empty.ys, c.ys);
        EXPECT_EQ(empty.shown, layout.shown);
        EXPECT_EQ(placeholder.GetStackHeight(), c.stack);

        // The strip gap fills the rest of the row below the stack, in both.
        for (const auto* gap : {&part.GetStripGap(), &placeholder.GetStripGap()})
        {
            // A stack of 472 leaves a gap from 472 down, 128 high; one of 600 or more leaves none,
            // and the bounds of a hidden gap are not checked.
            EXPECT_EQ(gap->isVisible(), c.stack < 600);
            if (c.stack < 600)
            {
                EXPECT_EQ(gap->getBounds(), juce::Rectangle<int>(0, c.stack, 107, 600 - c.stack));
            }
        }
    }
}

// Unlike the middle, these two parts take their height from the stack, so the test reads the
// component height itself.
TEST_F(StripPartsTest, BottomAndTopTakeTheHeightOfTheirStackLikeTheirPlaceholders)
{
    struct Case
    {
        const char* name;
        States states;
        std::vector<int> bottomYs;
        int bottomHeight;
        int topHeight;
    };
    // The bottom stacks colour, track and faders. Expanded, track is 161 high and faders 306, so
    // with the colour bar collapsed the bottom is 28 + 161 + 306 = 495. The top holds two
    // sections: with meters expanded it is 28 + 138 = 166, and with them hidden only 28 is left.
    const Case cases[] = {
        {"all collapsed", States(), {0, 28, 56}, 84, 56},
        {"track, faders and meters expanded",
         States().Expand({Section::Track, Section::Faders, Section::Meters}),
         {0, 28, 189},
         495,
         166},
        {"colour hidden", States().Hide({Section::TrackColour}), {0, 0, 28}, 56, 56},
        {"colour hidden, track expanded",
         States().Hide({Section::TrackColour}).Expand({Section::Track}),
         {0, 0, 161},
         189,
         56},
        // A colour bar reported expanded shows its empty form: no room taken although it counts as shown.
        {"colour expanded", States().Expand({Section::TrackColour}), {0, 0, 28}, 56, 56},
        {"meters hidden", States().Hide({Section::Meters}), {0, 28, 56}, 84, 28},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChannelBottom bottom(kMixer, 0, &host);
        ChannelBottomEmpty bottomEmpty;
        ChannelTop top(kMixer, 0, &host);
        // The top gets its sections through this separate call, made before any state is sent; the
        // middle and bottom need no such step.
        top.CreateExpandableSections(kMixer, 0, &host);
        ChannelTopEmpty topEmpty;
        // The starting height of 700 is above every expected height, so a part that kept its old
        // height would fail.
        for (auto* component :
             std::initializer_list<juce::Component*>{&bottom, &bottomEmpty, &top, &topEmpty})
            component->setBounds(0, 0, 107, 700);
        Send(bottom, c.states);
        Send(bottomEmpty, c.states);
        Send(top, c.states);
        Send(topEmpty, c.states);

        EXPECT_EQ(LayoutOf(bottom.GetSections()).ys, c.bottomYs);
        EXPECT_EQ(bottom.getHeight(), c.bottomHeight);
        EXPECT_EQ(LayoutOf(bottomEmpty.GetSections()).ys, c.bottomYs);
        EXPECT_EQ(bottomEmpty.getHeight(), c.bottomHeight);
        EXPECT_EQ(top.getHeight(), c.topHeight);
        EXPECT_EQ(topEmpty.getHeight(), c.topHeight);
        // The width must survive the change of height; it is checked on one real part and one
        // placeholder.
        EXPECT_EQ(bottom.getWidth(), 107);
        EXPECT_EQ(topEmpty.getWidth(), 107);
    }
}

// Sends each part only the values of sections that belong to the other parts, and expects its
// layout, bounds and expanded flags to stay as they were.
TEST_F(StripPartsTest, ValuesAPartDoesNotHoldLeaveItUnchanged)
{
    ChannelTop top(kMixer, 0, &host);
    top.CreateExpandableSections(kMixer, 0, &host);
    ChannelMiddle middle(kMixer, 0, &host);
    ChannelBottom bottom(kMixer, 0, &host);
    ChannelTopEmpty topEmpty;
    ChannelMiddleEmpty middleEmpty;
    ChannelBottomEmpty bottomEmpty;

    struct Part
    {
        // The first three members point at the same object, seen as a component, as a receiver of
        // updates and as the owner of a stack, so one loop can serve all six parts.
        juce::Component* component;
        WantsUpdate* updates;
        const StripSectionStack* sections;
        std::vector<int> foreign;
    };
    // The top holds values 0 and 1, the middle 2 to 6 and the bottom 7 to 9. Each list here is the
    // complement of one of these ranges, so the three lists must change together if a section
    // moves to another part.
    const std::vector<int> notTop{2, 3, 4, 5, 6, 7, 8, 9}, notMiddle{0, 1, 7, 8, 9},
        notBottom{0, 1, 2, 3, 4, 5, 6};
    const Part parts[] = {{&top, &top, &top.GetSections(), notTop},
                          {&middle, &middle, &middle.GetSections(), notMiddle},
                          {&bottom, &bottom, &bottom.GetSections(), notBottom},
                          {&topEmpty, &topEmpty, &topEmpty.GetSections(), notTop},
                          {&middleEmpty, &middleEmpty, &middleEmpty.GetSections(), notMiddle},
                          {&bottomEmpty, &bottomEmpty, &bottomEmpty.GetSections(), notBottom}};
    for (const auto& part : parts)
    {
        part.component->setBounds(0, 0, 107, 300);
        // Gives the part a settled layout first. The bounds are read after this, because the top
        // and bottom leave the height of 300 for that of their stack.
        Send(*part.updates, States());
        const auto before = LayoutOf(*part.sections);
        const auto bounds = part.component->getBounds();
        // Each value is sent as expanded and shown, then as collapsed and hidden. A part that
        // wrongly took one would end with a hidden entry and differ from the earlier snapshot.
        for (auto value : part.foreign)
            for (bool flag : {true, false})
                part.updates->UpdateExpandableSection((Section)value, flag, flag);
        const auto after = LayoutOf(*part.sections);
        EXPECT_EQ(after.ys, before.ys) << part.component->getName();
        EXPECT_EQ(after.shown, before.shown);
        EXPECT_EQ(after.stack, before.stack);
        EXPECT_EQ(part.component->getBounds(), bounds);
        for (const auto& entry : part.sections->GetEntries())
            EXPECT_FALSE(entry.second->IsExpanded());
    }
}

// Hides and shows one section in the middle of the stack and follows both the sections below it
// and the strip gap.
TEST_F(StripPartsTest, HidingASectionClosesItsGapAndShowingPutsItBackInPlace)
{
    ChannelMiddle middle(kMixer, 0, &host);
    middle.setBounds(0, 0, 107, 400);
    Send(middle, States());
    // Five collapsed sections of 28 put the gap at 140; the positions below build on that.
    ASSERT_EQ(middle.GetStripGap().getY(), 140);

    middle.UpdateExpandableSection(Section::Dynamics, false, false);
    // Dynamics keeps its place at 28 while hidden and filters move up to the same y. The stack is
    // now 112, so the gap grows to 400 - 112 = 288.
    EXPECT_EQ(LayoutOf(middle.GetSections()).ys, (std::vector<int>{0, 28, 28, 56, 84}));
    EXPECT_EQ(middle.GetStripGap().getBounds(), juce::Rectangle<int>(0, 112, 107, 288));

    middle.UpdateExpandableSection(Section::Dynamics, false, true);
    // The section returns between input and filters, not at the end of the stack, and the gap
    // shrinks back to 260.
    EXPECT_EQ(LayoutOf(middle.GetSections()).ys, (std::vector<int>{0, 28, 56, 84, 112}));
    EXPECT_EQ(middle.GetStripGap().getBounds(), juce::Rectangle<int>(0, 140, 107, 260));
}

// The height of 472 is chosen to equal the stack with dynamics expanded, 4 * 28 + 360, which tests
// the exact limit at which the gap disappears.
TEST_F(StripPartsTest, StripGapCoversThePartUntilTheFirstUpdateAndHidesWhenTheStackFillsIt)
{
    CountingMiddle middle(kMixer, 0, &host);
    CountingMiddleEmpty placeholder;
    for (auto* component :
         {static_cast<juce::Component*>(&middle), static_cast<juce::Component*>(&placeholder)})
        component->setBounds(0, 0, 107, 472);
    // No state has been sent yet, so only `setBounds` has laid out the part and the gap covers all
    // of it.
    EXPECT_TRUE(middle.GetStripGap().isVisible());
    EXPECT_EQ(middle.GetStripGap().getBounds(), juce::Rectangle<int>(0, 0, 107, 472));
    EXPECT_TRUE(placeholder.GetStripGap().isVisible());

    const States dynamics = States().Expand({Section::Dynamics});
    Send(middle, dynamics);
    Send(placeholder, dynamics);
    EXPECT_FALSE(middle.GetStripGap().isVisible()) << "a stack exactly as tall as the part leaves no gap";
    EXPECT_FALSE(placeholder.GetStripGap().isVisible());

    // EQ raises the stack to 472 - 28 + 464 = 908, well past the part's height, and the gap must
    // stay hidden rather than get a negative height.
    middle.UpdateExpandableSection(Section::Eq, true, true);
    EXPECT_FALSE(middle.GetStripGap().isVisible());
    middle.UpdateExpandableSection(Section::Eq, false, true);
    middle.UpdateExpandableSection(Section::Sends, false, false);
    EXPECT_TRUE(middle.GetStripGap().isVisible());
    // With EQ collapsed and sends hidden the stack is 472 - 28 = 444, which leaves the last 28 of
    // the part.
    EXPECT_EQ(middle.GetStripGap().getBounds(), juce::Rectangle<int>(0, 444, 107, 28));

    // The same state again stacks to the same height: no layout.
    for (const auto& counted : std::initializer_list<std::pair<WantsUpdate*, int*>>{
             {&middle, &middle.resizes}, {&placeholder, &placeholder.resizes}})
    {
        // Only the difference counts, since setting the bounds and sending the earlier states have
        // already run layouts.
        const auto before = *counted.second;
        counted.first->UpdateExpandableSection(Section::Dynamics, true, true);
        counted.first->UpdateExpandableSection(Section::Dynamics, true, true);
        EXPECT_EQ(*counted.second, before);
    }
    // Expanding input changes the stack from 444 to 529, which must cost exactly one layout
    // although the part's own size stays the same.
    const auto before = middle.resizes;
    middle.UpdateExpandableSection(Section::Input, true, true);
    EXPECT_EQ(middle.resizes, before + 1);
}

namespace
{
/** Which form (2 × entry, + 1 for the minimised form) each popover of a list belongs to; -1: none. */
std::vector<int> FormsOf(const juce::OwnedArray<Vantor::Popover>& popovers, const StripSectionStack& sections)
{
    // Gives one number per popover in list order, so two lists can be compared by the forms they
    // point into instead of by pointers.
    std::vector<int> forms;
    for (auto* popover : popovers)
    {
        auto* anchor = &popover->GetAnchor();
        // Stays -1 for an anchor outside this stack, as with the bottom's popovers when the
        // middle's stack is asked: both parts share one tooltip manager.
        int found = -1;
        const auto& entries = sections.GetEntries();
        for (size_t i = 0; i < entries.size(); ++i)
        {
            // Expanded first, so f is 0 for it and 1 for the minimised form: the minimised form of
            // entry 1 gives 1 * 2 + 1 = 3. Either pointer can be null, because a form is made only
            // when first shown.
            const juce::Component* pair[] = {entries[i].second->GetExpanded(),
                                             entries[i].second->GetMinimised()};
            for (int f = 0; f < 2; ++f)
                if (pair[f] != nullptr && (pair[f] == anchor || pair[f]->isParentOf(anchor)))
                    found = (int)i * 2 + f;
        }
        forms.push_back(found);
    }
    return forms;
}
} // namespace

// Compares the popovers' forms and order between two strips of the same kind, each with its own
// host and so its own tooltip manager.
TEST_F(StripPartsTest, AttachTooltipsVisitsEveryFormOnceExpandedFirst)
{
    // One strip attaches through the part, the other form by form in the expected order:
    // both must leave the same popovers, made in the same order.
    TestStripHost throughPart(comms, true), byHand(comms, true);
    ChannelMiddle middle(kMixer, 0, &throughPart), middleByHand(kMixer, 1, &byHand);
    ChannelBottom bottom(kMixer, 0, &throughPart), bottomByHand(kMixer, 1, &byHand);
    for (ChannelStripSection* part :
         std::initializer_list<ChannelStripSection*>{&middle, &middleByHand, &bottom, &bottomByHand})
        part->RegisterChildren();
    // Every form shown once, so that every one is made.
    for (WantsUpdate* part :
         std::initializer_list<WantsUpdate*>{&middle, &middleByHand, &bottom, &bottomByHand})
    {
        Send(*part, States().Expand({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        Send(*part, States());
    }
    // Both strips get the same kind before tooltips are attached, so a difference in the lists can
    // only come from how they were attached.
    for (int index : {0, 1})
        InjectKind(comms, index, 89);
    InjectAllValid(comms);

    middle.AttachTooltips();
    bottom.AttachTooltips();
    // Walks the middle and then the bottom, the order in which the parts were asked above. The
    // cast skips a form that is null or is not a strip section.
    for (const auto* sections : {&middleByHand.GetSections(), &bottomByHand.GetSections()})
        for (const auto& entry : sections->GetEntries())
            for (auto* form : {entry.second->GetExpanded(), entry.second->GetMinimised()})
                if (auto* section = dynamic_cast<ChannelStripSection*>(form))
                    section->AttachTooltips();
    // The popovers wait for their first showing; made form by form in stacking order on both sides.
    for (const auto* sections : {&middle.GetSections(), &bottom.GetSections(), &middleByHand.GetSections(),
                                 &bottomByHand.GetSections()})
        for (const auto& entry : sections->GetEntries())
            for (auto* form : {entry.second->GetExpanded(), entry.second->GetMinimised()})
                if (auto* section = dynamic_cast<ChannelStripSection*>(form))
                    section->MakeWaitingPopovers();

    auto& made = *throughPart.m_tooltips;
    auto& expected = *byHand.m_tooltips;
    // Two empty lists would compare equal, so there must be popovers before the comparisons mean
    // anything.
    ASSERT_GT(made.GetValuePopovers().size(), 0);
    EXPECT_EQ(made.GetValuePopovers().size(), expected.GetValuePopovers().size());
    EXPECT_EQ(made.GetHelpPopovers().size(), expected.GetHelpPopovers().size());
    EXPECT_EQ(made.GetPopovers().size(), expected.GetPopovers().size());

    const auto middleForms = FormsOf(made.GetValuePopovers(), middle.GetSections());
    const auto middleExpected = FormsOf(expected.GetValuePopovers(), middleByHand.GetSections());
    EXPECT_EQ(middleForms, middleExpected);
    // Read in order, the middle's forms come expanded before minimised, section by section.
    std::vector<int> middleOnly;
    // Drops the -1 entries, which would otherwise break the order wherever they stand between the
    // middle's own.
    for (auto form : middleForms)
        if (form >= 0)
            middleOnly.push_back(form);
    // Expanded forms have even numbers and minimised ones the next odd number, so the wanted order
    // is simply ascending. Repeats are fine, as one form can have several popovers.
    EXPECT_TRUE(std::is_sorted(middleOnly.begin(), middleOnly.end()));
    EXPECT_EQ(FormsOf(made.GetValuePopovers(), bottom.GetSections()),
              FormsOf(expected.GetValuePopovers(), bottomByHand.GetSections()));

    for (ChannelStripSection* part :
         std::initializer_list<ChannelStripSection*>{&middle, &middleByHand, &bottom, &bottomByHand})
        part->DeregisterChildren();
}

// Follows one form that does not exist yet when its part is registered and given tooltips, and
// checks that it catches up on both once it is shown.
TEST_F(StripPartsTest, AFormIsMadeWhenFirstShownAndJoinsItsPartAsTheFirstFormsDid)
{
    TestStripHost shown(comms, true);
    ChannelMiddle middle(kMixer, 0, &shown);
    middle.RegisterChildren();
    // With everything collapsed only the minimised forms are made, which the null check on the
    // expanded form below depends on.
    Send(middle, States());
    InjectKind(comms, 0, 89);
    InjectAllValid(comms);
    middle.AttachTooltips();

    auto& input = *middle.GetSections().Find(Section::Input);
    ASSERT_NE(input.GetMinimised(), nullptr);
    EXPECT_EQ(input.GetExpanded(), nullptr);
    auto& popovers = shown.m_tooltips->GetValuePopovers();
    const auto before = popovers.size();

    // The first expansion makes the form. It must come out registered at once, because its part
    // already is.
    Send(middle, States().Expand({Section::Input}));
    auto* form = dynamic_cast<ChannelStripSection*>(input.GetExpanded());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->AreChildrenRegistered());
    form->MakeWaitingPopovers();
    ASSERT_GT(popovers.size(), before);
    // New popovers are appended, so those from index `before` on are the new form's, and each must
    // be anchored inside it.
    for (int i = before; i < popovers.size(); ++i)
        EXPECT_TRUE(form->isParentOf(&popovers[i]->GetAnchor()));
    EXPECT_EQ(input.getHeight(), form->getHeight());

    // The values the part already had reach the new form from the comms manager's cache.
    EXPECT_TRUE(
        TestMessagePump::RunUntil([form] { return form->GetPluginType() == 89 && form->isVisible(); }));

    // Made once: collapsing and expanding again keeps the form and its popovers.
    const auto after = popovers.size();
    Send(middle, States());
    Send(middle, States().Expand({Section::Input}));
    // The same pointer shows that the form was kept and not made again.
    EXPECT_EQ(input.GetExpanded(), form);
    EXPECT_EQ(popovers.size(), after);
    middle.DeregisterChildren();
}

// Holds the parts by pointer so that the test can destroy them while it still watches their forms
// and the comms manager.
TEST_F(StripPartsTest, DestroyingPartsWithExpandedSectionsDeletesEveryForm)
{
    auto middle = std::make_unique<ChannelMiddle>(kMixer, 0, &host);
    auto bottom = std::make_unique<ChannelBottom>(kMixer, 0, &host);
    auto top = std::make_unique<ChannelTop>(kMixer, 0, &host);
    top->CreateExpandableSections(kMixer, 0, &host);
    auto middleEmpty = std::make_unique<ChannelMiddleEmpty>();
    for (ChannelStripSection* part :
         std::initializer_list<ChannelStripSection*>{middle.get(), bottom.get(), top.get()})
    {
        part->RegisterChildren();
        part->setBounds(0, 0, 107, 300);
    }
    // Every form shown once (so that every one is made), the sections left expanded.
    const auto all = States().Expand({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (WantsUpdate* part :
         std::initializer_list<WantsUpdate*>{middle.get(), bottom.get(), top.get(), middleEmpty.get()})
        for (const auto& states : {all, States(), all})
            Send(*part, states);

    // A `SafePointer` turns null when its component is deleted, so deletion can be seen without
    // touching freed memory.
    std::vector<juce::Component::SafePointer<juce::Component>> forms;
    auto collect = [&forms](const StripSectionStack& sections)
    {
        for (const auto& entry : sections.GetEntries())
        {
            // Three pointers per section: the section itself and its two forms.
            forms.emplace_back(entry.second.get());
            forms.emplace_back(entry.second->GetExpanded());
            forms.emplace_back(entry.second->GetMinimised());
        }
    };
    collect(middle->GetSections());
    collect(bottom->GetSections());
    collect(top->GetSections());
    collect(middleEmpty->GetSections());
    // Five middle, three bottom, two top and five placeholder sections make 15, so 45 pointers.
    EXPECT_EQ(forms.size(), (size_t)(3 * (5 + 3 + 2 + 5)));
    // Each must be alive now, since a pointer that was null from the start would pass the check
    // after destruction for nothing.
    for (auto& form : forms)
        ASSERT_NE(form.getComponent(), nullptr);

    for (ChannelStripSection* part :
         std::initializer_list<ChannelStripSection*>{middle.get(), bottom.get(), top.get()})
        part->DeregisterChildren();
    bottom.reset();
    middle.reset();
    top.reset();
    middleEmpty.reset();
    for (auto& form : forms)
        EXPECT_EQ(form.getComponent(), nullptr);
    // Once the parts have deregistered and gone, the comms manager may hold no registration of
    // theirs or of their forms.
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}

// Also checks that heights agree between each part and its placeholder, so the two columns of the
// picture line up.
TEST_F(StripPartsTest, PaintsAStripAndItsPlaceholders)
{
    // Pictures for a look by eye: a strip of each row beside its placeholder.
    ChannelTop top(kMixer, 0, &host);
    top.CreateExpandableSections(kMixer, 0, &host);
    ChannelMiddle middle(kMixer, 0, &host);
    ChannelBottom bottom(kMixer, 0, &host);
    ChannelTopEmpty topEmpty;
    ChannelMiddleEmpty middleEmpty;
    ChannelBottomEmpty bottomEmpty;
    for (ChannelStripSection* part : std::initializer_list<ChannelStripSection*>{&top, &middle, &bottom})
    {
        part->RegisterChildren();
        part->setVisible(true);
    }
    InjectKind(comms, 0, 113);
    InjectAllValid(comms);
    comms.InjectInt(Slot(0) + ".TrackColour.IntValue", 0x3388DD);
    comms.InjectString(Slot(0) + ".HostTrackName.StringDisplay", "Drums Bus");

    // Two rounds give two pictures: one with only dynamics expanded, one with every section
    // expanded except values 0 and 7.
    for (auto expandAll : {false, true})
    {
        const auto states =
            expandAll ? States().Expand({1, 2, 3, 4, 5, 6, 8, 9}) : States().Expand({Section::Dynamics});
        // Every round starts from the same bounds, because the round before left the parts at
        // other heights.
        for (auto* component : std::initializer_list<juce::Component*>{&top, &middle, &bottom, &topEmpty,
                                                                       &middleEmpty, &bottomEmpty})
            component->setBounds(0, 0, 107, 700);
        for (WantsUpdate* part : std::initializer_list<WantsUpdate*>{&top, &middle, &bottom, &topEmpty,
                                                                     &middleEmpty, &bottomEmpty})
            Send(*part, states);
        // The middle does not follow its stack, so its height is set here with room for the gap to
        // show. A stack of 472 gives 560 and a gap of 88; one of 1385 gives 1425 and a gap of 40.
        const auto middleHeight = juce::jmax(middle.GetStackHeight() + 40, 560);
        middle.setSize(107, middleHeight);
        middleEmpty.setSize(107, middleHeight);

        const auto height = top.getHeight() + middleHeight + bottom.getHeight();
        // Two columns of 107 with margins of 10 at the left, between and at the right make 244;
        // the extra 20 in height is the margin above and below.
        juce::Image picture(juce::Image::ARGB, 2 * 107 + 30, height + 20, true);
        {
            // The block ends the drawing context before the picture is encoded.
            juce::Graphics g(picture);
            g.fillAll(juce::Colour(0xFF101010));
            int x = 10;
            for (auto row : {std::array<juce::Component*, 3>{&top, &middle, &bottom},
                             std::array<juce::Component*, 3>{&topEmpty, &middleEmpty, &bottomEmpty}})
            {
                int y = 10;
                for (auto* part : row)
                {
                    g.drawImageAt(ComponentImage::Render(*part), x, y);
                    // Uses each part's real height, so the three parts stand on one another
                    // without a seam, as in a strip.
                    y += part->getHeight();
                }
                x += 107 + 10;
            }
        }
        EXPECT_EQ(topEmpty.getHeight(), top.getHeight());
        EXPECT_EQ(bottomEmpty.getHeight(), bottom.getHeight());
        EXPECT_EQ(middleEmpty.GetStackHeight(), middle.GetStackHeight());

        const auto file = juce::File::getSpecialLocation(juce::File::tempDirectory)
                              .getChildFile(expandAll ? "strip-parts-expanded.png" : "strip-parts.png");
        // `FileOutputStream` writes at the end of an existing file, so a picture from an earlier
        // run has to go first.
        file.deleteFile();
        juce::FileOutputStream stream(file);
        ASSERT_TRUE(stream.openedOk());
        EXPECT_TRUE(juce::PNGImageFormat().writeImageToStream(picture, stream));
    }
    for (ChannelStripSection* part : std::initializer_list<ChannelStripSection*>{&top, &middle, &bottom})
        part->DeregisterChildren();
}

// The pictures are drawn at twice the strip's size, so a form takes half of each side.
TEST_F(StripPartsTest, PlaceholderImageFormsAreHalfTheirPictureRoundedDown)
{
    // The odd sizes test the rounding: 215 x 57 gives 107 x 28, the same as 214 x 56, and 1 x 3
    // gives a width of 0.
    for (auto size : {juce::Point<int>(214, 56), juce::Point<int>(215, 57), juce::Point<int>(1, 3)})
    {
        const juce::Image image(juce::Image::ARGB, size.x, size.y, true);
        const auto form = StripPlaceholder::CreateImageComponent(image);
        EXPECT_EQ(form->getWidth(), size.x / 2);
        EXPECT_EQ(form->getHeight(), size.y / 2);
    }
    // Every placeholder of the grid shares one decoded copy of each picture.
    ChannelBottomEmpty first, second;
    auto* a = dynamic_cast<juce::ImageComponent*>(first.GetSections().Find(Section::Track)->GetMinimised());
    auto* b = dynamic_cast<juce::ImageComponent*>(second.GetSections().Find(Section::Track)->GetMinimised());
    ASSERT_TRUE(a != nullptr && b != nullptr);
    // Image equality compares the shared pixel data and not the pixels, so this holds only if both
    // placeholders use one decoded picture.
    EXPECT_TRUE(a->getImage() == b->getImage());
    // 214 is twice the strip's width of 107.
    EXPECT_EQ(a->getImage().getWidth(), 214);
}
