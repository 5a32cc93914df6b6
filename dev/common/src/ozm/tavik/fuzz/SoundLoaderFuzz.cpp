// The framework's sound loader over arbitrary sound folders: the sound
// descriptions ("/sound/*.snd") it has the sound layer read and turns into
// sound resources, and the music sequences ("/sound/sequence/*.seq") it
// reads itself, through a started sound layer over the recording engine.
// The loader is attached to a context as a node's loading does, the
// sounds follow a few context changes, and everything is unloaded. A file
// that cannot be read is reported and skipped; anything else (a crash, a
// leak, a read outside a file) is a bug.
//
// Input: records of one file each, byte 0 the file (an index into kFiles),
// bytes 1-2 its length (little-endian, cut to what there is), then its
// bytes. A file named twice keeps the later bytes.

#include "FuzzSetup.h"

#include <ozm_tavik/SoundLoader.h>

#include <ozm_snd/Manager.h>
#include <ozm_snd/ManagerNative.h>
#include <ozm_snd/SoundLoader.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

// Below the sound folder; the last name is one longer than a description
// name may be.
const std::string kFiles[] = {"doors.snd",     "music.snd",         "sequence/theme.seq", "sequence/storm.seq",
                              "sequence/x.seq", "sequence/readme.txt", std::string(256, 'n') + ".snd"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(0, "sound-loader");
    static snd::Manager* const manager = [] {
        std::filesystem::create_directories(setup.Native() + "sound");
        oxa::FileManager::Instance().Unmount(snd::Manager::ms_pathAlias);
        oxa::FileManager::Instance().Mount(snd::Manager::ms_pathAlias, (setup.Virtual() + "sound/").c_str());
        snd::ManagerNative::Init(true);
        return snd::Manager::GetActive();
    }();
    if (!manager || !manager->IsInitialized())
        __builtin_trap();
    if (!Accept(size))
        return 0;
    // Nothing of the last input stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(setup.Native() + "sound", ignored);
    std::filesystem::create_directories(setup.Native() + "sound/sequence", ignored);
    ForEachFileRecord(data, size, [&](uint8_t pick, const uint8_t* bytes, size_t length) {
        setup.WriteFile("sound/" + kFiles[pick % std::size(kFiles)], bytes, length);
    });

    {
        tavik::Context context("/fuzz-no-such-folder/", tavik::ContextIdentifier(1, 1, 0));
        tavik::SoundLoader* loader = tavik::SoundLoader::AttachToContext(&context);
        for (uint32_t node = 1; node <= 3; ++node) {
            manager->BeforeContextChange(1, 1, node);
            manager->ContextChange(1, 1, node);
            manager->Sync(16, node);
        }
        if (loader)
            loader->Unload();
    }
    manager->GetLoader().Unload();
    // The engine's log of calls must not grow from one input to the next.
    snd_test::RecordingEngine::Get().Take();
    return 0;
}
