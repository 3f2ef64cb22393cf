#include "profile/DateTime.h"

DateTime DateTime::Now() { return fromTimePoint(std::chrono::system_clock::now()); }
