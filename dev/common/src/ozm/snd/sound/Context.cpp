/*
 * Formats a context as text: world 1, zone 2, node 3 gives w1_z02_n003.
 */
#include <ozm_snd/Context.h>

#include <cstdio>

namespace snd {

void Context::GetName(std::string& name) const
{
    char text[32];
    std::snprintf(text, sizeof(text), "w%1u_z%02u_n%03u", GetWorld(), GetZone(), GetNode());
    name = text;
}

} // namespace snd
