/*
 * Gives the resource manager's tests a data drive in a temporary folder, a clock moved by hand and
 * resources that record what is done to them. Fake resources, signal slots and selected sound
 * engine calls all write to one event log, so a test can compare the exact order of loading,
 * activation, signals and sound. A test writes context folders, changes context, then takes the
 * log and compares it. SetUp and TearDown reset the singletons and mounts around each test, as
 * these outlive the fixture object.
 */
#pragma once

#include <test_support/TempFolder.h>
#include <ozm_tavik_test/FunctionSlot.h>
#include "../TavikTestUtil.h"
#include "../../resource/ResourceRecord.h"

#include <ozm_tavik/Autoloader.h>
#include <ozm_tavik/Context.h>
#include <ozm_tavik/Engine.h>
#include <ozm_tavik/LoaderManager.h>
#include <ozm_tavik/LoadingRequest.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/ResourceLoader.h>
#include <ozm_tavik/ResourceManager.h>

#include <ozm_base/BigFileBuilder.h>
#include <ozm_snd/ManagerNative.h>
#include <ozm_snd_recorder/RecordingEngine.h>

#include <base/BinaryWriter.h>
#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Loader.h>
#include <base/ParsedEntry.h>
#include <base/StreamMemory.h>

#include <gtest/gtest.h>

#include <functional>
#include <filesystem>
#include <string>
#include <vector>
#include <deque>

namespace tavik_test {

// Everything the tests watch, in the order it happened.
inline std::vector<std::string>& EventLog()
{
    // A static inside an inline function is one object for the whole program, even when several
    // source files include this header.
    static std::vector<std::string> log;
    return log;
}

// The sound engine's calls that matter to contexts are moved into the log
// before each new event, so that both keep one order.
inline void DrainSoundCalls()
{
    for (const std::string& call : snd_test::RecordingEngine::Get().Take()) {
        // A call is matched by the start of its text, so whatever follows the function name is
        // kept in the log. None of these names begins with another, so a call is logged at most
        // once.
        for (const char* kept : {"SND_fn_hLoadBankSetASync", "SND_fn_hUnLoadBankSetASync",
                                 "SND_fn_vCommitDeferredASyncBankSetCommands", "SND_fn_vResumeAllSoundObjectTypesWithFade",
                                 "SND_fn_vPauseAllSoundObjectTypesWithFade"}) {
            if (call.rfind(kept, 0) == 0)
                EventLog().push_back(call);
        }
    }
}

inline void Log(const std::string& event)
{
    // Writing to EventLog directly would skip this step, and earlier sound calls would then appear
    // after the new event.
    DrainSoundCalls();
    EventLog().push_back(event);
}

// A resource that logs what the framework does to it; its description may
// ask it to fail ("fake(name, load_throws)", "activate_throws" or
// "deactivate_throws"), or to
// empty the parser's cache as it loads, as loaders that read files of their
// own do ("release_cache").
class FakeResource : public tavik::Resource {
public:
    static const ozm_base::Class ms_class;
    static constexpr uint32_t kClassId = 900;
    static constexpr uint32_t kThrowingClassId = 901;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    uint32_t ID() const override { return kClassId; }
    // This also logs while the manager is being destroyed in TearDown, and for an object dropped
    // after a failed read.
    ~FakeResource() override { Log("delete " + std::string(GetName())); }

    void Activate() override
    {
        // Throwing comes before the log line, so a failed activation leaves no "activate" entry
        // and the base class is not activated. Deactivate does it the other way round: it logs
        // first, so a failed deactivation can still be seen.
        if (m_ThrowOnActivate)
            throw oxa::Exception("activation broke");
        // The sound context is read at this very moment, so the entry shows whether sound had
        // already moved to the new context. For example, "activate door sound 1/2/3" means world
        // 1, zone 2, node 3.
        const snd::Context& sound = snd::Manager::GetSingletonInstance()->GetCurrentContext();
        Log("activate " + std::string(GetName()) + " sound " + std::to_string(sound.GetWorld()) + "/" +
            std::to_string(sound.GetZone()) + "/" + std::to_string(sound.GetNode()));
        Resource::Activate();
    }
    void Deactivate() override
    {
        const snd::Context& sound = snd::Manager::GetSingletonInstance()->GetCurrentContext();
        Log("deactivate " + std::string(GetName()) + " sound " + std::to_string(sound.GetWorld()) + "/" +
            std::to_string(sound.GetZone()) + "/" + std::to_string(sound.GetNode()));
        if (m_ThrowOnDeactivate)
            throw oxa::Exception("deactivation broke");
        Resource::Deactivate();
    }
    void ResPause() override { Log("pause " + std::string(GetName())); }
    void ResResume() override { Log("resume " + std::string(GetName())); }
    bool Load(oxa::ParsedEntry* entry, tavik::Context* context) override
    {
        // Null when the description has no such parameter; the resource then loads normally. A
        // word other than the four modes has no effect beyond being readable through Extra().
        const char* mode = entry->GetParameter(2);
        if (mode && std::string(mode) == "load_throws")
            throw oxa::Exception("description broke");
        // The entry's text is read again below, so the caller has to keep the parsed file alive
        // until Load returns, even when the cache is emptied in between.
        if (mode && std::string(mode) == "release_cache")
            oxa::Loader::ReleaseCachedFiles();
        m_ThrowOnActivate = mode && std::string(mode) == "activate_throws";
        m_ThrowOnDeactivate = mode && std::string(mode) == "deactivate_throws";
        // Kept as a copy, because the entry's text may be gone when a test asks for it.
        m_Extra = mode ? mode : "";
        m_LoadingContext = context;
        return true;
    }

    static tavik::Resource* FromEntry(oxa::ParsedEntry*) { return new FakeResource(); }
    static tavik::Resource* SerializeResource(oxa::Serializer& serializer)
    {
        auto* resource = new FakeResource();
        serializer.Begin();
        try {
            resource->Serialize(serializer);
        } catch (...) {
            // Nobody else owns the object yet, so it is deleted before the exception goes on. That
            // adds a "delete" entry to the log.
            delete resource;
            throw;
        }
        serializer.End();
        return resource;
    }
    static tavik::Resource* ThrowingSerializeResource(oxa::Serializer&) { throw oxa::Exception("binary broke"); }

    const std::string& Extra() const { return m_Extra; }
    tavik::Context* LoadingContext() const { return m_LoadingContext; }

private:
    bool m_ThrowOnActivate = false;
    bool m_ThrowOnDeactivate = false;
    std::string m_Extra;
    tavik::Context* m_LoadingContext = nullptr;
};

// Being inline, this definition can stand in a header that several source files include.
inline const ozm_base::Class FakeResource::ms_class("FakeResource", &tavik::Resource::ms_class, 0, nullptr);

// A binary resource file: stream header, class identifier, base fields.
inline std::string BinaryFile(uint32_t classId, const char* name)
{
    // A plain Resource is enough, since FakeResource adds no serialized fields of its own. The
    // class identifier alone decides who reads the file: 900 makes a FakeResource, 901 throws.
    tavik::Resource resource;
    resource.SetName(name);
    return tavik::ResourceFileBytes(classId, resource);
}

// "/gamedata/" is 10 characters long, so cutting 10 leaves a path relative to the data folder. The
// path has to end in a slash, as file names are appended to it directly and PackNode removes its
// last character.
inline std::string NodeFolder(uint8_t world, uint8_t zone, uint16_t node)
{
    // The virtual path under "/gamedata/" less its prefix.
    return tavik::ResourceManager::NodePath(tavik::ContextIdentifier(world, zone, node)).substr(10);
}

// An engine clock the test moves by hand, in milliseconds.
class ManualClock : public tavik::EngineClockSource {
public:
    // Holds a reference to the fixture's m_Now, so a test moves time by changing that member. The
    // clock must not be used after the fixture is gone; TearDown destroys the engine that owns it.
    explicit ManualClock(uint64_t& now) : m_Now(now) {}
    // With 1000 ticks to the millisecond, an m_Now of 1000 reads as 1000000 ticks, which is 1000
    // ms again.
    uint64_t ReadTicks() const override { return m_Now * 1000; }
    uint64_t TicksPerMilliSecond() const override { return 1000; }

private:
    uint64_t& m_Now;
};

// A data drive made at test time at "/gamedata/", the real sound manager
// over the recording engine, fresh contexts for each test.
class ContextTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A static initializer runs once, so the sound manager is started by the first test and
        // shared by the later ones.
        static bool soundStarted = [] {
            snd::ManagerNative::Init(true);
            return true;
        }();
        (void)soundStarted;
        snd_test::RecordingEngine::Get().Reset();
        EventLog().clear();
        tavik::ResourceManager::DestroySingletonInstance();
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/gamedata/");
        ASSERT_EQ(oxa::FileManager::MountOk,
                  files.Mount("/gamedata/", files.NativeToVirtual(m_Data.Native().c_str()).c_str()));
        tavik::Engine* engine = tavik::Engine::GetSingletonInstance();
        engine->SetClockSource(std::make_unique<ManualClock>(m_Now));
        engine->GetPreference().Set("autoload.ai", "true");
        engine->GetPreference().Set("autoload.soundloader", "true");
        engine->SetOptionalLogicLoaded(false, false);
        engine->SetQualityValue(0);
        tavik::Autoloader::GetSingletonInstance()->Reload();
        // This loader manager is not destroyed in TearDown, so a flag set by an earlier test would
        // otherwise carry over.
        tavik::LoaderManager::GetSingletonInstance()->ForceNextSharedDeactivate(false);
        tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
        // The classes that are loaded automatically are replaced by fakes too, so their loading
        // shows in the log. Registering again for each test is harmless, as a later registration
        // replaces the earlier one.
        for (const char* type : {"fake", "ai", "sound_loader"})
            loader.Register(type, &FakeResource::FromEntry);
        loader.Register(FakeResource::kClassId, &FakeResource::SerializeResource);
        loader.Register(FakeResource::kThrowingClassId, &FakeResource::ThrowingSerializeResource);
        loader.Register(tavik::Autoloader::kSoundLoaderClass, &FakeResource::SerializeResource);
        snd::Manager* sound = snd::Manager::GetSingletonInstance();
        sound->GetContextChangeSignal().Connect(m_SoundContextSlot);
        // Exactly the four signals below fit. Connecting a fifth through this vector needs a
        // larger reserve, or growing it would move slots that are already connected.
        m_Slots.reserve(4); // connected slots must not move
        for (auto* signal : {&Manager()->GetDeactivatedSignal(), &Manager()->GetUnloadedSignal(),
                             &Manager()->GetResumedSignal(), &Manager()->GetPauseStartingSignal()})
            signal->Connect(m_Slots.emplace_back(NamedSlot(signal)));
        Manager()->GetActivatedSignal().Connect(m_ActivatedSlot);
    }

    void TearDown() override
    {
        // Slots are disconnected while the manager still exists, since most of the signals belong
        // to it. Signals sent during its destruction then no longer reach the log.
        for (auto& slot : m_Slots)
            slot.Disconnect();
        m_ActivatedSlot.Disconnect();
        m_SoundContextSlot.Disconnect();
        tavik::ResourceManager::DestroySingletonInstance();
        tavik::Engine::DestroySingletonInstance();
        // Clears a serializer that a test may have registered, because the registration is static.
        tavik::LoadingRequestBinary::RegisterHotspotSerializer(nullptr);
        oxa::FileManager& files = oxa::FileManager::Instance();
        files.Unmount("/gamedata/");
        files.Unmount("/common/");
        files.Unmount("/shared/");
        files.Unmount("/node/");
        // The next test mounts another folder at the same virtual paths, so a parsed file from
        // this one must not be found again.
        oxa::Loader::ReleaseCachedFiles();
    }

    static tavik::ResourceManager* Manager() { return tavik::ResourceManager::GetSingletonInstance(); }

    std::string Name(const tavik::ResourceManager::ContextSignal* signal) const
    {
        // Signals are told apart by address. Whatever matches no branch is called "pause
        // starting", so a further signal needs a branch of its own. The requested and withdrawn
        // signals are not connected in SetUp; a test can connect them with NamedSlot.
        tavik::ResourceManager* manager = Manager();
        if (signal == &manager->GetDeactivatedSignal())
            return "deactivated";
        if (signal == &manager->GetUnloadedSignal())
            return "unloaded";
        if (signal == &manager->GetResumedSignal())
            return "resumed";
        if (signal == &manager->GetChangeRequestedSignal())
            return "requested";
        if (signal == &manager->GetChangeWithdrawnSignal())
            return "withdrawn";
        return "pause starting";
    }

    FunctionSlot<uint32_t, uint32_t, uint32_t> NamedSlot(const tavik::ResourceManager::ContextSignal* signal)
    {
        // The name is worked out now and copied into the slot, so the slot needs no manager lookup
        // when it is called.
        const std::string name = Name(signal);
        return FunctionSlot<uint32_t, uint32_t, uint32_t>([name](uint32_t w, uint32_t z, uint32_t n) {
            Log(name + " " + std::to_string(w) + "/" + std::to_string(z) + "/" + std::to_string(n));
        });
    }

    // Writes a context folder: its list and its files.
    void WriteContext(const std::string& folder, const std::string& list,
                      const std::vector<std::pair<std::string, std::string>>& files = {})
    {
        // The list names the context's files, one to a line, as in "res.bin\n" from WriteNode. It
        // is written as given, so a test can also list a file that it does not supply.
        m_Data.WriteText(folder + "binarizer_loader.log", list);
        for (const auto& [name, content] : files)
            m_Data.WriteText(folder + name, content);
    }
    void WriteNode(uint8_t world, uint8_t zone, uint16_t node, const std::string& resourceName)
    {
        WriteContext(NodeFolder(world, zone, node), "res.bin\n", {{"res.bin", BinaryFile(FakeResource::kClassId, resourceName.c_str())}});
    }
    // Packs a context folder into "<folder less its slash>.ozmb" and removes the folder.
    void PackNode(uint8_t world, uint8_t zone, uint16_t node)
    {
        const std::string folder = m_Data.Native(NodeFolder(world, zone, node));
        // A folder "a/b/" becomes the bundle "a/b.ozmb" beside it.
        const std::string bundle = folder.substr(0, folder.size() - 1) + ".ozmb";
        // Counts over the whole program, so no two bundles built here get the same name, even in
        // different tests.
        static int count = 0;
        const std::string name = "ctx_pack_" + std::to_string(++count);
        ozm_base::BigFileBuilder::BuildFromDirectory(name.c_str(), folder.c_str(), true, bundle.c_str());
        // With the folder gone, only the bundle can supply the files.
        std::filesystem::remove_all(folder);
    }

    // Changes context and runs the step, as the engine's frame does.
    void ChangeTo(uint8_t world, uint8_t zone, uint16_t node)
    {
        Manager()->ContextChange(tavik::ContextIdentifier(world, zone, node));
        Manager()->Update();
    }

    static std::vector<std::string> TakeLog()
    {
        // Fetches sound calls made after the last logged event, which would otherwise be missing
        // from the result.
        DrainSoundCalls();
        std::vector<std::string> log;
        // The swap leaves the shared log empty, so the next call returns only what happened since
        // this one.
        log.swap(EventLog());
        return log;
    }

    oxa::test::TempFolder m_Data;
    uint64_t m_Now = 1000;
    WarningRecorder m_Warnings;
    std::vector<FunctionSlot<uint32_t, uint32_t, uint32_t>> m_Slots;
    FunctionSlot<uint32_t, uint32_t, uint32_t> m_SoundContextSlot{[](uint32_t w, uint32_t z, uint32_t n) {
        Log("sound context " + std::to_string(w) + "/" + std::to_string(z) + "/" + std::to_string(n));
    }};
    FunctionSlot<uint32_t, uint32_t, uint32_t> m_ActivatedSlot{[](uint32_t w, uint32_t z, uint32_t n) {
        Log("activated " + std::to_string(w) + "/" + std::to_string(z) + "/" + std::to_string(n));
    }};
};

} // namespace tavik_test
