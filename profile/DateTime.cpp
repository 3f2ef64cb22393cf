/*
 * Converts between three forms of a date: the tick count a DateTime stores, its calendar fields,
 * and ISO text or clock instants. Building goes from fields through daysFromCivil to ticks, and
 * civil() runs the same arithmetic backwards for the getters and the text forms. The ticks hold
 * wall time, so the device's zone enters only where an instant is involved: localtime_r on the way
 * in, mktime on the way out. parseIso checks the fields itself before building, because fromParts
 * takes them as they come.
 */
#include "profile/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719162;

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March here, so January and February belong to the year before and a
  // leap day falls at the very end of its year.
  y -= m <= 2;
  // Rounds down for negative years too: year -1 gives era -1, where plain division would give 0
  // and make yoe negative.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0, 31,
  // 61, 92 and so on.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Days are counted from 0000-03-01 up to here; the subtraction moves the zero to 1970. For
  // 1970-01-01 the era is 4, yoe 369 and doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table directly.
int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Moves pos only on success; after a failure out may hold part of the number. Callers ask for 2 or
// 4 digits, which an int holds easily.
bool readDigits(std::string_view text, size_t& pos, size_t count, int& out) {
  if (pos + count > text.size()) return false;
  out = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += count;
  return true;
}

// An offset can move a date of the first or last day of the calendar out of years 1 to 9999,
// where the text form has no way to write it; such a date is held at the calendar's end.
DateTime withinCalendar(const DateTime& date) {
  // The last tick of 9999-12-31, 23:59:59 plus 9,999,999 ticks, worked out once on first use.
  static const int64_t last =
      DateTime::fromParts(9999, 12, 31, 23, 59, 59, DateTime::Kind::Unspecified).ticks() +
      DateTime::TicksPerSecond - 1;
  if (date.ticks() < 0) return DateTime(0, date.kind());
  if (date.ticks() > last) return DateTime(last, date.kind());
  return date;
}

bool expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}
}  // namespace

// Does no range checks. fractionTicks is added as it is and should stay below one second, or it
// carries into the seconds.
DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                             Kind kind, int64_t fractionTicks) {
  const int64_t days = daysFromCivil(year, month, day) + kUnixEpochDays;
  const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * TicksPerSecond + fractionTicks, kind);
}

// time_t has whole seconds only, so the fraction travels beside it and is put back unchanged.
DateTime DateTime::localFromUnix(int64_t unixSeconds, int64_t fractionTicks) {
  const time_t t = static_cast<time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                   Kind::Local, fractionTicks);
}

DateTime DateTime::fromTimePoint(std::chrono::system_clock::time_point point) {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
  const int64_t ticks = std::chrono::duration_cast<Ticks>(point.time_since_epoch()).count();
  // Rounds down so the fraction is never negative before 1970: -1 tick becomes second -1 plus
  // 9,999,999 ticks.
  const int64_t seconds =
      ticks >= 0 ? ticks / TicksPerSecond : (ticks - TicksPerSecond + 1) / TicksPerSecond;
  return localFromUnix(seconds, ticks - seconds * TicksPerSecond);
}

std::chrono::system_clock::time_point DateTime::toTimePoint() const {
  // utcOffsetSeconds gives 0 for an unspecified kind, so such a time is relabelled as local first
  // to get the device's offset.
  const DateTime wall = m_kind == Kind::Utc ? *this : DateTime(m_ticks, Kind::Local);
  const int64_t unixSeconds =
      m_ticks / TicksPerSecond - kUnixEpochDays * 86400 - wall.utcOffsetSeconds();
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(unixSeconds) + Ticks(fractionTicks())));
}

DateTime::Civil DateTime::civil() const {
  // The inverse of daysFromCivil: the day number is shifted back to count from 0000-03-01, then
  // split into era, year, day and month.
  const int64_t z = m_ticks / TicksPerDay - kUnixEpochDays + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days so that division by 365 gives the year. On the era's last day, 146096
  // - 100 + 4 - 1 = 145999 gives 399; without the last term it would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // Months 10 and 11 of the March-based year are January and February, which is why the next line
  // adds one to their year.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

int DateTime::year() const {
  return civil().year;
}
int DateTime::month() const {
  return civil().month;
}
int DateTime::day() const {
  return civil().day;
}
int DateTime::hour() const {
  return static_cast<int>(secondsOfDay() / 3600);
}
int DateTime::minute() const {
  return static_cast<int>(secondsOfDay() / 60 % 60);
}
int DateTime::second() const {
  return static_cast<int>(secondsOfDay() % 60);
}

// Both dates go through the same day count, so leap years need no case of their own: 1 March 2024
// gives 60 + 1 = 61.
int DateTime::dayOfYear() const {
  const Civil c = civil();
  return static_cast<int>(daysFromCivil(c.year, c.month, c.day) - daysFromCivil(c.year, 1, 1)) + 1;
}

// Rounds to the nearest tick and moves the wall time itself; zone changes in between are not
// consulted.
DateTime DateTime::addSeconds(double seconds) const {
  return DateTime(m_ticks + static_cast<int64_t>(std::llround(seconds * TicksPerSecond)), m_kind);
}

int64_t DateTime::utcOffsetSeconds() const {
  if (m_kind != Kind::Local) return 0;
  const Civil c = civil();
  std::tm tm{};
  tm.tm_year = c.year - 1900;
  tm.tm_mon = c.month - 1;
  tm.tm_mday = c.day;
  tm.tm_hour = hour();
  tm.tm_min = minute();
  tm.tm_sec = second();
  // A negative value lets mktime decide whether daylight saving applies at this wall time.
  tm.tm_isdst = -1;
  const time_t instant = mktime(&tm);
  const int64_t wallAsUtc = m_ticks / TicksPerSecond - kUnixEpochDays * 86400;
  // The wall time read as if it were UTC, minus the real instant, is the offset: 12:00 on a device
  // at UTC+2 is the instant 10:00, so the result is 7200.
  return wallAsUtc - static_cast<int64_t>(instant);
}

std::string DateTime::toDisplayText() const {
  const Civil c = civil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, hour(),
                minute(), second());
  return buf;
}

std::string DateTime::toIsoText() const {
  const Civil c = civil();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, hour(),
                minute(), second());
  std::string text = buf;
  if (const int64_t fraction = fractionTicks(); fraction != 0) {
    // Padding to seven digits keeps the leading zeros: 2,500 ticks become ".0002500", then
    // ".00025". As the fraction is not 0, the trimming loop stops at a digit before it reaches the
    // point.
    std::snprintf(buf, sizeof buf, ".%07lld", static_cast<long long>(fraction));
    std::string digits = buf;
    while (digits.back() == '0') digits.pop_back();
    text += digits;
  }
  if (m_kind == Kind::Utc) {
    text += 'Z';
  } else if (m_kind == Kind::Local) {
    const int64_t offset = utcOffsetSeconds();
    // The sign is written separately, so the split works on the absolute value: -12600 seconds are
    // 210 minutes, written "-03:30".
    const int64_t minutes = (offset < 0 ? -offset : offset) / 60;
    std::snprintf(buf, sizeof buf, "%c%02lld:%02lld", offset < 0 ? '-' : '+',
                  static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
    text += buf;
  }
  return text;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
  size_t pos = 0;
  int y, mo, d, h, mi, s;
  if (!readDigits(text, pos, 4, y) || !expect(text, pos, '-') || !readDigits(text, pos, 2, mo) ||
      !expect(text, pos, '-') || !readDigits(text, pos, 2, d) || !expect(text, pos, 'T') ||
      !readDigits(text, pos, 2, h) || !expect(text, pos, ':') || !readDigits(text, pos, 2, mi) ||
      !expect(text, pos, ':') || !readDigits(text, pos, 2, s))
    return std::nullopt;
  // The order matters: the month is checked before daysInMonth uses it as an index.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
    return std::nullopt;
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
      // An eighth digit is finer than a tick, so the text is refused rather than rounded.
      if (digits == 7) return std::nullopt;
      fraction = fraction * 10 + (text[pos] - '0');
    }
    if (digits == 0) return std::nullopt;
    // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5,000,000.
    for (int i = digits; i < 7; ++i) fraction *= 10;
  }
  const DateTime wall = fromParts(y, mo, d, h, mi, s, Kind::Unspecified, fraction);
  if (pos == text.size()) return wall;
  if (text[pos] == 'Z' && pos + 1 == text.size()) return DateTime(wall.ticks(), Kind::Utc);
  if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
  const int sign = text[pos++] == '-' ? -1 : 1;
  int oh, om;
  if (!readDigits(text, pos, 2, oh) || !expect(text, pos, ':') || !readDigits(text, pos, 2, om) ||
      pos != text.size() || oh > 14 || om > 59)
    return std::nullopt;
  const int64_t wallSeconds = wall.ticks() / TicksPerSecond - kUnixEpochDays * 86400;
  // The offset is subtracted to reach UTC, then the device's own zone is applied: "12:00:00+02:00"
  // is the instant 10:00 UTC. Offsets are whole minutes, so the fraction stays as read.
  return withinCalendar(localFromUnix(wallSeconds - sign * (oh * 3600 + om * 60), fraction));
}
