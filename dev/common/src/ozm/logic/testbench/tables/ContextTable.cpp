/*
 * Collects a table's rows in the order added and splits node names into world, zone and node
 * numbers.
 */
#include <ozm_ai_testbench/ContextTable.h>

#include <cstdio>

namespace ai_bench {

// Only an absent key gives the fallback; a stored empty value comes back empty.
std::string Row::Get(const std::string& key, const std::string& fallback) const
{
    const auto found = attributes.find(key);
    return found == attributes.end() ? fallback : found->second;
}

ContextTable& ContextTable::Add(std::string name, std::string kind, Attributes attributes)
{
    m_Rows.push_back(Row{std::move(name), std::move(kind), std::move(attributes)});
    return *this;
}

bool ContextTable::ParseNode(const std::string& name, uint8_t& world, uint8_t& zone, uint16_t& node)
{
    unsigned w = 0, z = 0, n = 0;
    int used = 0;
    // The %n count is not among the 3 and exposes trailing text: "w6_z01_n030x" reads 11 of 12
    // characters.
    if (std::sscanf(name.c_str(), "w%u_z%u_n%u%n", &w, &z, &n, &used) != 3 || used != static_cast<int>(name.size()))
        return false;
    // Checked before narrowing, since w256 would wrap to world 0; a failed parse leaves the
    // outputs untouched.
    if (w > 0xFF || z > 0xFF || n > 0xFFFF)
        return false;
    world = static_cast<uint8_t>(w);
    zone = static_cast<uint8_t>(z);
    node = static_cast<uint16_t>(n);
    return true;
}

} // namespace ai_bench
