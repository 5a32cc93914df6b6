// Arbitrary overlay, texture and multi-geometry records over the recording
// back end: what follows the class identifier in a resource file. The first
// byte chooses the class (its value modulo 3: overlay, texture with its
// embedded image bytes, multi-geometry) and the byte order (native, then
// swapped, by the next bit); the rest is the record.

#include <ozm_tavik/ErrorCategory.h>
#include <ozm_tavik/GraphicOverlay.h>
#include <ozm_tavik/MultiGeometry.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/TextureResource.h>

#include <orvo_shaderlib/Module.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo/Texture.h>
#include <orvo_recording/Recorder.h>

#include <base/BinaryReader.h>
#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>
#include <base/TextOutputDevice.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The warnings bad inputs raise are expected: they are dropped.
class Quiet : public oxa::TextOutputDevice {
public:
    Quiet() : oxa::TextOutputDevice(false) {}
    void Write(const char*) override {}
};

struct Setup {
    Setup()
    {
        oxa::QueryDevice::SetSilent(true);
        quiet.Reserve();
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), &quiet);
        orvo::Init();
        orvo_shader::Init();
    }
    ~Setup() { oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), nullptr); }

    Quiet quiet;
};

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
    static Setup setup;
    if (size == 0 || size > (1u << 20))
        return 0;
    // A device per input: nothing of one input outlives it, the back end's
    // log included.
    orvo_recording::Recorder::Get().Reset();
    const oxa::RefPtr<orvo::Device> device(orvo::Device::Create(nullptr, 64, 64, 64, 64, false));
    const oxa::RefPtr<orvo::Texture> texture(
        orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 2, 2, 1, 1, orvo::ACCESS_DEFAULT, nullptr));
    ReadRecord(kClasses[data[0] % 3], (data[0] / 3) % 2 != 0, data + 1, size - 1, texture.Get());
    return 0;
}
