#pragma once

// The logic test world with a save drive at "/save/" over a folder of the
// test's own, the interface bar's four buttons, and the services made as
// logic objects of the global context with init files of the test's own.

#include "world/GlobalServices.h"
#include "world/LogicWorld.h"

#include <ozm_ai_tavik/AiGameInterfaceBar.h>
#include <ozm_ai_tavik/AiJournal.h>

#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/Button.h>

#include <orvo/Texture.h>
#include <orvo_tools/TextureLoading.h>

#include <test_support/TempFolder.h>

#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/RefPtr.h>

#include <string>

namespace ai_logic_test {

class ServiceWorld : public LogicWorld {
protected:
    static constexpr const char* kButtons[] = {"b_journal", "b_camera", "b_amulet", "b_zip"};

    void SetUp() override
    {
        LogicWorld::SetUp();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/save/");
        ASSERT_EQ(oxa::FileManager::MountOk, files.Mount("/save/", m_Save.Virtual().c_str()));
        for (const char* name : kButtons)
            Add(new tavik::Button(), name);
    }
    void TearDown() override
    {
        LogicWorld::TearDown();
        oxa::FileManager::Instance().Unmount("/save/");
    }

    template <class T>
    T& MakeService(const char* name, const std::string& init)
    {
        return MakeGlobalService<T>(*this, name, init);
    }
    // The bar with nothing but its buttons, which the services enable.
    ai::AiGameInterfaceBar& MakeBar()
    {
        std::string init;
        for (int i = 0; i < 4; ++i)
            init += "m_buttonWidget[" + std::to_string(i) + "](string, global." + kButtons[i] + ")\n";
        m_Data.WriteText("init/bar.ai", init);
        oxa::Loader::ReleaseCachedFiles();
        auto* bar = new ai::AiGameInterfaceBar();
        Add(new ai::AiResource(bar), "game_interface_bar");
        ai::InitStruct file("/gamedata/init/bar.ai");
        bar->OnLoadInitStruct(file);
        return *bar;
    }
    ai::AiJournal& MakeJournal(uint32_t pages, uint32_t compression = 50)
    {
        return MakeService<ai::AiJournal>("journal", JournalInit(pages, compression));
    }
    static bool CameraEnabled()
    {
        return ai::AiGameInterfaceBar::GetInstance().IsButtonEnable(ai::AiGameInterfaceBar::BUTTON_CAMERA);
    }

    // The picture of Debian's image tests, 23 by 42.
    static oxa::RefPtr<orvo::Texture> SamplePicture()
    {
        const std::string path = oxa::FileManager::Instance().NativeToVirtual(
            "/usr/libexec/installed-tests/SDL2_image/sample.jpg").c_str();
        return oxa::RefPtr<orvo::Texture>(orvo_tools::LoadTextureFromFile(
            path.c_str(), orvo::AccessPermissions(0), nullptr, gfx_tools::FormatHint{0}));
    }

    oxa::test::TempFolder m_Save{"ai-save"};
};

} // namespace ai_logic_test
