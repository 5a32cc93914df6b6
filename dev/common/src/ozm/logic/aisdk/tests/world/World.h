#pragma once

// A small game world made at test time over the real framework: a data
// drive at "/gamedata/" with a global context (variables, a "state" tree
// with "game.last_node", one logic object), an empty shared context, the
// nodes w6_z01_n021 and w6_z01_n030 and the sub-node w6_z01_n031, each with
// a logic object of the test class and a node description. The engine runs
// on a clock the test moves by hand.

#include "../../core/CreatorRegistry.h"

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/AiResource.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/TimerManager.h>

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/Node.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_snd/ManagerNative.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <test_support/DebuggerCapture.h>
#include <test_support/MemoryStreamBytes.h>
#include <test_support/TempFolder.h>

#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ParsedFile.h>
#include <base/Parser.h>
#include <base/StreamMemory.h>
#include <base/Vector2.h>
#include <base/Vector3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ai_test {

// What the test logic objects did, in order.
inline std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

inline std::vector<std::string> TakeEvents()
{
    std::vector<std::string> events;
    events.swap(Events());
    return events;
}

// A logic class with members of every kind an init file gives: scalars,
// vectors, a text, a handle, a list and a fixed array of four handles. It
// logs its life, and connects to the per-frame signal (disabled until it is
// activated) so that tests see which objects the frame reaches.
class TestLogic : public ai::Ai {
public:
    struct Item {
        oxa::BasicString m_name;
        uint32_t m_count = 0;
        void Serialize(ai::InitStruct& init)
        {
            init.ReadMember("m_name", m_name, oxa::BasicString("none"));
            init.ReadMember("m_count", m_count, 0u);
        }
    };

    static const ozm_base::Class* GetStaticType()
    {
        static const ozm_base::Class record("TestLogic", ai::Ai::GetStaticType(), 0, nullptr);
        return &record;
    }
    const ozm_base::Class* GetType() const override { return GetStaticType(); }

    TestLogic()
    {
        Connect(ai::EngineGetSignalDoFrame(), this, &TestLogic::OnFrame, 5);
        DisableConnection(ai::EngineGetSignalDoFrame(), this, &TestLogic::OnFrame);
    }
    TestLogic(const TestLogic&) = default;
    ~TestLogic() override { Events().push_back("destroy " + std::string(GetShortName())); }

    void OnLoadInitStruct(ai::InitStruct& init) override
    {
        m_ContextAtInit = GetContext().IsResolved() ? GetContext().GetName() : "";
        Events().push_back("init " + std::string(GetShortName()) + " in " + m_ContextAtInit);
        Read(init);
    }
    void OnActivate() override
    {
        Events().push_back("activate " + std::string(GetShortName()));
        EnableConnection(ai::EngineGetSignalDoFrame(), this, &TestLogic::OnFrame);
    }
    void OnDesactivate() override
    {
        Events().push_back("desactivate " + std::string(GetShortName()));
        DisableConnection(ai::EngineGetSignalDoFrame(), this, &TestLogic::OnFrame);
    }
    void ResPause() override
    {
        Events().push_back("pause " + std::string(GetShortName()));
        Ai::ResPause();
    }
    void ResResume() override
    {
        Events().push_back("resume " + std::string(GetShortName()));
        Ai::ResResume();
    }

    // The members in the order of the init file.
    void Read(ai::InitStruct& init)
    {
        init.ReadMember("m_dest_world", m_dest_world, 1u);
        init.ReadMember("m_speed", m_speed, 1.0f);
        init.ReadMember("m_enabled", m_enabled, false);
        init.ReadMember("m_label", m_label, oxa::BasicString("unnamed"));
        init.ReadMember("m_position", m_position, oxa::Vector3(0.0f, 0.0f, 0.0f));
        init.ReadMember("m_offset", m_offset, oxa::Vector2(0.0f, 0.0f));
        init.ReadMember("m_target", m_target, ai::ResPtr("NULL"));
        init.ReadList("m_items", m_items);
        ai::InitStructReadArray(init, "m_doors", m_doors, "NULL");
        init.ReadMember("m_small", m_small, uint16_t(7));
        init.ReadMember("m_byte", m_byte, uint8_t(8));
        init.ReadMember("m_signed", m_signed, int8_t(-9));
    }

    void OnFrame(uint32_t, uint32_t)
    {
        ++m_Frames;
        if (m_ThrowOnFrame)
            throw oxa::Exception("the frame broke");
    }

    static ai::Ai* Create() { return new TestLogic(); }

    uint32_t m_dest_world = 0;
    float m_speed = 0.0f;
    bool m_enabled = false;
    oxa::BasicString m_label;
    oxa::Vector3 m_position{0.0f, 0.0f, 0.0f};
    oxa::Vector2 m_offset{0.0f, 0.0f};
    ai::ResPtr m_target;
    std::vector<Item> m_items;
    ai::ResPtr m_doors[4];
    uint16_t m_small = 0;
    uint8_t m_byte = 0;
    int8_t m_signed = 0;

    std::string m_ContextAtInit;
    uint32_t m_Frames = 0;
    bool m_ThrowOnFrame = false;
};

// An init file that fills every member of TestLogic.
inline std::string FullInitFile(const std::string& label)
{
    return "m_dest_world(u32, 6)\n"
           "m_speed(f32, 2.5)\n"
           "m_enabled(bool, true)\n"
           "m_label(string, " + label + ")\n"
           "m_position(vector3, 1, 2, 3)\n"
           "m_offset(vector2, 4, 5)\n"
           "m_target(string, global.lives)\n"
           "m_items.size(u32, 2)\n"
           "m_items.item[0].m_name(string, first)\n"
           "m_items.item[0].m_count(u32, 10)\n"
           "m_items.item[1].m_name(string, second)\n"
           "m_items.item[1].m_count(u32, 20)\n"
           "m_doors[0](string, global)\n"
           "m_doors[1](string, global.lives)\n"
           "m_doors[2](string, NULL)\n"
           "m_doors[3](string, shared)\n"
           "m_small(u16, 1600)\n"
           "m_byte(u8, 200)\n"
           "m_signed(s8, -100)\n";
}

// An engine clock the test moves by hand, in milliseconds.
class ManualClock : public tavik::EngineClockSource {
public:
    explicit ManualClock(uint64_t& now) : m_Now(now) {}
    uint64_t ReadTicks() const override { return m_Now * 1000; }
    uint64_t TicksPerMilliSecond() const override { return 1000; }

private:
    uint64_t& m_Now;
};

// The folder of a node under "/gamedata/".
inline std::string NodeFolder(uint8_t world, uint8_t zone, uint16_t node)
{
    return tavik::ResourceManager::NodePath(tavik::ContextIdentifier(world, zone, node)).substr(10);
}

// A context's own data file ("context.bin") whose node has the description
// and the orientations given as ".dsc" texts.
inline std::string ContextFile(const std::string& description, const std::string& orientations)
{
    return oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        uint32_t id = tavik::Context::ResourceID();
        writer.Serialize(id);
        tavik::Context stored("/stored/", tavik::ContextIdentifier(9, 9, 9));
        std::unique_ptr<oxa::ParsedFile> dsc(
            oxa::Parser::ParseText(description.data(), description.size(), "node.dsc"));
        stored.GetNode()->LoadDSCFile(dsc.get());
        std::unique_ptr<oxa::ParsedFile> origins(
            oxa::Parser::ParseText(orientations.data(), orientations.size(), "orientations.dsc"));
        stored.GetNode()->LoadOrientationsFile(origins.get());
        stored.Serialize(writer);
    });
}

// The world and the framework around it: Open makes it fresh, Close takes
// it down again, as the world's end does. Tests use it through TestWorld,
// benchmarks directly.
class World {
public:
    // The list its logic objects tell their events in is made first, so
    // that a world in static storage goes before it (its closing destroys
    // them).
    World() { Events(); }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    // What the world made in the framework goes with it, before the
    // allocators of a program that ends.
    ~World() { Close(); }

    // False when the data drive cannot be mounted.
    bool Open()
    {
        static const bool soundStarted = [] {
            snd::ManagerNative::Init(true);
            return true;
        }();
        (void)soundStarted;
        snd_test::RecordingEngine::Get().Reset();
        Events().clear();
        ai::TimerManager::DestroyInstance();
        tavik::ResourceManager::DestroySingletonInstance();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/gamedata/");
        if (files.Mount("/gamedata/", files.NativeToVirtual(m_Data.Native().c_str()).c_str()) !=
            oxa::FileManager::MountOk)
            return false;
        tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
        engine->SetClockSource(std::make_unique<ManualClock>(m_Now));
        engine->GetPreference().Set("autoload.ai", "true");
        engine->GetPreference().Set("autoload.soundloader", "false");
        engine->SetOptionalLogicLoaded(false, false);
        engine->SetQualityValue(0);
        tavik::Autoloader::GetSingletonInstance()->Reload();
        tavik::LoaderManager::GetSingletonInstance()->ForceNextSharedDeactivate(false);
        ai::CreatorRegistry::Instance().Clear();
        ai::Ai::RegisterLoader();
        ai::Ai::RegisterCreator("TestLogic", &TestLogic::Create);
        WriteWorld();
        return true;
    }

    void Close()
    {
        ai::InitStruct::SetKeyHook(nullptr);
        ai::TimerManager::DestroyInstance();
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        ai::CreatorRegistry::Instance().Clear();
        oxa::FileManager& files = oxa::FileManager::Instance();
        for (const char* mount : {"/gamedata/", "/common/", "/shared/", "/node/"})
            files.Unmount(mount);
        oxa::Loader::ReleaseCachedFiles();
        Events().clear();
    }

    void WriteWorld()
    {
        m_Data.WriteText("common/binarizer_loader.log", "variables.dsc\nai/TestLogic/global_logic.ai\n");
        m_Data.WriteText("common/variables.dsc",
                         "resource(variable, lives, u32, 3)\n"
                         "resource(quality_database, quality, \"quality.dsc\")\n");
        // The sub-node's logic is frozen (quality value 1) at every level.
        m_Data.WriteText("common/quality.dsc", "entry(\"w6_z01_n031.lever\", 1, 1, 1)\n");
        m_Data.WriteText("common/ai/TestLogic/global_logic.ai", FullInitFile("global"));
        m_Data.WriteText("shared/binarizer_loader.log", "");
        WriteNode(6, 1, 21, "door", "node_type(normal)\nfov(70)\n", "{orientations\n  door(1.5, -2)\n}\n");
        WriteNode(6, 1, 30, "bridge", "node_type(normal)\nfov(60)\n", "{orientations\n  gate(3, 4)\n}\n");
        WriteNode(6, 1, 31, "lever", "node_type(sub_node)\nfov(45)\n", "{orientations\n}\n");
    }

    // A node whose list holds one logic object of the test class.
    void WriteNode(uint8_t world, uint8_t zone, uint16_t node, const std::string& logic, const std::string& description,
                   const std::string& orientations)
    {
        const std::string folder = NodeFolder(world, zone, node);
        m_Data.WriteText(folder + "binarizer_loader.log", "ai/TestLogic/" + logic + ".ai\n");
        m_Data.WriteText(folder + "ai/TestLogic/" + logic + ".ai", FullInitFile(logic));
        m_Data.WriteText(folder + "context.bin", ContextFile(description, orientations));
    }

    // Loads the global and shared contexts, then gives the global one its
    // "state" tree.
    void Start()
    {
        Manager()->LoadStartUpContexts();
        tavik::Context* global = Manager()->GetGlobalContext();
        tavik::ContainerResource* state = tavik::ContainerResource::Create();
        state->SetName("state");
        tavik::ContainerResource* game = tavik::ContainerResource::Create();
        game->SetName("game");
        auto* lastNode = new tavik::VariableResource();
        lastNode->SetName("last_node");
        lastNode->InitValue(ozm_base::Any(oxa::BasicString("")));
        game->AddChild(lastNode);
        state->AddChild(game);
        global->AddResource(state);
    }

    // Changes context and runs the manager's step, as the frame does.
    void ChangeTo(uint8_t world, uint8_t zone, uint16_t node)
    {
        Manager()->ContextChange(tavik::ContextIdentifier(world, zone, node));
        Manager()->Update();
    }

    // One engine frame `ms` after the last.
    void Frame(uint64_t ms)
    {
        m_Now += ms;
        tavik::Engine::GetSingletonInstance()->DoFrame();
    }

    static tavik::ResourceManager* Manager() { return tavik::ResourceManager::GetSingletonInstance(); }

    // Names the resource and hands it to the global context, which owns it.
    template <class T>
    static T* AddGlobal(T* resource, const char* name)
    {
        resource->SetName(name);
        Manager()->GetGlobalContext()->AddResource(resource);
        return resource;
    }

    // The logic object of a logic resource at a dotted path, or null.
    static TestLogic* Logic(const char* path)
    {
        tavik::Resource* resource = tavik::Resource::GetResource(path);
        if (!resource || resource->GetType() != ai::AiClass())
            return nullptr;
        return static_cast<TestLogic*>(static_cast<ai::AiResource*>(resource)->GetAi());
    }

    oxa::test::DebuggerCapture m_Capture;
    oxa::test::TempFolder m_Data;
    uint64_t m_Now = 1000;
};

} // namespace ai_test
