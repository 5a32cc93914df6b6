#pragma once

// The save-game readers over arbitrary bytes: the logic SDK's test world with
// the services a save holds as logic objects of the global context (a
// journal of two pages, as the tests' saves have), and a save drive at
// "/save/" whose one file, "fuzz.ozms", holds the input. The drive is read
// only: the pictures a load would write and every save fail, as on a full
// disk.
//
// The listing, loading and preview fuzzers read an input's first byte as its
// mode: with bit 0 clear the rest is the file as it stands, so that a file
// whose byte sum does not hold is refused before any parser sees it; with it
// set the rest has its byte-sum trailer made to match first, so that the
// reading gets past the sum to the header, the blocks and the picture.

#include "RunLogs.h"
#include "../../aisdk/fuzz/MemoryDrive.h"
#include "world/GlobalServices.h"
#include "world/SealedFile.h"

#include <ozm_ai_tavik/AiAmuletManager.h>
#include <ozm_ai_tavik/AiJournal.h>
#include <ozm_ai_tavik/AiMenuManager.h>
#include <ozm_ai_tavik/AiSaveGame.h>
#include <ozm_ai_tavik/AiZip.h>

#include <ozm_tavik/Camera.h>
#include <ozm_tavik/InputManager.h>
#include <ozm_tavik/OrvoModuleBase.h>

#include <orvo/Device.h>
#include <orvo/Module.h>

#include <base/FileManager.h>
#include <base/PathObject.h>
#include <base/QueryDevice.h>
#include <base/RefPtr.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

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
    SaveFuzzWorld() : SaveFuzzWorld(oxa::RefPtr<oxa::DiskDrive>(new SaveDrive())) {}
    // The world over another save drive: a fuzzer whose reads follow the
    // game's own writes (the journal's pictures) gives one that keeps them.
    explicit SaveFuzzWorld(oxa::RefPtr<oxa::DiskDrive> drive) : m_Drive(std::move(drive))
    {
        if (!m_World.Open())
            std::abort();
        m_World.Start();
        ai_fuzz::KeepCallLogs(false);
        // The menu manager asks for the rendering module's grab and for the
        // input manager's keys as it activates.
        tavik::InputManager::Init(nullptr);
        oxa::QueryDevice::SetSilent(true);
        tavik::OrvoModuleBase& module = *tavik::OrvoModuleBase::GetSingletonInstance();
        if (!module.InitDeviceIndependent())
            std::abort();
        m_Device = orvo::Device::Create(nullptr, 800, 600, 1024, 768, false);
        if (!module.InitDeviceDependent(m_Device.Get()))
            std::abort();
        ai_fuzz::MountForTheRun("/save/", m_Drive);
        using ai_logic_test::MakeGlobalService;
        MakeGlobalService<ai::AiMenuManager>(m_World, "menu_manager", "");
        MakeGlobalService<ai::AiZip>(m_World, "zip", "");
        MakeGlobalService<ai::AiAmuletManager>(m_World, "amulet_manager", "");
        m_Journal = &MakeGlobalService<ai::AiJournal>(m_World, "journal", ai_logic_test::JournalInit(2));
        m_Save = &MakeGlobalService<ai::AiSaveGame>(m_World, "save_game", "");
    }

    // Taken down as the logic tests take theirs down: the contexts first,
    // then the rendering module, whose resources they still hold.
    ~SaveFuzzWorld()
    {
        tavik::InputManager::DestroySingletonInstance();
        m_World.Close();
        tavik::OrvoModuleBase& module = *tavik::OrvoModuleBase::GetSingletonInstance();
        module.DeInitDeviceDependent();
        m_Device.Reset();
        module.DeInitDeviceIndependent();
        while (orvo::GetInitCount() > 0)
            orvo::Shutdown();
        tavik::OrvoModuleBase::DestroySingletonInstance();
        tavik::Camera::DestroySingletonInstance();
    }

    // The next input of the memory drive: its bytes become the file, its
    // diagnostics start anew.
    void SetBytes(const uint8_t* data, size_t size)
    {
        m_World.m_Capture.Clear();
        Bytes().assign(reinterpret_cast<const char*>(data), size);
    }

    // The next input of a fuzzer with the two modes: the file after the
    // mode byte, sealed when the mode says so.
    void SetModeInput(const uint8_t* data, size_t size)
    {
        if (size == 0) {
            SetBytes(data, 0);
            return;
        }
        SetBytes(data + 1, size - 1);
        if (data[0] & 1)
            ai_logic_test::Reseal(Bytes());
    }

    std::string& Bytes() { return static_cast<MemoryDrive*>(m_Drive.Get())->m_Bytes; }

    ai_test::World m_World;
    oxa::RefPtr<orvo::Device> m_Device;
    oxa::RefPtr<oxa::DiskDrive> m_Drive;
    ai::AiJournal* m_Journal = nullptr;
    ai::AiSaveGame* m_Save = nullptr;
};

} // namespace ai_fuzz
