// The start-up contexts of the game's data over arbitrary files: the global
// context's folder ("/gamedata/common/") and the shared one's
// ("/gamedata/shared/") hold the files the input gives, their lists and
// stored context records among them, and the resource manager loads both as
// the game starts, activates them, and takes them down again as the game
// ends. Nothing of the files is kept from one input to the next.
//
// Input: records of one file each: byte 0 picks the file, bytes 1-2 give
// its length (little-endian, cut to what there is), then its bytes.

#include "RunLogs.h"
#include "world/World.h"

#include <ozm_tavik/Node.h>
#include <ozm_tavik/ResourceManager.h>

#include <base/Loader.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The files of the two folders an input may write: their lists, stored
// records, descriptions the lists name, and a logic object's init file.
constexpr const char* kFiles[] = {"common/binarizer_loader.log", "common/context.bin",  "common/a.dsc",
                                  "common/b.dsc",               "common/ai/TestLogic/g.ai", "common/c.bin",
                                  "shared/binarizer_loader.log", "shared/context.bin",  "shared/a.dsc",
                                  "shared/c.bin"};

class StartUpWorld : public ai_test::World {
public:
    StartUpWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        ai_fuzz::KeepCallLogs(false);
    }
    ~StartUpWorld() { Close(); }
    StartUpWorld(const StartUpWorld&) = delete;
    StartUpWorld& operator=(const StartUpWorld&) = delete;

    // The two folders emptied, then the input's files written.
    void WriteFolders(const uint8_t* data, size_t size)
    {
        for (const char* folder : {"common", "shared"}) {
            std::error_code ignored;
            std::filesystem::remove_all(m_Data.Native(folder), ignored);
            std::filesystem::create_directories(m_Data.Native(folder), ignored);
        }
        for (size_t at = 0; at + 3 <= size;) {
            const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
            m_Data.WriteText(kFiles[data[at] % std::size(kFiles)],
                             std::string(reinterpret_cast<const char*>(data + at + 3), length));
            at += 3 + length;
        }
        oxa::Loader::ReleaseCachedFiles();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static StartUpWorld world;
    if (size > (1u << 16))
        return 0;
    const ai_fuzz::ForgetLogsAtEnd forget(world);
    world.WriteFolders(data, size);
    tavik::ResourceManager* manager = ai_test::World::Manager();
    try {
        manager->LoadStartUpContexts();
        world.Frame(16);
    } catch (const oxa::Exception&) {
    }
    manager->DeactivateAtEnd();
    tavik::ResourceManager::DestroySingletonInstance();
    oxa::Loader::ReleaseCachedFiles();
    return 0;
}
