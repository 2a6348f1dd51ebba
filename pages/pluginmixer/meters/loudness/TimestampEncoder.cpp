// Each field is truncated to a whole number before use. The core keeps every field small
// enough to be exact in a float; anything else is treated as not a timestamp rather than
// truncated (a NaN or out-of-range float has no defined integer value). Day and hour offsets
// are added in 64-bit milliseconds: day x 86 400 000 leaves a 32-bit integer from day 25 on.
#include "TimestampEncoder.h"

#include <cmath>
#include <ctime>

namespace Vantor::GraphData::History
{
namespace
{
constexpr double kLargestField = 1.0e9;

bool ToWhole(float field, juce::int64& result)
{
    if (!std::isfinite(field) || std::abs((double)field) > kLargestField)
        return false;
    result = (juce::int64)std::trunc((double)field);
    return true;
}

/** Local midnight before the first of January of `year`, in ms since the epoch; the C library
    normalises day 0 of January and decides daylight saving itself. */
bool LocalYearStartMillis(int year, juce::int64& result)
{
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = 0;
    calendar.tm_mday = 0;
    calendar.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&calendar);
    if (seconds == (std::time_t)-1)
        return false;
    result = (juce::int64)seconds * 1000;
    return true;
}
} // namespace

Timestamp TimestampEncoder::Decode(const float* fields)
{
    juce::int64 year = 0, day = 0, hour = 0, millis = 0;
    if (!ToWhole(fields[0], year) || !ToWhole(fields[1], day) || !ToWhole(fields[2], hour) ||
        !ToWhole(fields[3], millis))
        return {};

    if (year == 0)
        return juce::RelativeTime((double)day * 86400.0 + (double)hour * 3600.0 + (double)millis / 1000.0);

    if (year < 1 || year > 9999)
        return {};

    juce::int64 yearStart = 0;
    if (!LocalYearStartMillis((int)year, yearStart))
        return {};
    return juce::Time(yearStart + day * 86400000 + hour * 3600000 + millis);
}

TimingData TimingData::Decode(const float* fields)
{
    return {TimestampEncoder::Decode(fields), TimestampEncoder::Decode(fields + 4),
            TimestampEncoder::Decode(fields + 8)};
}

bool SameKind(const Timestamp& a, const Timestamp& b)
{
    return a.index() != 0 && a.index() == b.index();
}

double SecondsBetween(const Timestamp& earlier, const Timestamp& later)
{
    if (!SameKind(earlier, later))
        return 0.0;
    if (const auto* time = std::get_if<juce::Time>(&later))
        return (double)(time->toMilliseconds() - std::get<juce::Time>(earlier).toMilliseconds()) * 0.001;
    return std::get<juce::RelativeTime>(later).inSeconds() -
           std::get<juce::RelativeTime>(earlier).inSeconds();
}

Timestamp Advance(const Timestamp& t, double seconds)
{
    if (const auto* time = std::get_if<juce::Time>(&t))
        return *time + juce::RelativeTime::milliseconds((juce::int64)(seconds * 1000.0));
    if (const auto* relative = std::get_if<juce::RelativeTime>(&t))
        return juce::RelativeTime(relative->inSeconds() + seconds);
    return {};
}
} // namespace Vantor::GraphData::History
