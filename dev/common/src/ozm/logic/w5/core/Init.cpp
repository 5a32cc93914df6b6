#include <ozm_ai_w5/Init.h>

#include "ZoneTables.h"

namespace ai {

namespace detail {

namespace {

const ZoneRegistration kZones[] = {
    {1, &RegisterZone_w5_z01, &Rows_w5_z01},
    {2, &RegisterZone_w5_z02, &Rows_w5_z02},
    {4, &RegisterZone_w5_z04, &Rows_w5_z04},
    {9, &RegisterZone_w5_z09, &Rows_w5_z09},
};

} // namespace

// World 5 has no world-wide classes: every row is a zone's.
CreatorTable W5WorldRows() { return {}; }

ZoneList W5Zones() { return kZones; }

} // namespace detail

void InitAi_w5() { RegisterWorld(detail::W5WorldRows(), detail::W5Zones()); }

} // namespace ai
