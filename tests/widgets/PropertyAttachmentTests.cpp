/*
 * Checks two value bindings against a manager that records subscriptions and commands in place of
 * a connection. Injected bodies stand for what the core reports and arrive at the attachment's
 * juce::Value. Writes made on the local side come back as commands in the manager's log. Changes
 * of a juce::Value reach its listeners through the message queue, so a test has to flush after a
 * change before it counts commands or calls.
 */
#include "RecordingCommsManager.h"
#include "TestMessagePump.h"
#include "ZelSwitchLedValue.h"

#include <gtest/gtest.h>

using namespace VantorOrvo;

namespace
{
const juce::String kSwitch{"DataRoot.PluginMixer.ShowPageOptions"};
// Built from kSwitch during static initialisation, so it must stay below it in this file.
const juce::String kLed = kSwitch + ".BoolLedState";

/** Delivers the values' pending change notifications, as the message loop would. */
void Flush(juce::Value&)
{
    TestMessagePump::RunPending();
}

struct CountingListener : juce::Value::Listener
{
    void valueChanged(juce::Value&) override { ++calls; }
    int calls = 0;
};
} // namespace

TEST(PropertyAttachmentTest, SubscribesAtOnceWhenAuthorisedOrAtTheNextAuthorisation)
{
    RecordingCommsManager authorised;
    ZelBoolPropertyAttachment early(authorised, VantorOrvoVmPath(kLed), false);
    EXPECT_EQ(authorised.Subscribed(), juce::StringArray(kLed));

    // Built with false, the manager starts unauthorised: the attachment may only note its path and
    // has to subscribe once Authorise() runs.
    RecordingCommsManager notYet(false);
    ZelBoolPropertyAttachment late(notYet, VantorOrvoVmPath(kLed), true);
    EXPECT_TRUE(notYet.Subscribed().isEmpty());
    notYet.Authorise();
    EXPECT_EQ(notYet.Subscribed(), juce::StringArray(kLed));
}

TEST(PropertyAttachmentTest, TakesAcceptedValuesOfItsOwnPathOnly)
{
    RecordingCommsManager comms;
    ZelBoolPropertyAttachment attachment(comms, VantorOrvoVmPath(kLed), true);

    comms.InjectBody(kLed, {});
    EXPECT_FALSE((bool)attachment.m_value.getValue()) << "an empty body is false";

    // Two 0xff bytes are a varint that never ends, so parsing fails. Neither this body nor the
    // true sent to another path may move the value.
    comms.InjectBody(kLed, std::string("\xff\xff", 2));
    comms.InjectBool("DataRoot.Other.BoolLedState", true);
    EXPECT_FALSE((bool)attachment.m_value.getValue());

    comms.InjectBool(kLed, true);
    EXPECT_TRUE((bool)attachment.m_value.getValue());
    EXPECT_TRUE(attachment.GetLastReceived());
}

TEST(PropertyAttachmentTest, KeepsItsValueAcrossALossAndSubscribesAgain)
{
    RecordingCommsManager comms;
    ZelBoolPropertyAttachment attachment(comms, VantorOrvoVmPath(kLed), false);
    comms.InjectBool(kLed, true);

    comms.LoseConnection();
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray(kLed));
    EXPECT_TRUE((bool)attachment.m_value.getValue());

    // Without clearing, the subscription made at construction would still be in the log and the
    // renewed one could not be told from it.
    comms.ClearLog();
    comms.Authorise();
    EXPECT_EQ(comms.Subscribed(), juce::StringArray(kLed));
    comms.InjectBool(kLed, false);
    EXPECT_FALSE((bool)attachment.m_value.getValue());
}

TEST(PropertyAttachmentTest, DestroyingWhileAuthorisedUnsubscribesAndLeavesTheListeners)
{
    RecordingCommsManager comms;
    // Compared as a difference, so listeners the manager may already have do not matter.
    const auto listenersBefore = comms.CountConnectionEventListeners();
    {
        ZelBoolPropertyAttachment attachment(comms, VantorOrvoVmPath(kLed), false);
        EXPECT_EQ(comms.CountConnectionEventListeners(), listenersBefore + 1);
    }
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray(kLed));
    EXPECT_EQ(comms.CountConnectionEventListeners(), listenersBefore);
}

TEST(SwitchLedValueTest, LocalChangeAsksTheCoreAndTheAnswerIsNotEchoed)
{
    RecordingCommsManager comms;
    ZelSwitchLedValue sw(comms, VantorOrvoVmPath(kSwitch));
    EXPECT_EQ(sw.GetPropertyPath(), kLed);

    juce::ToggleButton toggle;
    // The toggle now shares the value's source, so a change on either side is seen by the other.
    // dontSendNotification holds back only the button's own callbacks, not the value's change
    // message.
    toggle.getToggleStateValue().referTo(sw.m_value);

    toggle.setToggleState(true, juce::dontSendNotification);
    Flush(sw.m_value);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kSwitch + ".SendOn"));

    comms.InjectBool(kLed, true);
    Flush(sw.m_value);
    EXPECT_EQ(comms.Commands().size(), 1) << "the core's answer is not sent back";

    toggle.setToggleState(false, juce::dontSendNotification);
    Flush(sw.m_value);
    EXPECT_EQ(comms.Commands(), juce::StringArray(kSwitch + ".SendOn", kSwitch + ".SendOff"));
}

TEST(SwitchLedValueTest, OnAndOffAgainBeforeTheCoreAnswersSendsOnlyTheFirst)
{
    RecordingCommsManager comms;
    ZelSwitchLedValue sw(comms, VantorOrvoVmPath(kSwitch));

    sw.m_value = true;
    Flush(sw.m_value);
    // No report from the core comes between the two writes, so false matches the state the core is
    // still known to have and no SendOff follows.
    sw.m_value = false;
    Flush(sw.m_value);

    EXPECT_EQ(comms.Commands(), juce::StringArray(kSwitch + ".SendOn"));
}

TEST(SwitchLedValueTest, RepeatedCoreValueNotifiesNobody)
{
    RecordingCommsManager comms;
    ZelSwitchLedValue sw(comms, VantorOrvoVmPath(kSwitch));
    CountingListener listener;
    sw.m_value.addListener(&listener);

    comms.InjectBool(kLed, true);
    Flush(sw.m_value);
    // An assertion, because the second count proves nothing unless the first report was delivered
    // exactly once.
    ASSERT_EQ(listener.calls, 1);

    comms.InjectBool(kLed, true);
    Flush(sw.m_value);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(comms.Commands().isEmpty());
    // The listener is declared after sw and is destroyed first, so it must leave the value's list
    // while it still exists.
    sw.m_value.removeListener(&listener);
}
