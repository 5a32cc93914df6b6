// The node logic of world 3, zone 5.
#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_elevator_landings.h>
#include <ozm_ai_w3/w3_vantrel_lights.h>
#include <ozm_ai_w3/w3_vt_figurines.h>
#include <ozm_ai_w3/w3_vt_locks.h>
#include <ozm_ai_w3/w3_vt_manager.h>
#include <ozm_ai_w3/w3_vt_music_instrument.h>
#include <ozm_ai_w3/w3_vt_subnodes.h>
#include <ozm_ai_w3/w3_vt_utils.h>
#include <ozm_ai_w3/w3_z05_n030.h>
#include <ozm_ai_w3/w3_z05_n050.h>
#include <ozm_ai_w3/w3_z05_n070.h>
#include <ozm_ai_w3/w3_z05_n080.h>

#include "../core/ZoneTables.h"

namespace ai {

namespace detail {

namespace {

// Each row ties a class name to the static function that creates it. A class of this zone without
// a row is not registered by RegisterZone_w3_z05, even if its header is included above.
const CreatorRow kRows_w3_z05[] = {
    {"w3_z05_n020", &w3_z05_n020::Create},
    {"w3_z05_n030", &w3_z05_n030::Create},
    {"w3_z05_n050", &w3_z05_n050::Create},
    {"w3_z05_n070", &w3_z05_n070::Create},
    {"w3_z05_n080", &w3_z05_n080::Create},
    {"w3_vantrel_lights", &w3_vantrel_lights::Create},
    {"w3_vt_music_instrument", &w3_vt_music_instrument::Create},
    {"w3_vt_locks", &w3_vt_locks::Create},
    {"w3_vt_manager", &w3_vt_manager::Create},
    {"w3_vt_utils", &w3_vt_utils::Create},
    {"w3_vt_figurines", &w3_vt_figurines::Create},
    {"w3_vt_subnodes", &w3_vt_subnodes::Create},
};

} // namespace

// The array has static storage, so the returned table can refer to its rows after this call ends.
CreatorTable Rows_w3_z05() { return kRows_w3_z05; }

} // namespace detail

// Registration happens when this function is called, not during static initialisation, so it has
// to run before a creator is looked up by name.
void RegisterZone_w3_z05() { RegisterCreators(detail::Rows_w3_z05()); }

} // namespace ai
