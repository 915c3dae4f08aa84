/*
 * Pins down the date and time types: calendar arithmetic, Unix and binary conversions, text form,
 * rounding, clamping and local time. A DateTime is a count of ticks, 100 ns each, from the first
 * day of year 1, plus a kind that says whether it is universal, local or unspecified. Comparisons
 * look at the ticks alone, so tests check the kind separately where it matters. Tests that replace
 * the log observer, the time zone or the clock put them back, since those are shared by the whole
 * process.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

// The same moment as ticks and as calendar parts. The day of the year counts from 1.
struct CalendarCase {
  int64_t ticks;
  int year, month, day, hour, minute, second, millisecond;
  DayOfWeek dayOfWeek;
  int dayOfYear;
};

class DateTimeCalendarTest : public ::testing::TestWithParam<CalendarCase> {};

// Goes both ways, from ticks to parts and from parts to ticks, so an error in one direction can't
// hide behind the same error in the other.
TEST_P(DateTimeCalendarTest, PartsAndTicksAgree) {
  const CalendarCase& c = GetParam();
  const DateTime fromTicks(c.ticks);
  EXPECT_EQ(fromTicks.Year(), c.year);
  EXPECT_EQ(fromTicks.Month(), c.month);
  EXPECT_EQ(fromTicks.Day(), c.day);
  EXPECT_EQ(fromTicks.Hour(), c.hour);
  EXPECT_EQ(fromTicks.Minute(), c.minute);
  EXPECT_EQ(fromTicks.Second(), c.second);
  EXPECT_EQ(fromTicks.Millisecond(), c.millisecond);
  EXPECT_EQ(fromTicks.DayOfWeek(), c.dayOfWeek);
  EXPECT_EQ(fromTicks.DayOfYear(), c.dayOfYear);

  const DateTime fromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
  // The last case has sub-millisecond ticks that parts cannot express.
  EXPECT_EQ(fromParts.Ticks(), c.ticks - c.ticks % TimeSpan::TicksPerMillisecond);
}

// The rows sit on the edges of the calendar: its first and last moment, the Unix epoch and leap
// years. 1600 is divisible by 400 and so has a 29 February, which makes 1 March day 31 + 29 + 1 =
// 61. The last day of 2024 is day 366.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, DateTimeCalendarTest,
    ::testing::Values(CalendarCase{0, 1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
                      CalendarCase{504646848000000000, 1600, 3, 1, 0, 0, 0, 0, DayOfWeek::Wednesday, 61},
                      CalendarCase{621355968000000000, 1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
                      CalendarCase{630874244967890000, 2000, 2, 29, 12, 34, 56, 789, DayOfWeek::Tuesday, 60},
                      CalendarCase{638712000000000000, 2024, 12, 31, 0, 0, 0, 0, DayOfWeek::Tuesday, 366},
                      CalendarCase{DateTime::MaxTicks, 9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365}));

// Parts that do not form a valid date and time.
struct BadDate {
  int year, month, day, hour, minute, second;
};

class DateTimeBadPartsTest : public ::testing::TestWithParam<BadDate> {};

TEST_P(DateTimeBadPartsTest, GiveTheFirstDayAndALogLine) {
  const BadDate& d = GetParam();
  bool warned = false;
  // The observer holds a reference to a local variable, so it must be removed before the test
  // returns. The flag is latched, so a later line of another level does not reset it.
  engine::Log::SetObserver(
      [&](engine::Log::Level level, std::string_view) { warned = warned || level == engine::Log::Level::Warning; });
  const DateTime t(d.year, d.month, d.day, d.hour, d.minute, d.second, DateTimeKind::Utc);
  engine::Log::SetObserver({});
  // Bad parts do not throw; the value becomes tick 0, the first day of year 1.
  EXPECT_EQ(t.Ticks(), 0);
  EXPECT_TRUE(warned);
}

// Each row has one field just outside its range, such as 31 April, hour 24 or second -1. 1900 is
// divisible by 100 but not by 400, so it has no 29 February.
INSTANTIATE_TEST_SUITE_P(Parts, DateTimeBadPartsTest,
                         ::testing::Values(BadDate{2023, 2, 29, 0, 0, 0}, BadDate{1900, 2, 29, 0, 0, 0},
                                           BadDate{2024, 4, 31, 0, 0, 0}, BadDate{2024, 13, 1, 0, 0, 0},
                                           BadDate{2024, 0, 1, 0, 0, 0}, BadDate{0, 1, 1, 0, 0, 0},
                                           BadDate{10000, 1, 1, 0, 0, 0}, BadDate{2024, 1, 0, 0, 0, 0},
                                           BadDate{2024, 1, 1, 24, 0, 0}, BadDate{2024, 1, 1, 0, 60, 0},
                                           BadDate{2024, 1, 1, 0, 0, -1}));

TEST(DateTimeTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
  // A month that does not exist has 0 days, so no day number can pass as valid in it.
  EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
}

TEST(DateTimeTest, UnixTimeConversions) {
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime::UnixEpoch);
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);

  const DateTime t = DateTime::FromUnixTimeSeconds(1700000000);
  // A known pair of timestamp and date, checked as text and then converted back in seconds and in
  // milliseconds.
  EXPECT_EQ(t.ToString(), "2023-11-14T22:13:20.0000000Z");
  EXPECT_EQ(t.ToUnixTimeSeconds(), 1700000000);
  EXPECT_EQ(t.ToUnixTimeMilliseconds(), 1700000000000);
  EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1700000000123).Millisecond(), 123);

  EXPECT_EQ(DateTime::FromUnixTimeSeconds(-1).ToString(), "1969-12-31T23:59:59.0000000Z");
  // Before the epoch, partial seconds round down, not towards zero.
  EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1, DateTimeKind::Utc).ToUnixTimeSeconds(), -1);
  // One tick is a ten-thousandth of a millisecond, so plain integer division would give 0 here.
  EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 1, DateTimeKind::Utc).ToUnixTimeMilliseconds(), -1);
}

TEST(DateTimeTest, ToStringMarksTheKind) {
  const DateTime t(2024, 3, 5, 14, 7, 9, 120, DateTimeKind::Unspecified);
  // The fraction has seven digits, one for each decimal place of a tick: 120 ms prints as 1200000.
  // An unspecified kind adds no suffix.
  EXPECT_EQ(t.ToString(), "2024-03-05T14:07:09.1200000");
  EXPECT_EQ(DateTime::SpecifyKind(t, DateTimeKind::Utc).ToString(), "2024-03-05T14:07:09.1200000Z");
  // Three ticks change just the last digit. The constructor that takes ticks alone leaves the kind
  // unspecified, so there is no Z.
  EXPECT_EQ(DateTime(t.Ticks() + 3).ToString(), "2024-03-05T14:07:09.1200003");
}

TEST(DateTimeTest, BinaryFormKeepsTheKindInTheTopBits) {
  const DateTime utc(2020, 1, 1, DateTimeKind::Utc);
  // Universal time sets bit 62: 4611686018427387904 plus the 637134336000000000 ticks of this
  // date.
  EXPECT_EQ(utc.ToBinaryRaw(), 5248820354427387904);
  EXPECT_EQ(DateTime::FromBinaryRaw(utc.ToBinaryRaw()).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromBinaryRaw(utc.ToBinaryRaw()), utc);
  // An unspecified kind leaves the top two bits at zero, so the raw form equals the ticks.
  EXPECT_EQ(DateTime(utc.Ticks()).ToBinaryRaw(), utc.Ticks());

  // Bit 63 alone, and bits 63 and 62 together, both read as local. The bits are combined as
  // unsigned numbers because bit 63 is the sign of the result.
  const auto local = static_cast<int64_t>(0x8000'0000'0000'0000ull | static_cast<uint64_t>(utc.Ticks()));
  const auto localAmbiguous = static_cast<int64_t>(0xC000'0000'0000'0000ull | static_cast<uint64_t>(utc.Ticks()));
  EXPECT_EQ(DateTime::FromBinaryRaw(local).Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromBinaryRaw(localAmbiguous).Kind(), DateTimeKind::Local);
  // Both kind bits must be masked off, or the ticks would come out wrong.
  EXPECT_EQ(DateTime::FromBinaryRaw(localAmbiguous).Ticks(), utc.Ticks());
}

TEST(DateTimeTest, ArithmeticAndComparisonsIgnoreTheKind) {
  const DateTime a(2024, 2, 28, 23, 0, 0, DateTimeKind::Utc);
  // 23:00 plus two hours crosses midnight into 29 February, as 2024 is a leap year. The sum keeps
  // the kind of its left side.
  const DateTime b = a + TimeSpan::FromHours(2);
  EXPECT_EQ(b.Month(), 2);
  EXPECT_EQ(b.Day(), 29);
  EXPECT_EQ(b.Hour(), 1);
  EXPECT_EQ(b.Kind(), DateTimeKind::Utc);
  EXPECT_EQ((b - a).TotalHours(), 2.0);
  EXPECT_EQ(b - TimeSpan::FromHours(2), a);
  EXPECT_LT(a, b);
  // Same ticks, different kind, and still equal. The Date check below depends on this too, as its
  // right side is unspecified.
  EXPECT_EQ(DateTime(a.Ticks(), DateTimeKind::Local), a);
  EXPECT_EQ(a.AddDays(1.5).Ticks() - a.Ticks(), 36 * TimeSpan::TicksPerHour);
  EXPECT_EQ(b.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(b.TimeOfDay(), TimeSpan(1, 0, 0));
}

TEST(DateTimeTest, FractionalAddsRoundToTheMillisecond) {
  const DateTime t(2024, 1, 1);
  // 0.4 ms rounds to nothing and 0.6 ms to a whole millisecond, with the same distance for
  // negative amounts. AddTicks takes an exact count and is not rounded.
  EXPECT_EQ(t.AddSeconds(0.0004), t);
  EXPECT_EQ(t.AddSeconds(0.0006).Ticks() - t.Ticks(), TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(t.AddSeconds(-0.0006).Ticks() - t.Ticks(), -TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(t.AddTicks(1).Ticks() - t.Ticks(), 1);
}

TEST(DateTimeTest, ResultsOutsideTheCalendarAreClamped) {
  EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
  EXPECT_EQ(DateTime::MinValue - TimeSpan::FromSeconds(1), DateTime::MinValue);
  // The two tick counts together exceed 64 bits, so the limit has to be applied without first
  // forming the plain sum.
  EXPECT_EQ(DateTime::MaxValue + TimeSpan::MaxValue, DateTime::MaxValue);
  EXPECT_EQ(DateTime(-5).Ticks(), 0);
  // Here it is the conversion from seconds to ticks that would overflow.
  EXPECT_EQ(DateTime::FromUnixTimeSeconds(INT64_MAX), DateTime::MaxValue);
  // NaN compares false with both limits, so a plain range check would let it through; it must
  // leave the date where it is.
  EXPECT_EQ(DateTime::MinValue.AddDays(NAN), DateTime::MinValue);
}

// Local time under a fixed rule (central Europe: +1, +2 in summer), restored afterwards.
class LocalTimeTest : public ::testing::Test {
 protected:
  // The rule is spelled out in full, so the result does not depend on the machine's zone files:
  // summer time runs from the last Sunday in March to the last Sunday in October.
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) old_ = tz;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // The C library keeps the zone it has already read, so a changed TZ needs tzset to take
    // effect, here and again on restore.
    tzset();
  }
  void TearDown() override {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    // Done here as well as in the test that sets a provider, so that one left in place can't reach
    // later tests.
    DateTime::SetNowProvider({});
  }
  // Empty when TZ was not set, in which case it is unset again.
  std::optional<std::string> old_;
};

TEST_F(LocalTimeTest, ConvertsWithTheOffsetOfTheDay) {
  const DateTime summer(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc);
  const DateTime winter(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(summer.ToLocalTime().Hour(), 14);
  EXPECT_EQ(summer.ToLocalTime().Kind(), DateTimeKind::Local);
  // A local time prints its offset in place of the Z, and the offset belongs to the date shown:
  // +02:00 in July, +01:00 in January.
  EXPECT_EQ(summer.ToLocalTime().ToString(), "2024-07-01T14:00:00.0000000+02:00");
  EXPECT_EQ(winter.ToLocalTime().ToString(), "2024-01-15T13:00:00.0000000+01:00");
  EXPECT_EQ(summer.ToLocalTime().ToUniversalTime(), summer);
  EXPECT_EQ(winter.ToLocalTime().ToUniversalTime(), winter);
  // The offset is taken off before counting, so both forms of one moment give the same Unix time.
  EXPECT_EQ(summer.ToLocalTime().ToUnixTimeSeconds(), summer.ToUnixTimeSeconds());
}

TEST_F(LocalTimeTest, UnspecifiedReadsAsLocalWhenMadeUniversal) {
  const DateTime wall(2024, 7, 1, 14, 0, 0);
  EXPECT_EQ(wall.ToUniversalTime(), DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(wall.ToUniversalTime().Kind(), DateTimeKind::Utc);
  // An unspecified time is read as whatever the conversion starts from. Made universal, 14:00
  // counts as local and gives 12:00; made local, it counts as universal and gives 16:00.
  EXPECT_EQ(wall.ToLocalTime(), DateTime(2024, 7, 1, 16, 0, 0));
}

TEST_F(LocalTimeTest, NowComesFromTheProvider) {
  const DateTime fixed(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc);
  // The provider returns an unspecified kind on purpose: UtcNow has to mark the value as universal
  // itself.
  DateTime::SetNowProvider([&] { return DateTime::SpecifyKind(fixed, DateTimeKind::Unspecified); });
  EXPECT_EQ(DateTime::UtcNow(), fixed);
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now().Hour(), 14);
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  // Today is the local date with the time cut off.
  EXPECT_EQ(DateTime::Today(), DateTime(2024, 7, 1));

  DateTime::SetNowProvider({});
  // Back on the system clock (generously: this is not a timing test).
  EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().ToUnixTimeSeconds()), static_cast<double>(std::time(nullptr)),
              60.0);
}

TEST(TimeSpanTest, PartsAndTotals) {
  // The arguments are days, hours, minutes, seconds and milliseconds. Parts such as Hours give the
  // remainder within the next larger unit, while totals express the whole span: 26 hours and a
  // fraction.
  const TimeSpan t(1, 2, 3, 4, 5);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 2);
  EXPECT_EQ(t.Minutes(), 3);
  EXPECT_EQ(t.Seconds(), 4);
  EXPECT_EQ(t.Milliseconds(), 5);
  EXPECT_DOUBLE_EQ(t.TotalHours(), 26.0 + 3.0 / 60 + 4.005 / 3600);
  EXPECT_EQ(t.ToString(), "1.02:03:04.0050000");

  // Every part checked of a negative span carries the sign, whereas the text shows it once at the
  // front.
  const TimeSpan n = -t;
  EXPECT_EQ(n.Days(), -1);
  EXPECT_EQ(n.Hours(), -2);
  EXPECT_EQ(n.Milliseconds(), -5);
  EXPECT_EQ(n.Duration(), t);
  EXPECT_EQ(n.ToString(), "-1.02:03:04.0050000");

  // Days and the fraction are left out of the text when they are zero.
  EXPECT_EQ(TimeSpan::Zero.ToString(), "00:00:00");
  // Parts may exceed their usual range and are carried over: 90 minutes become 1 hour 30.
  EXPECT_EQ(TimeSpan(0, 90, 0).ToString(), "01:30:00");
  EXPECT_EQ(TimeSpan::FromSeconds(90).TotalMinutes(), 1.5);
  EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
  EXPECT_EQ(TimeSpan::FromMinutes(2) + TimeSpan::FromSeconds(30), TimeSpan(0, 2, 30));
  EXPECT_LT(TimeSpan::FromMilliseconds(999), TimeSpan::FromSeconds(1));
}

TEST(TimeSpanTest, FromDoublesRoundToTheMillisecondAndClamp) {
  EXPECT_EQ(TimeSpan::FromSeconds(0.0004), TimeSpan::Zero);
  // 1000.5 ms lies halfway and rounds away from zero, to 1001 and, for the negative value, to
  // -1001.
  EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 1001 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -1001 * TimeSpan::TicksPerMillisecond);
  EXPECT_EQ(TimeSpan::FromSeconds(NAN), TimeSpan::Zero);
  EXPECT_EQ(TimeSpan::FromDays(1e20), TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::FromDays(-1e20), TimeSpan::MinValue);
  // The smallest 64-bit value has no positive counterpart, so negating it gives the largest one, a
  // single tick short.
  EXPECT_EQ(-TimeSpan::MinValue, TimeSpan::MaxValue);
  EXPECT_EQ(TimeSpan::MaxValue + TimeSpan(1), TimeSpan::MaxValue);
  // For the same reason the text can't be made by negating first; its last digit is 8, where
  // MaxValue would end in 7.
  EXPECT_EQ(TimeSpan::MinValue.ToString(), "-10675199.02:48:05.4775808");
}

}  // namespace
