// The node logic of world 3, zone 12.
#include <ozm_ai_w3/Init.h>

#include <ozm_ai_w3/w3_z12_n010.h>

#include "../core/ZoneTables.h"

namespace ai {

namespace detail {

namespace {

const CreatorRow kRows_w3_z12[] = {
    {"w3_z12_n010", &w3_z12_n010::Create},
};

} // namespace

CreatorTable Rows_w3_z12() { return kRows_w3_z12; }

} // namespace detail

void RegisterZone_w3_z12() { RegisterCreators(detail::Rows_w3_z12()); }

} // namespace ai
