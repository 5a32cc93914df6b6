/*
 * Registers the creators of the world 1 classes, so that they can be made by name. Each zone has
 * its own table of names and Create functions, kZones pairs the tables with their zone numbers,
 * and InitAi_w1 passes them on one zone at a time. W1Zones and W1ZoneCount give other code the
 * same list to walk. A new class needs a row in its zone's table; a new zone needs a table and an
 * entry in kZones.
 */
#include <ozm_ai_w1/Init.h>

#include "ZoneTables.h"

#include <ozm_ai_w1/w1_z01.h>
#include <ozm_ai_w1/w1_z02.h>
#include <ozm_ai_w1/w1_z03.h>
#include <ozm_ai_w1/w1_z04.h>
#include <ozm_ai_w1/w1_z05.h>
#include <ozm_ai_w1/w1_z06.h>
#include <ozm_ai_w1/w1_z07.h>
#include <ozm_ai_w1/w1_z09.h>

#include <iterator>

namespace ai {

namespace detail {

namespace {

// Each zone's rows land here with their classes, in the zone's order; a
// later row of the same name would replace an earlier one.
const CreatorRow kZone1[] = {
    {"w1_z01_n040", &w1_z01_n040::Create},
    {"w1_z01_n140", &w1_z01_n140::Create},
    {"w1_z01_n190", &w1_z01_n190::Create},
    {"w1_z01_n200", &w1_z01_n200::Create},
    {"w1_z01_n210", &w1_z01_n210::Create},
    {"w1_z01_n230", &w1_z01_n230::Create},
    {"w1_z01_n250", &w1_z01_n250::Create},
};

// The name and the class are written separately in each row and nothing compares them: a row with
// the wrong Create still compiles and would make the wrong class under that name.
const CreatorRow kZone2[] = {
    {"w1_z02_n010", &w1_z02_n010::Create},
    {"w1_z02_n030", &w1_z02_n030::Create},
    {"w1_z02_n041", &w1_z02_n041::Create},
    {"w1_z02_n060", &w1_z02_n060::Create},
    {"w1_z02_n120", &w1_z02_n120::Create},
    {"w1_z02_n150", &w1_z02_n150::Create},
    {"w1_z02_n160", &w1_z02_n160::Create},
    {"w1_z02_n170", &w1_z02_n170::Create},
};

// Rows need not be nodes: the last two names carry no node number and are registered in the same
// way.
const CreatorRow kZone3[] = {
    {"w1_z03_n010", &w1_z03_n010::Create},
    {"w1_z03_n050", &w1_z03_n050::Create},
    {"w1_z03_n060", &w1_z03_n060::Create},
    {"w1_z03_n090", &w1_z03_n090::Create},
    {"w1_z03_oil_lamp_effect", &w1_z03_oil_lamp_effect::Create},
    {"w1_z03_lampe_livre", &w1_z03_lampe_livre::Create},
};

// w1_z04_n110 and w1_z04_n110a are two classes with a row each; the suffix is part of the name.
const CreatorRow kZone4[] = {
    {"w1_z04_n110", &w1_z04_n110::Create},
    {"w1_z04_n110a", &w1_z04_n110a::Create},
    {"w1_z04_n112", &w1_z04_n112::Create},
    {"w1_z04_n120", &w1_z04_n120::Create},
    {"w1_z04_n130", &w1_z04_n130::Create},
    {"w1_z04_n131", &w1_z04_n131::Create},
};

const CreatorRow kZone5[] = {
    {"w1_z05_n020", &w1_z05_n020::Create},
    {"w1_z05_n040", &w1_z05_n040::Create},
    {"w1_z05_n050", &w1_z05_n050::Create},
    {"w1_z05_n052", &w1_z05_n052::Create},
    {"w1_z05_n060", &w1_z05_n060::Create},
    {"w1_z05_oven", &w1_z05_oven::Create},
};

const CreatorRow kZone6[] = {
    {"w1_z06_n010", &w1_z06_n010::Create},
    {"w1_z06_n020", &w1_z06_n020::Create},
    {"w1_z06_n040", &w1_z06_n040::Create},
    {"w1_z06_n050", &w1_z06_n050::Create},
};

const CreatorRow kZone7[] = {
    {"w1_z07_n020", &w1_z07_n020::Create},
    {"w1_z07_n030", &w1_z07_n030::Create},
    {"w1_z07_n040", &w1_z07_n040::Create},
};

const CreatorRow kZone9[] = {
    {"w1_z09_n010", &w1_z09_n010::Create},
    {"w1_z09_n020", &w1_z09_n020::Create},
    {"w1_z09_n021", &w1_z09_n021::Create},
    {"w1_z09_n030", &w1_z09_n030::Create},
    {"w1_z09_n040", &w1_z09_n040::Create},
    {"w1_z09_n041", &w1_z09_n041::Create},
    {"w1_z09_n050", &w1_z09_n050::Create},
    {"w1_z09_n060", &w1_z09_n060::Create},
    {"w1_z09_n061", &w1_z09_n061::Create},
    {"w1_z09_n062", &w1_z09_n062::Create},
    {"w1_z09_n063", &w1_z09_n063::Create},
    {"w1_z09_n070", &w1_z09_n070::Create},
    {"w1_z09_plants", &w1_z09_plants::Create},
};

// The number is stored because it can't be worked out from the position: there is no entry for
// zone 8, so index 7 holds zone 9. Code that wants a certain zone must compare the number.
const W1Zone kZones[] = {
    {1, kZone1},
    {2, kZone2}, {3, kZone3}, {4, kZone4}, {5, kZone5}, {6, kZone6}, {7, kZone7}, {9, kZone9},
};

} // namespace

// Points at static data, valid for the whole run and not to be freed. The pointer carries no
// length, so loops take their bound from W1ZoneCount.
const W1Zone* W1Zones() { return kZones; }
// Counted from the array itself, so a new entry in kZones is picked up without another change.
std::size_t W1ZoneCount() { return std::size(kZones); }

} // namespace detail

// Has to run before a world 1 class is looked up by name.
void InitAi_w1()
{
    for (std::size_t i = 0; i < detail::W1ZoneCount(); ++i)
        RegisterCreators(detail::W1Zones()[i].rows);
}

} // namespace ai
