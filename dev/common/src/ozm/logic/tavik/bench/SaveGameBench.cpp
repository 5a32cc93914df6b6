// Save games of 20 MB (a journal of long texts): the listing of 50 of them,
// which reads each whole to check its byte sum, against std::accumulate over
// the same bytes; and a save against the same bytes written as durably:
// write() and fsync() of a temporary file, rename() over the target and
// fsync() of the folder.
#include "world/GlobalServices.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiZip.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <test_support/TempFolder.h>

#include <base/FileManager.h>

#include <RatioBenchmark.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr uint32_t kSaves = 50;
constexpr uint32_t kPages = 10;
// Ten pages of a million 16-bit units: 20 MB.
constexpr uint32_t kUnitsPerPage = 1u << 20;

// The folder of the saves, a gigabyte: removed at exit, after the world that
// wrote them.
oxa::test::TempFolder& SaveFolder()
{
    static oxa::test::TempFolder folder("ai-save-bench");
    return folder;
}

// The world with its services, one save of 20 MB, and 50 copies of it.
struct Saves {
    Saves()
    {
        world.Open();
        world.Start();
        // The menus take the screen effects' signals, which the rendering
        // module's device-independent start makes.
        if (!tavik::OrvoModuleBase::GetSingletonInstance()->InitDeviceIndependent())
            return;
        // Taken down at exit before the recording renderer it reports to.
        std::atexit([] { tavik::OrvoModuleBase::DestroySingletonInstance(); });
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/save/");
        files.Mount("/save/", folder.Virtual().c_str());
        using ai_logic_test::MakeGlobalService;
        MakeGlobalService<ai::AiMenuManager>(world, "menu_manager", "");
        MakeGlobalService<ai::AiZip>(world, "zip", "");
        MakeGlobalService<ai::AiAmuletManager>(world, "amulet_manager", "");
        ai::AiJournal& journal = MakeGlobalService<ai::AiJournal>(world, "journal", ai_logic_test::JournalInit(kPages));
        for (uint32_t page = 0; page < kPages; ++page)
            journal.SetText(page, tavik::WideString(kUnitsPerPage, char16_t(u'a' + page)));
        save = &MakeGlobalService<ai::AiSaveGame>(world, "save_game", "");
        if (save->Save("game00.ozms", u"Game") != ai::IO_ERROR_NONE)
            return;
        bytes = oxa::test::ReadNativeFile(folder.Native("game00.ozms"));
        for (uint32_t i = 1; i < kSaves; ++i) {
            const std::string name = "game" + std::to_string(100 + i).substr(1) + ".ozms";
            std::filesystem::copy_file(folder.Native("game00.ozms"), folder.Native(name));
        }
    }

    ai_test::World world;
    oxa::test::TempFolder& folder = SaveFolder();
    ai::AiSaveGame* save = nullptr;
    std::string bytes;
};

Saves& TheSaves()
{
    static Saves saves;
    return saves;
}

void Ratio_EnumSaveGames(benchmark::State& state)
{
    Saves& saves = TheSaves();
    ai::AiSaveGame::SaveGameList list;
    if (saves.save->EnumSaveGames(list) != ai::IO_ERROR_NONE || list.size() != kSaves) {
        state.SkipWithError("the saves are not listed");
        return;
    }
    const std::string& bytes = saves.bytes;
    oxa::bench::CompareWithPeer(
        state, 0.5,
        [&] {
            saves.save->EnumSaveGames(list);
            benchmark::DoNotOptimize(list.size());
        },
        [&] {
            uint32_t total = 0;
            for (uint32_t i = 0; i < kSaves; ++i)
                total += std::accumulate(bytes.begin(), bytes.end(), uint32_t(0),
                                         [](uint32_t sum, char byte) { return sum + uint8_t(byte); });
            benchmark::DoNotOptimize(total);
        },
        uint64_t(kSaves) * bytes.size());
}

void Ratio_Save(benchmark::State& state)
{
    Saves& saves = TheSaves();
    const std::string& bytes = saves.bytes;
    const std::string temporary = saves.folder.Native(".peer.tmp");
    const std::string target = saves.folder.Native("peer.ozms");
    const std::string folder = saves.folder.Native("");
    oxa::bench::CompareWithPeer(
        state, 0.8,
        [&] {
            if (saves.save->Save("slot.ozms", u"Game") != ai::IO_ERROR_NONE)
                state.SkipWithError("the save failed");
        },
        [&] {
            const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            size_t written = 0;
            while (file >= 0 && written < bytes.size()) {
                const ssize_t n = ::write(file, bytes.data() + written, bytes.size() - written);
                if (n <= 0)
                    break;
                written += size_t(n);
            }
            const bool synced = file >= 0 && written == bytes.size() && ::fsync(file) == 0;
            if (file >= 0)
                ::close(file);
            if (!synced || ::rename(temporary.c_str(), target.c_str()) != 0) {
                state.SkipWithError("the peer's write failed");
                return;
            }
            const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            if (directory < 0 || ::fsync(directory) != 0)
                state.SkipWithError("the peer's folder sync failed");
            if (directory >= 0)
                ::close(directory);
        },
        bytes.size());
}

BENCHMARK(Ratio_EnumSaveGames)->Name("Ratio/EnumSaveGamesOf50Saves20MB")->Iterations(5);
BENCHMARK(Ratio_Save)->Name("Ratio/SaveOf20MB")->Iterations(5);

} // namespace
