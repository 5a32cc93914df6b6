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

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/ErrorCategory.h>
#include <ozm_tavik/FlareResource.h>
#include <ozm_tavik/RailResource.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <nevra/CameraPerspective.h>
#include <nevra/Module.h>
#include <orvo/Module.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/GenericReader.h>
#include <base/Parser.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>
#include <base/TextOutputDevice.h>
#include <base/UnknownFormat.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

std::string g_Native;  // the scratch folder, ending with "/"
std::string g_Virtual; // the same as the file manager names it

void WriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream file(g_Native + name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
    WriteFile("rail.dsc", data, descriptionSize);
    if (zero)
        WriteFile("fuzz.spl", zero + 1, size - descriptionSize - 1);
    else
        WriteFile("fuzz.spl", nullptr, 0);
    const std::string text =
        std::string(flare ? "resource(flare" : "resource(rail") + ", fuzz, \"" + g_Virtual + "rail.dsc\")\n";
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
        oxa::QueryDevice::SetSilent(true);
        static oxa::TextOutputDeviceNull quiet(false);
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), &quiet);
        orvo::Init();
        nevra::Init();
        const auto make = [](float y, float height) {
            return nevra::CameraPerspective::Create(nullptr, 72.0f, orvo::Camera::APERTURE_HORIZONTAL, 0.1f,
                                                    1000.0f, 0.0f, y, 1.0f, height, 1.0f,
                                                    orvo::Camera::PROJECTION_CENTER_CAMERA_SPACE, 0.5f, 0.5f,
                                                    1.0f, 1.0f, 0, 0);
        };
        wide = make(0.175f, 0.75f);
        full = make(0.0f, 1.0f);
        tavik::Camera::GetSingletonInstance()->SetSceneCameras(wide.Get(), full.Get());
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ozm-rail-fuzz";
        std::filesystem::create_directories(folder);
        g_Native = folder.string() + "/";
        g_Virtual = oxa::FileManager::Instance().NativeToVirtual(g_Native.c_str()).c_str();
        return true;
    }();
    (void)started;
    if (size < 1 || size > (1u << 16))
        return 0;

    const bool flare = (data[0] & 2) != 0;
    tavik::Resource* resource = nullptr;
    try {
        if (data[0] & 1) {
            resource = ReadText(data + 1, size - 1, flare);
        } else {
            oxa::InputMemoryStream stream(data + 1, static_cast<uint32_t>(size - 1));
            const std::unique_ptr<oxa::Reader> reader(oxa::GenericReader::Create(&stream, nullptr));
            resource = tavik::ResourceLoader::Create(
                flare ? tavik::FlareResource::ResourceID() : tavik::RailResource::ResourceID(), *reader);
        }
    } catch (const oxa::Exception&) {
    } catch (const UnknownFormat&) {
    }
    if (resource && flare)
        Turn(*static_cast<tavik::FlareResource*>(resource));
    else if (resource)
        Drive(*static_cast<tavik::RailResource*>(resource));
    delete resource;
    return 0;
}
