#include <ozm_base/Time.h>

#include <tuple>

namespace ozm_base {

bool Time::operator<(const Time& other) const
{
    return std::tie(m_Year, m_Month, m_Day, m_Hour, m_Minute, m_Second, m_Milliseconds) <
           std::tie(other.m_Year, other.m_Month, other.m_Day, other.m_Hour, other.m_Minute, other.m_Second,
                    other.m_Milliseconds);
}

} // namespace ozm_base
