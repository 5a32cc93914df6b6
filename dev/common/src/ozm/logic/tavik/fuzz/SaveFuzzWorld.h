#pragma once

// The save-game readers over arbitrary bytes: the logic SDK's test world with
// the services a save holds as logic objects of the global context (a
// journal of two pages, as the tests' saves have), and a save drive at
// "/save/" whose one file, "fuzz.ozms", holds the input. The drive is read
// only: the pictures a load would write and every save fail, as on a full
// disk.

#include "../../aisdk/fuzz/MemoryDrive.h"
#include "world/GlobalServices.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiZip.h>

#include <base/FileManager.h>
#include <base/PathObject.h>
#include <base/RefPtr.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace ai_fuzz {

// The memory drive, listing its one file for the save folder's pattern.
class SaveDrive : public MemoryDrive {
public:
    SaveDrive() : MemoryDrive("fuzz.ozms") {}
    void GetFileList(const oxa::PathObject&, oxa::List<oxa::PathObject>& out) override
    {
        out.emplace_back();
        out.back().SetLocalPath("fuzz.ozms");
    }
};

class SaveFuzzWorld {
public:
    SaveFuzzWorld()
    {
        if (!m_World.Open())
            std::abort();
        m_World.Start();
        oxa::FileManager::Instance().Mount("/save/", m_Drive);
        using ai_logic_test::MakeGlobalService;
        MakeGlobalService<ai::AiMenuManager>(m_World, "menu_manager", "");
        MakeGlobalService<ai::AiZip>(m_World, "zip", "");
        MakeGlobalService<ai::AiAmuletManager>(m_World, "amulet_manager", "");
        m_Journal = &MakeGlobalService<ai::AiJournal>(m_World, "journal", ai_logic_test::JournalInit(2));
        m_Save = &MakeGlobalService<ai::AiSaveGame>(m_World, "save_game", "");
    }

    // The next input: its bytes become the file, its diagnostics start anew.
    void SetBytes(const uint8_t* data, size_t size)
    {
        m_World.m_Capture.Clear();
        static_cast<MemoryDrive*>(m_Drive.Get())->m_Bytes.assign(reinterpret_cast<const char*>(data), size);
    }

    ai_test::World m_World;
    oxa::RefPtr<oxa::DiskDrive> m_Drive{new SaveDrive()};
    ai::AiJournal* m_Journal = nullptr;
    ai::AiSaveGame* m_Save = nullptr;
};

} // namespace ai_fuzz
