#pragma once

#include <ozm_tavik/Resource.h>

#include <cstdint>

namespace oxa {
class ParsedSection;
}

namespace tavik {

class FaceRaster;
class WaterFace;
class WaterRLERegion;

// Decides how far each water pixel moves in a water frame. Within one frame
// the state calls UpdateBegin, Delta(elapsed), Update(face) for each face (a
// false answer skips the face), Update(region, raster) for each visible
// region, and UpdateEnd after the last one. Init runs when the state is
// entered (with the cube's half-extent and the face size in pixels), Clear
// when it is left.
class OffsetProvider : public Resource {
public:
    static const ozm_base::Class ms_class;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

    using Resource::Load;
    // No provider reads a text section: text-described providers keep their
    // defaults.
    virtual void Load(oxa::ParsedSection* section);
    virtual void Init(float cubeHalfExtent, uint32_t faceSize);
    virtual void Clear();
    virtual void UpdateBegin() { m_Updating = true; }
    virtual void UpdateEnd() { m_Updating = false; }
    virtual void Update(WaterRLERegion* region, FaceRaster* raster);
    virtual bool Update(WaterFace* face);
    virtual void Delta(uint32_t milliseconds) { m_TimeStep = static_cast<float>(milliseconds) * 0.001f; }

    bool IsUpdating() const { return m_Updating; }
    bool IsUsed() const { return m_Used; }
    void SetUsed(bool used) { m_Used = used; }
    float TimeStep() const { return m_TimeStep; }

protected:
    bool m_Updating = false;
    float m_TimeStep = 0.0f;
    bool m_Used = false;
};

} // namespace tavik
