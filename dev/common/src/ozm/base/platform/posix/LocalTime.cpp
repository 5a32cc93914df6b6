/*
 * Fills a Time with the current local wall-clock time, taking the seconds and milliseconds from
 * one clock reading so that they belong together.
 */
#include <ozm_base/Time.h>

#include <ctime>

#include <time.h>

namespace ozm_base {

void GetLocalTime(Time& time)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    time.m_Year = static_cast<uint32_t>(local.tm_year + 1900);
    time.m_Month = static_cast<uint32_t>(local.tm_mon + 1);
    time.m_DayOfWeek = static_cast<uint32_t>(local.tm_wday);
    time.m_Day = static_cast<uint32_t>(local.tm_mday);
    time.m_Hour = static_cast<uint32_t>(local.tm_hour);
    time.m_Minute = static_cast<uint32_t>(local.tm_min);
    // A leap second (60) is kept as the system reports it.
    time.m_Second = static_cast<uint32_t>(local.tm_sec);
    time.m_Milliseconds = static_cast<uint32_t>(now.tv_nsec / 1000000);
}

} // namespace ozm_base
