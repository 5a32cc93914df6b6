// An arbitrary scene-graph hierarchy loaded as the scene's node resources
// load theirs: an archive file in the context's folder, or the same bytes
// as an entry of an export bigfile mounted for the one load. A corrupt
// archive is refused with the library's errors; anything else (a crash, a
// leak, a mount left behind) is a bug.
//
// Input: byte 0 picks the loader (its value modulo 4: 0 from the folder,
// 1 from a bigfile, 2 from a bigfile of several exports, 3 from a bundle
// named as it stands) and the bigfile's layout (bit 2: one file); the rest
// is the archive ("scene.bin").

#include "FuzzSetup.h"

#include <ozm_tavik/NevraNodeResource.h>

#include <bigfile/BigFileWriter.h>
#include <nevra/Node.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The loaders are for subclasses: a probe opens them to the fuzzer.
class Probe : public tavik::NevraNodeResource {
public:
    using NevraNodeResource::CreateFromBigFile;
    using NevraNodeResource::LoadFromArchive;
    using NevraNodeResource::LoadFromBigFile;
    using NevraNodeResource::LoadFromBigFileMultiExport;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kNevra | kOrvoLoader | kNevraLoader, "hierarchy");
    if (!Accept(size))
        return 0;
    const std::string archive(reinterpret_cast<const char*>(data + 1), size - 1);
    const uint8_t loader = data[0] % 4;
    const auto bundle = [&](const char* path, const char* entry) {
        oxa::BigFileWriter writer;
        writer.Add(entry, archive);
        writer.Write((setup.Virtual() + path).c_str(),
                     (data[0] & 4) ? oxa::BigFileWriter::OneFile : oxa::BigFileWriter::TwoFiles);
    };
    if (loader == 0)
        setup.WriteFile("scene.bin", data + 1, size - 1);
    else if (loader == 1)
        bundle("export/scene", "notshared/scene/root.bin");
    else if (loader == 2)
        bundle("graphic/scene", "notshared/scene/hierarchy/part.bin");
    else
        bundle("lamp", "notshared/lamp/hierarchy/lamp.bin");

    const oxa::RefPtr<orvo::Device> device(RecordingDevice());
    {
        tavik::Context context(setup.Virtual().c_str(), tavik::ContextIdentifier(1, 2, 3));
        tavik::ResourceLoader::SetLoadingContext(&context);
        Probe probe;
        Refusable([&] {
            oxa::RefPtr<nevra::Node> node;
            if (loader == 0)
                node = probe.LoadFromArchive(nullptr, "scene", nullptr);
            else if (loader == 1)
                node = probe.LoadFromBigFile(nullptr, "scene", "export/");
            else if (loader == 2)
                node = probe.LoadFromBigFileMultiExport(nullptr, "scene", "part");
            else
                node = probe.CreateFromBigFile((setup.Virtual() + "lamp").c_str(), "lamp");
        });
        tavik::ResourceLoader::SetLoadingContext(nullptr);
    }
    // Every load unmounts what it mounted.
    if (oxa::FileManager::Instance().Unmount(tavik::NevraNodeResource::kExportMountPoint) == oxa::FileManager::MountOk)
        __builtin_trap();
    orvo_recording::Recorder::Get().Reset();
    return 0;
}
