// A shader library for the loader's tests, built several times under other
// names and versions. Its entry points tell the test program that loaded it
// when they run, through a function the test program exports.

#include <cstdint>

extern "C" void OrvoToolsTestShaderLibCall(const char* library, const char* entry);

const char* GetShaderLibName()
{
    return SHADER_LIB_NAME;
}

uint32_t GetShaderLibVersion()
{
    return SHADER_LIB_VERSION;
}

void InitShaderLib()
{
    OrvoToolsTestShaderLibCall(SHADER_LIB_NAME, "init");
}

#ifndef SHADER_LIB_WITHOUT_SHUTDOWN
void ShutdownShaderLib()
{
    OrvoToolsTestShaderLibCall(SHADER_LIB_NAME, "shutdown");
}
#endif
