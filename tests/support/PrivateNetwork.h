#pragma once

// A network of the test program's own: a fresh network namespace with only its loopback
// interface, entered once at the start of main, before any thread exists. The cores and clients
// the tests start inherit it, so nothing of theirs meets another program's announcements,
// connections or meter data, and the protocol's fixed ports are always free in it. Where the
// system allows no namespace (neither as root nor through a user namespace of the test's own),
// the program stays on the machine's network.

#include <juce_core/juce_core.h>

namespace PrivateNetwork
{
/** Enters a namespace of the program's own with its loopback up; false (and the machine's
    network kept) where that is not allowed. Call it once, first thing in main. */
bool Enter();

/** Whether the program runs on a network of its own. */
bool IsPrivate();

/** For a test that must use the protocol's fixed ports: empty when it may, else why it is
    skipped (on the machine's network another program may be using them). */
juce::String WhyTheFixedPortsAreNotOurs();
} // namespace PrivateNetwork
