// The game's sound start-up over the real sound engine, on its null output,
// from arbitrary files of the sound folder: the configuration
// ("/sound/sound.dsc") names the data folder, the project and the language,
// and the manager's start loads that project; the project is loaded again
// by name, its bank sets are loaded and unloaded, and the manager stops.
// A file that cannot be read is refused with a report; anything else (a
// crash, a leak, a read outside a file) is a bug.
//
// Input: records of one file each, byte 0 the file (an index into kFiles),
// bytes 1-2 its length (little-endian, cut to what there is), then its
// bytes. A file named twice keeps the later bytes.

#include "toolarch/renderers/rmac/AudioOutput.h"

#include <ozm_snd/Manager.h>

#include <base/ErrorManager.h>
#include <base/FileManager.h>
#include <base/ProviderDebugger.h>
#include <base/QueryDevice.h>
#include <base/TextOutputDevice.h>

#include <test_support/TempFolder.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>

namespace {

constexpr const char* kFiles[] = {"sound.dsc",          "sounddata/game.prj", "sounddata/a.bnk",
                                  "sounddata/b.bnk",    "sounddata/stream.ogg", "sounddata/other.prj",
                                  "sounddata/en/game.prj"};

// The manager as the game starts it; the platform adds nothing to the
// engine's start-up record.
class Manager : public snd::Manager {
public:
    using snd::Manager::Init;

protected:
    void InitSibbeStruct(_SND_tdstInitStruct*) override {}
};

// The run's folder as "/sound/", the reports kept off the output, and the
// engine's null output.
class Setup {
public:
    Setup()
    {
        oxa::QueryDevice::SetSilent(true);
        oxa::DebuggerProvider::SetOutputFunction([](const char*) {});
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(snd::Manager::GetErrorId(), &m_Quiet);
        oxa::FileManager::Instance().Unmount(snd::Manager::ms_pathAlias);
        oxa::FileManager::Instance().Mount(snd::Manager::ms_pathAlias, m_Folder.Virtual().c_str());
        SndAudioOutput::SetFactory(&SndAudioOutput::CreateNullOutput);
    }
    ~Setup()
    {
        oxa::FileManager::Instance().Unmount(snd::Manager::ms_pathAlias);
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(snd::Manager::GetErrorId(), nullptr);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    const oxa::test::TempFolder& Folder() const { return m_Folder; }

private:
    oxa::TextOutputDeviceNull m_Quiet{false};
    oxa::test::TempFolder m_Folder{"sibbe-ext-project-fuzz"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Setup setup;
    if (size > (1u << 20))
        return 0;
    // Nothing of the last input stays behind.
    std::error_code ignored;
    std::filesystem::remove_all(setup.Folder().Native("sounddata"), ignored);
    std::filesystem::remove(setup.Folder().Native("sound.dsc"), ignored);
    std::filesystem::create_directories(setup.Folder().Native("sounddata/en"), ignored);
    for (size_t at = 0; at + 3 <= size;) {
        const char* name = kFiles[data[at] % std::size(kFiles)];
        const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        setup.Folder().WriteText(name, std::string(reinterpret_cast<const char*>(data + at + 3), length));
        at += 3 + length;
    }

    Manager manager;
    manager.Init();
    if (!manager.IsInitialized())
        __builtin_trap(); // the engine starts on its null output whatever the files
    for (const char* project : {"game", "other"}) {
        if (!manager.LoadSoundProject(project))
            continue;
        for (const char* set : {"first", "both", "doors"}) {
            manager.LoadBankSet(set);
            manager.CommitBankSet();
            manager.Sync(16, 1);
            manager.UnLoadBankSet(set);
            manager.CommitBankSet();
        }
    }
    manager.DeInit();
    return 0;
}
