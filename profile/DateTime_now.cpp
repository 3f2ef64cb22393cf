/*
 * Joins the game clock to the date type's conversions.
 */
#include "profile/DateTime.h"
#include "util/Fun.h"

DateTime DateTime::Now() {
  return fromTimePoint(Fun::Now());
}
