/*
 * Checks that times are ordered from the year down to the millisecond, and that the local time
 * agrees with the C library.
 */
#include <ozm_base/Time.h>

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(Time, OrdersChronologicallyIgnoringTheWeekday)
{
    ozm_base::Time a{2024, 5, 1, 10, 12, 0, 0, 0};
    ozm_base::Time b = a;
    b.m_DayOfWeek = 4;
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    b.m_Milliseconds = 1;
    EXPECT_TRUE(a < b);
    // Month, day and time of day are all larger than in a, so only comparing the year first puts
    // this one earlier.
    ozm_base::Time earlierYear{2023, 12, 0, 31, 23, 59, 59, 999};
    EXPECT_TRUE(earlierYear < a);
    EXPECT_FALSE(a < earlierYear);
}

TEST(Time, LocalTimeMatchesTheSystemCalendar)
{
    ozm_base::Time now;
    const std::time_t before = std::time(nullptr);
    ozm_base::GetLocalTime(now);
    std::tm local{};
    localtime_r(&before, &local);
    // tm_year counts from 1900.
    EXPECT_EQ(static_cast<uint32_t>(local.tm_year + 1900), now.m_Year);
    EXPECT_GE(now.m_Month, 1u);
    EXPECT_LE(now.m_Month, 12u);
    EXPECT_LE(now.m_DayOfWeek, 6u);
    EXPECT_LT(now.m_Milliseconds, 1000u);
}

} // namespace
