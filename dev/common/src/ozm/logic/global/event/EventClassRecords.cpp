// The event classes' records, in one unit so that the base record is built
// before the three that name it.
#include <ozm_ai_global/AiEvent.h>
#include <ozm_ai_global/AiGeometricEvent.h>
#include <ozm_ai_global/AiWidgetButtonEvent.h>
#include <ozm_ai_global/AiWidgetEvent.h>

namespace ai {

const ozm_base::Class AiEvent::ms_class("AiEvent", Ai::GetStaticType(), 0, nullptr);
const ozm_base::Class AiGeometricEvent::ms_class("AiGeometricEvent", &AiEvent::ms_class, 0, nullptr);
const ozm_base::Class AiWidgetEvent::ms_class("AiWidgetEvent", &AiEvent::ms_class, 0, nullptr);
// Under the event's record, as the button derives from the event itself.
const ozm_base::Class AiWidgetButtonEvent::ms_class("AiWidgetButtonEvent", &AiEvent::ms_class, 0, nullptr);

} // namespace ai
