#pragma once

#include <orvo/ExternalData.h>

#include <cstdint>

namespace orvo {
class RenderTask;
} // namespace orvo

namespace tavik {

// How the texture-box render method draws a slice task.
enum eTextureBoxSliceType : uint32_t {
    TEXTURE_BOX_SLICE_COLOR = 0,
    // A panel drawn into the slice.
    TEXTURE_BOX_SLICE_PANEL = 1,
    // The second pass of a light-mapped slice.
    TEXTURE_BOX_SLICE_LIGHTMAP = 2,
    // Layer extraction.
    TEXTURE_BOX_SLICE_MASK = 3,
};

// Carried by every main task of a texture-box slice (and of a panel drawn
// into one): the pass its material chose, by which the render method sorts
// the task.
class TextureBoxSliceExternalData : public orvo::ExternalData {
public:
    static constexpr uint32_t kClassID = 0x5970006Fu;

    TextureBoxSliceExternalData() = default;

    static const char* ClassName() { return "TextureBoxSliceExternalData"; }
    const char* GetClassName() const override { return ClassName(); }
    uint32_t GetClassID() const override { return kClassID; }

    eTextureBoxSliceType GetSliceType() const { return m_SliceType; }
    void SetSliceType(eTextureBoxSliceType type) { m_SliceType = type; }

    // The data a task carries; null when it has none.
    static TextureBoxSliceExternalData* Of(const orvo::RenderTask* task);

protected:
    ~TextureBoxSliceExternalData() override = default;

private:
    eTextureBoxSliceType m_SliceType = TEXTURE_BOX_SLICE_COLOR;
};

} // namespace tavik
