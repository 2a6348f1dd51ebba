// The process-wide comms manager of a test program: the common test main makes it
// with a clock whose pauses return at once, so that the close at the program's end
// does not wait for a core that was never there.
#include "PauseFreeClock.h"
#include "VantorOrvoCommsManager.h"

#include <gtest/gtest.h>

TEST(ProcessWideCommsManager, InATestProgramUsesTheClockWhosePausesReturnAtOnce)
{
    EXPECT_EQ(&VantorOrvoCommsManagerInstance::Get().GetTimeSource(), &PauseFreeClock::Shared());
}
