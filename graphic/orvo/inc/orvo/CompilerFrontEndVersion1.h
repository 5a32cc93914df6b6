#pragma once

#include <orvo/Command.h>
#include <orvo/CompilerFrontEnd.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterEnum.h>
#include <orvo/ParameterPtr.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>
#include <orvo/SlotStack.h>

#include <base/AllocationOperators.h>
#include <base/Color.h>
#include <base/ColorPacked.h>
#include <base/Matrix22.h>
#include <base/Matrix44.h>
#include <base/ContainerAllocator.h>
#include <base/RefPtr.h>
#include <base/Vector4.h>

#include <cstdint>

namespace orvo {

class Command;
class CommandRender;
class CommandStage;
class CommandVertexShader;
class Effect;
class FrameBuffer;
class Light;
class PixelShader;
class Primitive;
class RenderTask;
class ResourceParameterized;
class Texture;
class VertexShader;
class ShaderLoader;
class ShaderLoaderHLSL;
enum PredefinedConstant : uint32_t;

class CompilerFrontEndVersion1;

// What compiling needs of the core's default resources: the effect that
// stands in for an effect with no technique left, the full-screen quad and
// the default shaders. The default resources install it while they exist;
// the compiler never creates them.
class CompilerDefaults {
public:
    virtual Effect* GetDefaultEffect() = 0;
    virtual RenderTask* GetQuadRenderTask() = 0;
    virtual Primitive* GetQuadPrimitive() = 0;
    // Applies, through `compiler`, a temporary default vertex shader for the
    // quad task (emitted colour and alpha 1) with `pixelShader`.
    virtual void ApplyQuadShaders(CompilerFrontEndVersion1& compiler, RenderTask* quadTask,
                                  PixelShader* pixelShader) = 0;
    // Describes the default pixel shader for `task` through `compiler`.
    virtual void DefineDefaultPixelShader(CompilerFrontEndVersion1& compiler, RenderTask* task) = 0;

protected:
    ~CompilerDefaults() = default;
};

// The effect compiler every effect uses. An effect describes how a render
// task is drawn by calling these operations (passes, shaders, texture
// stages, vertex processing); the compiler records the description into the
// task's command list, binds the parameters whose values may change to the
// recorded commands and marks the others critical. The back end derives its
// own class from this one and overrides the operations its platform serves;
// every operation it does not serve refuses with a fallback, and the compile
// loop then tries the effect's next technique.
class CompilerFrontEndVersion1 : public CompilerFrontEnd {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    enum ShaderType : uint32_t {
        SHADER_TYPE_PIXEL = 0,
        SHADER_TYPE_VERTEX = 1,
        SHADER_TYPE_NONE = 2,
    };

    // The one compiler of the process, made by the back end on first use.
    static CompilerFrontEndVersion1* GetCompilerInstance();
    static void Init();
    static void Shutdown();
    // Installed by the default resources while they exist; null otherwise.
    static void SetDefaults(CompilerDefaults* defaults) { ms_defaults = defaults; }
    static CompilerDefaults* GetDefaults() { return ms_defaults; }

    // An effect asks the default effect again, or keeps falling back, at
    // most this many times in one compile.
    static constexpr uint32_t kMaxAttemptsPerEffect = 32;

    // Compiles `info`'s render task: the effect's techniques in order until
    // one is described completely, then the task's primitive.
    void Compile(CompileInfo& info) override;

    void AddCommand(Command* command, bool = false);
    void PushCommand(Command* command) { AddCommand(command); }

    void SetCurrentShaderType(ShaderType type) { m_shaderType = type; }
    bool IsVertexShader() const { return m_shaderType == SHADER_TYPE_VERTEX; }
    bool IsPixelShader() const { return m_shaderType == SHADER_TYPE_PIXEL; }
    ShaderType GetCurrentShaderType() const { return m_shaderType; }

    // Reports through the assertion channel when `task`'s effect does not
    // compile through this compiler.
    void AssertUseSameFrontEnd(RenderTask* task, const char* file, int line);

    // --- Passes, shaders and render targets.
    void EffectBegin();
    void EffectEnd();
    void UseShader(VertexShader* vs, PixelShader* ps);
    void ApplyShader(VertexShader* vs, PixelShader* ps);
    virtual void RenderPass();
    void RenderQuad(bool usePendingVertexShader);
    void DefaultShader(RenderTask* task);
    void SetOutputBlendSrc(_OUTPUTBLENDARG argument);
    void SetOutputBlendSrc(OUTPUTBLENDARG& argument);
    void SetOutputBlendDst(_OUTPUTBLENDARG argument);
    void SetOutputBlendDst(OUTPUTBLENDARG& argument);
    void SetOutputBlendOp(_OUTPUTBLENDOP op);
    void SetOutputBlendOp(OUTPUTBLENDOP& op);
    void ClearRenderTarget(float red, float green, float blue, float alpha);
    void SetRenderTarget(FrameBuffer* target);

    // --- Texture stages.
    void PixelShaderBegin();
    bool MaxStageExceeded() const;
    bool MaxTexStageExceeded() const;
    void RefreshCurStageIndex(TEXTUREOP& op, TEXTUREARGUMENT& arg1, TEXTUREARGUMENT& arg2, TEXTUREARGUMENT& arg3);
    void StageBegin();
    void StageEnd();

    void SetColorArg1(_TEXTUREARGUMENT argument);
    void SetColorArg1(TEXTUREARGUMENT& argument);
    void SetColorArg2(_TEXTUREARGUMENT argument);
    void SetColorArg2(TEXTUREARGUMENT& argument);
    void SetColorArg3(_TEXTUREARGUMENT argument);
    void SetColorArg3(TEXTUREARGUMENT& argument);
    void SetAlphaArg1(_TEXTUREARGUMENT argument);
    void SetAlphaArg1(TEXTUREARGUMENT& argument);
    void SetAlphaArg2(_TEXTUREARGUMENT argument);
    void SetAlphaArg2(TEXTUREARGUMENT& argument);
    void SetAlphaArg3(_TEXTUREARGUMENT argument);
    void SetAlphaArg3(TEXTUREARGUMENT& argument);
    void SetResultArg(_TEXTUREARGUMENT argument);
    void SetResultArg(TEXTUREARGUMENT& argument);
    void SetColorOp(_TEXTUREOP op);
    void SetColorOp(TEXTUREOP& op);
    void SetAlphaOp(_TEXTUREOP op);
    void SetAlphaOp(TEXTUREOP& op);

    void SetColorArg1AlphaReplicate(bool on);
    void SetColorArg1AlphaReplicate(BOOL& on);
    void SetColorArg2AlphaReplicate(bool on);
    void SetColorArg2AlphaReplicate(BOOL& on);
    void SetColorArg3AlphaReplicate(bool on);
    void SetColorArg3AlphaReplicate(BOOL& on);
    void SetAlphaArg1AlphaReplicate(bool on);
    void SetAlphaArg1AlphaReplicate(BOOL& on);
    void SetAlphaArg2AlphaReplicate(bool on);
    void SetAlphaArg2AlphaReplicate(BOOL& on);
    void SetAlphaArg3AlphaReplicate(bool on);
    void SetAlphaArg3AlphaReplicate(BOOL& on);
    void SetResultArgAlphaReplicate(bool on);
    void SetResultArgAlphaReplicate(BOOL& on);
    void SetColorArg1Complement(bool on);
    void SetColorArg1Complement(BOOL& on);
    void SetColorArg2Complement(bool on);
    void SetColorArg2Complement(BOOL& on);
    void SetColorArg3Complement(bool on);
    void SetColorArg3Complement(BOOL& on);
    void SetAlphaArg1Complement(bool on);
    void SetAlphaArg1Complement(BOOL& on);
    void SetAlphaArg2Complement(bool on);
    void SetAlphaArg2Complement(BOOL& on);
    void SetAlphaArg3Complement(bool on);
    void SetAlphaArg3Complement(BOOL& on);
    void SetResultArgComplement(bool on);
    void SetResultArgComplement(BOOL& on);

    void SetTexCoordId(uint32_t id);
    void SetTexCoordId(S32& id);
    void SetTexCoordMode(_TEXCOORDMODE mode);
    void SetTexCoordMode(TEXCOORDMODE& mode);
    void SetTexCoordType(_TEXCOORDTYPE type);
    void SetTexCoordProjected(bool projected);
    void SetTexCoordProjected(BOOL& projected);
    void SetTextureAddressMode(TextureAddress axis, _TEXTUREADDRESSMODE mode);
    void SetTextureAddressMode(TextureAddress axis, TEXTUREADDRESSMODE& mode);
    void SetTextureFilterType(TextureFilter kind, _TEXTUREFILTERTYPE filter);
    void SetTextureFilterType(TextureFilter kind, TEXTUREFILTERTYPE& filter);

    void SetTexture(TEXREF& texture);
    void SetTexture(TEXCUBEREF& texture);
    void SetStageConstantColor(oxa::ColorPacked color);
    void SetStageConstantColor(const oxa::Color& color);
    void SetStageConstantColor(COLOR_U32& color);
    void SetStageConstantColor(COLOR_F32_4& color);
    void SetStageConstantColorPtr(COLOR_U32_PTR& color);
    void SetBumpEnvMat(const oxa::Matrix22& matrix);
    void SetBumpEnvMat(F32_2x2& matrix);
    void SetBumpLuminanceScale(float scale);
    void SetBumpLuminanceScale(F32& scale);
    void SetBumpLuminanceOffset(float offset);
    void SetBumpLuminanceOffset(F32& offset);

    // --- Vertex processing.
    void VertexShaderBegin() {}
    void SetMaterialEmitted(const oxa::Color& color);
    void SetMaterialEmitted(const oxa::ColorPacked& color);
    void SetMaterialEmitted(COLOR_F32_4& color);
    void SetMaterialEmitted(COLOR_U32& color);
    void SetMaterialEmitted(COLOR_F32_4_PTR& color);
    void SetMaterialAmbient(const oxa::Color& color);
    void SetMaterialAmbient(const oxa::ColorPacked& color);
    void SetMaterialAmbient(COLOR_F32_4& color);
    void SetMaterialAmbient(COLOR_U32& color);
    void SetMaterialDiffuse(const oxa::Color& color);
    void SetMaterialDiffuse(const oxa::ColorPacked& color);
    void SetMaterialDiffuse(COLOR_F32_4& color);
    void SetMaterialDiffuse(COLOR_U32& color);
    void SetMaterialSpecular(const oxa::Color& color);
    void SetMaterialSpecular(const oxa::ColorPacked& color);
    void SetMaterialSpecular(COLOR_F32_4& color);
    void SetMaterialSpecular(COLOR_U32& color);
    void SetMaterialSpecularExponent(const float& exponent);
    void SetMaterialSpecularExponent(F32& exponent);
    void SetMaterialAlpha(const float& alpha);
    void SetMaterialAlpha(F32& alpha);

    void SetConstantColor(oxa::ColorPacked color);
    void SetConstantColor(COLOR_U32& color);
    void SetConstantColorPtr(COLOR_U32_PTR& color);

    void SetWorldMatrix(const oxa::Matrix44& matrix);
    void SetWorldMatrix(F32_4x4& matrix);
    void SetTexCoordMatrix(const oxa::Matrix44& matrix, uint32_t stage);
    void SetTexCoordMatrix(F32_4x4& matrix, uint32_t stage);

    void PrepareSkinningMatrixArray(RenderTask* task);
    void SetSkinningMatrices(RenderTask* task);

    void SetActiveVertexLights(VertexShader& vs, RenderTask* task, const oxa::Vector<oxa::RefPtr<Light>>& lights,
                               uint32_t first, uint32_t count);
    void SetActivePixelLights(PixelShader& ps, RenderTask* task, const oxa::Vector<oxa::RefPtr<Light>>& lights,
                              uint32_t first, uint32_t count);
    void SetLight(RenderTask* task, Light* light);

    // --- Programmable shaders and Direct3D samplers: refused unless the back
    // end serves them.
    virtual void ASMSamplerBegin(uint32_t stage);
    virtual void ASMSamplerAddIndex(uint32_t index);
    virtual void ASMSamplerEnd();
    virtual void ASMBegin(ShaderLoader* loader);
    virtual void ASMEnd();
    virtual void ASMSetConstant(uint32_t reg, COLOR_F32_4& value);
    virtual void ASMSetConstant(uint32_t reg, oxa::Color& value);
    virtual void ASMSetConstant(uint32_t reg, F32& value);
    virtual void ASMSetConstant(uint32_t reg, float& value);
    virtual void ASMSetConstant(uint32_t reg, BOOL& value);
    virtual void ASMSetConstant(uint32_t reg, bool& value);
    virtual void ASMSetConstant(uint32_t reg, S32& value);
    virtual void ASMSetConstant(uint32_t reg, int32_t& value);
    virtual void ASMSetConstant(uint32_t reg, oxa::Matrix44& value);
    virtual void ASMSetConstant(uint32_t reg, F32_4x4& value);
    virtual void ASMSetConstant(uint32_t reg, oxa::Vector4& value);
    virtual void ASMSetConstant(uint32_t reg, F32_4& value);
    virtual void ASMSetConstant(uint32_t reg, COLOR_U32& value);
    virtual void ASMSetConstant(uint32_t reg, COLOR_U32_PTR& value);
    virtual void ASMSetPredefinedConstant(uint32_t reg, PredefinedConstant constant);
    virtual void HLSLSamplerBegin(const char* name);
    virtual void HLSLSamplerEnd();
    virtual void HLSLBegin(ShaderLoaderHLSL* loader);
    virtual void HLSLEnd();
    virtual void HLSLSetConstant(const char* name, COLOR_F32_4& value);
    virtual void HLSLSetConstant(const char* name, oxa::Color& value);
    virtual void HLSLSetConstant(const char* name, F32& value);
    virtual void HLSLSetConstant(const char* name, float& value);
    virtual void HLSLSetConstant(const char* name, BOOL& value);
    virtual void HLSLSetConstant(const char* name, bool& value);
    virtual void HLSLSetConstant(const char* name, S32& value);
    virtual void HLSLSetConstant(const char* name, int32_t& value);
    virtual void HLSLSetConstant(const char* name, oxa::Matrix44& value);
    virtual void HLSLSetConstant(const char* name, F32_4x4& value);
    virtual void HLSLSetConstant(const char* name, oxa::Vector4& value);
    virtual void HLSLSetConstant(const char* name, F32_4& value);
    virtual void HLSLSetPredefinedConstant(const char* name, PredefinedConstant constant);
    virtual void DXSamplerSetTexture(TEXREF& texture);
    virtual void DXSamplerSetTexCoordId(uint32_t id);
    virtual void DXSamplerSetTexCoordId(S32& id);
    virtual void DXSamplerSetTexCoordMode(_TEXCOORDMODE mode);
    virtual void DXSamplerSetTexCoordMode(TEXCOORDMODE& mode);
    virtual void DXSamplerSetTexCoordType(_TEXCOORDTYPE type);
    virtual void DXSamplerSetTexCoordProjected(bool projected);
    virtual void DXSamplerSetTexCoordProjected(BOOL& projected);
    virtual void DXSamplerSetBumpEnvMat(oxa::Matrix22& matrix);
    virtual void DXSamplerSetBumpEnvMat(F32_2x2& matrix);
    virtual void DXSamplerSetBumpLuminanceScale(float scale);
    virtual void DXSamplerSetBumpLuminanceScale(F32& scale);
    virtual void DXSamplerSetBumpLuminanceOffset(float offset);
    virtual void DXSamplerSetBumpLuminanceOffset(F32& offset);
    virtual void DXSamplerSetTextureAddressMode(TextureAddress axis, _TEXTUREADDRESSMODE mode);
    virtual void DXSamplerSetTextureAddressMode(TextureAddress axis, TEXTUREADDRESSMODE& mode);
    virtual void DXSamplerSetTextureFilterType(TextureFilter kind, _TEXTUREFILTERTYPE filter);
    virtual void DXSamplerSetTextureFilterType(TextureFilter kind, TEXTUREFILTERTYPE& filter);
    virtual void DXSetWorldMatrix(oxa::Matrix44& matrix);
    virtual void DXSetWorldMatrix(F32_4x4& matrix);
    // The built-in post-process pixel shaders.
    virtual void CompileOutFocusPS();
    virtual void CompileBlurPS();
    virtual void CompileAlphaLutPS();
    virtual void CompileAlpha2GreyPS();
    virtual void CompileConstColorPS(F32 constant);
    virtual void EnableOutFocusPS();
    virtual void EnableBlurPS();
    virtual void EnableAlphaLutPS();
    virtual void EnableAlpha2GreyPS();
    virtual void EnableConstColorPS();

    // --- State, for the back end and for tests.
    Effect* GetCurrentEffect() const { return m_currentEffect; }
    FrameBuffer* GetRenderTarget() const { return m_renderTarget; }
    CommandStage* GetCurrentStageCommand() const { return m_currentStageCommand; }
    CommandVertexShader* GetCurrentVertexShaderCommand() const { return m_currentVertexShaderCommand; }
    CommandRender* GetCurrentRenderCommand() const { return m_currentRenderCommand; }
    uint16_t GetCurrentStageIndex() const { return m_currentStageIndex; }
    uint16_t GetTextureStageCount() const { return m_textureStageCount; }
    bool IsConstantColorUsed() const { return m_constantColorUsed; }
    bool IsInStage() const { return m_inStage; }
    int32_t GetLastPassKind() const { return m_lastPassKind; }
    std::size_t GetStageStackSize() const { return m_stageStack.size(); }

protected:
    CompilerFrontEndVersion1();
    CompilerFrontEndVersion1(const CompilerFrontEndVersion1&) = default;
    ~CompilerFrontEndVersion1();

    virtual void InitSingleton() {}
    virtual void ShutdownSingleton() {}
    // Resets the compile state and gives the task an empty command list and
    // no bindings; back ends that override either step call this version.
    virtual void PreCompile(RenderTask* task);
    virtual void PostCompile(RenderTask* task);

    void SetCriticalParameters(ResourceParameterized* resource, bool critical);
    // The body of every operation the back end does not serve.
    [[noreturn]] void NotSupported();
    // Sets the throwing flag and refuses with `message`.
    [[noreturn]] void Fallback(const char* message);

    void AjustRenderTargetWithNewTexture(Texture* texture);
    void NotifyStagesThatVertexShaderIsProgrammable(bool programmable);

    bool m_constantColorUsed = false;
    uint16_t m_currentStageIndex = 0;
    uint16_t m_textureStageCount = 0;
    bool m_argumentCounted[3] = {false, false, false};
    bool m_inStage = false;
    ShaderType m_shaderType = SHADER_TYPE_PIXEL;
    CommandVertexShader* m_currentVertexShaderCommand = nullptr;
    CommandRender* m_currentRenderCommand = nullptr;
    CommandStage* m_currentStageCommand = nullptr;
    Effect* m_currentEffect = nullptr;
    FrameBuffer* m_renderTarget = nullptr;
    float m_clearColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool m_clearRequested = false;
    bool m_texCoordsGenerated = false;
    // While a full-screen quad's shaders are applied: the quad's primitive,
    // whose coordinates the shaders' stages read instead of the task's.
    Primitive* m_quadPrimitive = nullptr;
    int32_t m_lastPassKind = 0;
    oxa::Vector<CommandStage*> m_stageStack;
    VertexShader* m_pendingVertexShader = nullptr;
    PixelShader* m_pendingPixelShader = nullptr;
    bool m_shadersPending = false;
    // The size of the task's slot stack when the current stage began: a
    // stage dropped at its end takes the bindings above it along.
    std::size_t m_stageSlotMark = 0;

private:
    // The compile loop proper; Compile wraps it with the warning setting.
    void RunCompileLoop(CompileInfo& info, RenderTask* task);
    // Empties what a failed attempt recorded for `task`.
    void DiscardAttempt(RenderTask* task);
    // The stage, vertex-shader and render commands the settings act on; null
    // (after an assertion in debug builds) when the effect calls a setting
    // where none exists.
    orvo_api::CommandStage* Stage();
    orvo_api::CommandVertexShader* VertexCommand();
    orvo_api::CommandRender* RenderCommand();
    // The task's slot stack, where bindings go.
    SlotStack& Slots();
    void BeginPass(int32_t kind);

    static CompilerFrontEndVersion1* ms_instance;
    static CompilerDefaults* ms_defaults;
};

// The compiler effects return from CreateCompilerFrontEnd.
CompilerFrontEnd* GetCurrentCompilerFrontEndVersion();

} // namespace orvo
