// The options reader over arbitrary bytes as "/save/options.ozmo", on a
// machine whose largest resolution is 800 x 600. The byte-sum trailer of an
// input is made to match first, so that the reading gets past it (the
// mismatch itself is the tests' business). A file the reader refuses leaves
// the options as they were; one it takes holds a cursor colour of the nine
// and a resolution the machine has, and what the options then write reads
// back to the same options.

#include "MemoryDrive.h"
#include "world/SealedFile.h"

#include <ozm_ai_tavik/AiOptionsManager.h>

#include <ozm_tavik/Engine.h>

#include <test_support/DebuggerCapture.h>

#include <base/FileManager.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using ai::AiOptionsManager;

struct Setup {
    Setup() : m_Drive(new ai_fuzz::MemoryDrive("options.ozmo"))
    {
        ai_fuzz::MountForTheRun("/save/", m_Drive);
        ozm_base::Preference& preference = tavik::Engine::GetSingletonInstance()->GetPreference();
        preference.Set("Detection.GameOptions.MaximumResX", "800");
        preference.Set("Detection.GameOptions.MaximumResY", "600");
        m_Object.reset(AiOptionsManager::Create());
        Options().EnableOptionApply(false);
        Options().DefaultGraphicsOptions(false);
    }

    AiOptionsManager& Options() { return static_cast<AiOptionsManager&>(*m_Object); }
    std::string& Bytes() { return static_cast<ai_fuzz::MemoryDrive*>(m_Drive.Get())->m_Bytes; }

    oxa::test::DebuggerCapture m_Capture;
    oxa::RefPtr<oxa::DiskDrive> m_Drive;
    std::unique_ptr<ai::Ai> m_Object;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Setup setup;
    setup.m_Capture.Clear();
    AiOptionsManager& options = setup.Options();
    setup.Bytes().assign(reinterpret_cast<const char*>(data), size);
    ai_logic_test::Reseal(setup.Bytes());

    const std::string before = options.BuildOptionsFile();
    if (!options.LoadOptions()) {
        if (options.BuildOptionsFile() != before)
            std::abort(); // a refused file changed the options
        return 0;
    }
    if (options.GetCursorColor() >= AiOptionsManager::kCursorColorCount ||
        options.GetGameResolution() > options.GetMaxGameResolution())
        std::abort(); // an option the game cannot use was taken
    const std::string written = options.BuildOptionsFile();
    setup.Bytes() = written;
    if (!options.LoadOptions() || options.BuildOptionsFile() != written)
        std::abort(); // what the options write does not read back
    return 0;
}
