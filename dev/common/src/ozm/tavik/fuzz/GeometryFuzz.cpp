// Arbitrary geometry resources over the recording back end. Inputs whose
// first byte is even are the binary record of a geometry (what follows its
// class identifier in a resource file), read in the native byte order;
// odd ones are geometry description files named by a text entry.

#include <ozm_tavik/ErrorCategory.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/ResourceLoader.h>

#include <nevra_loader/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_shaderlib/Module.h>

#include <orvo/Device.h>
#include <orvo/Module.h>
#include <orvo_recording/Recorder.h>

#include <base/BinaryReader.h>
#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/ParsedEntry.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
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
        folder = std::filesystem::temp_directory_path() / ("tavik-geometry-fuzz-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        path = oxa::FileManager::Instance().NativeToVirtual((folder.string() + "/geometry.dsc").c_str()).c_str();
    }
    ~Setup()
    {
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(tavik::GetErrorCategoryId(), nullptr);
        std::filesystem::remove_all(folder);
    }

    Quiet quiet;
    std::filesystem::path folder;
    std::string path;
};

void ReadRecord(const uint8_t* data, size_t size)
{
    oxa::InputMemoryStream stream(data, static_cast<uint32_t>(size));
    oxa::BinaryReader reader(&stream, nullptr);
    try {
        std::unique_ptr<tavik::Resource> geometry(
            tavik::ResourceLoader::Create(tavik::GeometryResource::ResourceID(), reader));
        if (geometry) {
            // What a loaded geometry answers must hold together.
            geometry->Activate();
            geometry->Pause();
            geometry->Resume();
            geometry->Deactivate();
        }
    } catch (const oxa::Exception&) {
        // A corrupt record is refused with the reader's error.
    }
}

void ReadDescription(const Setup& setup, const uint8_t* data, size_t size)
{
    {
        std::ofstream file(setup.folder / "geometry.dsc", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tavik::ResourceLoader::ReleaseCachedFiles();
    const std::string text = "g(geometry, geo, \"" + setup.path + "\")\n";
    std::unique_ptr<oxa::ParsedFile> entries(oxa::Parser::ParseText(text.data(), text.size(), "fuzz.dsc"));
    oxa::ParsedNode* node = entries ? entries->GetChild(0) : nullptr;
    if (!node || node->GetType() != oxa::ParsedNode::kEntry)
        return;
    std::unique_ptr<tavik::Resource> geometry(tavik::ResourceLoader::Create(static_cast<oxa::ParsedEntry*>(node)));
    if (geometry) {
        geometry->Activate();
        geometry->Deactivate();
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
    if (data[0] % 2 == 0)
        ReadRecord(data + 1, size - 1);
    else
        ReadDescription(setup, data + 1, size - 1);
    return 0;
}
