#include <orvo_shaderlib/ShaderLoader.h>

namespace orvo_shaderloader {

void Shutdown() {}

orvo::ShaderLoaderHLSL* CreatePixelShaderHLSLFromFile(oxa::BasicString, oxa::BasicString)
{
    return nullptr;
}

} // namespace orvo_shaderloader
