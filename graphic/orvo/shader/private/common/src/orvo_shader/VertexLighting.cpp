#include <orvo_shaderlib/VertexLighting.h>

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Shader.h>

namespace orvo {

namespace {

bool IsStandardLight(const Light& light)
{
    const uint32_t classId = light.GetClassID();
    return classId == LightStdOmni::kClassID || classId == LightStdDirect::kClassID ||
           classId == LightStdSpot::kClassID;
}

} // namespace

void VertexFIXED_LightStd(RenderTask* task, const LightVector& lights, uint32_t offset, uint32_t count)
{
    const std::size_t size = lights.size();
    if (offset >= size)
        return;
    const std::size_t available = size - offset;
    const std::size_t end = offset + (count == Shader::ALL_LIGHTS || count > available ? available : count);
    CompilerFrontEndVersion1* compiler = CompilerFrontEndVersion1::GetCompilerInstance();
    for (std::size_t i = offset; i < end; ++i) {
        Light* light = lights[i].Get();
        if (light && IsStandardLight(*light))
            compiler->SetLight(task, light);
    }
}

} // namespace orvo
