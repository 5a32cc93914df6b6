/*
 * Registers the node logic of world 4 by handing RegisterWorld two tables, one pairing world-wide
 * class names with their Create functions and one listing the zones.
 */
#include <ozm_ai_w4/Init.h>

#include "ZoneTables.h"

#include <ozm_ai_w4/AiFire.h>
#include <ozm_ai_w4/w4_irrigation.h>
#include <ozm_ai_w4/w4_live_action.h>
#include <ozm_ai_w4/w4_ring_bell.h>
#include <ozm_ai_w4/w4_zip_check.h>

namespace ai {

namespace detail {

namespace {

// The world-wide rows land here with their classes, in the world's order.
const CreatorRow kWorldRows[] = {
    {"w4_irrigation", &w4_irrigation::Create},
    {"w4_irrigation_roue", &w4_irrigation_roue::Create},
    {"w4_irrigation_chariot", &w4_irrigation_chariot::Create},
    {"w4_live_action", &w4_live_action::Create},
    {"w4_ring_bell", &w4_ring_bell::Create},
    {"AiFire", &AiFire::Create},
    {"w4_zip_check", &w4_zip_check::Create},
};

// Each entry ties a zone number to the function that registers the zone and the one that returns
// its rows, so all three must name the same zone.
const ZoneRegistration kZones[] = {
    {1, &RegisterZone_w4_z01, &Rows_w4_z01}, {2, &RegisterZone_w4_z02, &Rows_w4_z02},
    {3, &RegisterZone_w4_z03, &Rows_w4_z03}, {4, &RegisterZone_w4_z04, &Rows_w4_z04},
    {5, &RegisterZone_w4_z05, &Rows_w4_z05}, {6, &RegisterZone_w4_z06, &Rows_w4_z06},
};

} // namespace

// The rows have static storage, so a table that refers to them stays valid after the return.
CreatorTable W4WorldRows() { return kWorldRows; }

ZoneList W4Zones() { return kZones; }

} // namespace detail

void InitAi_w4() { RegisterWorld(detail::W4WorldRows(), detail::W4Zones()); }

} // namespace ai
