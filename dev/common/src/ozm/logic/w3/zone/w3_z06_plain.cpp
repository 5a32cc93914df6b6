// Zone 6's nodes whose logic entries do nothing.
#include <ozm_ai_w3/w3_z06_plain.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* w3_z06_n020::Create() { return CreateLogic<w3_z06_n020>(); }

Ai* w3_z06_n090::Create() { return CreateLogic<w3_z06_n090>(); }

} // namespace ai
