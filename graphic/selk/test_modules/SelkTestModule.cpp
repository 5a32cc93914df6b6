// A plug-in module for the loader's tests, built several times under other
// names and versions. Its name function reports how often it was initialised
// and shut down; its entry points also tell the test program that loaded it,
// when that program offers the callback.

#include <cstdint>
#include <cstdio>

extern "C" void SelkTestModuleEvent(const char* module, const char* entry) __attribute__((weak));

namespace {

uint32_t g_initialisations = 0;
uint32_t g_shutdowns = 0;

void Tell(const char* entry)
{
    if (SelkTestModuleEvent)
        SelkTestModuleEvent(SELK_TEST_MODULE_NAME, entry);
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) uint32_t SelkGetLibraryVersion()
{
    return SELK_TEST_MODULE_VERSION;
}

__attribute__((visibility("default"))) void SelkGetLibraryName(char* buffer, uint32_t size)
{
    std::snprintf(buffer, size, "%s init=%u shutdown=%u", SELK_TEST_MODULE_NAME, g_initialisations, g_shutdowns);
}

__attribute__((visibility("default"))) void SelkInitLibrary()
{
    ++g_initialisations;
    Tell("init");
}

#ifndef SELK_TEST_MODULE_WITHOUT_SHUTDOWN
__attribute__((visibility("default"))) void SelkShutdownLibrary()
{
    ++g_shutdowns;
    Tell("shutdown");
}
#endif
}
