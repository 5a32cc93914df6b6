#pragma once

// What the menus' fuzz programs share: the menu bench for a whole run, the
// fuzzed save files of an input written into its "/save/" (the first one as
// the new-game file), and the steps that reach a page or survive a step the
// input makes the SDK refuse.
//
// Files in an input: two bytes of length (little-endian) and that many
// bytes each, the last file taking what is left. Each file's byte-sum
// trailer is made to match, so that the listing and the loading read past
// it (a mismatch is the service's own tests' business).

#include "ForgetInput.h"
#include "world/MenuBench.h"
#include "world/SealedFile.h"

#include <base/Exception.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace ai_menu_test {

class SaveFolderFuzzBench : public MenuBench {
public:
    SaveFolderFuzzBench()
    {
        UseFuzzWindow();
        SetUp();
        StartFuzzRun();
    }
    ~SaveFolderFuzzBench() override { TearDown(); }
    SaveFolderFuzzBench(const SaveFolderFuzzBench&) = delete;
    SaveFolderFuzzBench& operator=(const SaveFolderFuzzBench&) = delete;

protected:
    static constexpr size_t kMaxFileBytes = 1 << 16;

    // Empties "/save/", then writes `count` files read from `at` on.
    void WriteSaveFiles(const uint8_t* data, size_t size, size_t at, size_t count)
    {
        for (const auto& entry : std::filesystem::directory_iterator(SaveFolder().Native()))
            if (entry.is_regular_file())
                std::filesystem::remove(entry.path());
        for (size_t i = 0; i < count; ++i) {
            size_t length = size > at ? size - at : 0;
            if (i + 1 < count) {
                length = at + 2 <= size ? (data[at] | (data[at + 1] << 8)) : 0;
                at = std::min(at + 2, size);
                length = std::min(length, size - at);
            }
            length = std::min(length, kMaxFileBytes);
            std::string bytes(reinterpret_cast<const char*>(data + at), length);
            ai_logic_test::Reseal(bytes);
            const std::string name = i == 0 ? Saves().GetNewGameName().c_str() : "f" + std::to_string(i) + ".ozms";
            SaveFolder().WriteText(name, bytes);
            at += length;
        }
    }

    // Every file of "/save/" with its bytes.
    std::map<std::string, std::string> SaveFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(SaveFolder().Native()))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = SaveFolder().ReadText(entry.path().filename().string());
        return files;
    }

    // In the game at the new-game node, as at first start: nothing paused,
    // nothing to save. With `unsaved` progress the menus are then opened
    // from the game as the menu key opens them.
    void Restart(bool unsaved)
    {
        Enter(kNewGameNode);
        Bench::Step();
        Menus().IsInMenu(false);
        Menus().SetGameStarted(false);
        if (!unsaved)
            return;
        FreeInput();
        Key(ai::INPUT_CATEGORY_ALWAYS, 72);
        oxa::RefPtr<orvo::Texture> picture(orvo_tools::CreateDiffuseTexture(8, 0));
        ai::AfxGrabGetSignalGrab().Emit(picture.Get());
        for (int i = 0; i < 40 && CurrentNode() != kMainMenu; ++i)
            Bench::Step();
    }

    // Opens the page as the menu manager does; false when its node did not
    // become current.
    bool Reach(const char* node, ai::AiMenuManager::eMenu page)
    {
        Menus().LoadMenuA(page);
        for (int i = 0; i < 40 && CurrentNode() != node; ++i)
            Bench::Step();
        // The page's first frames: its fade and its controls set up.
        Run(2);
        return CurrentNode() == node;
    }

    // A step the input makes the SDK refuse ends the step, not the run.
    template <class Step>
    static void Try(Step step)
    {
        try {
            step();
        } catch (const oxa::Exception&) {
        }
    }

    void Leave() { EndInput(*this, m_Capture); }

private:
    void TestBody() override {}
};

} // namespace ai_menu_test
