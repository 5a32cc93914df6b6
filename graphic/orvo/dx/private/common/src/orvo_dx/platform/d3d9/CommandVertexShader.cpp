#include "Conversions.h"
#include "DeviceBody.h"
#include "TexCoordMatrices.h"

#include <orvo_dx/CommandSampler.h>

#include <orvo/Configuration.h>
#include <orvo_api/Commands.h>

#include <algorithm>

namespace orvo_api {

namespace {

// Stages whose texture transform was left other than identity, for the
// whole run: a later command without a matrix for such a stage resets it
// once.
uint32_t g_texCoordMatrixStages = 0;

constexpr D3DMATRIX kIdentity = {{{1.0f, 0.0f, 0.0f, 0.0f},
                                  {0.0f, 1.0f, 0.0f, 0.0f},
                                  {0.0f, 0.0f, 1.0f, 0.0f},
                                  {0.0f, 0.0f, 0.0f, 1.0f}}};

const oxa::Matrix44 kZero = oxa::Matrix44(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                          0.0f, 0.0f, 0.0f, 0.0f);

uint32_t BlendStageCount()
{
    const orvo::Configuration* config = orvo::Configuration::Get();
    return config ? config->caps.min_max.max_texture_blend_stages : 0;
}

// Element (row, column) of a matrix as Direct3D reads it, in the engine's
// row-major storage (Direct3D keeps the transpose).
float& Platform(oxa::Matrix44& matrix, int row, int column)
{
    return matrix.m[column * 4 + row];
}

// A transform of two or one coordinates reads its translation from the
// third or second row: the fourth row's values move there.
void AdaptToCoordinateCount(oxa::Matrix44& matrix, orvo::_TEXCOORDTYPE type)
{
    auto m = [&matrix](int row, int column) -> float& { return Platform(matrix, row, column); };
    if (type == orvo::TEXCOORDTYPE_COUNT2) {
        m(0, 2) = m(0, 3);
        m(1, 2) = m(1, 3);
        m(2, 2) = m(3, 3);
        m(2, 0) = m(3, 0);
        m(2, 1) = m(3, 1);
    } else if (type == orvo::TEXCOORDTYPE_COUNT1) {
        m(0, 1) = m(0, 3);
        m(1, 0) = m(3, 0);
        m(1, 1) = m(3, 3);
    }
}

} // namespace

void ResetTexCoordMatrixStages()
{
    g_texCoordMatrixStages = 0;
}

uint32_t GetTexCoordMatrixStages()
{
    return g_texCoordMatrixStages;
}

void CommandVertexShader::Execute(Device* device)
{
    Device::Body& body = device->GetBody();
    IDirect3DDevice9* const d3d = body.device;
    if (d3d == nullptr)
        return;
    if (body.vertexShader != nullptr) {
        d3d->SetVertexShader(nullptr);
        body.vertexShader = nullptr;
    }
    D3DMATRIX matrix{};
    ConvertMatrix(m_world, matrix);
    d3d->SetTransform(D3DTS_WORLD, &matrix);

    const uint32_t stageCount = std::min<uint32_t>(BlendStageCount(), 32);
    if ((m_texCoordMatrixMask != 0 || g_texCoordMatrixStages != 0) && stageCount > 0) {
        for (uint32_t stage = 0; stage < stageCount; ++stage) {
            const uint32_t bit = 1u << stage;
            const auto transform = static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + stage);
            if (m_texCoordMatrixMask & bit) {
                ConvertMatrix(m_stages[stage].m_matrix, matrix);
                d3d->SetTransform(transform, &matrix);
                g_texCoordMatrixStages |= bit;
            } else if (g_texCoordMatrixStages & bit) {
                d3d->SetTransform(transform, &kIdentity);
                g_texCoordMatrixStages &= ~bit;
            }
        }
    }

    body.vertexBlendingActive = !m_skinning.empty();
    for (std::size_t bone = 0; bone < m_skinning.size(); ++bone) {
        ConvertMatrix(m_skinning[bone], matrix);
        d3d->SetTransform(D3DTS_WORLDMATRIX(static_cast<DWORD>(bone)), &matrix);
    }

    if (m_materialUsed) {
        D3DMATERIAL9 material{};
        ConvertColor(m_emittedPtr ? *m_emittedPtr : m_material[MATERIAL_EMISSIVE], material.Emissive);
        ConvertColor(m_material[MATERIAL_AMBIENT], material.Ambient);
        ConvertColor(m_material[MATERIAL_DIFFUSE], material.Diffuse);
        ConvertColor(m_material[MATERIAL_SPECULAR], material.Specular);
        material.Power = m_specularExponent;
        d3d->SetMaterial(&material);
    }

    // The texture factor is sent through a throw-away value first, so that
    // the platform never skips the second call as redundant.
    if (m_constantColorChanged) {
        D3DCOLOR factor = 0;
        ConvertColorPacked(GetConstantColor(), factor);
        d3d->SetRenderState(D3DRS_TEXTUREFACTOR, 0xCDCDCDCDu);
        d3d->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
        body.textureFactor = factor;
    }
    m_changed = false;
}

orvo::CommandImp* CommandVertexShader::Clone(orvo::EnumCloneType) const
{
    CommandVertexShader* clone = new CommandVertexShader(*this);
    // The task fills the palette of its own copy before it draws.
    std::fill(clone->m_skinning.begin(), clone->m_skinning.end(), kZero);
    return clone;
}

void CommandVertexShader::SetTexCoordMatrix(const oxa::Matrix44& matrix, uint32_t stage)
{
    if (stage >= 32)
        return;
    if (stage >= m_stages.size())
        m_stages.resize(stage + 1);
    StageEntry& entry = m_stages[stage];
    entry.m_matrix = matrix;
    if (entry.m_used)
        AdaptToCoordinateCount(entry.m_matrix, entry.m_type);
    m_texCoordMatrixMask |= 1u << stage;
    m_changed = true;
}

// The coordinate count and projected flag of every stage a stage or sampler
// feeds, for the matrices set for those stages afterwards.
void CommandVertexShader::RegisterStage(CommandStage* stage)
{
    if (stage == nullptr)
        return;
    auto record = [this, stage](uint32_t index) {
        if (index >= m_stages.size())
            m_stages.resize(index + 1);
        StageEntry& entry = m_stages[index];
        entry.m_used = true;
        entry.m_stage = stage;
        entry.m_type = stage->GetTexCoordType();
        entry.m_projected = stage->IsTexCoordProjected();
    };
    if (const auto* sampler = dynamic_cast<const orvo_dx::CommandSamplerImp*>(stage)) {
        for (const uint32_t index : sampler->GetStages())
            record(index);
    } else {
        record(stage->GetStageIndex());
    }
    m_changed = true;
}

// The palette is sized when the task is compiled; a task whose bone count
// grew since gets a larger one instead of writes past its end.
void CommandVertexShader::SetSkinningPaletteSize(uint32_t count)
{
    if (count > m_skinning.size())
        m_skinning.resize(count, kZero);
    m_changed = true;
}

void CommandVertexShader::SetSkinningMatrices(const oxa::Matrix44* matrices, uint32_t count)
{
    if (matrices == nullptr)
        return;
    SetSkinningPaletteSize(count);
    std::copy(matrices, matrices + count, m_skinning.begin());
    m_changed = true;
}

void CommandVertexShader::MaterialChanged()
{
    m_changed = true;
}

} // namespace orvo_api
