/*
 * Does the date and duration arithmetic on 64-bit tick counts, widening to 128 bits where a sum or
 * product could overflow and clamping the result. Calendar fields are not stored: they are worked
 * out from the ticks through std::chrono, shifting between day 0 at 0001-01-01 and its own day 0
 * at 1970-01-01. The current time comes from the installed provider or the system clock through
 * UtcNow, on which Now and Today build. Conversions between UTC and local time ask the C library
 * for the offset in force at that instant.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace chr = std::chrono;

namespace {
constexpr int64_t kMaxMillis = INT64_MAX / TimeSpan::TicksPerMillisecond;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochDays = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;
// Clears the two kind bits. MaxTicks is below 2^62, so a valid tick count loses nothing.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;

std::function<DateTime()>& NowProvider() {
  static std::function<DateTime()> provider;
  return provider;
}

int64_t Saturate(__int128 value, int64_t lo, int64_t hi, const char* what) {
  if (value < lo || value > hi) {
    Log::Warning(std::string(what) + " out of range; clamped");
    return value < lo ? lo : hi;
  }
  return static_cast<int64_t>(value);
}

// value * millisPerUnit rounded half away from zero to whole milliseconds, as ticks.
int64_t RoundedMillisTicks(double value, double millisPerUnit, const char* what) {
  if (std::isnan(value)) {
    Log::Warning(std::string(what) + " of NaN; using zero");
    return 0;
  }
  // The cast below cuts towards zero, so half a unit is added away from zero first: 2.5 ms becomes
  // 3.0 and gives 30,000 ticks, -2.5 ms gives -30,000.
  double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
  // Tested before the cast, since converting a double that does not fit an integer is undefined;
  // infinities end here too. For dates the extreme returned is clamped again by AddTicks, so a
  // huge AddDays lands on MaxTicks.
  if (millis >= static_cast<double>(kMaxMillis) || millis <= -static_cast<double>(kMaxMillis)) {
    Log::Warning(std::string(what) + " out of range; clamped");
    return millis > 0 ? INT64_MAX : INT64_MIN;
  }
  return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}

// Needs ticks of 0 or more, which DateTime keeps, because division would round a negative count up
// to the wrong day. Ticks 0 give day -719162 from 1970, which is 0001-01-01.
chr::year_month_day CivilDate(int64_t ticks) {
  const int64_t days = ticks / TimeSpan::TicksPerDay;
  return chr::year_month_day{chr::sys_days{chr::days{days - kEpochDays}}};
}

// Seconds east of UTC in local time at the given UTC instant (0 if the C library cannot say).
int64_t LocalOffsetSeconds(int64_t utcTicks) {
  const std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  return tm.tm_gmtoff;
}

int64_t ClampTicks(__int128 ticks) { return Saturate(ticks, 0, DateTime::MaxTicks, "Date"); }
}  // namespace

// --- TimeSpan ---

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

// Parts may be negative or exceed their usual range, as they are simply summed: 0 hours and 90
// minutes print as 01:30:00. INT_MAX days would overflow 64-bit ticks, hence the wide sum.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
  const __int128 millis =
      ((__int128(days) * 86400 + __int128(hours) * 3600 + __int128(minutes) * 60 + seconds) * 1000 + milliseconds);
  ticks_ = Saturate(millis * TicksPerMillisecond, INT64_MIN, INT64_MAX, "Duration");
}

TimeSpan TimeSpan::FromDays(double days) { return TimeSpan(RoundedMillisTicks(days, 86'400'000.0, "Duration")); }
TimeSpan TimeSpan::FromHours(double hours) { return TimeSpan(RoundedMillisTicks(hours, 3'600'000.0, "Duration")); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return TimeSpan(RoundedMillisTicks(minutes, 60'000.0, "Duration")); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(RoundedMillisTicks(seconds, 1'000.0, "Duration")); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return TimeSpan(RoundedMillisTicks(milliseconds, 1.0, "Duration"));
}

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

// MinValue has no positive counterpart in 64 bits, so negating it, directly or through Duration,
// gives MaxValue with a warning.
TimeSpan TimeSpan::operator-() const { return TimeSpan(Saturate(-__int128(ticks_), INT64_MIN, INT64_MAX, "Duration")); }
TimeSpan TimeSpan::operator+(TimeSpan other) const {
  return TimeSpan(Saturate(__int128(ticks_) + other.ticks_, INT64_MIN, INT64_MAX, "Duration"));
}
TimeSpan TimeSpan::operator-(TimeSpan other) const {
  return TimeSpan(Saturate(__int128(ticks_) - other.ticks_, INT64_MIN, INT64_MAX, "Duration"));
}

std::string TimeSpan::ToString() const {
  // Unsigned so that MinValue has a magnitude too.
  const uint64_t magnitude = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  const uint64_t days = magnitude / TicksPerDay;
  const uint64_t rest = magnitude % TicksPerDay;
  char buf[64];
  // n is the length so far, and each later part is written over the previous terminator. Minus one
  // and a half days builds up as "-", "1." and "12:00:00".
  int n = std::snprintf(buf, sizeof buf, "%s", ticks_ < 0 ? "-" : "");
  if (days) n += std::snprintf(buf + n, sizeof buf - n, "%llu.", static_cast<unsigned long long>(days));
  n += std::snprintf(buf + n, sizeof buf - n, "%02d:%02d:%02d", static_cast<int>(rest / TicksPerHour),
                     static_cast<int>(rest / TicksPerMinute % 60), static_cast<int>(rest / TicksPerSecond % 60));
  if (rest % TicksPerSecond) std::snprintf(buf + n, sizeof buf - n, ".%07d", static_cast<int>(rest % TicksPerSecond));
  return buf;
}

// --- DateTime ---

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
  // DaysInMonth gives 0 for a bad year or month, so the day test rejects those as well. On failure
  // ticks_ keeps its initial 0, while the requested kind stays.
  const bool valid = day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
                     minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
  if (!valid) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Invalid date %d-%d-%d %d:%d:%d.%d; using 0001-01-01", year, month, day, hour,
                  minute, second, millisecond);
    Log::Warning(buf);
    return;
  }
  const chr::sys_days date{chr::year{year} / month / day};
  const int64_t days = date.time_since_epoch().count() + kEpochDays;
  ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

// A provider's Local answer is converted, but an Unspecified one is just relabelled Utc with its
// ticks unchanged. A provider that needs the real clock must call SystemUtcNow, because UtcNow
// would call the provider again without end.
DateTime DateTime::UtcNow() {
  if (const auto& provider = NowProvider()) {
    DateTime now = provider();
    return now.kind_ == DateTimeKind::Local ? now.ToUniversalTime() : SpecifyKind(now, DateTimeKind::Utc);
  }
  return SystemUtcNow();
}

DateTime DateTime::SystemUtcNow() {
  const auto sinceEpoch = chr::duration_cast<chr::duration<int64_t, std::ratio<1, 10'000'000>>>(
      chr::system_clock::now().time_since_epoch());
  return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

void DateTime::SetNowProvider(std::function<DateTime()> provider) { NowProvider() = std::move(provider); }

DateTime DateTime::FromUnixTimeSeconds(int64_t seconds) {
  return DateTime(ClampTicks(__int128(seconds) * TimeSpan::TicksPerSecond + UnixEpochTicks), DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(int64_t milliseconds) {
  return DateTime(ClampTicks(__int128(milliseconds) * TimeSpan::TicksPerMillisecond + UnixEpochTicks),
                  DateTimeKind::Utc);
}

namespace {
// Plain division rounds towards zero, which would put times just before 1970 in second 0. One tick
// before the epoch gives 0 with a remainder and differing signs, so the result is -1.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
}  // namespace

int64_t DateTime::ToUnixTimeSeconds() const {
  return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

int64_t DateTime::ToUnixTimeMilliseconds() const {
  return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

// Local is 2, which sets the top bit, so the serialised form of a Local date is negative.
int64_t DateTime::ToBinaryRaw() const {
  return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinaryRaw(int64_t data) {
  const auto bits = static_cast<uint64_t>(data);
  const uint64_t kindBits = bits >> 62;
  // 3 is local time in the repeated hour at the end of summer time: still local.
  const DateTimeKind kind = kindBits == 0   ? DateTimeKind::Unspecified
                            : kindBits == 1 ? DateTimeKind::Utc
                                            : DateTimeKind::Local;
  // The 62 bits can hold more than MaxTicks; the constructor clamps such data with a warning.
  return DateTime(static_cast<int64_t>(bits & kTicksMask), kind);
}

bool DateTime::IsLeapYear(int year) { return chr::year{year}.is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
  // Checked before chr::month is built, as that type holds just a small unsigned value. The
  // constructor relies on this 0 to refuse a date.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
  const chr::year_month_day_last last{chr::year{year} / chr::month(static_cast<unsigned>(month)) / chr::last};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

int DateTime::Year() const { return static_cast<int>(CivilDate(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day())); }

// The 1 added matches the enum, where Sunday is 0: 1970-01-01 is day 719162, and 719163 % 7 is 4,
// Thursday.
engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
  const chr::sys_days date{CivilDate(ticks_)};
  const chr::sys_days jan1{CivilDate(ticks_).year() / 1 / 1};
  return static_cast<int>((date - jan1).count()) + 1;
}

DateTime DateTime::Date() const { return DateTime(Raw{}, ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

// The other Add methods end here. The wide sum matters because their rounding may hand over
// INT64_MAX or INT64_MIN.
DateTime DateTime::AddTicks(int64_t ticks) const { return DateTime(ClampTicks(__int128(ticks_) + ticks), kind_); }

DateTime DateTime::AddMilliseconds(double milliseconds) const {
  return AddTicks(RoundedMillisTicks(milliseconds, 1.0, "Date"));
}
DateTime DateTime::AddSeconds(double seconds) const { return AddTicks(RoundedMillisTicks(seconds, 1'000.0, "Date")); }
DateTime DateTime::AddMinutes(double minutes) const { return AddTicks(RoundedMillisTicks(minutes, 60'000.0, "Date")); }
DateTime DateTime::AddHours(double hours) const { return AddTicks(RoundedMillisTicks(hours, 3'600'000.0, "Date")); }
DateTime DateTime::AddDays(double days) const { return AddTicks(RoundedMillisTicks(days, 86'400'000.0, "Date")); }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset at the UTC instant near this local time; the second look settles summer-time edges.
  int64_t offset = LocalOffsetSeconds(ticks_);
  // Take a zone going from +1 to +2 hours at 01:00 UTC. Local 01:30 that night, read as UTC, finds
  // +2; looking again at 23:30 UTC finds +1, which gives the right 00:30 UTC.
  offset = LocalOffsetSeconds(ticks_ - offset * TimeSpan::TicksPerSecond);
  const __int128 utc = __int128(ticks_) - __int128(offset) * TimeSpan::TicksPerSecond;
  return DateTime(Raw{}, utc < 0 ? 0 : utc > MaxTicks ? MaxTicks : static_cast<int64_t>(utc), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  // One lookup is enough, as a UTC instant has a single offset. Unspecified counts as UTC here but
  // as local time in ToUniversalTime, so the two do not undo each other for that kind.
  const __int128 local = __int128(ticks_) + __int128(LocalOffsetSeconds(ticks_)) * TimeSpan::TicksPerSecond;
  return DateTime(Raw{},
                  local < 0          ? 0
                  : local > MaxTicks ? MaxTicks
                                     : static_cast<int64_t>(local),
                  DateTimeKind::Local);
}

std::string DateTime::ToString() const {
  const chr::year_month_day ymd = CivilDate(ticks_);
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07d", static_cast<int>(ymd.year()),
                        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), Hour(), Minute(),
                        Second(), static_cast<int>(ticks_ % TimeSpan::TicksPerSecond));
  if (kind_ == DateTimeKind::Utc) {
    std::snprintf(buf + n, sizeof buf - n, "Z");
  } else if (kind_ == DateTimeKind::Local) {
    // Taken from ToUniversalTime so that the printed offset agrees with the conversion. The sign
    // is printed apart from the digits because -30 minutes has an hour part of 0, which would lose
    // it. An Unspecified date gets no suffix.
    const int64_t offsetMinutes = (ticks_ - ToUniversalTime().ticks_) / TimeSpan::TicksPerMinute;
    const int64_t a = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(buf + n, sizeof buf - n, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', static_cast<int>(a / 60),
                  static_cast<int>(a % 60));
  }
  return buf;
}

}  // namespace engine
