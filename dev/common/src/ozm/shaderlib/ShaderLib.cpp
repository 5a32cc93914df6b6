/*
 * Registers the library's effect classes with the resource factory and takes them out again,
 * driven by one table that both directions walk. A count of starts guards the work: the first Init
 * registers and the Shutdown that matches it last unregisters, while calls in between only move
 * the count. The functions outside the namespace forward to those inside it.
 */
#include <ozm_shaderlib/ShaderLib.h>

#include <ozm_shaderlib/BasicColorEffects.h>
#include <ozm_shaderlib/BlurEffects.h>
#include <ozm_shaderlib/EffectMultiTexture.h>
#include <ozm_shaderlib/Effect_ColorBlendLightmapModulateAdd.h>
#include <ozm_shaderlib/Effect_CumulModLightmap.h>
#include <ozm_shaderlib/ProjectorEffects.h>
#include <ozm_shaderlib/ShadowProjection.h>

#include <orvo/Module.h>
#include <orvo/ResourceParameterizedFactory.h>

#include <base/ErrorManager.h>

namespace ozm_shaderlib {

namespace {

// One class of the library as the start and the stop see it.
struct Registration {
    // Key for both Register and Unregister, so it must be unique within the table.
    uint32_t classId;
    const char* (*name)(); // read at every start: the names are writable
    orvo::ResourceParameterizedFactory::CreateFunction create;
    void (*clearList)();
    bool listed;
};

// Wraps the call on a class's own static list in a plain function, whose address the constant
// table can hold.
template <class E>
void ClearList()
{
    E::ms_parameterList.ClearParameterList();
}

// A class can have a row only if it offers kClassID, GetEditionClassName, Create and
// ms_parameterList.
template <class E>
constexpr Registration Row(bool listed)
{
    return Registration{E::kClassID, &E::GetEditionClassName, &E::Create, &ClearList<E>, listed};
}

// Every class of the library in registration order; listed classes appear
// in the factory's information lists for editing tools.
constexpr Registration kRegistrations[] = {
    Row<Effect_0Tex>(true),
    Row<EffectMultiTexture_1Texture>(true),
    Row<EffectMultiTexture_2Texture>(true),
    Row<EffectMultiTexture_3Texture>(true),
    Row<EffectMultiTexture_4Texture>(true),
    Row<EffectProjector>(true),
    Row<EffectVolumetricLight>(true),
    Row<EffectGaussianBlur>(false),
    Row<EffectOutFocus>(false),
    Row<Effect_ConstantColor>(false),
    Row<Effect_BlendWithMask>(false),
    Row<Effect_ExtractLayer>(false),
    Row<Effect_AlphaToGreyscale>(false),
    Row<Effect_ColorBlendLightmapModulateAdd>(false),
    Row<Effect_CumulModLightmap>(false),
    Row<Effect_CumulModLightmapWithAlpha>(false),
    Row<Effect_LightmapProjectedModAdd>(false),
    Row<Effect_HazeBlur>(false),
    Row<Effect_ShadowProjection>(false),
    Row<Effect_ShadowProjectedLightmapWithColor>(false),
    Row<Effect_ShadowProjectedMaskWithLightset>(false),
};

// Starts not yet matched by a stop. No lock protects it, so callers must not run Init and Shutdown
// at the same time.
int32_t g_initCount = 0;

} // namespace

void Init()
{
    // Two Init calls followed by one Shutdown leave the count at 1 and the classes registered.
    if (++g_initCount != 1)
        return;
    for (const Registration& row : kRegistrations) {
        orvo::ResourceParameterizedFactory::Register(row.classId, row.name(), row.create, row.listed, 0);
        orvo::ResourceParameterized::OnRegister();
    }
}

void Shutdown()
{
    if (g_initCount <= 0) {
        // Counting below zero would make the next start register nothing.
        static oxa::ErrorManager::QueryUserFlag flag = 0;
        oxa::ErrorManager::GetSingletonInstance()->DisplayAssert(
            flag, oxa::ErrorManager::UsageAssert, orvo::GetOrvoErrorCategory(),
            "ozm_shaderlib::Shutdown called without a matching ozm_shaderlib::Init", __FILE__, __LINE__);
        return;
    }
    if (--g_initCount != 0)
        return;
    // Each class leaves the factory before its parameter list is emptied, so no registered class
    // is left with a cleared list.
    for (const Registration& row : kRegistrations) {
        orvo::ResourceParameterizedFactory::Unregister(row.classId);
        row.clearList();
    }
}

int32_t GetInitCount()
{
    return g_initCount;
}

} // namespace ozm_shaderlib

const char* GetShaderLibName()
{
    return ozm_shaderlib::kShaderLibName;
}

uint32_t GetShaderLibVersion()
{
    return ozm_shaderlib::kShaderLibVersion;
}

void InitShaderLib()
{
    ozm_shaderlib::Init();
}

void ShutdownShaderLib()
{
    ozm_shaderlib::Shutdown();
}
