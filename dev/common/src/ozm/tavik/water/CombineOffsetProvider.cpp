/*
 * Merges two optional sources of water offsets, one aligned to a texture and one driven by
 * interaction, into a single provider. Lifecycle and timing calls go to whichever sources are
 * present. The face update must come before that face's regions, because it records in m_Bottom
 * whether the interactive source takes part; the region update then picks the drawing path.
 */
#include <ozm_tavik/OffsetProviderCombine.h>

#include <ozm_tavik/InteractiveWaterOffsetProvider.h>
#include <ozm_tavik/OffsetProviderTextureAligned.h>
#include <ozm_tavik/WaterFace.h>
#include <ozm_tavik/WaterRLERegion.h>
#include <ozm_tavik/WaterRaster.h>

namespace tavik {

const ozm_base::Class CombineOffsetProvider::ms_class("CombineOffsetProvider", &OffsetProvider::ms_class, 0, nullptr);

CombineOffsetProvider::CombineOffsetProvider(TextureAlignedOffsetProvider* textureAligned,
                                             InteractiveOffsetProvider* interactive)
    : m_TextureAligned(textureAligned), m_Interactive(interactive)
{
}

void CombineOffsetProvider::Init(float cubeHalfExtent, uint32_t faceSize)
{
    if (m_TextureAligned)
        m_TextureAligned->Init(cubeHalfExtent, faceSize);
    if (m_Interactive)
        m_Interactive->Init(cubeHalfExtent, faceSize);
}

void CombineOffsetProvider::Clear()
{
    if (m_TextureAligned)
        m_TextureAligned->Clear();
    if (m_Interactive)
        m_Interactive->Clear();
}

void CombineOffsetProvider::UpdateBegin()
{
    m_Updating = true;
    if (m_TextureAligned)
        m_TextureAligned->UpdateBegin();
    if (m_Interactive)
        m_Interactive->UpdateBegin();
}

void CombineOffsetProvider::UpdateEnd()
{
    m_Updating = false;
    if (m_TextureAligned)
        m_TextureAligned->UpdateEnd();
    if (m_Interactive)
        m_Interactive->UpdateEnd();
}

bool CombineOffsetProvider::Update(WaterFace* face)
{
    m_Bottom = face && face->Type() == FACE_BOTTOM;
    // The interactive source takes part on the bottom face alone; a null face counts as not
    // bottom.
    if (m_Bottom && m_Interactive)
        m_Interactive->Update(face);
    if (m_TextureAligned)
        m_TextureAligned->Update(face);
    return true;
}

void CombineOffsetProvider::Update(WaterRLERegion* region, FaceRaster* raster)
{
    if (!region || !raster)
        return;
    // RasterizeRegion returns true when it has filled the buffer that Draw reads through
    // m_Interactive, so both calls must stay together. A still region returns false and falls
    // through to the texture-aligned source, or to a plain copy when there is none.
    if (m_Bottom && m_Interactive && m_Interactive->RasterizeRegion(region)) {
        if (m_TextureAligned)
            region->Draw(*raster, *m_Interactive, m_TextureAligned->GetBottomProvider());
        else
            region->Draw(*raster, *m_Interactive);
        return;
    }
    if (m_TextureAligned)
        m_TextureAligned->Update(region, raster);
    else
        region->CopyRegion(*raster);
}

void CombineOffsetProvider::Delta(uint32_t milliseconds)
{
    m_TimeStep = static_cast<float>(milliseconds) * 0.001f;
    if (m_Interactive)
        m_Interactive->Delta(milliseconds);
    if (m_TextureAligned)
        m_TextureAligned->Delta(milliseconds);
}

} // namespace tavik
