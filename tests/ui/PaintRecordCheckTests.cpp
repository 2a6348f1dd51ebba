// The check of every text and control on a page finds each kind of fault in a small window made to
// show it, names the component and the text, and finds nothing in the same window laid out well.

#include "PaintRecordCheck.h"
#include "PaintRecorder.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A component that paints what it is given. */
class Painter : public juce::Component
{
public:
    explicit Painter(std::function<void(juce::Graphics&, juce::Component&)> paint) : m_paint(std::move(paint))
    {
    }
    void paint(juce::Graphics& g) override { m_paint(g, *this); }

private:
    std::function<void(juce::Graphics&, juce::Component&)> m_paint;
};

// A small page without faults, which a test then spoils in one place. The root is declared first
// and so is destroyed last, after the children have detached themselves from it.
struct Window
{
    juce::Component root;
    juce::Label label{"caption", "LOUDNESS"};
    juce::TextButton button{"Heritage B"};
    Painter plate{[](juce::Graphics& g, juce::Component&) { g.fillAll(juce::Colours::grey); }};
    // The dot spans x 2 to 8, so text starting at 10 clears it, while a start of 1 puts the text
    // across it.
    int dotTextLeft = 10;
    // The lambda reads dotTextLeft through this on each paint, so a change made after construction
    // takes effect. For the same reason a Window must stay where it was built and not be copied.
    Painter dotted{[this](juce::Graphics& g, juce::Component& c)
                   {
                       g.setColour(juce::Colours::red);
                       g.fillEllipse(2.0f, 7.0f, 6.0f, 6.0f);
                       g.setColour(juce::Colours::white);
                       g.setFont(12.0f);
                       g.drawText("Line Output 3 + 4", c.getLocalBounds().withTrimmedLeft(dotTextLeft),
                                  juce::Justification::centredLeft, false);
                   }};
    Painter longText{[](juce::Graphics& g, juce::Component&)
                     {
                         g.setColour(juce::Colours::white);
                         g.setFont(12.0f);
                         // This call takes no box to fit the text into, so only the component's
                         // own bounds cut it: 120 pixels leave room, 40 do not.
                         g.drawSingleLineText("Dialogue Stem", 0, 14);
                     }};

    Window()
    {
        root.setSize(300, 200);
        label.setFont(juce::Font(12.0f));
        label.setBounds(10, 10, 100, 20);
        button.setBounds(10, 40, 100, 24);
        dotted.setBounds(10, 80, 150, 20);
        longText.setBounds(10, 110, 120, 20);
        for (auto* c : std::initializer_list<juce::Component*>{&label, &button, &dotted, &longText})
            root.addAndMakeVisible(*c);
        // The plate is added last, which puts it above the others, and it starts hidden. A case
        // has only to place it and make it visible to cover something.
        root.addChildComponent(plate);
    }

    // Each call paints the window again, so findings reflect its state at that moment.
    juce::StringArray Findings() { return PaintRecordCheck::Judge(Vantor::PaintRecorder::Paint(root)); }
};

juce::String Joined(const juce::StringArray& findings)
{
    return findings.joinIntoString("\n");
}
} // namespace

TEST(PaintRecordCheckTest, AWellLaidOutWindowHasNoFault)
{
    Window window;
    EXPECT_TRUE(window.Findings().isEmpty()) << Joined(window.Findings());
    // A faded component is painted into a layer of its own: its texts are judged where they show.
    window.dotted.setAlpha(0.6f);
    EXPECT_TRUE(window.Findings().isEmpty()) << Joined(window.Findings());
}

TEST(PaintRecordCheckTest, EveryKindOfFaultIsFoundAndNamed)
{
    // A case pairs one change to the window with a phrase its findings must contain. For example,
    // a button moved to x 250 with a width of 100 ends at 350, past the window's width of 300.
    struct Case
    {
        const char* fault;
        std::function<void(Window&)> make;
        const char* found;
    };
    const Case cases[] = {
        {"a text cut by its box", [](Window& w) { w.longText.setBounds(10, 110, 40, 20); },
         "is cut by its clip"},
        {"a text shortened to dots", [](Window& w) { w.label.setBounds(10, 10, 25, 20); },
         "is shortened from \"LOUDNESS\""},
        {"a plate over a control",
         [](Window& w)
         {
             // Covers the left 60 pixels of the button's 100, so a partial overlap is enough to be
             // reported.
             w.plate.setBounds(10, 40, 60, 24);
             w.plate.setVisible(true);
         },
         "is covered by"},
        {"a plate over a text",
         [](Window& w)
         {
             w.plate.setBounds(10, 10, 30, 20);
             w.plate.setVisible(true);
         },
         "is covered by"},
        {"a text over a dot", [](Window& w) { w.dotTextLeft = 1; }, "lies over"},
        {"a control outside the window", [](Window& w) { w.button.setBounds(250, 40, 100, 24); },
         "lies outside the window"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fault);
        // Each case gets a fresh window, so that an earlier fault cannot supply the phrase a later
        // one is looking for.
        Window window;
        c.make(window);
        const auto findings = window.Findings();
        // Other findings may appear beside the expected one, since a single change can cause more
        // than one fault.
        EXPECT_TRUE(Joined(findings).contains(c.found)) << Joined(findings);
    }
}

TEST(PaintRecordCheckTest, ARecordSurvivesItsWrittenForm)
{
    Window window;
    // Gives the record a fault to report. Without one, the final comparison would only match two
    // empty lists.
    window.longText.setBounds(10, 110, 40, 20);
    const auto record = Vantor::PaintRecorder::Paint(window.root);
    // The record passes through JSON text and not just a var, so whatever the text form loses
    // would be lost here too.
    const auto again =
        Vantor::PaintRecorder::Record::FromVar(juce::JSON::parse(juce::JSON::toString(record.ToVar())));
    ASSERT_EQ(again.components.size(), record.components.size());
    ASSERT_EQ(again.marks.size(), record.marks.size());
    // Compares what is concluded from the two records, not each field. The sizes are checked
    // first, so a dropped entry shows even when it would not alter a finding.
    EXPECT_EQ(PaintRecordCheck::Judge(again), PaintRecordCheck::Judge(record));
}
