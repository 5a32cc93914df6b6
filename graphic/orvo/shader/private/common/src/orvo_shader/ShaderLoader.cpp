#include <orvo_shaderlib/ShaderLoader.h>

namespace orvo_shaderloader {

namespace {

StandIn* g_standIn = nullptr;

} // namespace

void Shutdown() {}

orvo::ShaderLoaderHLSL* CreatePixelShaderHLSLFromFile(oxa::BasicString fileName, oxa::BasicString entryPoint)
{
    return g_standIn ? g_standIn->CreatePixelShaderHLSL(fileName, entryPoint) : nullptr;
}

orvo::ShaderLoader* CreatePixelShaderASMFromFile(oxa::BasicString fileName)
{
    return g_standIn ? g_standIn->CreatePixelShaderASM(fileName) : nullptr;
}

void SetStandIn(StandIn* standIn)
{
    g_standIn = standIn;
}

StandIn* GetStandIn()
{
    return g_standIn;
}

} // namespace orvo_shaderloader
