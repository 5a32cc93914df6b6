#pragma once

#include <cstdint>

namespace ozm_base {

// A local date and time, as the save games and the journal stamp it.
struct Time {
    uint32_t m_Year = 0;
    uint32_t m_Month = 0;        // 1 to 12
    uint32_t m_DayOfWeek = 0;    // 0 is Sunday
    uint32_t m_Day = 0;          // day of the month
    uint32_t m_Hour = 0;
    uint32_t m_Minute = 0;
    uint32_t m_Second = 0;
    uint32_t m_Milliseconds = 0;

    // Chronological order; the day of the week takes no part.
    bool operator<(const Time& other) const;
};

// Fills `time` from the system's local date and time.
void GetLocalTime(Time& time);

} // namespace ozm_base
