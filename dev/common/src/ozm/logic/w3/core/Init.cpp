#include <ozm_ai_w3/Init.h>

#include "ZoneTables.h"

#include <ozm_ai_w3/w3_ascenseur.h>
#include <ozm_ai_w3/w3_circuit_book_open.h>
#include <ozm_ai_w3/w3_rockship.h>
#include <ozm_ai_w3/w3_tutorial_device.h>

namespace ai {

namespace detail {

namespace {

// The world-wide rows, in the world's order.
const CreatorRow kWorldRows[] = {
    {"w3_rockship", &w3_rockship::Create},
    {"w3_tutorial_device", &w3_tutorial_device::Create},
    {"w3_debug", &w3_debug::Create},
    {"w3_ascenseur", &w3_ascenseur::Create},
    {"w3_ascenseur_static", &w3_ascenseur_static::Create},
    {"w3_circuit_book_open", &w3_circuit_book_open::Create},
    {"check_w3_zip", &check_w3_zip::Create},
};

const ZoneRegistration kZones[] = {
    {1, &RegisterZone_w3_z01, &Rows_w3_z01}, {2, &RegisterZone_w3_z02, &Rows_w3_z02},
    {3, &RegisterZone_w3_z03, &Rows_w3_z03}, {4, &RegisterZone_w3_z04, &Rows_w3_z04},
    {5, &RegisterZone_w3_z05, &Rows_w3_z05}, {6, &RegisterZone_w3_z06, &Rows_w3_z06},
    {12, &RegisterZone_w3_z12, &Rows_w3_z12},
};

} // namespace

// The world-wide rows land here with their classes, in the world's order.
CreatorTable W3WorldRows() { return kWorldRows; }

ZoneList W3Zones() { return kZones; }

} // namespace detail

void InitAi_w3() { RegisterWorld(detail::W3WorldRows(), detail::W3Zones()); }

} // namespace ai
