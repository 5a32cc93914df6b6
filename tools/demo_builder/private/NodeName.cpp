/*
 * Parses a node's name into its world, zone and node numbers and refuses whatever does not match
 * in full.
 */
#include "NodeName.h"

#include "SourceError.h"

#include <cstdio>

namespace demo {

tavik::ContextIdentifier NodeIdentifier(const std::string& file, unsigned line, const std::string& name)
{
    unsigned world = 0, zone = 0, node = 0;
    // Receives the characters consumed, so trailing text fails: "w1_z01_n020x" stops at 11 of 12.
    int length = -1;
    if (std::sscanf(name.c_str(), "w%u_z%u_n%u%n", &world, &zone, &node, &length) != 3 ||
        static_cast<size_t>(length) != name.size() || world == 0 || world > 9 || zone > 99 || node > 999)
        throw SourceError(file, line, "a node is named w<world>_z<zone>_n<node> (world 1 to 9)");
    return tavik::ContextIdentifier(static_cast<uint8_t>(world), static_cast<uint8_t>(zone),
                                    static_cast<uint16_t>(node));
}

} // namespace demo
