#pragma once

#include <juce_core/juce_core.h>

#include <variant>

namespace Vantor::GraphData::History
{
/** A history timestamp: empty (not received, or not decodable), a calendar time, or a time
    relative to some start (the measurement start, or the host's timeline). */
using Timestamp = std::variant<std::monostate, juce::Time, juce::RelativeTime>;

/** Reads the four floats {year, day, hour, milliseconds} with which the core stamps the start,
    end and now of a history block. Year 0 means a relative time; any other year a local calendar
    time counted from midnight before the first of January, so day 1 is the first of January. */
class TimestampEncoder
{
public:
    /** The timestamp of the four floats at `fields`. A non-finite field, a field beyond +/-1e9 or
        a year outside 1..9999 (other than 0) cannot be converted meaningfully and gives an empty
        timestamp. */
    static Timestamp Decode(const float* fields);
};

/** The start, end and now timestamps of one history block. */
struct TimingData
{
    Timestamp start, end, now;

    /** Decodes the three timestamps stored one after another from `fields`. */
    static TimingData Decode(const float* fields);
};

/** `later` - `earlier` in seconds when both are of the same non-empty kind, otherwise 0. */
double SecondsBetween(const Timestamp& earlier, const Timestamp& later);

/** True when both are of the same non-empty kind. */
bool SameKind(const Timestamp& a, const Timestamp& b);

/** `t` moved on by `seconds`: a calendar time by that many whole milliseconds (truncated), a
    relative time by exactly that many seconds; an empty timestamp stays empty. */
Timestamp Advance(const Timestamp& t, double seconds);
} // namespace Vantor::GraphData::History
