#pragma once

#include <orvo/CompilerFrontEndVersion1.h>
#include <orvo/ParameterColor.h>
#include <orvo/ParameterRenderEnum.h>
#include <orvo/ParameterTexture.h>
#include <orvo/ParameterValue.h>

#include <orvo_shaderlib/SourcePosition.h>

#include <cstdint>

namespace orvo_shader {

// How a pixel shader of the library writes its texture stages through the
// process's compiler. Every value is given either as an enumeration value,
// which the compiler copies, or as a parameter, which it copies and marks
// critical (a later change compiles the task again); textures and colours
// are bound (a later change updates the recorded stage).
//
//     StageProgram program;                // PixelShaderBegin
//     if (program.Begin()) {               // no stage left: nothing more
//         program.AddressModes(*m_addressU, *m_addressV);
//         program.Color(TEXTUREOP_MODULATE, DIFFUSE, TEXTURE, DIFFUSE);
//         program.Alpha(...);
//         program.Sample(*m_texture, *m_texCoordId);
//         program.End();
//     }
class StageProgram {
public:
    using Where = SourcePosition;

    explicit StageProgram(Where where = Where::Current());
    StageProgram(const StageProgram&) = delete;
    StageProgram& operator=(const StageProgram&) = delete;

    orvo::CompilerFrontEndVersion1& Compiler() const { return m_compiler; }
    void At(Where where = Where::Current()) const;

    // Opens the next stage, or answers false and records nothing when the
    // device's stage limit is reached.
    bool Begin(Where where = Where::Current()) const;
    // Begin, then the stage clamped on every axis.
    bool BeginClamped(Where where = Where::Current()) const;
    void End(Where where = Where::Current()) const;

    // The stage's colour or alpha operation with its three arguments, in the
    // order the compiler counts texture reads: the count, the arguments 1 to
    // 3, then the operation. Argument 3 is the weight of LERP.
    template <class Op, class A1, class A2, class A3>
    void Color(Op&& op, A1&& arg1, A2&& arg2, A3&& arg3, Where where = Where::Current()) const
    {
        Count(ValueOf(op), ValueOf(arg1), ValueOf(arg2), ValueOf(arg3), where);
        m_compiler.SetColorArg1(arg1);
        m_compiler.SetColorArg2(arg2);
        m_compiler.SetColorArg3(arg3);
        m_compiler.SetColorOp(op);
    }
    template <class Op, class A1, class A2, class A3>
    void Alpha(Op&& op, A1&& arg1, A2&& arg2, A3&& arg3, Where where = Where::Current()) const
    {
        Count(ValueOf(op), ValueOf(arg1), ValueOf(arg2), ValueOf(arg3), where);
        m_compiler.SetAlphaArg1(arg1);
        m_compiler.SetAlphaArg2(arg2);
        m_compiler.SetAlphaArg3(arg3);
        m_compiler.SetAlphaOp(op);
    }
    // The modifiers of the three colour arguments: each reads its alpha in
    // every channel, or one minus its value.
    void ColorModifiers(bool replicate1, bool complement1, bool replicate2, bool complement2, bool replicate3,
                        bool complement3, Where where = Where::Current()) const;

    // U and V as given, W always clamped.
    void AddressModes(orvo::TEXTUREADDRESSMODE& u, orvo::TEXTUREADDRESSMODE& v, Where where = Where::Current()) const;
    void AddressModes(orvo::_TEXTUREADDRESSMODE u, orvo::_TEXTUREADDRESSMODE v, Where where = Where::Current()) const;
    // The stage samples `texture` through the primitive's coordinate array
    // named by `texCoordId`, with two untransformed, unprojected coordinates.
    // The compiler refuses the technique when the primitive has no such array.
    void Sample(orvo::TEXREF& texture, orvo::S32& texCoordId, Where where = Where::Current()) const;
    // The colour the CONSTANT argument reads.
    void ConstantColor(orvo::COLOR_U32& color, Where where = Where::Current()) const;
    // Point minification and magnification, no mip levels: the stage reads
    // one texel a pixel.
    void PointFilters(Where where = Where::Current()) const;

private:
    static uint32_t ValueOf(uint32_t value) { return value; }
    static uint32_t ValueOf(const orvo::ENUM& parameter) { return parameter.Get(); }

    // The compiler's count of the stage's texture reads, for one operation.
    void Count(uint32_t op, uint32_t arg1, uint32_t arg2, uint32_t arg3, Where where) const;

    orvo::CompilerFrontEndVersion1& m_compiler;
};

} // namespace orvo_shader
