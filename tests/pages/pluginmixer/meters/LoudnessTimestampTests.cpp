// The history blocks' timestamps: relative times, local calendar times in two time zones (one
// with daylight saving), day counts beyond the range of 32-bit milliseconds, fields that are no
// numbers, and the differences and offsets the graphs compute from them.
#include "TimestampEncoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

using namespace Vantor::GraphData::History;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr juce::int64 kUtcMidnightJan2025 = 1735689600000; // 2025-01-01 00:00:00 UTC
constexpr juce::int64 kDayMs = 86400000;
constexpr juce::int64 kHourMs = 3600000;

/** Runs the C library's local time in `zone` for the life of the object. */
class ScopedTimeZone
{
public:
    // Copies the old value, because getenv points into the environment, which setenv may
    // overwrite. A flag tells an unset TZ from an empty one, so the destructor can restore either.
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
        {
            m_hadOld = true;
            m_old = old;
        }
        setenv("TZ", zone, 1);
        // Makes the C library reread TZ; without it the new zone might not take effect for later
        // local-time calls.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_hadOld)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

// Passes on just a pointer, so the caller has to give four fields: year, day, hour, milliseconds.
Timestamp Decode(std::initializer_list<float> fields)
{
    return TimestampEncoder::Decode(std::data(fields));
}

// Answers the smallest 64-bit number for a stamp that is no calendar time, so that a wrong kind
// fails the comparison instead of throwing.
juce::int64 Millis(const Timestamp& t)
{
    const auto* time = std::get_if<juce::Time>(&t);
    return time != nullptr ? time->toMilliseconds() : std::numeric_limits<juce::int64>::min();
}
} // namespace

TEST(LoudnessTimestamps, YearZeroIsARelativeTimeOfDaysHoursAndMilliseconds)
{
    struct Case
    {
        float year, day, hour, millis;
        double seconds;
    };
    // Days count from 0 here. Each field is cut to a whole number on its own, so 0.9 days, 1.7
    // hours and 250.6 ms make 0 days, 1 hour and 250 ms, or 3600.25 s. Negative milliseconds count
    // backwards.
    for (const auto& c : {Case{0, 0, 0, 0, 0.0}, Case{0, 0, 0, 90000, 90.0}, Case{0, 0, 0, -5000, -5.0},
                          Case{0, 1, 2, 500, 86400.0 + 7200.0 + 0.5}, Case{0, 40, 0, 0, 40.0 * 86400.0},
                          Case{0, 0, 0, 3599999, 3599.999}, Case{0, 0.9f, 1.7f, 250.6f, 3600.25}})
    {
        const auto decoded = Decode({c.year, c.day, c.hour, c.millis});
        // Asserted because std::get below throws on another kind.
        ASSERT_TRUE(std::holds_alternative<juce::RelativeTime>(decoded)) << c.day << " " << c.millis;
        EXPECT_NEAR(std::get<juce::RelativeTime>(decoded).inSeconds(), c.seconds, 1e-9)
            << c.day << " " << c.millis;
    }
}

// Days count from 1 here: day 1 adds nothing to the year's start, and day 32, 1 February, adds 31
// days.
TEST(LoudnessTimestamps, CalendarYearsCountFromLocalMidnightBeforeTheFirstOfJanuary)
{
    struct Case
    {
        float day, hour, millis;
        juce::int64 utcMillis; // expected under UTC
    };
    const ScopedTimeZone utc("UTC");
    // Day 40 (9 February) is 3 456 000 000 ms past the year's start, beyond a 32-bit integer.
    for (const auto& c :
         {Case{1, 0, 0, kUtcMidnightJan2025},
          Case{32, 10, 500, kUtcMidnightJan2025 + 31 * kDayMs + 10 * kHourMs + 500},
          Case{40, 0, 0, kUtcMidnightJan2025 + 39 * kDayMs},
          Case{365, 23, 3599999, kUtcMidnightJan2025 + 364 * kDayMs + 23 * kHourMs + 3599999}})
        EXPECT_EQ(Millis(Decode({2025, c.day, c.hour, c.millis})), c.utcMillis) << c.day;

    const auto feb = std::get<juce::Time>(Decode({2025, 32, 10, 500}));
    // juce::Time counts months from 0, so 1 is February.
    EXPECT_EQ(feb.getMonth(), 1);
    EXPECT_EQ(feb.getDayOfMonth(), 1);
    EXPECT_EQ(feb.getHours(), 10);
    EXPECT_EQ(feb.getMilliseconds(), 500);
}

TEST(LoudnessTimestamps, ADaylightSavingZoneStartsTheYearAtItsOwnMidnight)
{
    const ScopedTimeZone berlin("Europe/Berlin");
    // Midnight in winter time is an hour before midnight UTC.
    EXPECT_EQ(Millis(Decode({2025, 1, 0, 0})), kUtcMidnightJan2025 - kHourMs);
    EXPECT_EQ(Millis(Decode({2025, 1, 0, 0})), juce::Time(2025, 0, 1, 0, 0, 0, 0, true).toMilliseconds());
    EXPECT_EQ(std::get<juce::Time>(Decode({2025, 32, 10, 500})).getHours(), 10);

    // Days and hours are added as plain milliseconds: past the spring change (30 March) the same
    // offset reads an hour later on the local clock.
    const auto april = std::get<juce::Time>(Decode({2025, 91, 12, 0}));
    // Day 91 is 1 April (31 + 28 + 31 + 1), so 90 days are added to the year's start. The 12 hours
    // then read as 13 in summer time.
    EXPECT_EQ(april.toMilliseconds(), kUtcMidnightJan2025 - kHourMs + 90 * kDayMs + 12 * kHourMs);
    EXPECT_EQ(april.getDayOfMonth(), 1);
    EXPECT_EQ(april.getHours(), 13);
}

TEST(LoudnessTimestamps, FieldsWithoutAWholeNumberOrAYearOutOfRangeGiveNoTimestamp)
{
    const ScopedTimeZone utc("UTC");
    // Each row spoils one field, and index 0 is the variant's empty state. Size counts as well as
    // finiteness: 2.0e9 days are refused here, while 1.0e9 days below still decode.
    for (const auto& fields : {std::array<float, 4>{kNaN, 1, 0, 0},
                               {2025, kNaN, 0, 0},
                               {2025, 1, kNaN, 0},
                               {2025, 1, 0, kNaN},
                               {0, 0, 0, kNaN},
                               {0, kInf, 0, 0},
                               {2025, 1, -kInf, 0},
                               {0, 2.0e9f, 0, 0},
                               {0, 0, 0, -2.0e9f},
                               {-1, 1, 0, 0},
                               {10000, 1, 0, 0},
                               {1.0e12f, 1, 0, 0}})
        EXPECT_EQ(TimestampEncoder::Decode(fields.data()).index(), 0u)
            << fields[0] << " " << fields[1] << " " << fields[2] << " " << fields[3];

    // Years 1 and 9999 are the ends of the calendar range; 0 means relative, and -1 and 10000
    // above give nothing.
    EXPECT_TRUE(std::holds_alternative<juce::Time>(Decode({9999, 365, 0, 0})));
    EXPECT_TRUE(std::holds_alternative<juce::Time>(Decode({1, 1, 0, 0})));
    EXPECT_TRUE(std::holds_alternative<juce::RelativeTime>(Decode({0, 1.0e9f, 0, 0})));
}

TEST(LoudnessTimestamps, DifferencesAndOffsetsStayWithinOneKind)
{
    const ScopedTimeZone utc("UTC");
    const auto relStart = Decode({0, 0, 0, 1000});
    const auto relEnd = Decode({0, 0, 0, 91000});
    const auto calStart = Decode({2025, 32, 0, 0});
    const auto calEnd = Decode({2025, 32, 1, 1500});
    const Timestamp empty;

    EXPECT_DOUBLE_EQ(SecondsBetween(relStart, relEnd), 90.0);
    EXPECT_DOUBLE_EQ(SecondsBetween(relEnd, relStart), -90.0);
    EXPECT_DOUBLE_EQ(SecondsBetween(calStart, calEnd), 3601.5);
    for (const auto& [a, b] : {std::pair{relStart, calEnd}, std::pair{calStart, relEnd},
                               std::pair{empty, empty}, std::pair{empty, relEnd}, std::pair{calStart, empty}})
    {
        // The 0 alone cannot tell unlike kinds from equal times; SameKind does. Two empty stamps
        // also count as not the same kind.
        EXPECT_EQ(SecondsBetween(a, b), 0.0);
        EXPECT_FALSE(SameKind(a, b));
    }

    // A calendar time moves by whole milliseconds (truncated), a relative one exactly.
    EXPECT_EQ(Millis(Advance(calStart, 30.0004)), Millis(calStart) + 30000);
    // Truncated toward zero: -1.9 ms moves back by 1, not by 2.
    EXPECT_EQ(Millis(Advance(calStart, -0.0019)), Millis(calStart) - 1);
    EXPECT_NEAR(std::get<juce::RelativeTime>(Advance(relStart, 0.0004)).inSeconds(), 1.0004, 1e-12);
    EXPECT_EQ(Advance(empty, 5.0).index(), 0u);

    // Twelve floats hold three stamps of four fields, in the order start, end, now. Their kinds
    // may differ: start and end are relative here (0 and 90 s) while now is a calendar time.
    const float block[] = {0, 0, 0, 0, 0, 0, 0, 90000, 2025, 1, 0, 0};
    const auto timing = TimingData::Decode(block);
    EXPECT_DOUBLE_EQ(SecondsBetween(timing.start, timing.end), 90.0);
    EXPECT_TRUE(std::holds_alternative<juce::Time>(timing.now));
}
