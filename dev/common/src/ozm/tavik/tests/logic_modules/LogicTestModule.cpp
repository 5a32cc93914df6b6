// A logic plug-in for the loader's tests. Its entry point (the SDK's ai::Init
// or a logic library's ai::InitAi, or another function in its place) and its
// unloading report to the test program, which exports the report function.
// Built with hidden symbols like the real plug-ins.

#include <ozm_aisdk/LogicPlugin.h>

#if defined(LOGIC_TEST_MODULE_THROWS_RUNTIME_ERROR)
#include <stdexcept>
#endif

extern "C" void LogicTestModuleEvent(const char* event);
#if defined(LOGIC_TEST_MODULE_NEEDS_DEPENDENCY)
// From a library of its own, which the module needs to load.
extern "C" void LogicTestDependency();
#endif

namespace {

// Reports the module's unloading: static objects go when it is unloaded.
struct UnloadReport {
    ~UnloadReport() { LogicTestModuleEvent("unload " LOGIC_TEST_MODULE_NAME); }
} s_unloadReport;

} // namespace

#if defined(LOGIC_TEST_MODULE_SDK)
namespace ai {
OXA_LOGIC_PLUGIN_EXPORT void Init();
void Init()
{
    LogicTestModuleEvent("init " LOGIC_TEST_MODULE_NAME);
}
} // namespace ai
#elif defined(LOGIC_TEST_MODULE_WITHOUT_ENTRY)
// An entry of another name, which the loader does not take.
extern "C" OXA_LOGIC_PLUGIN_EXPORT void InitAiOfAnotherName()
{
    LogicTestModuleEvent("init " LOGIC_TEST_MODULE_NAME);
}
#else
namespace ai {
void InitAi()
{
    LogicTestModuleEvent("init " LOGIC_TEST_MODULE_NAME);
#if defined(LOGIC_TEST_MODULE_THROWS_RUNTIME_ERROR)
    throw std::runtime_error("the creators' table is full");
#elif defined(LOGIC_TEST_MODULE_THROWS_INT)
    throw 42;
#elif defined(LOGIC_TEST_MODULE_NEEDS_DEPENDENCY)
    LogicTestDependency();
#endif
}
} // namespace ai
#endif
