/*
 * Checks how a value popover added through TooltipManager takes its size, paints its value box,
 * follows its juce::Value sources and handles typed edits. The fixture owns those sources; tests
 * change them and then pump the message loop, because juce::Value reports changes asynchronously.
 * An edit goes through Make, Show, OpenEditor, then Type or Enter, and ends with Press. Its result
 * is read from the label, from `sent` in text mode or from `number` in number mode.
 */
#include "InputFilters.h"
#include "PopoverTestSupport.h"
#include "TestMessagePump.h"
#include "TooltipManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Vantor::Popover;
using Vantor::TooltipManager;
using Vantor::ValuePopoverContent;

int Ceil(float v)
{
    return static_cast<int>(std::ceil(v));
}

float Width(const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText(font, text, 0.0f, 0.0f);
    // The count of -1 takes in the whole line and true includes white space, so the blanks in a
    // title are measured too. An empty string has no glyphs and measures 0.
    return glyphs.getBoundingBox(0, -1, true).getWidth();
}

struct ValuePopoverFixture : public ::testing::Test
{
    ValuePopoverFixture()
    {
        root.setBounds(0, 0, 600, 400);
        root.addAndMakeVisible(anchor);
        anchor.setBounds(200, 200, 40, 40);
    }

    /** A text-mode popover (the sender records) unless `numberMode`. */
    Popover* Make(const juce::String& title, const juce::String& units, int valueWidth = 38,
                  int maxCharacters = -1, const juce::String& allowed = {}, bool numberMode = false)
    {
        titleValue = title;
        unitsValue = units;
        ValuePopoverContent::TextSender sender;
        ValuePopoverContent::ValueToText toText;
        if (!numberMode)
        {
            sender = [this](const juce::String& text) { sent.add(text); };
            toText = [this](float) { return displayText.toString(); };
        }
        popover = manager.AddCommsValuePopover(root, anchor, number, unitsValue, titleValue, sender,
                                               displayText, toText, {}, allowed, maxCharacters, 0.0f, 0.0f,
                                               valueWidth, Popover::Position::Above);
        // GetContent makes the content if there is none yet, so it exists after Make even though
        // the popover was never shown. A test about when the content comes into being must add its
        // popover itself.
        content = dynamic_cast<ValuePopoverContent*>(popover->GetContent());
        return popover;
    }

    // Hands the double-click straight to the content, whatever the popover's visibility, so null
    // means that the content itself refused to edit. The label owns the editor and drops it when
    // the edit ends, so the pointer must not be used after Press.
    juce::TextEditor* OpenEditor()
    {
        content->mouseDoubleClick(PopoverTest::Event(anchor));
        return content->GetValueLabel().getCurrentTextEditor();
    }

    /** Types as a user would: the editor's filter sees the text. (The label drops an edit
        whose editor has no keyboard focus when the text change reaches it, so this is for
        checking what the editor keeps, not for committing.) */
    void Type(const juce::String& text)
    {
        auto* editor = content->GetValueLabel().getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        // The editor opens with the current text, and selecting it makes the insertion replace it.
        // Otherwise the typed characters would join "-12.0" and share the character limit with it.
        editor->selectAll();
        editor->insertTextAtCaret(text);
    }

    /** Puts an edit into the editor as it stands before Return or Escape, without a window
        to give the editor the keyboard focus. */
    void Enter(const juce::String& text)
    {
        auto* editor = content->GetValueLabel().getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        editor->setText(text, false);
    }

    // Sends the key to the open editor and waits until the content reports the edit as over. The
    // wait is bounded and its result is not checked, so an edit that never ends shows up in the
    // caller's later expectations.
    void Press(int keyCode)
    {
        auto* editor = content->GetValueLabel().getCurrentTextEditor();
        ASSERT_NE(editor, nullptr);
        editor->keyPressed(juce::KeyPress(keyCode));
        // The editor reports Return and Escape through a posted message.
        TestMessagePump::RunUntil([this] { return !content->IsBeingEdited(); }, 1000);
        TestMessagePump::RunPending();
    }

    juce::Component root, anchor;
    // Declared after the components it is given, so that it is destroyed before them.
    TooltipManager manager;
    // Listeners hear of changes to these through the message loop, so a test pumps it before
    // looking at the content. `displayText` plays the part of what the core reports.
    juce::Value number{juce::var(0.0)}, unitsValue, titleValue, displayText{juce::var("-12.0")};
    // Not cleared within a test, so a check on it also covers the steps before.
    juce::StringArray sent;
    Popover* popover = nullptr;
    ValuePopoverContent* content = nullptr;
};
} // namespace

// The expected sizes come from the content's own default fonts. The value box and the units box
// form one row, a title adds a row above it, and the wider of the two sets the width.
TEST_F(ValuePopoverFixture, SizesFromTitleUnitsAndValueWidth)
{
    const auto valueHeight = Ceil(ValuePopoverContent::DefaultValueFont().getHeight()) + 4;
    const auto titleHeight = Ceil(ValuePopoverContent::DefaultTitleFont().getHeight()) + 4;
    // Units take their text width plus 8, but at least 25: a text 20.3 wide gives 21 + 8 = 29,
    // while one 9.5 wide gives 18 and is raised to 25. The "%" case below counts on that minimum.
    const auto unitsWidth = [](const juce::String& units)
    { return juce::jmax(25, Ceil(Width(ValuePopoverContent::DefaultUnitsFont(), units)) + 8); };
    const auto titleWidth = [](const juce::String& title)
    { return Ceil(Width(ValuePopoverContent::DefaultTitleFont(), title.toUpperCase())) + 4; };

    struct Case
    {
        const char* title;
        const char* units;
        int valueWidth;
        juce::Point<int> size;
        int valueBoxWidth;
    };
    // A value width of 0 or below falls back to 38. Without units beside it, the value box grows
    // to the width of a long title. The -1 in the last case skips the check of the box width.
    const Case cases[] = {
        {"", "", 38, {38, valueHeight}, 38},
        {"", "", 0, {38, valueHeight}, 38},
        {"", "", -5, {38, valueHeight}, 38},
        {"", "dB", 38, {38 + unitsWidth("dB"), valueHeight}, 38},
        {"", "Hz", 50, {50 + unitsWidth("Hz"), valueHeight}, 50},
        {"", "%", 50, {50 + 25, valueHeight}, 50},
        {"a long input gain",
         "",
         38,
         {juce::jmax(38, titleWidth("a long input gain")), valueHeight + titleHeight},
         juce::jmax(38, titleWidth("a long input gain"))},
        {"Pan", "", 60, {60, valueHeight + titleHeight}, 60},
        {"Threshold",
         "dB",
         38,
         {juce::jmax(38 + unitsWidth("dB"), titleWidth("Threshold")), valueHeight + titleHeight},
         -1},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.title) + "|" + c.units + "|" + juce::String(c.valueWidth));
        Make(c.title, c.units, c.valueWidth);
        popover->Show();
        ASSERT_TRUE(popover->isVisible());
        EXPECT_EQ(content->getWidth(), c.size.x);
        EXPECT_EQ(content->getHeight(), c.size.y);
        if (c.valueBoxWidth > 0)
        {
            EXPECT_FLOAT_EQ(content->GetValueArea().getWidth(), static_cast<float>(c.valueBoxWidth));
        }
        if (juce::String(c.units).isNotEmpty())
        {
            EXPECT_FLOAT_EQ(content->GetUnitsArea().getRight(), static_cast<float>(content->getWidth()));
            EXPECT_GE(content->GetUnitsArea().getWidth(), 25.0f);
        }
        EXPECT_EQ(content->GetValueLabel().getBounds(),
                  content->GetValueArea().getSmallestIntegerContainer());
        EXPECT_EQ(popover->GetHolder().getWidth(), content->getWidth() + 2) << "the popover follows the size";
    }
}

// A corner is square where the value box touches a neighbour: a title squares both top corners,
// units square both right ones. This is checked by filling the background path into a clear image
// and reading the four corner pixels.
TEST_F(ValuePopoverFixture, TheValueBoxRoundsOnlyTheCornersItDoesNotShare)
{
    // Alpha of the painted value box's corner pixels: rounded corners leave them
    // partly transparent, square ones are filled.
    const auto corners = [this]
    {
        juce::Image image(juce::Image::ARGB, content->getWidth(), content->getHeight(), true);
        juce::Graphics g(image);
        g.fillAll(juce::Colours::transparentBlack);
        g.setColour(juce::Colours::white);
        g.fillPath(content->GetValueBackground());
        // The outermost pixels lying wholly inside the box.
        const auto area = content->GetValueArea();
        const auto left = Ceil(area.getX()), top = Ceil(area.getY());
        // An area from 0 to 38 gives pixel 37, the last one fully inside. A fractional edge of
        // 38.5 is cut to 38 and gives 37 as well, so a half-covered pixel is not read.
        const auto right = static_cast<int>(area.getRight()) - 1,
                   bottom = static_cast<int>(area.getBottom()) - 1;
        const auto filled = [&](int x, int y) { return image.getPixelAt(x, y).getAlpha() > 240; };
        return std::array<bool, 4>{filled(left, top), filled(right, top), filled(left, bottom),
                                   filled(right, bottom)};
    };

    struct Case
    {
        const char* title;
        const char* units;
        std::array<bool, 4> squareCorners; // top left, top right, bottom left, bottom right
    };
    const Case cases[] = {
        {"", "", {false, false, false, false}},
        {"Gain", "", {true, true, false, false}},
        {"", "dB", {false, true, false, true}},
        {"Gain", "dB", {true, true, false, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.title) + "|" + c.units);
        Make(c.title, c.units);
        popover->Show();
        EXPECT_EQ(corners(), c.squareCorners);
    }
}

// Until the first Show a title change leaves the size alone; after it, a source change resizes the
// open content. Emptying the title does not narrow the box, so the units added last widen it from
// there.
TEST_F(ValuePopoverFixture, TheTitleIsNotSizedBeforeTheFirstShowButFollowedAfterIt)
{
    Make("", "");
    titleValue = "A title that needs a much wider box";
    TestMessagePump::RunPending();
    EXPECT_EQ(content->getWidth(), 0) << "never shown: not sized yet";

    popover->Show();
    const auto shownWidth = content->getWidth();
    EXPECT_GT(shownWidth, 38);

    titleValue = "";
    TestMessagePump::RunPending();
    EXPECT_EQ(content->getWidth(), shownWidth) << "the value box keeps the larger width it took";
    unitsValue = "dB";
    TestMessagePump::RunPending();
    EXPECT_GT(content->getWidth(), shownWidth) << "a change while shown resizes at once";
}

TEST_F(ValuePopoverFixture, TheEditorKeepsOnlyAllowedCharactersUpToTheLimit)
{
    struct Case
    {
        juce::String allowed;
        int maxCharacters;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means none, as the long unfiltered text shows, while -1 selects a default that
    // cuts "-123.456" to the five characters "-123.". A refused character is dropped without
    // ending the input: "L30.5" loses its point but keeps the 5.
    const Case cases[] = {
        {Vantor::InputFilters::RealAndOffAllowedChars, 0, "-3.5dB", "-3.5"},
        {Vantor::InputFilters::RealAndOffAllowedChars, 0, "off", "off"},
        {Vantor::InputFilters::PanAllowedChars, 0, "L30.5", "L305"},
        {Vantor::InputFilters::DigitsOnly, 0, "+12", "12"},
        {Vantor::InputFilters::DefaultAllowedChars, -1, "-123.456", "-123."},
        {{}, 0, "anything at all, 12 dB", "anything at all, 12 dB"},
        {{}, 3, "abcdef", "abc"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(c.typed) + " / " + c.allowed + " / " + juce::String(c.maxCharacters));
        Make("Gain", "dB", 38, c.maxCharacters, c.allowed);
        popover->Show();
        auto* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        Type(c.typed);
        EXPECT_EQ(editor->getText(), c.kept);
        Press(juce::KeyPress::escapeKey);
    }
}

// Runs three edits on one popover. It closes after each, hence the Show before the next, and since
// the first two must send nothing, the third can be compared with the whole array.
TEST_F(ValuePopoverFixture, TextModeSendsAChangedTextOnReturnAndNothingOtherwise)
{
    Make("Gain", "dB");
    popover->Show();
    EXPECT_EQ(content->GetValueLabel().getText(), "-12.0") << "text mode shows the display text";

    OpenEditor();
    EXPECT_TRUE(content->IsBeingEdited());
    Press(juce::KeyPress::returnKey);
    EXPECT_TRUE(sent.isEmpty()) << "Return with the text unchanged sends nothing";

    EXPECT_FALSE(popover->isVisible()) << "the pointer is elsewhere, so the popover closes after the edit";

    popover->Show();
    OpenEditor();
    Enter("-3");
    Press(juce::KeyPress::escapeKey);
    EXPECT_TRUE(sent.isEmpty()) << "Escape sends nothing";
    EXPECT_EQ(content->GetValueLabel().getText(), "-12.0");

    popover->Show();
    OpenEditor();
    Enter("-3.5");
    Press(juce::KeyPress::returnKey);
    EXPECT_EQ(sent, juce::StringArray("-3.5"));
    EXPECT_EQ(content->GetValueLabel().getText(), "-12.0") << "the display text stays until the core answers";

    ASSERT_FALSE(popover->isVisible());
    // Plays the core's reply, which arrives while the popover is closed, so the label takes it up
    // at the next Show.
    displayText = "-3.5";
    TestMessagePump::RunPending();
    popover->Show();
    EXPECT_EQ(content->GetValueLabel().getText(), "-3.5") << "the core's answer shows once it opens again";
}

TEST_F(ValuePopoverFixture, AClosedPopoverFollowsNoValueAndOpensWithTheLatest)
{
    Make("Gain", "");
    // Changes the display text, delivers the change and compares the label with `shown`, which is
    // the older text while the popover is closed. `open` just picks the wording of the failure
    // message.
    const auto check = [&](const juce::String& text, const juce::String& shown, bool open)
    {
        displayText = text;
        TestMessagePump::RunPending();
        EXPECT_EQ(content->GetValueLabel().getText(), shown) << text << (open ? " (open)" : " (closed)");
    };

    check("-6.0", "-12.0", false);
    popover->Show();
    EXPECT_EQ(content->GetValueLabel().getText(), "-6.0");
    const auto narrow = content->getWidth();
    check("-1.0", "-1.0", true);

    popover->Hide();
    check("-2.0", "-1.0", false);
    unitsValue = "dB";
    TestMessagePump::RunPending();
    EXPECT_EQ(content->getWidth(), narrow) << "closed: not sized again yet";
    popover->Show();
    EXPECT_EQ(content->GetValueLabel().getText(), "-2.0");
    EXPECT_GT(content->getWidth(), narrow) << "the units that came while it was closed";
}

TEST_F(ValuePopoverFixture, NumberModeParsesTheTypedTextIntoTheNumberValue)
{
    struct Case
    {
        const char* typed;
        double stored;
        const char* shown;
    };
    // Text that is no number is stored as 0, not refused. The label then shows the stored number
    // with one decimal, so "12" comes back as "12.0".
    const Case cases[] = {{"2.5", 2.5, "2.5"}, {"abc", 0.0, "0.0"}, {"12", 12.0, "12.0"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        number = 7.0;
        TestMessagePump::RunPending(); // a new value would end an edit in progress
        Make("", "", 38, 0, {}, true);
        popover->Show();
        EXPECT_EQ(content->GetValueLabel().getText(), "7.0");
        OpenEditor();
        Enter(c.typed);
        Press(juce::KeyPress::returnKey);
        EXPECT_DOUBLE_EQ(static_cast<double>(number.getValue()), c.stored);
        EXPECT_EQ(content->GetValueLabel().getText(), c.shown);
    }
}

TEST_F(ValuePopoverFixture, NoEditorOnAHiddenOrDisabledPopover)
{
    Make("Gain", "dB");
    EXPECT_EQ(OpenEditor(), nullptr) << "a double-click on the anchor of a hidden popover";

    popover->Show();
    manager.GetHelpModeValue() = true;
    ASSERT_TRUE(TestMessagePump::RunUntil([&] { return !popover->isEnabled(); }));
    EXPECT_FALSE(popover->isVisible()) << "help mode closes value popovers";
    // Made visible by force, since a hidden popover refuses the editor anyway and the next check
    // would pass without help mode playing a part.
    popover->setVisible(true);
    EXPECT_EQ(OpenEditor(), nullptr) << "help mode disables the editor";
}

TEST_F(ValuePopoverFixture, TheContentIsMadeAsThePopoverFirstOpensWithTheValuesOfThen)
{
    titleValue = "Gain";
    // The same arguments as Make uses in text mode, but without its GetContent call, which would
    // create the content too early.
    popover = manager.AddCommsValuePopover(
        root, anchor, number, unitsValue, titleValue, [this](const juce::String& text) { sent.add(text); },
        displayText, [this](float) { return displayText.toString(); }, {}, {}, -1, 0.0f, 0.0f, 38,
        Popover::Position::Above);
    EXPECT_FALSE(popover->HasContent());
    EXPECT_EQ(popover->GetHolder().getNumChildComponents(), 0);

    displayText = "-3.0";
    unitsValue = "dB";
    TestMessagePump::RunPending();
    popover->mouseEnter(PopoverTest::Event(anchor));
    ASSERT_TRUE(popover->isVisible()) << "pointing at the anchor opens it as before";
    ASSERT_TRUE(popover->HasContent());
    content = dynamic_cast<ValuePopoverContent*>(popover->GetContent());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetValueLabel().getText(), "-3.0");
    EXPECT_GT(content->GetUnitsArea().getWidth(), 0.0f);
    EXPECT_EQ(popover->GetHolder().getWidth(), content->getWidth() + 2);
    // The popover's bounds include a margin for the shadow, which may reach past the root; what
    // lies inside it must fit.
    EXPECT_TRUE(root.getLocalBounds().contains(popover->getBounds().reduced(popover->m_shadowMargin)));
    EXPECT_LT(popover->GetBubbleBounds().getBottom(), anchor.getY() + 1) << "above its anchor, as asked";

    displayText = "-4.0";
    TestMessagePump::RunPending();
    EXPECT_EQ(content->GetValueLabel().getText(), "-4.0") << "an open one follows its value";
    EXPECT_NE(OpenEditor(), nullptr);
}
