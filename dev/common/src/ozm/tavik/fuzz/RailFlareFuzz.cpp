// Rails and flares from arbitrary bytes: their binary records, read through
// the resource loader's factories, or their descriptions (and a rail's
// spline file), read as text from a scratch folder; each rail loaded is
// then driven a few steps, each flare laid out and turned with the camera.
//
// Input: bit 0 of the first byte picks the form (0 binary record, 1 text),
// bit 1 the resource (0 rail, 1 flare). For a binary form the rest is the
// stream, starting with its byte-order header; for the text form the rest
// is the description, a zero byte, then the spline file ("fuzz.spl", which
// a rail description naming the spline "fuzz" reads).

#include "FuzzSetup.h"

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/RailResource.h>

#include <nevra/CameraPerspective.h>

#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The scratch folder the text form writes the description and spline to.
const tavik_fuzz::Setup& Scratch()
{
    static const tavik_fuzz::Setup setup(tavik_fuzz::kOrvo | tavik_fuzz::kNevra, "rail");
    return setup;
}

void Turn(tavik::FlareResource& flare)
{
    flare.Activate();
    tavik::Camera* camera = tavik::Camera::GetSingletonInstance();
    for (float yaw : {0.0f, 90.0f, 180.0f, 300.0f}) {
        camera->SetYaw(yaw);
        flare.UpdateEffect();
    }
    flare.SetScalingFactor(2.0f);
    flare.SetBlendAlpha(0.5f);
    flare.Deactivate();
    camera->SetYaw(0.0f);
}

void Drive(tavik::RailResource& rail)
{
    rail.Grab(true);
    const oxa::Vector2 drags[] = {{0.05f, 0.0f}, {0.0f, -0.05f}, {-0.3f, 0.1f}, {0.2f, 0.2f}};
    for (const oxa::Vector2& drag : drags)
        rail.MoveCursor(drag, false);
    rail.MoveCursor(oxa::Vector2(0.01f, 0.01f), true);
    rail.SetControlPoint(0.5f);
    rail.Release();
}

tavik::Resource* ReadText(const uint8_t* data, size_t size, bool flare)
{
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t descriptionSize = zero ? static_cast<size_t>(zero - data) : size;
    const tavik_fuzz::Setup& setup = Scratch();
    setup.WriteFile("rail.dsc", data, descriptionSize);
    if (zero)
        setup.WriteFile("fuzz.spl", zero + 1, size - descriptionSize - 1);
    else
        setup.WriteFile("fuzz.spl", nullptr, 0);
    const std::string text =
        std::string(flare ? "resource(flare" : "resource(rail") + ", fuzz, \"" + setup.Virtual() + "rail.dsc\")\n";
    std::unique_ptr<oxa::ParsedFile> parsed(oxa::Parser::ParseText(text.data(), text.size(), "entry.dsc"));
    oxa::ParsedNode* node = parsed ? parsed->GetChild(0) : nullptr;
    if (!node || node->GetType() != oxa::ParsedNode::kEntry)
        return nullptr;
    std::unique_ptr<tavik::Resource> resource;
    if (flare)
        resource = std::make_unique<tavik::FlareResource>();
    else
        resource = std::make_unique<tavik::RailResource>();
    if (!resource->Load(static_cast<oxa::ParsedEntry*>(node), nullptr))
        return nullptr;
    return resource.release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static oxa::RefPtr<nevra::CameraPerspective> wide, full;
    static const bool started = [] {
        Scratch();
    const auto make = [](float y, float height) {
            return nevra::CameraPerspective::Create(nullptr, 72.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f,
                                                    1000.0f, 0.0f, y, 1.0f, height, 1.0f,
                                                    orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f,
                                                    1.0f, 1.0f, 0, 0);
        };
        wide = make(0.175f, 0.75f);
        full = make(0.0f, 1.0f);
        tavik::Camera::GetSingletonInstance()->SetSceneCameras(wide.Get(), full.Get());
        return true;
    }();
    (void)started;
    if (!tavik_fuzz::Accept(size, 1u << 16))
        return 0;

    const bool flare = (data[0] & 2) != 0;
    tavik::Resource* resource = nullptr;
    if (data[0] & 1) {
        tavik_fuzz::Refusable([&] { resource = ReadText(data + 1, size - 1, flare); });
    } else {
        resource = tavik_fuzz::ReadRecord(flare ? tavik::FlareResource::ResourceID()
                                                : tavik::RailResource::ResourceID(),
                                          data + 1, size - 1);
    }
    if (resource && flare)
        Turn(*static_cast<tavik::FlareResource*>(resource));
    else if (resource)
        Drive(*static_cast<tavik::RailResource*>(resource));
    delete resource;
    return 0;
}
