/*
 * Pins the 32-bit key computed from a name to fixed values, since a changed key would no longer
 * match the records already stored; a null pointer must also yield a key rather than crash.
 */
#include "../particles/SteadyStateKey.h"

#include <gtest/gtest.h>

namespace {

// Keys as stored records hold them: characters above 127 count negative.
TEST(SteadyStateKeyTest, KeysMatchTheStoredOnes)
{
    struct Case {
        const char* name;
        uint32_t key;
    };
    const Case cases[] = {
        {"", 0xD2D84A61u},           {"a", 0xB863B955u},     {"smoke.state", 0x52858678u},
        {"fire_loop", 0xE6BC9FDDu},  {"\xE9", 0xB863B8DDu},  {"\xFF\x80", 0x97FCCE76u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tavik::SteadyStateKey(c.name), c.key);
    }
    EXPECT_EQ(tavik::SteadyStateKey(nullptr), 0xD2D84A61u);
}

} // namespace
