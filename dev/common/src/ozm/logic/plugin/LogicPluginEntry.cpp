// The entry point of a logic library's plug-in module. One source serves
// every logic library: its build names the library's registration function
// and the header that declares it.

#include <ozm_aisdk/LogicPlugin.h>

#include OXA_LOGIC_PLUGIN_HEADER

namespace ai {

void InitAi()
{
    OXA_LOGIC_PLUGIN_INIT();
}

} // namespace ai
