// A library that a test plug-in needs: without it beside the plug-in, the
// plug-in does not load, and the system says which library is missing.

extern "C" void LogicTestModuleEvent(const char* event);

extern "C" __attribute__((visibility("default"))) void LogicTestDependency()
{
    LogicTestModuleEvent("dependency called");
}
