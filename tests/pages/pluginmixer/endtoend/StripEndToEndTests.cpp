// The fader sections against the real stand-in core, over loopback, with the
// client's own connection code: values typed into a strip's popovers go to the
// core as text, and the core's parsed answer is what the strip shows.
#include "ChannelFaderAssembly.h"
#include "ChannelOutputMinimised.h"
#include "DesktopMouse.h"
#include "StripPopover.h"
#include "TestStripHost.h"
#include "VantorOrvoBaseWidget.h"

namespace
{
using namespace LoopbackCore;
const juce::String kWidthText = kMixer + ".ChannelStripSlot.1.Width.Value.DisplayString";
const juce::String kLevelText = kMixer + ".ChannelStripSlot.1.FaderLevel.Value.DisplayString";

/** Every text the core sends for one leaf, in order. */
class TextWatcher : public PacketListener
{
public:
    TextWatcher(CommsManager& comms, const juce::String& path) : m_comms(comms)
    {
        m_id = m_comms.RegisterForNotifications(this, path);
    }
    ~TextWatcher() override { m_comms.UnregisterForNotifications(this); }

    void ProcessPayload(const TargetedPayload& payload) override
    {
        Vantor::ZelProperties::ZelProperty_String message;
        if (payload.m_targetId == m_id && VantorOrvoBaseWidget::ParsePayloadBody(payload, message))
            m_texts.add(juce::String::fromUTF8(message.m_value().data(), (int)message.m_value().size()));
    }

    juce::StringArray m_texts;

private:
    CommsManager& m_comms;
    juce::int64 m_id = 0;
};

class StripEndToEnd : public LoopbackCoreTest
{
protected:
    ~StripEndToEnd() override
    {
        for (ChannelStripSection* section : {static_cast<ChannelStripSection*>(m_row.get()),
                                             static_cast<ChannelStripSection*>(m_assembly.get())})
            if (section != nullptr)
                section->DeregisterChildren();
        m_assembly.reset();
        m_row.reset();
        m_host.reset();
    }

    void Start()
    {
        Connect();
        if (HasFatalFailure())
            return;
        m_host = std::make_unique<TestStripHost>(m_comms, true);
        m_row = std::make_unique<ChannelOutputMinimised>(kMixer, 0, m_host.get());
        m_assembly = std::make_unique<ChannelFaderAssembly>(kMixer, 0, m_host.get());
        for (ChannelStripSection* section : {static_cast<ChannelStripSection*>(m_row.get()),
                                             static_cast<ChannelStripSection*>(m_assembly.get())})
        {
            section->RegisterChildren();
            section->setVisible(true);
            section->AttachTooltips();
        }
    }

    Vantor::ValuePopoverContent& WidthPopover() const
    {
        return StripPopoverOf(*m_host->m_tooltips, m_assembly->GetWidthKnob());
    }

    std::unique_ptr<TestStripHost> m_host;
    std::unique_ptr<ChannelOutputMinimised> m_row;
    std::unique_ptr<ChannelFaderAssembly> m_assembly;
};
} // namespace

TEST_F(StripEndToEnd, TheStripShowsItsKindAndTheCoresValues)
{
    Start();
    ASSERT_TRUE(PumpUntil([this] { return m_assembly->isVisible() && m_row->isVisible(); }))
        << m_core.ReadLog();
    EXPECT_EQ((int)m_assembly->GetPluginType(), 89);
    ASSERT_TRUE(
        PumpUntil([this] { return m_assembly->GetFaderLevelText()->m_displayString.toString() == "0.0"; }));
    EXPECT_EQ(m_row->GetFaderLevelText()->m_displayString.toString(), "0.0");
    EXPECT_TRUE(m_assembly->GetSolo()->isVisible());
    EXPECT_TRUE(m_assembly->GetSidechainListen()->isVisible());
    // The listen switches' validities arrive as answers of their own: wait for them.
    EXPECT_TRUE(PumpUntil([this] { return !m_assembly->GetGateListen()->isVisible(); }));
}

TEST_F(StripEndToEnd, FiftyTypedForWidthComesBackAsFiftyPercentAndEmptyTextSendsNothing)
{
    Start();
    auto* width = m_assembly->GetWidthKnob();
    ASSERT_TRUE(PumpUntil([&] { return width->m_displayString.toString() == "100"; })) << m_core.ReadLog();
    TextWatcher watcher(m_comms, kWidthText);
    ASSERT_TRUE(PumpUntil([&] { return watcher.m_texts.size() == 1; }));

    WidthPopover().GetValueLabel().setText("50", juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return width->m_displayString.toString() == "50"; })) << m_core.ReadLog();
    EXPECT_EQ(width->m_displayString.toString() + " " + width->m_displayUnits.toString(), "50 %");
    ASSERT_TRUE(PumpUntil([&] { return std::abs(width->getValue() - 0.25) < 1e-6; }));

    // An empty text sends nothing: the next answer the core gives is the next edit's.
    WidthPopover().GetValueLabel().setText("", juce::sendNotificationSync);
    WidthPopover().GetValueLabel().setText("75", juce::sendNotificationSync);
    ASSERT_TRUE(PumpUntil([&] { return width->m_displayString.toString() == "75"; }));
    EXPECT_EQ(watcher.m_texts, juce::StringArray({"100", "50", "75"}));
}

TEST_F(StripEndToEnd, ADoubleClickOnTheFaderOpensTheLevelTextAndTheTypedLevelComesBackFromTheCore)
{
    Start();
    auto* fader = m_assembly->GetFader();
    auto* level = m_assembly->GetFaderLevelText();
    ASSERT_TRUE(PumpUntil([&] { return fader->isEnabled() && level->m_displayString.toString() == "0.0"; }))
        << m_core.ReadLog();
    TextWatcher watcher(m_comms, kLevelText);
    ASSERT_TRUE(PumpUntil([&] { return watcher.m_texts.size() == 1; }));

    // On screen, the cap is where its level puts it, and only a press on it reaches the fader.
    DesktopMouse mouse(*m_assembly);
    TestMessagePump::RunFor(100);
    const auto capY = (1.0 - fader->getValue()) * (fader->getHeight() - fader->m_knobCapDrawHeight);
    const juce::Point<float> onCap((float)fader->m_knobCapDrawWidth / 2.0f,
                                   (float)capY + (float)fader->m_knobCapDrawHeight / 2.0f);
    auto& label = level->GetValueLabel();
    ASSERT_FALSE(label.isBeingEdited());
    mouse.DoubleClick(m_assembly->getLocalPoint(fader, onCap));
    ASSERT_TRUE(label.isBeingEdited());
    TestMessagePump::RunPending(); // the editor settles before the first key, as between a person's actions
    ASSERT_TRUE(label.isBeingEdited());

    // Typed as keys through the window, confirmed with Return: the text goes to the level's
    // display-string leaf, and the core parses it and answers there.
    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->hasKeyboardFocus(false));
    auto* window = m_assembly->getPeer();
    for (const auto c : juce::String("-6"))
        window->handleKeyPress(juce::KeyPress(c, {}, c));
    window->handleKeyPress(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_EQ(editor->getText(), "-6");
    ASSERT_TRUE(PumpUntil([&] { return !label.isBeingEdited(); }));
    ASSERT_TRUE(PumpUntil([&] { return level->m_displayString.toString() == "-6.0"; })) << m_core.ReadLog();
    EXPECT_EQ(watcher.m_texts, juce::StringArray({"0.0", "-6.0"}));
    EXPECT_EQ(label.getText(), "-6.0");
    // The level's value comes in a message of its own, which may follow the text's.
    EXPECT_TRUE(PumpUntil([&] { return fader->getValue() < 0.75; }))
        << "the fader stays at " << fader->getValue();
}
