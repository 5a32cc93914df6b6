#pragma once

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/Effect.h>
#include <orvo/Material.h>
#include <orvo/Matrix.h>
#include <orvo/RenderMethod.h>
#include <orvo/RenderTask.h>
#include <orvo/SpriteList.h>
#include <orvo/Texture.h>

#include <base/InstanceManager.h>
#include <base/RefPtr.h>

#include <cstdint>

namespace orvo {

// The effect drawn for a task that names none, and the one the compiler
// falls back on: one pass of fixed-function lighting with the material and
// the task's lights, a stage giving an opaque mid grey, alpha blending.
class EffectDefault final : public Effect {
public:
    static constexpr uint32_t kClassID = 0x41600320u;

    static ResourceParameterized* Create() { return CreateInstance<EffectDefault>(); }
    static void Register(bool listed);
    static void Unregister();
    static uint32_t ClassID() { return kClassID; }
    static const char* GetEditionClassName() { return "EffectDefault"; }

    EffectDefault();

    ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, this + 1);
    }
    // One pass: technique 0 answers RESULT_OK, every other records an empty
    // effect and answers RESULT_USE_DEFAULT.
    Result DefineEffect(RenderTask* task, uint32_t technique) override;
    // Blended primitives are; primitives that leave it to the effect are
    // when the material's alpha is not 1.
    bool IsSemiTransparent(RenderTask* task) override;
    CompilerFrontEnd* CreateCompilerFrontEnd() override;
    void DestroyCompilerFrontEnd(CompilerFrontEnd*) override {}

    MATERIAL m_material;

    static inline ParameterList ms_parameterList;

protected:
    void DefineParameters() override;
};

// The render method of the default group: opaque tasks drawn at once
// (immediate manager 0), blended tasks and nested groups sorted by priority
// and depth (manager 1) for the transparent pass.
class RenderMethodDefault final : public RenderMethod {
public:
    static constexpr uint32_t kClassID = 0x41600321u;

    static ResourceParameterized* Create() { return CreateInstance<RenderMethodDefault>(); }
    static void Register(bool listed);
    static void Unregister();
    static uint32_t ClassID() { return kClassID; }
    static const char* GetEditionClassName() { return "Default render method"; }

    RenderMethodDefault();

    ParameterList* GetParameterList() const override { return &ms_parameterList; }
    uint32_t GetClassID() const override { return kClassID; }
    uint32_t GetVersionNumber() const override { return 1; }
    bool IsParameterInInstance(const Parameter* parameter) const override
    {
        return IsAddressInside(parameter, this, this + 1);
    }

    void CreateSceneManagers(RenderGroup* group) override;
    void Render(RenderGroup* group, RenderGroup* source) override;
    void Render(RenderGroup* group, RenderTask* task) override;
    void FlushOpaque(RenderGroup* group, void* pass) override;
    void FlushTransparent(RenderGroup* group, void* pass) override;

    static inline ParameterList ms_parameterList;

protected:
    void DefineParameters() override {}
};

// The resources the core falls back on, shared by every device: they exist
// exactly while at least one device holds them (each device acquires them
// when it is built and releases them when it is destroyed). While they
// exist the default effect's and render method's classes are registered,
// empty texture references use the checker texture, and the compiler reads
// its defaults here.
class DefaultResources final : private CompilerDefaults {
public:
    static DefaultResources* GetInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : oxa::SingletonCreator::CreateStatic<DefaultResources>();
    }
    // The instance without creating it: null before its first use. What it
    // holds is null while no device holds the set.
    static DefaultResources* Peek() { return ms_SingletonInstance; }

    DefaultResources(const DefaultResources&) = delete;
    DefaultResources& operator=(const DefaultResources&) = delete;

    // The first user builds the set.
    void Acquire();
    // The last user destroys it; a release with no user changes nothing.
    void Release();
    uint32_t GetUserCount() const { return m_users; }

    Matrix* GetIdentityMatrix() const { return m_identityMatrix.Get(); }
    Texture* GetDefaultTexture() const { return m_defaultTexture.Get(); }
    EffectDefault* GetDefaultEffectDefault() const { return m_defaultEffect.Get(); }
    RenderMethod* GetDefaultRenderMethod() const { return m_defaultRenderMethod.Get(); }
    RenderTask* GetDefaultRenderTask() const { return m_defaultRenderTask.Get(); }
    SpriteList2D* GetDefaultPrimitive() const { return m_defaultPrimitive.Get(); }

private:
    friend class oxa::SingletonCreator;

    DefaultResources() = default;
    ~DefaultResources();

    void Build();
    void Destroy();

    // What the compiler reads of the set.
    Effect* GetDefaultEffect() override { return m_defaultEffect.Get(); }
    RenderTask* GetQuadRenderTask() override { return m_defaultRenderTask.Get(); }
    Primitive* GetQuadPrimitive() override { return m_defaultPrimitive.Get(); }
    void ApplyQuadShaders(CompilerFrontEndVersion1& compiler, RenderTask* quadTask,
                          PixelShader* pixelShader) override;
    void DefineDefaultPixelShader(CompilerFrontEndVersion1& compiler, RenderTask* task) override;

    static inline DefaultResources* ms_SingletonInstance = nullptr;

    oxa::RefPtr<Matrix> m_identityMatrix;
    oxa::RefPtr<Texture> m_defaultTexture;
    oxa::RefPtr<EffectDefault> m_defaultEffect;
    oxa::RefPtr<RenderMethod> m_defaultRenderMethod;
    oxa::RefPtr<RenderTask> m_defaultRenderTask;
    oxa::RefPtr<SpriteList2D> m_defaultPrimitive;
    uint32_t m_users = 0;
    MATERIAL m_quadMaterial;
};

} // namespace orvo
