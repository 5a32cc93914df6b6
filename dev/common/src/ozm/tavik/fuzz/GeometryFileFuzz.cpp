// Geometry resources loaded from their files and bigfiles as a context's
// listing makes them: entries of three parameters read a description file,
// of four take a node of another geometry, of five to eight read a
// multi-export bigfile of the context's "graphic/" folder. Every geometry
// that loads is activated, paused, resumed and deactivated, and the context
// ("w1_z02_n003") is unloaded. A file that cannot be read is reported and
// loads nothing; anything else (a crash, a leak, a mount left behind) is a
// bug.
//
// Input: byte 0 picks the bigfile's layout (bit 0: one file); then, ended by
// zero bytes, the context's listing entries (one a line, at most 16), the
// description file "/fuzzgeo/ctx/geo.dsc", and the rest: the scene archive,
// stored in "/fuzzgeo/ctx/graphic/town" as the hierarchies "house" and
// "town" of the export "town".

#include "FuzzSetup.h"

#include <ozm_tavik/CollisionManager.h>
#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/NevraNodeResource.h>
#include <ozm_tavik/ResourceManager.h>

#include <bigfile/BigFileWriter.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kMount = "/fuzzgeo/";
constexpr size_t kMostEntries = 16;

// The text up to the next zero byte (or the end), and the rest after it.
std::string_view NextPart(std::string_view& rest)
{
    const size_t end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return part;
}

void Use(tavik::Context& context)
{
    for (auto it = context.Begin(); it != context.End(); ++it) {
        tavik::Resource* resource = it->second;
        if (!resource || !resource->IsInstanceOf(tavik::GeometryResource::GetStaticType()))
            continue;
        resource->Activate();
        resource->Pause();
        resource->Resume();
        resource->Deactivate();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kNevra | kOrvoShader | kOrvoLoader | kNevraLoader, "geometry-file");
    static const bool mounted = [] {
        // A fixed name for the scratch folder, which the inputs name.
        std::filesystem::create_directories(setup.Native() + "ctx");
        return oxa::FileManager::Instance().Mount(kMount, setup.Virtual().c_str()) == oxa::FileManager::MountOk;
    }();
    if (!mounted)
        __builtin_trap();
    if (!Accept(size))
        return 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view listing = NextPart(rest);
    const std::string_view description = NextPart(rest);
    std::vector<std::string> entries;
    for (std::string_view lines = listing; !lines.empty() && entries.size() < kMostEntries;) {
        const size_t end = lines.find('\n');
        entries.emplace_back(lines.substr(0, end));
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
    setup.WriteFile("ctx/geo.dsc", reinterpret_cast<const uint8_t*>(description.data()), description.size());
    {
        oxa::BigFileWriter writer;
        writer.Add("notshared/town/hierarchy/house.bin", std::string(rest));
        writer.Add("notshared/town/hierarchy/town.bin", std::string(rest));
        writer.Write((std::string(kMount) + "ctx/graphic/town").c_str(),
                     (data[0] & 1) ? oxa::BigFileWriter::OneFile : oxa::BigFileWriter::TwoFiles);
    }
    tavik::ResourceLoader::ReleaseCachedFiles();

    const oxa::RefPtr<orvo::Device> device(RecordingDevice());
    tavik::ResourceManager::GetSingletonInstance();
    auto* context = new tavik::Context((std::string(kMount) + "ctx/").c_str(), tavik::ContextIdentifier(1, 2, 3));
    tavik::LoaderManager::GetSingletonInstance()->LoadContext(context, entries);
    Use(*context);
    tavik::LoaderManager::GetSingletonInstance()->UnloadContext(context);
    tavik::ResourceManager::DestroySingletonInstance();
    tavik::CCollisionManager::DestroySingletonInstance();
    // Every load unmounts what it mounted.
    if (oxa::FileManager::Instance().Unmount(tavik::NevraNodeResource::kExportMountPoint) == oxa::FileManager::MountOk)
        __builtin_trap();
    orvo_recording::Recorder::Get().Reset();
    return 0;
}
