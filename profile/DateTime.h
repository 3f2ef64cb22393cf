#pragma once
// A calendar date and time of day in 100 ns ticks from year 1, January 1, 00:00:00, with a
// kind telling whether it is the device's local time, UTC or unspecified (the minimum date).
// Stored dates of the player's record are local device time.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DateTime {
 public:
  enum class Kind { Unspecified, Local, Utc };
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

  /// The minimum date: year 1, January 1, midnight, unspecified kind.
  DateTime() = default;
  DateTime(int64_t ticks, Kind kind) : m_ticks(ticks), m_kind(kind) {}
  static DateTime fromParts(int year, int month, int day, int hour, int minute, int second,
                            Kind kind, int64_t fractionTicks = 0);
  /// Local wall time of an instant given in seconds since 1970-01-01 UTC.
  static DateTime localFromUnix(int64_t unixSeconds, int64_t fractionTicks = 0);
  /// Local wall time of a clock reading.
  static DateTime fromTimePoint(std::chrono::system_clock::time_point point);
  /// The instant of a local (or UTC) wall time; an unspecified time counts as local.
  std::chrono::system_clock::time_point toTimePoint() const;
  /// The game clock (`Fun::Now`) as a local date.
  static DateTime Now();

  int64_t ticks() const { return m_ticks; }
  Kind kind() const { return m_kind; }
  bool isMinValue() const { return m_ticks == 0; }

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  /// Ticks below the whole second (0 to 9,999,999).
  int64_t fractionTicks() const { return m_ticks % TicksPerSecond; }
  /// 1 to 366.
  int dayOfYear() const;
  /// The same day at midnight, same kind.
  DateTime date() const { return DateTime(m_ticks - m_ticks % TicksPerDay, m_kind); }
  bool sameDate(const DateTime& other) const {
    return m_ticks / TicksPerDay == other.m_ticks / TicksPerDay;
  }
  DateTime addSeconds(double seconds) const;
  /// Calendar days from the date of `earlier` to the date of this (negative when earlier is later).
  int64_t daysSince(const DateTime& earlier) const {
    return (date().ticks() - earlier.date().ticks()) / TicksPerDay;
  }
  /// Whole seconds from `earlier` to this (fraction dropped toward zero).
  int64_t secondsSince(const DateTime& earlier) const {
    return (m_ticks - earlier.m_ticks) / TicksPerSecond;
  }

  /// The device's UTC offset in seconds at this wall time (0 unless the kind is local).
  int64_t utcOffsetSeconds() const;

  /// "yyyy-MM-dd HH:mm:ss", the form analytics report.
  std::string toDisplayText() const;
  /// "yyyy-MM-ddTHH:mm:ss[.fffffff]" plus "+hh:mm" for local times and "Z" for UTC; trailing
  /// zeros of the fraction are dropped, the point too when nothing is left.
  std::string toIsoText() const;
  /// Reads the ISO form; an offset turns the value into the device's local time, "Z" gives UTC,
  /// no zone gives an unspecified time. Nothing when the text is not such a date.
  static std::optional<DateTime> parseIso(std::string_view text);

  bool operator==(const DateTime& other) const {
    return m_ticks == other.m_ticks && m_kind == other.m_kind;
  }
  std::strong_ordering operator<=>(const DateTime& other) const {
    return m_ticks <=> other.m_ticks;
  }

 private:
  struct Civil {
    int year, month, day;
  };
  Civil civil() const;
  int64_t secondsOfDay() const { return (m_ticks % TicksPerDay) / TicksPerSecond; }

  int64_t m_ticks = 0;
  Kind m_kind = Kind::Unspecified;
};
