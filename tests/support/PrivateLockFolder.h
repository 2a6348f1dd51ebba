#pragma once

// A lock folder of the test program's own. The framework lets one instance of a program run per
// machine: the first takes a lock file in /var/tmp, and a later one quits silently when it finds
// the lock held. A client a test starts would quit so whenever the user's own client runs. The
// test program enters a mount namespace of its own with an empty /var/tmp at the start of main,
// before any thread exists; the clients and cores it starts inherit it. Where the system allows
// no such namespace, the machine's folder is kept.

#include <juce_core/juce_core.h>

namespace PrivateLockFolder
{
/** Enters a mount namespace of the program's own with a fresh /var/tmp; false (and the machine's
    folder kept) where that is not allowed. Call it once, first thing in main, after
    PrivateNetwork::Enter: a user namespace that made gives the right to mount. */
bool Enter();

/** Whether the program's /var/tmp is its own. */
bool IsPrivate();

/** For a test that starts a client: empty when it may, else why it is skipped (with the
    machine's /var/tmp, another client running on the machine makes the test's one quit). */
juce::String WhyAnotherClientMayStopOurs();

/** The machine's /var/tmp, which the program's own hides, reached through a descriptor kept open
    since before it was hidden: for a test that acts as a program outside would. A void File
    where the folder is not private. */
juce::File MachineFolder();
} // namespace PrivateLockFolder
