// The fixture every widget and page test relies on must itself catch a registration left behind.
#include "ConnectionEventListener.h"
#include "RecordingCommsManager.h"
#include "TestBoundWidget.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <memory>

namespace
{
/** A command listener that, like a forgetful owner, never unregisters itself. */
class CommandProbe : public CommandListener
{
public:
    void ProcessPayload(const TargetedPayload&) override {}
};
} // namespace

TEST(RecordingCommsManager, FailsTheTestForEveryRegistrationLeftWhenItIsDestroyed)
{
    CommandProbe paths;
    CommandProbe commands;
    EXPECT_NONFATAL_FAILURE(
        {
            RecordingCommsManager comms;
            comms.RegisterForNotifications(&paths, "DataRoot.Left.Value");
            comms.RegisterForNotifications(&paths, "DataRoot.Left.Value");
            comms.RegisterForNotifications(&paths, "DataRoot.Taken.Value");
            comms.UnRegisterSpecificPropertyForNotifications(&paths, "DataRoot.Taken.Value");
            comms.ListenForCommand(&commands, "GoToHome");

            auto left = comms.DescribeRegistrationsLeft();
            left.sort(false);
            // Registered twice, the listener stands once.
            EXPECT_EQ(left, juce::StringArray({"DataRoot.Left.Value: 1 listener entry",
                                               "command GoToHome: 1 listener entry"}));
        },
        "Registrations left behind when the recording comms manager was destroyed");

    EXPECT_NONFATAL_FAILURE(
        {
            auto comms = std::make_unique<RecordingCommsManager>();
            ConnectionEventListener listener(*comms);
            // The manager goes first while the listener still stands in its list, as a listener
            // outliving its manager would; the listener then does not try to leave the list.
            listener.m_commsManager = nullptr;
            comms.reset();
        },
        "1 connection-event listener");
}

TEST(RecordingCommsManager, StaysQuietWhenEverythingWasDeregistered)
{
    RecordingCommsManager comms;
    {
        TestBoundWidget widget(comms, VantorOrvoVmPath("DataRoot.Widget"), true);
        widget.RegisterForNotifications();
        ConnectionEventListener listener(comms);
    }
    EXPECT_TRUE(comms.DescribeRegistrationsLeft().isEmpty())
        << comms.DescribeRegistrationsLeft().joinIntoString("\n");
}
