// The node logic of world 4, zone 6.
#include <ozm_ai_w4/Init.h>

#include "../core/ZoneTables.h"

#include <ozm_ai_w4/w4_dreamworld_final_part_a.h>
#include <ozm_ai_w4/w4_final_puzzle.h>
#include <ozm_ai_w4/w4_z06_n020.h>
#include <ozm_ai_w4/w4_z06_n060.h>
#include <ozm_ai_w4/w4_z06_n061.h>
#include <ozm_ai_w4/w4_z06_n070.h>
#include <ozm_ai_w4/w4_z06_n080.h>
#include <ozm_ai_w4/w4_z06_n110.h>
#include <ozm_ai_w4/w4_z06_n140.h>
#include <ozm_ai_w4/w4_z06_n160.h>
#include <ozm_ai_w4/w4_z06_n200.h>
#include <ozm_ai_w4/w4_z06_n210.h>
#include <ozm_ai_w4/w4_z06_n220.h>
#include <ozm_ai_w4/w4_z06_n240.h>
#include <ozm_ai_w4/w4_z06_n250.h>
#include <ozm_ai_w4/w4_z06_n260.h>
#include <ozm_ai_w4/w4_z06_n290.h>
#include <ozm_ai_w4/w4_z06_n330.h>

namespace ai {

namespace detail {

namespace {

// The zone's rows land here with their classes, in the zone's order.
const CreatorRow kRows_w4_z06[] = {
    {"w4_z06_n010", &w4_z06_n010::Create},
    {"w4_z06_n020", &w4_z06_n020::Create},
    {"w4_z06_n030", &w4_z06_n030::Create},
    {"w4_z06_n060", &w4_z06_n060::Create},
    {"w4_z06_n061", &w4_z06_n061::Create},
    {"w4_z06_n070", &w4_z06_n070::Create},
    {"w4_z06_n080", &w4_z06_n080::Create},
    {"w4_z06_n110", &w4_z06_n110::Create},
    {"w4_z06_n140", &w4_z06_n140::Create},
    {"w4_z06_n160", &w4_z06_n160::Create},
    {"w4_z06_n161", &w4_z06_n161::Create},
    {"w4_z06_n200", &w4_z06_n200::Create},
    {"w4_z06_n210", &w4_z06_n210::Create},
    {"w4_z06_n220", &w4_z06_n220::Create},
    {"w4_z06_n230", &w4_z06_n230::Create},
    {"w4_z06_n240", &w4_z06_n240::Create},
    {"w4_z06_n250", &w4_z06_n250::Create},
    {"w4_z06_n260", &w4_z06_n260::Create},
    {"w4_z06_n290", &w4_z06_n290::Create},
    {"w4_z06_n330", &w4_z06_n330::Create},
    {"w4_dreamworld_final_part_a", &w4_dreamworld_final_part_a::Create},
    {"w4_final_puzzle", &w4_final_puzzle::Create},
};

} // namespace

// The rows sit in an unnamed namespace, so this function is the only way to them from outside.
// They have static storage, so they remain valid after the call. A class joins the zone through a
// row that pairs its name with its Create function, and its header must be included above for that
// row to compile.
CreatorTable Rows_w4_z06() { return kRows_w4_z06; }

} // namespace detail

// Hands the whole table over in one call. Until it has run, this zone has registered none of its
// creators, so it belongs before any logic of the zone is created by name. The two rows without
// the zone's prefix, for the dreamworld's final part and the final puzzle, are registered along
// with the nodes.
void RegisterZone_w4_z06() { RegisterCreators(detail::Rows_w4_z06()); }

} // namespace ai
