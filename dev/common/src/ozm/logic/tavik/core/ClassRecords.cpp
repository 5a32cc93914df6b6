#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiSubtitle.h>
#include <ozm_ai_tavik/AiTransition.h>
#include <ozm_ai_tavik/GeometryUserData.h>

namespace ai {

// Built when the library loads; the other classes answer the logic base's
// record.
const ozm_base::Class AiGameInterfaceBar::ms_class("AiGameInterfaceBar", Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class AiSubtitle::ms_class("AiSubtitle", Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class AiTransition::ms_class("AiTransition", Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class GeometryUserData::ms_class("GeometryUserData", ozm_base::Object::GetStaticType(), 0, nullptr);

} // namespace ai
