/*
 * Takes particle systems through their whole life: records are written to bytes, read back through
 * the resource loader, then activated, run, saved, cloned, attached to nodes and released. Time
 * passes only when a test sends frames through the engine's signal, so no clock is involved. The
 * fixture starts the libraries before each test and stops them afterwards. Counts of the systems
 * and forces that the particle manager still holds show whether the resources gave everything
 * back.
 */
#include "ParticleRecordWriter.h"
#include "TavikTestUtil.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/IDynamicLayer.h>
#include <ozm_tavik/PSForce.h>
#include <ozm_tavik/PSGeometryRendererColorSetter.h>
#include <ozm_tavik/PSPositional.h>
#include <ozm_tavik/PSRenderer.h>
#include <ozm_tavik/ParticleSystem.h>
#include <ozm_tavik/ResourceLoader.h>

#include "../particles/SteadyStateKey.h"

#include <selk/ParticleSystemManager.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>
#include <selk_renderersorvo/RegisterRenderers.h>

#include <nevra/Module.h>
#include <nevra/Node.h>
#include <nevra/NodeVisitorRefresh.h>
#include <nevra_loader/Module.h>
#include <orvo/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_recording/Recorder.h>
#include <orvo_shaderlib/Module.h>

#include <base/Exception.h>
#include <base/File.h>
#include <base/RefPtr.h>

#include <test_support/TempFolder.h>

#include <gtest/gtest.h>

#include <base/BinaryWriter.h>
#include <base/StreamMemory.h>

#include <memory>
#include <string>

namespace tavik_particle_test {
namespace {

using tavik::GeometryParticleSystem;
using tavik::ParticleSystemBase;
using tavik::SpriteParticleSystem;

class ParticleSystemTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Systems activated outside a context say that they hang nowhere.
        m_Warnings = std::make_unique<tavik_test::WarningRecorder>();
        orvo_recording::Recorder::Get().Reset();
        // The order matters: the base libraries come up before the loaders and the particle
        // libraries that build on them, and TearDown goes through them in reverse.
        orvo::Init();
        orvo_shader::Init();
        nevra::Init();
        orvo_loader::Init();
        nevra_loader::Init();
        selk::ParticleSystemManager::Initialize();
        selk_renderer::RegisterRenderers();
        selk_forcelib::SelkInitLibrary();
        selk_partsyslib::SelkInitLibrary();
        tavik::PSGeometryRendererColorSetter::DestroySingletonInstance();
    }
    void TearDown() override
    {
        // The setter goes while the scene libraries still run. The engine goes after them, and the
        // warning recorder is kept until then, so it still catches what the shutdown reports.
        tavik::PSGeometryRendererColorSetter::DestroySingletonInstance();
        selk_partsyslib::SelkShutdownLibrary();
        selk_forcelib::SelkShutdownLibrary();
        selk::ParticleSystemManager::Shutdown();
        nevra_loader::Shutdown();
        orvo_loader::Shutdown();
        nevra::Shutdown();
        orvo_shader::Shutdown();
        orvo::Shutdown();
        tavik::Engine::DestroySingletonInstance();
        m_Warnings.reset();
        orvo_recording::Recorder::Get().Reset();
    }

    static std::string Bytes(const ParticleRecord& record, tavik_test::Format format = tavik_test::Format::Native)
    {
        return tavik_test::Write(format, [&](oxa::Serializer& s) { WriteParticleRecord(s, record); });
    }
    // Gives null when nothing was read or the resource is of another type. An exception from the
    // loader passes through to the caller, which the test of corrupt records relies on.
    static std::unique_ptr<ParticleSystemBase> Read(const std::string& bytes,
                                                    tavik_test::Format format = tavik_test::Format::Native)
    {
        std::unique_ptr<tavik::Resource> read;
        tavik_test::Read(format, bytes, [&](oxa::Serializer& s) {
            // Owned from the moment it is returned, so a resource of the wrong type is freed when
            // the check below rejects it.
            read.reset(tavik::ResourceLoader::Create(ParticleSystemBase::ResourceID(), s));
        });
        if (!read || !read->IsInstanceOf(ParticleSystemBase::GetStaticType()))
            return nullptr;
        // The type check above makes the downcast valid, and release hands over ownership so that
        // only the new pointer deletes the object.
        return std::unique_ptr<ParticleSystemBase>(static_cast<ParticleSystemBase*>(read.release()));
    }
    static std::unique_ptr<ParticleSystemBase> Load(const ParticleRecord& record) { return Read(Bytes(record)); }

    // Sends frames of a fixed length, 50 ms unless told otherwise. The frame number starts again
    // at 1 with each call, so it does not run on across calls in one test.
    static void Frames(uint32_t count, uint32_t milliseconds = 50)
    {
        for (uint32_t i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(milliseconds, i + 1);
    }
    // These two counts come from the manager, not from the resources, so they also show objects
    // that a failed load or a destroyed resource left behind.
    static size_t LiveSystems() { return selk::ParticleSystemManager::GetInstance()->GetParticleSystems().size(); }
    static size_t LiveForces() { return selk::ParticleSystemManager::GetInstance()->GetForces().size(); }

    std::unique_ptr<tavik_test::WarningRecorder> m_Warnings;
};

TEST_F(ParticleSystemTest, BothKindsLoadWithTheirChildrenSettingsAndLayer)
{
    // What a record of each kind must turn into: the class of the system, the class of its
    // renderer and the layer it is drawn on.
    struct Case {
        uint32_t kind;
        const ozm_base::Class* type;
        const ozm_base::Class* renderer;
        tavik::Node::LayerNodeType layer;
    };
    const Case cases[] = {
        {1, SpriteParticleSystem::GetStaticType(),
         tavik::PSRenderer<selk_renderer::RendererOrvoSprite>::GetStaticType(), tavik::Node::LAYER_NODE_RESERVED_7},
        {2, GeometryParticleSystem::GetStaticType(),
         tavik::PSRenderer<selk_renderer::RendererOrvoGeometry>::GetStaticType(), tavik::Node::LAYER_NODE_GEOMETRY},
    };
    // Each format is paired with both kinds, as the kinds differ in the layout of their own block.
    for (tavik_test::Format format : tavik_test::kFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tavik_test::FormatName(format)) + " kind " + std::to_string(c.kind));
            ParticleRecord record;
            record.kind = c.kind;
            record.hsv = true;
            record.color[1] = 50.0f;
            record.deathPlanes = 2;
            // One force of each kind, in an order that also checks that each one reads exactly its
            // own length: a wrong length would shift all that follows.
            record.forces = {{1, "breeze", {1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 0.0f}},
                             {2, "swirl", {0.0f, 0.0f, 0.0f}, {0.1f, 0.2f, 0.3f}},
                             {3, "drag", {}, {0.25f, 0.0f, 0.0f}},
                             {4, "push", {}, {1.0f, 2.0f, 3.0f}}};
            std::unique_ptr<ParticleSystemBase> system = Read(Bytes(record, format), format);
            ASSERT_NE(system, nullptr);
            EXPECT_EQ(system->GetType(), c.type);
            EXPECT_STREQ(system->GetName(), "sparks");
            EXPECT_EQ(system->GetLayerNodeType(), c.layer);

            auto* generic = static_cast<selk_partsyslib::PSGenericBase*>(system->GetSelkBaseParticleSystem());
            EXPECT_EQ(generic->GetMaxPartCount(), 16u);
            EXPECT_TRUE(generic->GetIsColorHsv());
            // Saturation and value are percentages in the record.
            EXPECT_FLOAT_EQ(generic->GetColorParams().m_Birth.m_Min.y, 0.5f);
            EXPECT_FLOAT_EQ(generic->GetDefaultForce().y, -1.0f);

            tavik::Resource* emitter = system->FindResourceInHolder("emitter");
            ASSERT_NE(emitter, nullptr);
            EXPECT_TRUE(emitter->IsInstanceOf(tavik::PSEmitter<selk::EShape>::GetStaticType()));
            tavik::Resource* renderer = system->FindResourceInHolder("renderer");
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->GetType(), c.renderer);
            // The renderer resource and the particle system must share one renderer object, not
            // hold a copy each.
            EXPECT_EQ(static_cast<tavik::PSRendererBase*>(renderer)->GetSelkBaseRenderer(), generic->GetRenderer());

            tavik::Resource* wind = system->FindResourceInHolder("breeze");
            ASSERT_NE(wind, nullptr);
            ASSERT_EQ(wind->GetType(), tavik::PSForce<selk_forcelib::FWind>::GetStaticType());
            const auto* windForce = static_cast<tavik::PSForce<selk_forcelib::FWind>*>(wind)->GetSelkForce();
            // The wind's values {4, 5, 0} arrive as maximum force 4 and radius 5; the third is not
            // written for wind.
            EXPECT_FLOAT_EQ(windForce->GetMaxForce(), 4.0f);
            EXPECT_FLOAT_EQ(windForce->GetRadius(), 5.0f);
            oxa::Matrix44 local;
            windForce->GetLocalMatrix(local);
            // The translation sits in elements 3, 7 and 11, so the position {1, 2, 3} gives 1 here
            // and 3 in element 11.
            EXPECT_FLOAT_EQ(local.m[3], 1.0f);
            EXPECT_FLOAT_EQ(local.m[11], 3.0f);
            EXPECT_EQ(system->FindResourceInHolder("swirl")->GetType(),
                      tavik::PSForce<selk_forcelib::FOrbital>::GetStaticType());
            EXPECT_EQ(system->FindResourceInHolder("drag")->GetType(),
                      tavik::PSForce<selk_forcelib::FFriction>::GetStaticType());
            EXPECT_EQ(system->FindResourceInHolder("push")->GetType(),
                      tavik::PSForce<selk_forcelib::FRayRepulsor>::GetStaticType());
            // Each round destroys its system before the next one loads, so forces left over from
            // an earlier round would push this above 4.
            EXPECT_EQ(LiveForces(), 4u);
        }
    }
    // The resources hand their systems and forces back.
    EXPECT_EQ(LiveSystems(), 0u);
    EXPECT_EQ(LiveForces(), 0u);
}

TEST_F(ParticleSystemTest, GeometryParticlesHangBelowTheRendererUnlessOnDynamicLayers)
{
    for (bool dynamicLayers : {false, true}) {
        ParticleRecord record;
        record.kind = 2;
        record.dynamicLayers = dynamicLayers;
        std::unique_ptr<ParticleSystemBase> system = Load(record);
        ASSERT_NE(system, nullptr);
        auto* renderer =
            static_cast<selk_renderer::RendererOrvoGeometry*>(system->GetSelkBaseParticleSystem()->GetRenderer());
        // The flag in the record and the renderer's setting are opposites: particles on dynamic
        // layers do not hang below the renderer.
        EXPECT_EQ(renderer->IsParticlesChildOfRenderer(), !dynamicLayers);
        EXPECT_EQ(renderer->GetColorSetter(), tavik::PSGeometryRendererColorSetter::GetSingletonInstanceFast());
        // This holds in both modes, as the flag moves the particles and not the renderer's own
        // node.
        EXPECT_EQ(renderer->GetNode()->GetFather(), system->GetNode());
    }
}

TEST_F(ParticleSystemTest, DynamicLayersStartOnTheDefaultLayerAndFollowClones)
{
    ParticleRecord plain;
    plain.kind = 2;
    std::unique_ptr<ParticleSystemBase> without = Load(plain);
    ASSERT_NE(without, nullptr);
    // Without the flag the interface is absent, so code that looks for it has to expect null.
    EXPECT_EQ(without->GetSelkBaseParticleSystem()->GetInterface<tavik::IDynamicLayer>(), nullptr);

    ParticleRecord record = plain;
    record.dynamicLayers = true;
    std::unique_ptr<ParticleSystemBase> system = Load(record);
    ASSERT_NE(system, nullptr);
    // Cloned before either system runs, so the clone has to get its layer data from its own setup,
    // not from live particles.
    std::unique_ptr<ParticleSystemBase> clone(system->Clone("sparks2"));
    ASSERT_NE(clone, nullptr);
    for (ParticleSystemBase* each : {system.get(), clone.get()}) {
        selk::ParticleSystem* selkSystem = each->GetSelkBaseParticleSystem();
        auto* layers = selkSystem->GetInterface<tavik::IDynamicLayer>();
        ASSERT_NE(layers, nullptr);
        // The identifier is spelled out as a number, so a change to it fails here.
        EXPECT_EQ(layers->InterfaceID(), 0x51D00126u);
        each->Activate();
        each->Start();
        Frames(2);
        const selk::ParticleData<uint32_t>& view = layers->GetData();
        ASSERT_GT(view.m_Count, 0u);
        EXPECT_EQ(view.m_Count, selkSystem->GetCurPartCount());
        for (uint32_t layer : view)
            EXPECT_EQ(layer, 4u);
        // Writing through the view changes the system's live data, although the view itself is
        // const.
        view[0] = 9;
        layers->ClearData();
        // Clearing puts the default layer 4 back into the entries. It neither zeroes them nor
        // drops them, and the view taken earlier stays usable.
        EXPECT_EQ(view[0], 4u);
    }
}

TEST_F(ParticleSystemTest, StatesSavedToFilesReadBackAndBadFilesChangeNothing)
{
    oxa::test::TempFolder folder("particle-states");
    ParticleRecord record;
    record.kind = 2;
    record.dynamicLayers = true;
    std::unique_ptr<ParticleSystemBase> system = Load(record);
    ASSERT_NE(system, nullptr);
    selk::ParticleSystem* selkSystem = system->GetSelkBaseParticleSystem();

    // Nothing to save before the system is initialised.
    const std::string path = folder.Native("sparks.state");
    system->SaveState(path.c_str());
    EXPECT_TRUE(folder.ReadText("sparks.state").empty());

    system->Activate();
    system->Start();
    Frames(2);
    system->Stop();
    const uint32_t saved = selkSystem->GetCurPartCount();
    // At least two particles are needed because the test marks the one at index 1.
    ASSERT_GT(saved, 1u);
    // 12 differs from the default layer 4, so finding it after a load proves that the layers were
    // stored in the file and not just filled in again.
    selkSystem->GetInterface<tavik::IDynamicLayer>()->GetData()[1] = 12;
    system->SaveState(path.c_str());
    ASSERT_FALSE(folder.ReadText("sparks.state").empty());

    // Empties the system, so the count and the layer checked below can only come from the file.
    system->Reset();
    ASSERT_TRUE(selkSystem->LoadSystemState(path.c_str()));
    EXPECT_EQ(selkSystem->GetCurPartCount(), saved);
    EXPECT_EQ(selkSystem->GetInterface<tavik::IDynamicLayer>()->GetData()[1], 12u);

    // A truncated file and one of no known format leave the particles.
    const std::string full = folder.ReadText("sparks.state");
    folder.WriteText("short.state", full.substr(0, full.size() / 2));
    folder.WriteText("noise.state", "not a state at all");
    for (const char* name : {"short.state", "noise.state"}) {
        SCOPED_TRACE(name);
        bool loaded = true;
        // A bad file may be refused by a false result or by an exception; both count as refusal
        // here, and what matters is that the particles stay.
        try {
            loaded = selkSystem->LoadSystemState(folder.Native(name).c_str());
        } catch (...) {
            loaded = false;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(selkSystem->GetCurPartCount(), saved);
        // The count alone could match by chance after a partial load. The mark at index 1 shows
        // that the data of the particles was kept as well.
        EXPECT_EQ(selkSystem->GetInterface<tavik::IDynamicLayer>()->GetData()[1], 12u);
    }

    // A path that cannot be written (a file stands where its folder would)
    // is reported and writes nothing.
    folder.WriteText("blocker", "x");
    system->SaveState(folder.Native("blocker/sparks.state").c_str());
    EXPECT_TRUE(m_Warnings->Contains("cannot save its state"));
    // The failed save must leave the earlier good file as it was, byte for byte.
    EXPECT_EQ(folder.ReadText("sparks.state"), full);
}

TEST_F(ParticleSystemTest, CorruptRecordsRaiseAndLeaveNothingBehind)
{
    ParticleRecord unknownKind;
    // Only kinds 1 and 2 exist, so 3 must be refused.
    unknownKind.kind = 3;
    ParticleRecord unknownForce;
    unknownForce.forces = {{5, "odd"}};
    ParticleRecord hugeTiles;
    // Two tiles follow a count of 4294967280, so space reserved by the count alone would come to
    // about 4 GB.
    hugeTiles.tiles = {1, 2};
    hugeTiles.overrideTileCount = true;
    hugeTiles.tileCountOverride = 0xFFFFFFF0u;
    ParticleRecord hugeStates;
    // Forces come before the states in the record, so this one can already exist when the state
    // count is refused. It must then be given back too.
    hugeStates.forces = {{3, "drag"}};
    hugeStates.overrideStateCount = true;
    hugeStates.stateCountOverride = 0xFFFFFFFFu;
    ParticleRecord hugeState;
    hugeState.states = {{1, {1, 2, 3}}};
    ParticleRecord hugeSystem; // its channels and sprites would take gigabytes
    hugeSystem.maxCount = 70000u;
    // The writer takes a state's length from its bytes, so a false one has to be patched in
    // afterwards. The offsets count from the end and hold only while this state comes last and has
    // exactly three bytes.
    std::string hugeStateBytes = Bytes(hugeState);
    // The state's length, just before its three bytes and the two ends.
    hugeStateBytes[hugeStateBytes.size() - 7] = '\xFF';
    hugeStateBytes[hugeStateBytes.size() - 8] = '\xFF';

    const std::string cases[] = {Bytes(unknownKind), Bytes(unknownForce), Bytes(hugeTiles),
                                 Bytes(hugeStates),  hugeStateBytes,      Bytes(ParticleRecord{}).substr(0, 200),
                                 Bytes(hugeSystem)};
    for (const std::string& bytes : cases) {
        // Only oxa::Exception passes. A failed allocation, such as std::bad_alloc from a huge
        // count, would fail the test.
        EXPECT_THROW(Read(bytes), oxa::Exception);
        EXPECT_EQ(LiveSystems(), 0u);
        EXPECT_EQ(LiveForces(), 0u);
    }
}

// The logic of a context may start a system before the context activates
// it: the system stays shown.
TEST_F(ParticleSystemTest, ASystemStartedBeforeItsActivationStaysShown)
{
    std::unique_ptr<ParticleSystemBase> system = Load(ParticleRecord{});
    ASSERT_NE(system, nullptr);
    system->Start();
    // Activate alone leaves a system hidden and not running, so this checks that it does not undo
    // the earlier Start.
    system->Activate();
    EXPECT_TRUE(system->IsRunning());
    EXPECT_TRUE(system->IsVisible());
}

TEST_F(ParticleSystemTest, StartStopResetAndContextPause)
{
    std::unique_ptr<ParticleSystemBase> system = Load(ParticleRecord{});
    ASSERT_NE(system, nullptr);
    system->Activate();
    selk::ParticleSystem* selkSystem = system->GetSelkBaseParticleSystem();
    EXPECT_FALSE(system->IsVisible());
    EXPECT_FALSE(system->IsRunning());
    // An active system that was never started makes no particles, however many frames pass.
    Frames(3);
    EXPECT_EQ(selkSystem->GetCurPartCount(), 0u);

    system->Start();
    EXPECT_TRUE(system->IsVisible());
    EXPECT_TRUE(system->IsRunning());
    EXPECT_TRUE(selkSystem->IsInitialized());
    Frames(2);
    const uint32_t running = selkSystem->GetCurPartCount();
    EXPECT_GT(running, 0u);

    // Stopped, the particles wait; started again, they go on.
    system->Stop();
    EXPECT_FALSE(system->IsRunning());
    Frames(2);
    EXPECT_EQ(selkSystem->GetCurPartCount(), running);
    system->Start();
    Frames(1);
    // Far less than the two-second life has passed, so no particle has died of age and the count
    // cannot have dropped.
    EXPECT_GE(selkSystem->GetCurPartCount(), running);

    // A context pause stops a running system and its resume restarts it.
    system->Pause();
    EXPECT_FALSE(system->IsRunning());
    // This flag tells a pause from a plain stop. It is set here although the running state looks
    // the same as after Stop.
    EXPECT_TRUE(system->IsPausedByResource());
    system->Resume();
    EXPECT_TRUE(system->IsRunning());
    EXPECT_FALSE(system->IsPausedByResource());

    system->Reset();
    EXPECT_FALSE(system->IsRunning());
    EXPECT_EQ(selkSystem->GetCurPartCount(), 0u);

    // A stopped system stays stopped through a pause.
    system->Pause();
    system->Resume();
    EXPECT_FALSE(system->IsRunning());

    // Deactivating gives up the wrapped objects but not the resources: the emitter can still be
    // found by name, and what it wrapped is now null.
    system->Deactivate();
    EXPECT_EQ(system->GetSelkBaseParticleSystem(), nullptr);
    EXPECT_EQ(static_cast<tavik::PSEmitterBase*>(system->FindResourceInHolder("emitter"))->GetSelkBaseEmitter(),
              nullptr);
    EXPECT_EQ(LiveSystems(), 0u);
    system->Start(); // nothing left to start
    EXPECT_FALSE(system->IsRunning());
}

TEST_F(ParticleSystemTest, SteadyStatesFoundMissedAndRefused)
{
    // A state saved from a running system of the same record.
    std::unique_ptr<ParticleSystemBase> source = Load(ParticleRecord{});
    ASSERT_NE(source, nullptr);
    source->Activate();
    source->Start();
    Frames(2);
    const uint32_t saved = source->GetSelkBaseParticleSystem()->GetCurPartCount();
    ASSERT_GT(saved, 0u);
    oxa::OutputMemoryStream stream;
    {
        // The inner scope ends the writer before the stream is flushed and its buffer is read.
        oxa::BinaryWriter writer(&stream, nullptr);
        writer.WriteUniqueHeader();
        source->GetSelkBaseParticleSystem()->SaveSystemState(writer);
    }
    stream.Flush();
    uint32_t size = 0;
    // GetBuffer fills in size, so it has to run before the vector is built from the two.
    const uint8_t* written = stream.GetBuffer(size);
    const std::vector<uint8_t> state(written, written + size);
    ASSERT_FALSE(state.empty());

    // Found at load under "<name>.state".
    ParticleRecord record;
    // The key comes from the record's default name, sparks, plus the suffix. The two bytes stored
    // under calm are no valid state, yet they load without complaint, because a state is only
    // examined when it is applied.
    record.states = {{tavik::SteadyStateKey("sparks.state"), state}, {tavik::SteadyStateKey("calm"), {1, 2}}};
    std::unique_ptr<ParticleSystemBase> loaded = Load(record);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetStateCount(), 2u);
    // The particles are there although the system was neither activated nor started.
    EXPECT_EQ(loaded->GetSelkBaseParticleSystem()->GetCurPartCount(), saved);

    // Missed: nothing changes.
    loaded->GetSelkBaseParticleSystem()->Reset();
    // The count is 0 after the reset, so a state applied by mistake would show as a count above 0.
    loaded->LoadState("no such state");
    EXPECT_EQ(loaded->GetSelkBaseParticleSystem()->GetCurPartCount(), 0u);

    // Refused by the effects engine, or a name too long: reported, unchanged.
    tavik_test::WarningRecorder warnings;
    loaded->LoadState("calm");
    EXPECT_TRUE(warnings.Contains("calm"));
    EXPECT_EQ(loaded->GetSelkBaseParticleSystem()->GetCurPartCount(), 0u);
    // 300 characters exceed the limit of 255, so the name is reported instead of being looked up.
    loaded->LoadState(std::string(300, 's').c_str());
    EXPECT_TRUE(warnings.Contains("longer than 255"));

    // A later state with the same key replaces the earlier.
    auto replacement = std::make_unique<ParticleSystemBase::SteadyState>();
    replacement->m_Key = tavik::SteadyStateKey("calm");
    // The length is kept apart from the data, so whoever builds a state by hand has to keep the
    // two in step.
    replacement->m_Length = 1;
    replacement->m_Data = {9};
    loaded->AddState(std::move(replacement));
    // Still 2: a state added beside the old one would make 3.
    EXPECT_EQ(loaded->GetStateCount(), 2u);
    EXPECT_EQ(loaded->FindState(tavik::SteadyStateKey("calm"))->m_Data[0], 9u);
}

TEST_F(ParticleSystemTest, ClonesCopySystemForcesLayerAndVisibility)
{
    for (uint32_t kind : {1u, 2u}) {
        SCOPED_TRACE(kind);
        ParticleRecord record;
        record.kind = kind;
        record.forces = {{3, "drag", {}, {0.75f, 0.0f, 0.0f}}, {1, "breeze", {1.0f, 0.0f, 0.0f}, {6.0f, 7.0f, 0.0f}}};
        std::unique_ptr<ParticleSystemBase> system = Load(record);
        ASSERT_NE(system, nullptr);
        // Hidden before cloning, so the clone can only be hidden if it copies the flag.
        system->Visible(false);
        std::unique_ptr<ParticleSystemBase> clone(system->Clone("sparks2"));
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->GetType(), system->GetType());
        EXPECT_STREQ(clone->GetName(), "sparks2");
        EXPECT_EQ(clone->GetLayerNodeType(), system->GetLayerNodeType());
        EXPECT_FALSE(clone->IsVisible());
        // The clone must own a separate system, or running one would run the other.
        EXPECT_NE(clone->GetSelkBaseParticleSystem(), system->GetSelkBaseParticleSystem());
        EXPECT_EQ(clone->GetSelkBaseParticleSystem()->GetMaxPartCount(), 16u);
        ASSERT_NE(clone->FindResourceInHolder("emitter"), nullptr);
        ASSERT_NE(clone->FindResourceInHolder("renderer"), nullptr);
        auto* drag = clone->FindResourceInHolder("drag");
        ASSERT_NE(drag, nullptr);
        EXPECT_FLOAT_EQ(static_cast<tavik::PSForce<selk_forcelib::FFriction>*>(drag)->GetSelkForce()->GetFriction(),
                        0.75f);
        auto* breeze = static_cast<tavik::PSForce<selk_forcelib::FWind>*>(clone->FindResourceInHolder("breeze"));
        ASSERT_NE(breeze, nullptr);
        EXPECT_FLOAT_EQ(breeze->GetSelkForce()->GetRadius(), 7.0f);
        // Two forces in each of the two systems, original and clone, make 4.
        EXPECT_EQ(LiveForces(), 4u);

        // The clone runs on its own.
        clone->Activate();
        clone->Start();
        Frames(2);
        EXPECT_GT(clone->GetSelkBaseParticleSystem()->GetCurPartCount(), 0u);
        // The frames reach the whole engine, but the original was never activated or started, so
        // it stays empty.
        EXPECT_EQ(system->GetSelkBaseParticleSystem()->GetCurPartCount(), 0u);
    }
    EXPECT_EQ(LiveSystems(), 0u);
}

TEST_F(ParticleSystemTest, EmitterAndForcesFollowTheirNodeWhileAttached)
{
    ParticleRecord record;
    // The force keeps its default position at the origin, so once attached its global position
    // equals that of the parent.
    record.forces = {{1, "breeze"}};
    std::unique_ptr<ParticleSystemBase> system = Load(record);
    ASSERT_NE(system, nullptr);
    system->Activate();
    system->Start();
    auto* emitter = static_cast<tavik::PSEmitterBase*>(system->FindResourceInHolder("emitter"));
    auto* wind = static_cast<tavik::PSForce<selk_forcelib::FWind>*>(system->FindResourceInHolder("breeze"));
    ASSERT_NE(emitter->GetSelkBaseEmitter(), nullptr);

    oxa::RefPtr<nevra::Node> parent = nevra::Node::Create();
    oxa::Matrix44 moved;
    moved.SetTranslation(oxa::Vector3(5.0f, 6.0f, 7.0f));
    parent->SetLocalMatrix(moved);
    // The casts give both entries the common base type, which the braced list needs to form one
    // range.
    for (tavik::PSPositional* positional :
         {static_cast<tavik::PSPositional*>(emitter), static_cast<tavik::PSPositional*>(wind)}) {
        // The global matrix is checked right after attaching, so the parent's position must be
        // taken over at once, without waiting for a frame.
        positional->AttachToParent(parent.Get());
        EXPECT_TRUE(positional->IsFollowing());
        oxa::Matrix44 global;
        positional->GetGlobalMatrix(global);
        EXPECT_FLOAT_EQ(global.m[3], 5.0f);
        EXPECT_FLOAT_EQ(global.m[11], 7.0f);
    }

    // Each frame follows the node.
    moved.SetTranslation(oxa::Vector3(-1.0f, 0.0f, 2.0f));
    parent->SetLocalMatrix(moved);
    nevra::NodeVisitorRefresh refresh;
    // The refresh comes before the frame, so that the parent's new matrix has been worked out when
    // the followers read it.
    parent->Accept(&refresh);
    Frames(1);
    oxa::Matrix44 global;
    emitter->GetGlobalMatrix(global);
    EXPECT_FLOAT_EQ(global.m[3], -1.0f);
    wind->GetGlobalMatrix(global);
    EXPECT_FLOAT_EQ(global.m[11], 2.0f);

    // Detached, the wrapped objects stay where they were.
    emitter->DetachFromParent();
    EXPECT_FALSE(emitter->IsFollowing());
    EXPECT_EQ(emitter->GetNode()->GetFather(), nullptr);
    moved.SetTranslation(oxa::Vector3(9.0f, 9.0f, 9.0f));
    parent->SetLocalMatrix(moved);
    parent->Accept(&refresh);
    // The parent is now at 9, but the detached emitter must keep the -1 from the last frame it
    // followed.
    Frames(1);
    emitter->GetGlobalMatrix(global);
    EXPECT_FLOAT_EQ(global.m[3], -1.0f);

    // Forces stop and start with the logic.
    wind->Stop();
    EXPECT_FALSE(wind->GetSelkForce()->IsStarted());
    wind->Start();
    EXPECT_TRUE(wind->GetSelkForce()->IsStarted());
    // The parent is declared after the system and so is destroyed first; the force lets go of it
    // before that.
    wind->DetachFromParent();
}

// Needs no fixture: it only looks up a factory and creates no particle system.
TEST(ParticleSystemRegistrationTest, KnownByClassIdentifierOnly)
{
    tavik::ResourceLoader& loader = tavik::ResourceLoader::Instance();
    // Compares function addresses, so identifier 29 must lead to this very function, not merely to
    // one that works.
    EXPECT_EQ(loader.FindBinaryFactory(29), &ParticleSystemBase::SerializeResource);
}

} // namespace
} // namespace tavik_particle_test
