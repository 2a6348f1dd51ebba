#pragma once

#include "CommsManager.h"
#include "TargetedPayload.h"

#include <juce_core/juce_core.h>

#include <string>

/** Bounds on the values from the core that size something here: a count of items, a range of
    pages, an index, a text that is laid out. A control builds, allocates and lays out from
    these, so each is brought within bounds first: no value the core can send makes the client
    hang or grow without end. A value that had to be changed is reported in the run log, naming
    its path, the value and what is used instead (`CommsManager::ReportValueOutOfBounds`); a
    value taken as it stands lets the next one of its path be reported again.

    Message thread only, like every payload handler. */
namespace VantorOrvo::CoreValueBounds
{
/** The most characters of a text from the core that are laid out: more than any label or line
    here shows, and few enough to lay out within a frame. */
inline constexpr int kMaxTextLength = 1000;
/** The most items of a list from the core that are kept (the entries of a drop-down or of a
    list box, names, enumerators): more than any list here holds. */
inline constexpr int kMaxListItems = 10000;
/** The most enumerators of a list of valid values or their names that are kept: more than any
    enumeration of the schema has, and a control may build one button for each. */
inline constexpr int kMaxEnumerators = 256;
/** The most alternatives of one legend that are kept: each may be measured to choose the one
    that fits. */
inline constexpr int kMaxLegends = 64;

/** `value` within [lowest, highest]. The log line reads "The core reported <value> <what> for
    <path>; <user> uses <value used>": `what` names the value ("channel-strip slots", or empty),
    `user` what takes it ("the page"). */
int Limit(int value, int lowest, int highest, const TargetedPayload& payload, CommsManager& comms,
          const char* what, const char* user);

/** The text of a string message, cut to its first kMaxTextLength characters. */
juce::String Text(const std::string& utf8, const TargetedPayload& payload, CommsManager& comms);

/** How many of a list message's `size` items to keep: at most `maximum`. */
int ListSize(int size, const TargetedPayload& payload, CommsManager& comms, const char* user,
             int maximum = kMaxListItems);

/** Parses a string array body into `strings`, replacing them: at most `maximum` items, each cut
    as `Text` cuts. A body that does not parse leaves them as they were. */
bool ParseStrings(const TargetedPayload& payload, CommsManager& comms, juce::StringArray& strings,
                  int maximum = kMaxListItems);
} // namespace VantorOrvo::CoreValueBounds
