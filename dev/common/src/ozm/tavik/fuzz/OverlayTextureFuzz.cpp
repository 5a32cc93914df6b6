// Arbitrary overlay, texture and multi-geometry records over the recording
// back end: what follows the class identifier in a resource file. The first
// byte chooses the class (its value modulo 3: overlay, texture with its
// embedded image bytes, multi-geometry) and the byte order (native, then
// swapped, by the next bit); the rest is the record.

#include "FuzzSetup.h"

#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/MultiGeometry.h>
#include <ozm_tavik/TextureResource.h>

#include <orvo/Texture.h>

#include <base/BinaryReader.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr uint32_t kClasses[] = {tavik::GraphicOverlay::ms_id, tavik::TextureResource::ms_id,
                                 tavik::MultiGeometry::ms_id};

// What a loaded resource answers must hold together.
void Exercise(tavik::Resource& resource, orvo::Texture* texture)
{
    if (resource.IsInstanceOf(tavik::GraphicOverlay::GetStaticType())) {
        auto& overlay = static_cast<tavik::GraphicOverlay&>(resource);
        overlay.OffsetPosition(oxa::Vector2(1.0f, 1.0f));
        overlay.SetTexture(texture);
        overlay.ScaleUV(0.5f, 0.5f);
        overlay.SetTextureWithMask(texture, texture);
        overlay.SetBlendAlpha(overlay.GetBlendAlpha() * 0.5f);
    } else if (resource.IsInstanceOf(tavik::TextureResource::GetStaticType())) {
        if (orvo::Texture* made = static_cast<tavik::TextureResource&>(resource).Get()) {
            uint16_t width = 0, height = 0, depth = 0;
            made->GetTextureDimensions(width, height, depth);
        }
    }
    resource.Activate();
    resource.Deactivate();
}

void ReadRecord(uint32_t classId, bool swapped, const uint8_t* data, size_t size, orvo::Texture* texture)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    std::unique_ptr<oxa::Reader> reader;
    if (swapped)
        reader = std::make_unique<oxa::BinarySwapperReader>(&stream, nullptr);
    else
        reader = std::make_unique<oxa::BinaryReader>(&stream, nullptr);
    try {
        std::unique_ptr<tavik::Resource> resource(tavik::ResourceLoader::Create(classId, *reader));
        if (resource)
            Exercise(*resource, texture);
    } catch (const oxa::Exception&) {
        // A corrupt record is refused with the reader's error.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kOrvoShader);
    if (!Accept(size))
        return 0;
    const oxa::RefPtr<orvo::Device> device = RecordingDevice();
    const oxa::RefPtr<orvo::Texture> texture(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    ReadRecord(kClasses[data[0] % 3], (data[0] / 3) % 2 != 0, data + 1, size - 1, texture.Get());
    return 0;
}
