#include "app/CurrentMillis.h"

#include <sys/time.h>

namespace {

TimeOfDay systemTimeOfDay() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return {now.tv_sec, now.tv_usec};
}

TimeOfDaySource g_source = systemTimeOfDay;

}  // namespace

void setTimeOfDaySource(TimeOfDaySource source) { g_source = source ? source : systemTimeOfDay; }

std::int64_t getCurrentMillis() {
    const TimeOfDay now = g_source();
    return now.seconds * 1000 + now.microseconds / 1000;
}
