#include <orvo_shaderlib/StageProgram.h>

namespace orvo_shader {

StageProgram::StageProgram(Where where) : m_compiler(*orvo::CompilerFrontEndVersion1::GetCompilerInstance())
{
    At(where);
    m_compiler.PixelShaderBegin();
}

void StageProgram::At(Where where) const
{
    m_compiler.SetCompilationContext(where.file_name(), static_cast<int>(where.line()));
}

bool StageProgram::Begin(Where where) const
{
    At(where);
    if (m_compiler.MaxStageExceeded())
        return false;
    m_compiler.StageBegin();
    return true;
}

bool StageProgram::BeginClamped(Where where) const
{
    if (!Begin(where))
        return false;
    AddressModes(orvo::TEXTUREADDRESSMODE_CLAMP, orvo::TEXTUREADDRESSMODE_CLAMP, where);
    return true;
}

void StageProgram::End(Where where) const
{
    At(where);
    m_compiler.StageEnd();
}

void StageProgram::PointFilters(Where where) const
{
    At(where);
    m_compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MIN, orvo::TEXTUREFILTERTYPE_POINT);
    m_compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MAG, orvo::TEXTUREFILTERTYPE_POINT);
    m_compiler.SetTextureFilterType(orvo::TEXTURE_FILTER_MIP, orvo::TEXTUREFILTERTYPE_NONE);
}

void StageProgram::Count(uint32_t op, uint32_t arg1, uint32_t arg2, uint32_t arg3, Where where) const
{
    At(where);
    orvo::TEXTUREOP operation(op);
    orvo::TEXTUREARGUMENT first(arg1);
    orvo::TEXTUREARGUMENT second(arg2);
    orvo::TEXTUREARGUMENT third(arg3);
    m_compiler.RefreshCurStageIndex(operation, first, second, third);
}

void StageProgram::ColorModifiers(bool replicate1, bool complement1, bool replicate2, bool complement2,
                                  bool replicate3, bool complement3, Where where) const
{
    At(where);
    m_compiler.SetColorArg1AlphaReplicate(replicate1);
    m_compiler.SetColorArg1Complement(complement1);
    m_compiler.SetColorArg2AlphaReplicate(replicate2);
    m_compiler.SetColorArg2Complement(complement2);
    m_compiler.SetColorArg3AlphaReplicate(replicate3);
    m_compiler.SetColorArg3Complement(complement3);
}

void StageProgram::AddressModes(orvo::TEXTUREADDRESSMODE& u, orvo::TEXTUREADDRESSMODE& v, Where where) const
{
    At(where);
    m_compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, u);
    m_compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, v);
    m_compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, orvo::TEXTUREADDRESSMODE_CLAMP);
}

void StageProgram::AddressModes(orvo::_TEXTUREADDRESSMODE u, orvo::_TEXTUREADDRESSMODE v, Where where) const
{
    At(where);
    m_compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_U, u);
    m_compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_V, v);
    m_compiler.SetTextureAddressMode(orvo::TEXTURE_ADDRESS_W, orvo::TEXTUREADDRESSMODE_CLAMP);
}

void StageProgram::Sample(orvo::TEXREF& texture, orvo::S32& texCoordId, Where where) const
{
    At(where);
    m_compiler.SetTexture(texture);
    m_compiler.SetTexCoordMode(orvo::TEXCOORDMODE_PASSTHRU);
    m_compiler.SetTexCoordType(orvo::TEXCOORDTYPE_COUNT2);
    m_compiler.SetTexCoordProjected(false);
    m_compiler.SetTexCoordId(texCoordId);
}

void StageProgram::ConstantColor(orvo::COLOR_U32& color, Where where) const
{
    At(where);
    m_compiler.SetConstantColor(color);
}

} // namespace orvo_shader
