// Arbitrary bytes as the sound layer's files, read through a started
// manager over the recording engine: a description file of sounds
// ("/sound/<name>.snd", read into the manager's loader, whose sounds then
// follow a context change) or a sequence file (read, initialised, played
// and stopped). A file that cannot be read is reported and skipped;
// anything else (a crash, a leak, a read outside the file) is a bug.
//
// Input: byte 0 picks the file (even: description, odd: sequence); the rest
// is the file.

#include <ozm_snd/Manager.h>
#include <ozm_snd/Sequence.h>
#include <ozm_snd/SoundLoader.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <base/ErrorManager.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ProviderDebugger.h>
#include <base/QueryDevice.h>
#include <base/TextOutputDevice.h>
#include <base/UnknownFormat.h>

#include <test_support/TempFolder.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The manager of the run, with the platform part filled in.
class FuzzManager : public snd::Manager {
public:
    using snd::Manager::Init;

protected:
    void InitSibbeStruct(_SND_tdstInitStruct* init) override
    {
        init->hInstance = 1;
        init->hWindow = 2;
    }
};

// A folder of the run mounted as "/sound/", the layer's reports kept off the
// output, and a manager started over it.
class Setup {
public:
    Setup()
    {
        oxa::QueryDevice::SetSilent(true);
        oxa::DebuggerProvider::SetOutputFunction([](const char*) {});
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(snd::Manager::GetErrorId(), &m_Quiet);
        oxa::FileManager::Instance().Mount(snd::Manager::ms_pathAlias, m_Folder.Virtual().c_str());
        m_Manager.Init();
    }
    ~Setup()
    {
        m_Manager.DeInit();
        oxa::FileManager::Instance().Unmount(snd::Manager::ms_pathAlias);
        oxa::ErrorManager::GetSingletonInstance()->RegisterOutputDevice(snd::Manager::GetErrorId(), nullptr);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    const oxa::test::TempFolder& Folder() const { return m_Folder; }
    FuzzManager& Manager() { return m_Manager; }

private:
    oxa::TextOutputDeviceNull m_Quiet{false};
    oxa::test::TempFolder m_Folder{"ozm-snd-fuzz"};
    FuzzManager m_Manager;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    if (size < 1 || size > (1u << 20))
        return 0;
    const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    snd::SoundLoader& loader = setup.Manager().GetLoader();
    if ((data[0] & 1) == 0) {
        setup.Folder().WriteText("fuzz.snd", file);
        loader.Load("fuzz");
        for (uint32_t node = 0; node < 3; ++node) {
            loader.ChangeContext(snd::Context(1, 1, node), true);
            loader.ChangeContext(snd::Context(1, 1, node), false);
        }
        loader.Unload();
    } else {
        setup.Folder().WriteText("fuzz.seq", file);
        try {
            const std::unique_ptr<snd::Sequence> sequence(
                snd::Sequence::LoadFromFile((setup.Folder().Virtual() + "fuzz.seq").c_str()));
            if (sequence) {
                sequence->Init();
                sequence->PlaySequence();
                setup.Manager().Sync(16, 1);
            }
        } catch (const oxa::Exception&) {
        } catch (const UnknownFormat&) {
            // A sequence file is read for its caller, which hears of the
            // fault; a description file's are reported inside the loader.
        }
    }
    // The engine's log of calls must not grow from one input to the next.
    snd_test::RecordingEngine::Get().Take();
    return 0;
}
