// The amulet family's records, in one unit so that the base record is built
// before the two that name it.
#include <ozm_ai_global/AiAmulet.h>
#include <ozm_ai_global/AiAmuletCinematic.h>
#include <ozm_ai_global/AiAmuletStaticVisualDestination.h>
#include <ozm_ai_global/AiAmuletStaticVisualSource.h>

namespace ai {

const ozm_base::Class AiAmulet::ms_class("AiAmulet", Ai::GetStaticType(), 0, nullptr);
// Under the logic base's record although the class derives from the amulet:
// type tests of the amulet do not take cinematics.
const ozm_base::Class AiAmuletCinematic::ms_class("AiAmuletCinematic", Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class AiAmuletStaticVisualSource::ms_class("AiAmuletStaticVisualSource", &AiAmulet::ms_class, 0,
                                                           nullptr);
const ozm_base::Class AiAmuletStaticVisualDestination::ms_class("AiAmuletStaticVisualDestination",
                                                                &AiAmulet::ms_class, 0, nullptr);

} // namespace ai
