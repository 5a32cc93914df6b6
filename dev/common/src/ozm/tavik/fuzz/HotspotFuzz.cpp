// Arbitrary hotspot containers over the recording back end. Inputs whose
// first byte is even are the container record of a class-13 file (what
// follows its class identifier), read in the native byte order; odd ones
// are the bundle itself (a one-file bigfile) that a well-formed record
// names, so that its index, its listing and its entries are read.

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/ErrorCategory.h>
#include <ozm_tavik/HotspotResource.h>

#include <nevra_loader/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_shaderlib/Module.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/BinaryReader.h>
#include <base/BinaryWriter.h>
#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>
#include <base/StreamMemory.h>
#include <base/TextOutputDevice.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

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
        orvo_loader::Init();
        nevra_loader::Init();
        std::random_device random;
        folder = std::filesystem::temp_directory_path() / ("tavik-hotspot-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        bundle = oxa::FileManager::Instance().NativeToVirtual((folder.string() + "/spots").c_str()).c_str();
    }
    ~Setup()
    {
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), nullptr);
        std::filesystem::remove_all(folder);
    }

    Quiet quiet;
    std::filesystem::path folder;
    std::string bundle;
};

void ReadContainer(const uint8_t* data, size_t size)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    oxa::BinaryReader reader(&stream, nullptr);
    tavik::Context context("/fuzz/");
    const std::unique_ptr<tavik::ContainerResource> container(tavik::ContainerResource::Create());
    try {
        tavik::HotspotResource::SerializeHotspots(reader, &context, container.get());
    } catch (const oxa::Exception&) {
        // A corrupt record is refused with the reader's error.
    }
    // Whatever was made holds together, and the bundle is never left mounted.
    context.Activate();
    context.Deactivate();
    oxa::RefPtr<oxa::FileManager::MountPoint> mount;
    if (oxa::FileManager::Instance().FindMount(tavik::HotspotResource::kMountPoint, mount) == oxa::FileManager::MountOk)
        __builtin_trap();
}

void ReadBundle(const Setup& setup, const uint8_t* data, size_t size)
{
    {
        std::ofstream file(setup.folder / "spots", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    oxa::OutputMemoryStream stream;
    {
        oxa::BinaryWriter writer(&stream, nullptr);
        uint32_t unused = 0;
        writer.Serialize(unused);
        oxa::BasicString path(setup.bundle.c_str());
        writer.Begin();
        tavik::SerializeString(path, writer);
        writer.End();
    }
    stream.Flush();
    uint32_t length = 0;
    const uint8_t* record = stream.GetBuffer(length);
    ReadContainer(record, length);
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
    if (data[0] % 2 == 0)
        ReadContainer(data + 1, size - 1);
    else
        ReadBundle(setup, data + 1, size - 1);
    return 0;
}
