// The repaint gate of a strip part: held through a change, every repaint the part and its children
// ask for reaches the part's parent as one repaint over their union; released with nothing asked
// it costs nothing; the part paints as it does without a gate.
#include "RepaintCounter.h"
#include "RepaintGate.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** A parent of 300 x 300 holding a 100 x 200 part at (50, 20) with two 100 x 50 children. */
struct Scene
{
    Scene()
    {
        parent.setBounds(0, 0, 300, 300);
        part.setBounds(50, 20, 100, 200);
        first.setBounds(0, 0, 100, 50);
        second.setBounds(0, 50, 100, 50);
        part.addAndMakeVisible(first);
        part.addAndMakeVisible(second);
        parent.addAndMakeVisible(part);
        parent.setVisible(true);
        // Gathering is for what reaches a window: the scene is on screen.
        parent.addToDesktop(0);
        gate = Vantor::RepaintGate::Attach(part);
        counter = &RepaintCounter::InstallOn(parent);
    }

    /** What a section flip does: one child hidden, the other moved and resized, the part asked. */
    void Change()
    {
        first.setVisible(false);
        second.setBounds(0, 60, 100, 80);
        second.repaint(0, 0, 10, 10);
        part.repaint(0, 150, 100, 20);
    }

    ~Scene() { parent.removeFromDesktop(); }

    juce::Component parent, part, first, second;
    Vantor::RepaintGate* gate = nullptr;
    RepaintCounter* counter = nullptr;
};

/** Paints the first child red and the second blue, so a snapshot shows where they are. */
struct Coloured : juce::Component
{
    explicit Coloured(juce::Colour c) : colour(c) {}
    void paint(juce::Graphics& g) override { g.fillAll(colour); }
    juce::Colour colour;
};
} // namespace

TEST(RepaintGateTest, AHeldPartAsksItsParentOnceOverEverythingItGathered)
{
    Scene free;
    ASSERT_NE(free.gate, nullptr);
    free.Change();
    EXPECT_GT(free.counter->areas.size(), 1u) << "without holding, every change asks on its own";

    Scene held;
    {
        Vantor::HeldRepaints hold;
        hold.Add(held.part);
        held.Change();
        EXPECT_TRUE(held.counter->areas.empty()) << "nothing reaches the parent while held";
    }
    ASSERT_EQ(held.counter->areas.size(), 1u);
    juce::RectangleList<int> asked;
    for (const auto& area : free.counter->areas)
        asked.add(area);
    EXPECT_TRUE(held.counter->areas[0].contains(asked.getBounds()))
        << held.counter->areas[0].toString() << " covers " << asked.getBounds().toString();
    EXPECT_EQ(held.counter->areas[0], juce::Rectangle<int>(50, 20, 100, 170));

    // Released with nothing asked: no repaint; afterwards repaints pass one by one again.
    held.counter->Clear();
    {
        Vantor::HeldRepaints hold;
        hold.Add(held.part);
    }
    EXPECT_TRUE(held.counter->areas.empty());
    held.second.repaint();
    held.first.setVisible(true);
    EXPECT_EQ(held.counter->areas.size(), 2u);
}

TEST(RepaintGateTest, APartWithoutAGateOrDeletedWhileHeldIsPassedOver)
{
    juce::Component buffered;
    buffered.setBufferedToImage(true);
    EXPECT_EQ(Vantor::RepaintGate::Attach(buffered), nullptr) << "another cached image stays";
    EXPECT_NE(dynamic_cast<juce::CachedComponentImage*>(buffered.getCachedComponentImage()), nullptr);

    Scene scene;
    auto doomed = std::make_unique<juce::Component>();
    scene.part.addAndMakeVisible(*doomed);
    Vantor::RepaintGate::Attach(*doomed);
    {
        Vantor::HeldRepaints hold;
        hold.Add(buffered); // no gate: nothing held
        hold.Add(*doomed);
        hold.Add(scene.part);
        hold.Add(scene.part); // twice: held once
        doomed->repaint();
        doomed.reset();
        scene.second.repaint();
    }
    EXPECT_EQ(scene.counter->areas.size(), 1u);
}

TEST(RepaintGateTest, ARepaintAskedWhileDroppingGoesNowhereAndLaterOnesPass)
{
    Scene scene;
    EXPECT_EQ(Vantor::RepaintGate::Nearest(scene.second), scene.gate) << "the part's gate, for its child";
    EXPECT_EQ(Vantor::RepaintGate::Nearest(scene.parent), nullptr);

    // An opacity flip asks for a repaint of everything and changes no pixel.
    scene.gate->Dropping([&] { scene.second.setOpaque(true); });
    EXPECT_TRUE(scene.counter->areas.empty());
    scene.second.repaint();
    EXPECT_EQ(scene.counter->areas.size(), 1u);
}

TEST(RepaintGateTest, AGatedPartPaintsAsItDoesWithoutAGate)
{
    const auto snapshot = [](bool gated)
    {
        juce::Component parent;
        Coloured part(juce::Colours::white), first(juce::Colours::red), second(juce::Colours::blue);
        parent.setBounds(0, 0, 120, 120);
        part.setBounds(10, 10, 100, 100);
        first.setBounds(0, 0, 100, 40);
        second.setBounds(20, 50, 60, 30);
        part.setAlpha(0.5f);
        part.addAndMakeVisible(first);
        part.addAndMakeVisible(second);
        parent.addAndMakeVisible(part);
        if (gated)
            Vantor::RepaintGate::Attach(part);
        return parent.createComponentSnapshot(parent.getLocalBounds(), true, 1.0f);
    };
    const auto plain = snapshot(false);
    const auto gated = snapshot(true);
    for (int y = 0; y < plain.getHeight(); ++y)
        for (int x = 0; x < plain.getWidth(); ++x)
            ASSERT_EQ(plain.getPixelAt(x, y).getARGB(), gated.getPixelAt(x, y).getARGB()) << x << ", " << y;
}
