#include <ozm_ai_w2/w2_z01.h>

#include <ozm_ai_tavik/LogicClass.h>

namespace ai {

Ai* w2_z01_n010::Create() { return CreateLogic<w2_z01_n010>(); }
Ai* w2_z01_n030::Create() { return CreateLogic<w2_z01_n030>(); }
Ai* w2_z01_n090::Create() { return CreateLogic<w2_z01_n090>(); }
Ai* w2_z01_n160::Create() { return CreateLogic<w2_z01_n160>(); }
Ai* w2_z01_n190::Create() { return CreateLogic<w2_z01_n190>(); }

} // namespace ai
