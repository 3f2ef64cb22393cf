/*
 * Checks how dates are written as ISO text, read back and counted in calendar terms. Local dates
 * depend on the process's time zone, so the tests that write offsets first set one through
 * `ScopedTimeZone`. Reading turns a foreign offset into local time, and most cases send the text
 * through both directions.
 */
#include <gtest/gtest.h>

#include "profile/DateTime.h"
#include "tests/support/ScopedTimeZone.h"

namespace {
// POSIX zone text, where the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs
// from the last Sunday of March to the last Sunday of October.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
using Kind = DateTime::Kind;
}  // namespace

TEST(DateTime, IsoTextDropsTrailingZerosAndWritesTheLocalOffset) {
  ScopedTimeZone tz(kBerlin);
  // The last argument of `fromParts` counts steps of 0.1 microseconds: 5000000 is written as .5,
  // 1234560 as .123456 and 1 as .0000001.
  struct Case {
    DateTime date;
    const char* text;
  } cases[] = {
      {DateTime(), "0001-01-01T00:00:00"},
      {DateTime::fromParts(2026, 12, 22, 23, 41, 11, Kind::Local), "2026-12-22T23:41:11+01:00"},
      {DateTime::fromParts(2026, 7, 1, 8, 0, 0, Kind::Local, 1234560),
       "2026-07-01T08:00:00.123456+02:00"},
      {DateTime::fromParts(2026, 7, 1, 8, 0, 0, Kind::Local, 1),
       "2026-07-01T08:00:00.0000001+02:00"},
      {DateTime::fromParts(2024, 2, 29, 0, 0, 5, Kind::Unspecified, 5000000),
       "2024-02-29T00:00:05.5"},
      {DateTime::fromParts(2026, 1, 2, 3, 4, 5, Kind::Utc), "2026-01-02T03:04:05Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.date.toIsoText(), c.text);
    const auto back = DateTime::parseIso(c.text);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, c.date) << c.text;
  }
}

TEST(DateTime, OffsetsOfOtherZonesAreReadAsLocalTime) {
  ScopedTimeZone tz(kBerlin);
  const auto summer = DateTime::parseIso("2026-06-01T12:00:00+00:00");
  ASSERT_TRUE(summer);
  EXPECT_EQ(summer->toIsoText(), "2026-06-01T14:00:00+02:00");
  // 20:30 at -05:30 is 02:00 UTC on the next day, hence 03:00 in Berlin. The day of the year must
  // follow the converted date, so it is 2.
  const auto west = DateTime::parseIso("2026-01-01T20:30:00.5-05:30");
  ASSERT_TRUE(west);
  EXPECT_EQ(west->toIsoText(), "2026-01-02T03:00:00.5+01:00");
  EXPECT_EQ(west->dayOfYear(), 2);
}

TEST(DateTime, NegativeAndHalfHourOffsetsAreWritten) {
  {
    ScopedTimeZone tz("EST5");
    EXPECT_EQ(DateTime::fromParts(2026, 3, 1, 9, 0, 0, Kind::Local).toIsoText(),
              "2026-03-01T09:00:00-05:00");
  }
  ScopedTimeZone tz("IST-5:30");
  EXPECT_EQ(DateTime::fromParts(2026, 3, 1, 9, 0, 0, Kind::Local).toIsoText(),
            "2026-03-01T09:00:00+05:30");
}

TEST(DateTime, RejectsTextThatIsNoDate) {
  // Among these are 29 February in a common year, hour 24, a point without digits, eight fraction
  // digits, a one-digit offset hour, text after the Z and year 0.
  for (const char* text :
       {"", "x", "2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-01-01 00:00:00",
        "2026-01-01T24:00:00", "2026-01-01T00:00:00.", "2026-01-01T00:00:00.12345678",
        "2026-01-01T00:00:00+1:00", "2026-01-01T00:00:00Z+", "0000-01-01T00:00:00"})
    EXPECT_FALSE(DateTime::parseIso(text)) << text;
}

// An offset that pushes a date out of years 1 to 9999 is read as the calendar's end, and what
// is written back reads again unchanged.
TEST(DateTime, DatesPushedPastTheCalendarsEndsAreHeldThereAndRoundTrip) {
  ScopedTimeZone tz(kBerlin);
  // Midnight at +05:00 falls before year 1 and is held at the start, whereas at -05:00 it is 05:00
  // UTC and becomes 06:00 normally.
  struct Case {
    const char* text;
    const char* readAs;
  } cases[] = {
      {"0001-01-01T00:00:00+05:00", "0001-01-01T00:00:00+01:00"},
      {"0001-01-01T00:30:00+01:00", "0001-01-01T00:30:00+01:00"},
      {"0001-01-01T00:00:00-05:00", "0001-01-01T06:00:00+01:00"},
      {"9999-12-31T23:59:59-05:00", "9999-12-31T23:59:59.9999999+01:00"},
      {"9999-12-31T22:00:00Z", "9999-12-31T22:00:00Z"},
      {"9999-12-31T23:30:00+02:00", "9999-12-31T22:30:00+01:00"},
  };
  for (const Case& c : cases) {
    const auto read = DateTime::parseIso(c.text);
    ASSERT_TRUE(read) << c.text;
    EXPECT_EQ(read->toIsoText(), c.readAs) << c.text;
    const auto again = DateTime::parseIso(read->toIsoText());
    ASSERT_TRUE(again) << c.text;
    EXPECT_EQ(*again, *read) << c.text;
  }
}

TEST(DateTime, CalendarFieldsAndDisplayText) {
  const DateTime last = DateTime::fromParts(2024, 12, 31, 23, 59, 58, Kind::Local, 9999999);
  EXPECT_EQ(last.dayOfYear(), 366);
  EXPECT_EQ(last.toDisplayText(), "2024-12-31 23:59:58");
  // 23:59:58.9999999 plus 2 s is 00:00:00.9999999 of the next day; the fraction survives, so the
  // difference is exactly 2.
  const DateTime next = last.addSeconds(2);
  EXPECT_EQ(next.year(), 2025);
  EXPECT_EQ(next.dayOfYear(), 1);
  EXPECT_FALSE(next.sameDate(last));
  EXPECT_EQ(next.date().toDisplayText(), "2025-01-01 00:00:00");
  EXPECT_EQ(next.secondsSince(last), 2);
}
