/*
 * Pins down how a bound widget lives with the comms manager: bindings are collected first,
 * registration turns them into full paths and subscriptions, and injected payloads are then
 * dispatched to the handlers or to the validity state. Deregistration, re-rooting and removal are
 * checked through the manager's log, whose order is part of the contract. The last test works
 * without a widget and compares the static body parser with protobuf's own, over well-formed and
 * broken bytes.
 */
#include "RecordingCommsManager.h"
#include "TestBoundWidget.h"
#include "VantorTargetHash.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
const juce::String kBase{"DataRoot.Page.Key"};

struct BaseWidgetTest : ::testing::Test
{
    RecordingCommsManager comms;
};
} // namespace

TEST_F(BaseWidgetTest, WidgetWithoutBindingsRegistersNothing)
{
    TestBoundWidget widget(comms, kBase, false);
    widget.RegisterForNotifications();

    // Being registered depends on having bindings, not on the call having been made. With nothing
    // to subscribe, the flag stays false and the manager is not contacted.
    EXPECT_FALSE(widget.IsRegistered());
    EXPECT_TRUE(comms.m_log.isEmpty());
}

TEST_F(BaseWidgetTest, FollowingValidityBindsBothValidityLeavesFirst)
{
    // Passing true makes the constructor add the two validity bindings, so they come ahead of
    // whatever the test adds. That makes three bindings here, with Value last.
    TestBoundWidget widget(comms, kBase, true);
    widget.AddBinding("Value", [](const TargetedPayload&) {});
    ASSERT_EQ(widget.GetBindings().size(), 3);
    EXPECT_EQ(widget.GetBindings()[0]->m_propertyName, "InputValid");
    EXPECT_EQ(widget.GetBindings()[1]->m_propertyName, "OutputValid");
    // The full path and target id are worked out at registration, not when the binding is added.
    // Until then they are empty and 0, which lets a leaf still be moved cheaply.
    EXPECT_TRUE(widget.GetBindings()[0]->m_fullPath.isEmpty());
    EXPECT_EQ(widget.GetBindings()[0]->m_targetId, 0);

    widget.RegisterForNotifications();

    EXPECT_TRUE(widget.IsRegistered());
    EXPECT_EQ(comms.Subscribed(),
              juce::StringArray(kBase + ".InputValid", kBase + ".OutputValid", kBase + ".Value"));
    for (auto* binding : widget.GetBindings())
    {
        EXPECT_EQ(binding->m_fullPath, kBase + "." + binding->m_propertyName);
        // The id must be the hash of exactly the full path, base plus dot plus leaf, since both
        // are derived together at registration.
        EXPECT_EQ(binding->m_targetId, VantorTargetHash(binding->m_fullPath));
    }
}

TEST_F(BaseWidgetTest, BindingOnAnotherBasePathUsesThatPath)
{
    TestBoundWidget widget(comms, kBase, false);
    // The binding carries its own base path, so the widget's kBase plays no part in the
    // subscription.
    widget.AddBinding(VantorOrvoVmPath("DataRoot.Units"), "DisplayString", [](const TargetedPayload&) {});
    widget.RegisterForNotifications();

    EXPECT_EQ(comms.Subscribed(), juce::StringArray("DataRoot.Units.DisplayString"));
}

TEST_F(BaseWidgetTest, PayloadReachesEveryMatchingBindingInOrderAndOnlyValueChanges)
{
    TestBoundWidget widget(comms, kBase, false);
    juce::StringArray calls;
    // Two bindings share a leaf with a different one between them. A payload for Value must run
    // both in the order they were added and skip the middle one.
    widget.AddBinding("Value", [&](const TargetedPayload&) { calls.add("first"); });
    widget.AddBinding("Other", [&](const TargetedPayload&) { calls.add("other"); });
    widget.AddBinding("Value", [&](const TargetedPayload&) { calls.add("second"); });
    widget.RegisterForNotifications();

    comms.InjectInt(kBase + ".Value", 3);
    EXPECT_EQ(calls, juce::StringArray("first", "second"))
        << "the widget stands once under the shared path, so each matching binding is called once";

    calls.clear();
    comms.InjectBody(kBase + ".Value", {}, PayloadInvokeCommand);
    EXPECT_TRUE(calls.isEmpty()) << "a payload that is not a value change is ignored";
}

TEST_F(BaseWidgetTest, HandlerMayAddBindingsDuringDispatch)
{
    TestBoundWidget widget(comms, kBase, false);
    int lateCalls = 0;
    widget.AddBinding("Value",
                      [&](const TargetedPayload&)
                      {
                          // The size check lets the handler add just one binding however often it
                          // runs. Adding it here grows the binding list while a dispatch is going
                          // through that list, so the dispatch has to tolerate the change.
                          if (widget.GetBindings().size() == 1)
                              widget.AddBinding("Late", [&](const TargetedPayload&) { ++lateCalls; });
                      });
    widget.RegisterForNotifications();

    comms.InjectInt(kBase + ".Value", 1);
    EXPECT_EQ(widget.GetBindings().size(), 2);
    EXPECT_EQ(lateCalls, 0) << "a binding added to a registered widget waits for the next registration";
}

TEST_F(BaseWidgetTest, RegisteringTwiceStandsOnceAndOneDeregistrationRemovesIt)
{
    TestBoundWidget widget(comms, kBase, false);
    int calls = 0;
    widget.AddBinding("Value", [&](const TargetedPayload&) { ++calls; });

    widget.RegisterForNotifications();
    widget.RegisterForNotifications();
    // The manager is asked twice but holds the widget once per path. That is why one payload gives
    // one call, and why a single deregistration below is enough to stop delivery.
    EXPECT_EQ(comms.Subscribed().size(), 2) << "both registrations are asked for";

    comms.InjectInt(kBase + ".Value", 1);
    EXPECT_EQ(calls, 1) << "the widget stands once under the path";

    widget.DeregisterForNotifications();
    EXPECT_EQ(comms.Unsubscribed(), juce::StringArray(kBase + ".Value"));
    EXPECT_FALSE(widget.IsRegistered());

    comms.InjectInt(kBase + ".Value", 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseWidgetTest, InputValidityFollowsAcceptedPayloadsAndCallsTheHookOnChangeOnly)
{
    struct Step
    {
        const char* what;
        std::string body; // serialised ZelProperty_InputValidity, or raw bytes
        int expectedValidity;
        int expectedHookCalls;
    };

    // Bodies are built with the real message type so that the steps test the wire format, not a
    // hand-made imitation of it.
    Vantor::ZelProperties::ZelProperty_InputValidity valid;
    valid.set_m_value(Vantor::ZelProperties::InputValid);
    Vantor::ZelProperties::ZelProperty_InputValidity invalid;
    invalid.set_m_value(Vantor::ZelProperties::InputInvalid);

    // The steps share one widget, so each starts from the validity the previous one left and the
    // hook counts add up. Going 0, 0, 2, 2, 2, 1, 0 makes three changes and three hook calls. In
    // the unparsable body each byte says that another follows, so the first tag never ends and the
    // validity stays at 2.
    const Step steps[] = {
        {"empty body while 0: no change", {}, 0, 0},
        {"valid", valid.SerializeAsString(), 2, 1},
        {"valid again: no hook", valid.SerializeAsString(), 2, 1},
        {"unparsable body is ignored", std::string("\xff\xff\xff", 3), 2, 1},
        {"invalid", invalid.SerializeAsString(), 1, 2},
        {"empty body means 0", {}, 0, 3},
    };

    TestBoundWidget widget(comms, kBase, true);
    widget.RegisterForNotifications();

    for (const auto& step : steps)
    {
        comms.InjectBody(kBase + ".InputValid", step.body);
        EXPECT_EQ(widget.GetInputValidity(), step.expectedValidity) << step.what;
        EXPECT_EQ(widget.inputHookCalls, step.expectedHookCalls) << step.what;
    }
    // Input payloads must not leak into the other validity: the widget is also bound to
    // OutputValid, yet its hook stays silent.
    EXPECT_EQ(widget.outputHookCalls, 0);
}

TEST_F(BaseWidgetTest, DeregistrationReturnsValiditiesToUnknown)
{
    TestBoundWidget widget(comms, kBase, true);
    widget.RegisterForNotifications();
    widget.DeregisterForNotifications();
    // The reset goes through the same change check as a payload, so dropping from 0 to 0 calls no
    // hook.
    EXPECT_EQ(widget.inputHookCalls + widget.outputHookCalls, 0) << "both were already 0";

    widget.RegisterForNotifications();
    comms.InjectValidity(kBase + ".InputValid", 2);
    comms.InjectValidity(kBase + ".OutputValid", 2);
    ASSERT_EQ(widget.inputHookCalls, 1);
    ASSERT_EQ(widget.outputHookCalls, 1);

    widget.DeregisterForNotifications();
    EXPECT_EQ(widget.GetInputValidity(), 0);
    EXPECT_EQ(widget.GetOutputValidity(), 0);
    // One call came from the payload and one from the reset, since falling from 2 back to 0 is a
    // real change.
    EXPECT_EQ(widget.inputHookCalls, 2);
    EXPECT_EQ(widget.outputHookCalls, 2);
}

TEST_F(BaseWidgetTest, ReRootingMovesTheLeafAndResubscribesOnlyWhenRegistered)
{
    TestBoundWidget widget(comms, kBase, true);
    widget.AddBinding("Value", [](const TargetedPayload&) {});

    // Before registration the move only changes the binding, so there is nothing to unsubscribe
    // and the log stays empty.
    widget.ChangeRootVMForPropertyID("Value", "DataRoot.Elsewhere");
    EXPECT_TRUE(comms.m_log.isEmpty());

    widget.RegisterForNotifications();
    comms.InjectValidity(kBase + ".InputValid", 2);
    // Cleared so that the log compared below holds nothing but the effect of the second move.
    comms.ClearLog();

    widget.ChangeRootVMForPropertyID("Value", "DataRoot.Third");
    // Moving one leaf takes the whole widget off and puts it back, all three paths each time. The
    // unsubscribes come first and still name the old root, Elsewhere, so they have to run before
    // the binding is changed.
    EXPECT_EQ(comms.m_log,
              juce::StringArray("unsubscribe " + kBase + ".InputValid",
                                "unsubscribe " + kBase + ".OutputValid",
                                "unsubscribe DataRoot.Elsewhere.Value", "subscribe " + kBase + ".InputValid",
                                "subscribe " + kBase + ".OutputValid", "subscribe DataRoot.Third.Value"));
    EXPECT_TRUE(widget.IsRegistered());
    // A plain DeregisterForNotifications would have reset this to 0. The move must not do so, or
    // the control would flicker to unknown although its validity nodes have not moved.
    EXPECT_EQ(widget.GetInputValidity(), 2) << "re-rooting keeps the validities";
}

TEST_F(BaseWidgetTest, RemovingALeafDropsOnlyItsFirstBindingAndTheWidgetsRegistrationsOfItsPath)
{
    TestBoundWidget widget(comms, kBase, true);
    // An unknown leaf is accepted and changes nothing, so the two validity bindings remain.
    widget.RemoveBasePropertyName("Missing");
    EXPECT_EQ(widget.GetBindings().size(), 2);

    int calls = 0;
    widget.AddBinding("Value", [&](const TargetedPayload&) { calls += 1; });
    widget.AddBinding("Value", [&](const TargetedPayload&) { calls += 10; });
    widget.RegisterForNotifications();
    comms.ClearLog();

    widget.RemoveBasePropertyName("OutputValid");
    widget.RemoveBasePropertyName("Value");

    // Of the four bindings, OutputValid and the first Value are gone, leaving InputValid and the
    // second Value.
    ASSERT_EQ(widget.GetBindings().size(), 2);
    EXPECT_EQ(widget.GetBindings()[0]->m_propertyName, "InputValid");
    EXPECT_EQ(widget.GetBindings()[1]->m_propertyName, "Value");
    // The comms manager is asked to drop the widget from those two paths only (it tells the
    // core only of a path no listener is left on).
    for (const auto& line : comms.m_log)
        EXPECT_TRUE(line == "unsubscribe " + kBase + ".OutputValid" ||
                    line == "unsubscribe " + kBase + ".Value")
            << line;
    EXPECT_TRUE(comms.m_log.contains("unsubscribe " + kBase + ".OutputValid"));
    EXPECT_EQ(comms.CountRegistrations(&widget, kBase + ".OutputValid"), 0);
    // Removal must be limited to the leaf's own path. Taking the widget off the manager altogether
    // would lose this registration as well.
    EXPECT_EQ(comms.CountRegistrations(&widget, kBase + ".InputValid"), 1);
}

TEST(ParsePayloadBody, TakesAndRefusesAsTheSchemasParserAndKeepsNoUnknownFields)
{
    namespace zp = Vantor::ZelProperties;
    const auto bytes = [](const google::protobuf::Message& message) { return message.SerializeAsString(); };
    zp::ZelProperty_String text;
    text.set_m_value("Vox");
    zp::ZelProperty_Int32 number;
    number.set_m_value(7);
    zp::ZelPropertyIntArray numbers;
    for (const auto value : {3, 1, 2})
        numbers.add_m_value(value);
    // A quarter of a million short texts in field 2, which the messages here do not have.
    std::string flood;
    // Each piece is four bytes: tag 0x12 for field 2 as length-delimited, length 2, then the
    // letters. The literal is split because a and b are hex digits and would otherwise be read as
    // part of the \x02 escape. All pieces together come to 1,000,000 bytes.
    for (int i = 0; i < 250000; ++i)
        flood += std::string("\x12\x02"
                             "ab",
                             4);

    struct Case
    {
        const char* what;
        std::string body;
        std::function<std::unique_ptr<google::protobuf::Message>()> make;
        // The message's own field written as another type: refused, though the schema's parser
        // would pass over the field and take the message's defaults.
        bool anotherType = false;
    };
    const auto asString = [] { return std::make_unique<zp::ZelProperty_String>(); };
    const auto asInt = [] { return std::make_unique<zp::ZelProperty_Int32>(); };
    const auto asInts = [] { return std::make_unique<zp::ZelPropertyIntArray>(); };
    // The broken bodies fail in different places. Three bytes of the text promise three characters
    // and hold one; 0xc3 needs a continuation byte that 0x28 is not; field number 0 is illegal;
    // and 0x13 opens a group that has no end. Replacing the first byte of a text with 0x12 turns
    // it into an unknown field 2, which must be skipped to reach the number.
    const Case cases[] = {
        {"a text", bytes(text), asString},
        {"a number read as a text", bytes(number), asString, true},
        {"a text read as a number", bytes(text), asInt, true},
        {"a number behind an unknown field", bytes(text).replace(0, 1, "\x12") + bytes(number), asInt},
        {"a number behind a quarter of a million unknown fields", flood + bytes(number), asInt},
        {"packed numbers", bytes(numbers), asInts},
        {"numbers one field apiece", std::string("\x08\x03\x08\x01\x08\x02", 6), asInts},
        {"cut short", bytes(text).substr(0, 3), asString},
        {"not UTF-8", std::string("\x0a\x02\xc3\x28", 4), asString},
        {"a field numbered 0", std::string("\x00\x01", 2), asInt},
        {"a group never closed", std::string("\x13\x08\x01", 3), asInt},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto expected = c.make();
        // Protobuf's own parser supplies the expected verdict, so the table does not have to state
        // it. The flag overrides it for the bodies where the two are meant to differ.
        const auto parses = expected->ParseFromString(c.body) && !c.anotherType;
        // Unknown fields are dropped from the reference too, otherwise the serialised comparison
        // below would fail for the bodies that carry field 2.
        expected->DiscardUnknownFields();

        TargetedPayload payload(0);
        juce::MemoryOutputStream block; // the target id, then the body
        block.writeInt64(0);
        block.write(c.body.data(), c.body.size());
        payload.ReadFromBytes(block.getData(), block.getDataSize(), 0);

        auto parsed = c.make();
        ASSERT_EQ(VantorOrvoBaseWidget::ParsePayloadBody(payload, *parsed), parses);
        // A reason is recorded only when the body holds another type. Other bodies that fail to
        // parse return false and leave the text empty.
        EXPECT_EQ(payload.GetRefused(),
                  c.anotherType ? juce::String("a body of another type") : juce::String());
        if (!parses)
            continue;
        EXPECT_EQ(parsed->SerializeAsString(), expected->SerializeAsString());
        EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 0);
    }
}
