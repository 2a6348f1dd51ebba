// Common main of the test executables: JUCE's message manager and the other
// process-wide services exist for the whole run, as they do in the programs.
// Every test program runs on a network of its own where the system allows it,
// so that no other program's cores or clients meet the tests' ones, and with a
// lock folder of its own, so that no client running on the machine makes the
// tests' clients quit.
#include "PauseFreeClock.h"
#include "PrivateLockFolder.h"
#include "PrivateNetwork.h"
#include "VantorOrvoCommsManager.h"
#include "WindowManagerAtoms.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

#ifdef VANTOR_LSAN_OPTIONS
// The sanitizer build's leak-checker settings (the suppressions of leaks inside system
// libraries). The test runner hands them to every test it runs, but the build's test discovery
// runs each program to list its cases without them, so the program holds them itself.
extern "C" const char* __lsan_default_options()
{
    return VANTOR_LSAN_OPTIONS;
}
#endif

#ifdef VANTOR_UBSAN_OPTIONS
// The sanitizer build's undefined-behaviour settings: halt on every report but those the
// suppression file names (faults inside the framework's own sources). The test runner can hand
// a test only one sanitizer variable of its own, so the test program sets them for itself here
// and for the programs it starts through its environment.
extern "C" const char* __ubsan_default_options()
{
    return VANTOR_UBSAN_OPTIONS;
}
#endif

int main(int argc, char** argv)
{
#ifdef VANTOR_UBSAN_OPTIONS
    ::setenv("UBSAN_OPTIONS", VANTOR_UBSAN_OPTIONS, 0);
#endif
    // Before anything starts a thread: a namespace is entered by a single-threaded process.
    PrivateNetwork::Enter();
    PrivateLockFolder::Enter();
    ::testing::InitGoogleTest(&argc, argv);
    // Most tests never link the process-wide comms manager to a core; its close at
    // shutdown need not pause.
    VantorOrvoCommsManagerInstance::SetTimeSource(&PauseFreeClock::Shared());
    // Tests that open windows (alerts, the main window) need them on a bare X server. The
    // connection closes after the framework has shut down.
    const WindowManagerAtoms atoms;
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
