/*
 * Runs the ai particle functions and commands against real effects-engine systems and checks the
 * engine objects behind the resources. The fixture starts the rendering and particle libraries
 * around the world, makes one node current and fills its context with a sprite system, a geometry
 * system and a recording system of another class. Tests take a resource by handle, or by its path
 * inside command text, and read the outcome from the engine, from the captured log or from the
 * text of a raised error. Much of it concerns refusals: wrong classes, indices out of range and
 * paths that leave their folder.
 */
#include "world/TestWorld.h"

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandRegistration.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/ParticleSystem.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/IDynamicLayer.h>
#include <ozm_tavik/LightResource.h>
#include <ozm_tavik/PSForce.h>
#include <ozm_tavik/PSPositional.h>
#include <ozm_tavik/PSRenderer.h>
#include <ozm_tavik/ParticleSystem.h>

#include <selk/ParticleSystemManager.h>
#include <selk/SDeathPlane.h>
#include <selk/SOrbital.h>
#include <selk_forcelib/ForceLibrary.h>
#include <selk_partsyslib/PSSpriteFountain.h>
#include <selk_partsyslib/ParticleSystemLibrary.h>
#include <selk_renderersorvo/RegisterRenderers.h>

#include <nevra/Module.h>
#include <nevra/Node.h>
#include <nevra_loader/Module.h>
#include <orvo/Module.h>
#include <orvo_loader/Module.h>
#include <orvo_shaderlib/Effect_1Tex_Modulate.h>
#include <orvo_shaderlib/Module.h>

#include <base/RefPtr.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ai_test {
namespace {

using ai::ResPtr;
using selk_partsyslib::PSGenericBase;
using selk_partsyslib::PSGenericGeometry;
using selk_partsyslib::PSGenericSprite;

// A particle-system resource over an effects-engine system of neither
// generic class, which records the state paths it is given.
class FountainSystem : public tavik::ParticleSystemBase {
public:
    // The system comes from the particle system manager, and the destructor gives it back there.
    // The manager must therefore be running for the whole life of this object.
    FountainSystem()
        : m_System(static_cast<selk_partsyslib::PSSpriteFountain*>(
              selk::ParticleSystemManager::GetInstance()->CreateParticleSystem(
                  selk_partsyslib::PSSpriteFountain::ClassID)))
    {
        m_System->SetMaxNumberOfParticles(4);
    }
    ~FountainSystem() override
    {
        if (m_System)
            selk::ParticleSystemManager::GetInstance()->DestroyParticleSystem(m_System);
    }
    // Cloning is tested on the sprite system, so this class hands back nothing.
    ParticleSystemBase* Clone(const char*) override { return nullptr; }
    selk::ParticleSystem* GetSelkBaseParticleSystem() const override { return m_System; }
    void Initialize() override { m_System->Initialize(); }
    // Reads no file and records the path, so the tests can compare exactly which paths reach a
    // system and in which order. SaveState does the same for writing.
    void LoadState(const char* name) override { m_Loaded.emplace_back(name); }
    void SaveState(const char* path) override { m_Saved.emplace_back(path); }

    selk_partsyslib::PSSpriteFountain* m_System;
    std::vector<std::string> m_Loaded;
    std::vector<std::string> m_Saved;
};

// The world with the effects engine up and the node w6_z01_n021 current,
// holding a sprite and a geometry system, each of eight particles living a
// second, and a few other resources.
class ParticleSystemTest : public TestWorld {
protected:
    void SetUp() override
    {
        // The libraries come up before the world and go down after it, in reverse order. A
        // resource destroyed along with the world, such as the fountain, then still finds the
        // manager it returns its system to.
        orvo::Init();
        orvo_shader::Init();
        nevra::Init();
        orvo_loader::Init();
        nevra_loader::Init();
        selk::ParticleSystemManager::Initialize();
        selk_renderer::RegisterRenderers();
        selk_forcelib::SelkInitLibrary();
        selk_partsyslib::SelkInitLibrary();
        TestWorld::SetUp();
        Start();
        // Makes the node's context the current one. The lookup below has to follow it, because
        // every resource of the fixture is added to that context.
        ChangeTo(6, 1, 21);
        m_Context = Manager()->GetCurrentContext();
        ASSERT_NE(m_Context, nullptr);
        // Starts from a fresh command manager, so the commands registered next are not added to
        // those of an earlier instance.
        ai::CommandManager::DestroySingletonInstance();
        ai::RegisterCommandsParticleSystem();

        // The sprite system needs nothing beyond what Make sets up, so its configure step is
        // empty.
        m_Sprite = Make<PSGenericSprite>("sparks", [](PSGenericBase&) {});
        m_Geometry = Make<PSGenericGeometry>("leaves", [](PSGenericBase& system) {
            // Keeps the particles out of the renderer's children, so they can be hung below layer
            // nodes. Ensure then gives the system the per-particle layers that the dynamic layer
            // tests read and write.
            static_cast<selk_renderer::RendererOrvoGeometry*>(system.GetRenderer())->SetParticlesChildOfRenderer(false);
            tavik::IDynamicLayer::Ensure(system);
        });
        m_Fountain = new FountainSystem();
        Add(m_Fountain, "fountain");
        Add(new tavik::LightResource(), "lamp");
        m_Model = new tavik::GeometryResource();
        // Supplies a node with geometry of its own; the tests use it as particle geometry and as
        // the parent of an emitter.
        Add(m_Model, "rock");
    }
    void TearDown() override
    {
        // The commands go first, then the world, then the libraries.
        ai::CommandManager::DestroySingletonInstance();
        TestWorld::TearDown();
        selk_partsyslib::SelkShutdownLibrary();
        selk_forcelib::SelkShutdownLibrary();
        selk::ParticleSystemManager::Shutdown();
        nevra_loader::Shutdown();
        orvo_loader::Shutdown();
        nevra::Shutdown();
        orvo_shader::Shutdown();
        orvo::Shutdown();
    }

    void Add(tavik::Resource* resource, const char* name)
    {
        // Named before it is added, since the context is later searched by this name.
        resource->SetName(name);
        m_Context->AddResource(resource);
    }

    // A configured system of eight particles with a wind, a friction and a
    // ray repulsor, one death plane and the orbital solver.
    template <class T>
    tavik::ParticleSystem<T>* Make(const char* name, const std::function<void(PSGenericBase&)>& configure)
    {
        selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
        auto* system = static_cast<T*>(manager->CreateParticleSystem(T::ClassID));
        system->SetMaxPartCount(kMax);
        // High enough that two frames leave live particles in the orbital test, where none is
        // emitted by hand. The life stage test sets the rate to 0 to count just its own.
        system->SetGenerationRate(1000.0f);
        system->SetHasLifeTime(true);
        // Birth, life and dying take 0.1, 0.5 and 0.4 seconds. Both ends of each range are equal,
        // so the times are not random: life runs from 0.1 to 0.6 and dying from 0.6 to 1.0.
        system->SetLifeStagesTime({0.1f, 0.1f}, {0.5f, 0.5f}, {0.4f, 0.4f});
        PSGenericBase::LifeStageParameters<selk::StageOpacity> opacity;
        opacity.m_Enabled = true;
        opacity.m_Interpolate = true;
        system->SetOpacityParams(opacity);
        PSGenericBase::DeathPlaneParams death;
        death.m_Enabled = true;
        death.m_Planes.push_back(oxa::Plane(0.0f, 1.0f, 0.0f, 100.0f));
        system->SetDeathPlaneParams(death);
        PSGenericBase::OrbitalParams orbital;
        orbital.m_Enabled = true;
        // Two forces make the indices 0 and 1 valid; the orbital test switches number 1.
        orbital.m_NbrOfOrbitalForces = 2;
        system->SetOrbitalParams(orbital);
        PSGenericBase::LifeStageParameters<selk::StageColor> colors;
        colors.m_Enabled = true;
        colors.m_Interpolate = true;
        // A mark for the colour test, which sets the birth colour and then expects 0.25 still to
        // be here.
        colors.m_Life.m_Min = oxa::Vector3(0.25f, 0.25f, 0.25f);
        system->SetColorParams(colors);
        // Runs after the common settings and before the forces and the resource exist, so a caller
        // can still shape the bare system.
        configure(*system);
        for (uint32_t id : {selk_forcelib::FWind::ClassID, selk_forcelib::FFriction::ClassID,
                            selk_forcelib::FRayRepulsor::ClassID}) {
            selk::Force* force = manager->CreateForce(id);
            // The tests find the force resources under these names, so changing one here breaks
            // the lookups by name in the force test.
            force->SetInstanceName(id == selk_forcelib::FWind::ClassID       ? "wind"
                                   : id == selk_forcelib::FFriction::ClassID ? "drag"
                                                                             : "push");
            manager->ApplyForce(force, system);
        }
        auto* resource = new tavik::ParticleSystem<T>();
        // Passes the engine system and the name to the resource, which therefore needs no SetName
        // before it joins the context.
        resource->Adopt(system, name);
        m_Context->AddResource(resource);
        return resource;
    }

    // Goes through a handle to turn a resource into the full path that command text needs, so no
    // test has to spell out the node's path.
    std::string Name(tavik::Resource* resource) { return ResPtr(resource).GetName(); }
    std::string Run(const std::string& command)
    {
        // Commands answer in text. The tests here mostly drop that answer and read the engine
        // object to see what the command did.
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }
    // Emits the engine's frame signal directly instead of waiting for real time. With the default
    // of 50 ms, Frames(4) moves the systems on by 0.2 seconds. The frame number starts at 1 again
    // in each call.
    static void Frames(uint32_t count, uint32_t ms = 50)
    {
        for (uint32_t i = 0; i < count; ++i)
            tavik::Engine::GetSingletonInstance()->SignalDoFrame.Emit(ms, i + 1);
    }
    static std::string CastError(const std::function<void()>& call)
    {
        // Answers the reason of the error, or an empty text if nothing was raised. Searching the
        // answer for a class name then fails in both wrong cases: no error, or an error about
        // something else.
        try {
            call();
        } catch (const oxa::Exception& error) {
            return error.GetReason();
        }
        return "";
    }

    // The warning text in the index test spells this number out, so the two must change together.
    static constexpr uint32_t kMax = 8;
    tavik::Context* m_Context = nullptr;
    tavik::SpriteParticleSystem* m_Sprite = nullptr;
    tavik::GeometryParticleSystem* m_Geometry = nullptr;
    FountainSystem* m_Fountain = nullptr;
    tavik::GeometryResource* m_Model = nullptr;
};

TEST_F(ParticleSystemTest, SystemsStartStopEmitAndSteerByFunctionAndCommand)
{
    ResPtr sprite(m_Sprite);
    // Commands address the system by this path and functions by the handle. Both reach the same
    // engine system, so a value set by one can be checked through the other.
    const std::string name = Name(m_Sprite);
    selk::ParticleSystem* engine = m_Sprite->GetSelkBaseParticleSystem();
    EXPECT_EQ(ai::ParticleSystemClass(), tavik::ParticleSystemBase::GetStaticType());
    EXPECT_EQ(ai::PSEmitterClass(), tavik::PSEmitterBase::GetStaticType());
    EXPECT_EQ(ai::PSForceClass(), tavik::PSForceBase::GetStaticType());

    Run("ParticleSystemStart(" + name + ")");
    EXPECT_TRUE(ai::ParticleSystemIsRunning(sprite));
    EXPECT_EQ(ai::ParticleSystemGetMaxPartCount(sprite), kMax);
    // The command's effect is read from the engine object and not through another ai function, so
    // two matching mistakes cannot cancel out.
    Run("ParticleSystemSetGenerationRate(" + name + ", 0)");
    EXPECT_EQ(engine->GetGenerationRate(), 0.0f);
    Run("ParticleSystemEnableManagement(" + name + ", false)");
    EXPECT_FALSE(engine->IsParticleManagementEnabled());
    Run("ParticleSystemSetTargetPartCount(" + name + ", 5)");
    EXPECT_EQ(engine->GetTargetPartCount(), 5u);
    // Three particles exist at once, without a frame in between. Asking for 100 more then fills
    // the system up to 8 and no further.
    Run("ParticleSystemEmit(" + name + ", 3)");
    EXPECT_EQ(ai::ParticleSystemGetCurPartCount(sprite), 3u);
    ai::ParticleSystemEmit(sprite, 100); // no more than the maximum
    EXPECT_EQ(ai::ParticleSystemGetCurPartCount(sprite), kMax);
    ai::ParticleSystemSetNeedDeathSignal(sprite, true);
    EXPECT_TRUE(engine->GetNeedDeathSignal());
    // Stopping and resetting are separate: the first ends the run, the second is what takes the
    // particle count down to 0.
    Run("ParticleSystemStop(" + name + ")");
    EXPECT_FALSE(ai::ParticleSystemIsRunning(sprite));
    ai::ParticleSystemReset(sprite);
    EXPECT_EQ(ai::ParticleSystemGetCurPartCount(sprite), 0u);

    // The clone belongs to the caller, so the unique_ptr deletes it at the end of the test. It has
    // the type of the source and the name passed in.
    std::unique_ptr<tavik::Resource> clone(ai::ParticleSystemClone(sprite, "sparks2"));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetType(), m_Sprite->GetType());
    EXPECT_STREQ(clone->GetName(), "sparks2");

    // Other resources raise the cast error.
    ResPtr lamp(Name(m_Context->FindResourceInHolder("lamp")).c_str());
    EXPECT_NE(CastError([&] { ai::ParticleSystemStart(lamp); }).find("ParticleSystemBase"), std::string::npos);
}

TEST_F(ParticleSystemTest, GenericKindsAcceptBothAndRefuseOthersWithTheGeometryCastError)
{
    // One system of each sort: sprite and geometry are the two generic kinds, the fountain is
    // neither.
    ResPtr sprite(m_Sprite);
    ResPtr geometry(m_Geometry);
    ResPtr fountain(m_Fountain);
    ResPtr unused;
    const oxa::Plane floor(0.0f, 1.0f, 0.0f, 0.0f);
    using Call = std::function<void(ResPtr&)>;
    // These calls work on both generic kinds. On the fountain the error names the geometry class,
    // although a sprite system would have been accepted too.
    const Call generic[] = {
        // Before anything initialises the systems: bounce planes are read then.
        [&](ResPtr& h) { ai::ParticleSystemAddBouncePlane(h, true, floor, 0.5f); },
        [&](ResPtr& h) { ai::GetSignalParticleOnPlane(h); },
        [&](ResPtr& h) { ai::ParticleSystemGetParticlePosition(h, unused, 0); },
        [&](ResPtr& h) { ai::ParticleSystemKillParticle(h, 0); },
        [&](ResPtr& h) { ai::ParticleSystemKillParticleSilently(h, 0); },
        [&](ResPtr& h) { ai::ParticleSystemHasLifeTime(h); },
        [&](ResPtr& h) { ai::ParticleSystemGetLifeStage(h, 0); },
    };
    for (const Call& call : generic) {
        EXPECT_NO_THROW(call(sprite));
        EXPECT_NO_THROW(call(geometry));
        EXPECT_NE(CastError([&] { call(fountain); }).find("ParticleSystem_PSGenericGeometry"), std::string::npos);
    }
    // These calls need a geometry system, so the sprite system is refused here with the same class
    // name in the error.
    const Call geometryOnly[] = {
        [&](ResPtr& h) { ai::GetSignalStartBirthTimeOfParticle(h); },
        [&](ResPtr& h) { ai::GetSignalStartLifeTimeOfParticle(h); },
        [&](ResPtr& h) { ai::ParticleSystemGetDynamicLayer(h, 0); },
        [&](ResPtr& h) { ai::ParticleSystemSetDynamicLayer(h, 0, 1); },
        [&](ResPtr& h) { ai::ParticleSystemLoadDynamicLayer(h); },
    };
    for (const Call& call : geometryOnly) {
        EXPECT_NO_THROW(call(geometry));
        EXPECT_NE(CastError([&] { call(sprite); }).find("ParticleSystem_PSGenericGeometry"), std::string::npos);
    }
    EXPECT_TRUE(ai::ParticleSystemHasLifeTime(sprite));
    // The loop added one bounce plane to the sprite system, and the engine system must have read
    // that one when it was initialised.
    EXPECT_EQ(static_cast<PSGenericBase*>(m_Sprite->GetSelkBaseParticleSystem())->GetNumBounceParams(), 1u);
    // The death signal is every system's.
    EXPECT_NO_THROW(ai::GetSignalDeathOfParticle(fountain));
}

TEST_F(ParticleSystemTest, ParticleIndicesPastTheMaximumAreRefusedWithOneWarning)
{
    ResPtr sprite(m_Sprite);
    ResPtr geometry(m_Geometry);
    ResPtr unused;
    // All 8 particles are alive, so the indices 0 to 7 are in use and 8 is the first one out of
    // range.
    ai::ParticleSystemStart(geometry);
    ai::ParticleSystemEmit(geometry, kMax);
    // The last valid particle gets layer 2. The refused calls below try to set 3, so a write that
    // slipped through could be told apart.
    ai::ParticleSystemSetDynamicLayer(geometry, kMax - 1, 2);
    // One signature covers getters, setters and kills. A getter returns what it was given and the
    // others return 0, so a single comparison with 0 fits each case.
    struct Case {
        const char* what;
        std::function<uint32_t(uint32_t)> call; // answers what a getter gives
    };
    const Case cases[] = {
        {"position", [&](uint32_t i) { return ai::ParticleSystemGetParticlePosition(geometry, unused, i).x == 0.0f ? 0u : 1u; }},
        {"kill", [&](uint32_t i) { ai::ParticleSystemKillParticle(geometry, i); return 0u; }},
        {"silent kill", [&](uint32_t i) { ai::ParticleSystemKillParticleSilently(sprite, i); return 0u; }},
        {"life stage", [&](uint32_t i) { return ai::ParticleSystemGetLifeStage(geometry, i); }},
        {"dynamic layer", [&](uint32_t i) { return ai::ParticleSystemGetDynamicLayer(geometry, i); }},
        {"set dynamic layer", [&](uint32_t i) { ai::ParticleSystemSetDynamicLayer(geometry, i, 3); return 0u; }},
    };
    for (const Case& c : cases) {
        // The first index past the end, the one after it, and the largest value there is. Adding
        // one to the last wraps to 0, so a check that computes index + 1 would let it pass.
        for (uint32_t index : {kMax, kMax + 1, std::numeric_limits<uint32_t>::max()}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(index));
            // Emptied before each call, so the count below belongs to that call and must be
            // exactly one warning.
            m_Capture.Clear();
            EXPECT_EQ(c.call(index), 0u);
            EXPECT_EQ(m_Capture.MessageCount(), 1u);
            EXPECT_TRUE(m_Capture.Contains("is not below its maximum of 8"));
        }
    }
    // Nothing was killed and no layer changed.
    EXPECT_EQ(m_Geometry->GetSelkBaseParticleSystem()->GetDeathList()->Count(), 0u);
    // Particle 7 still has its layer 2 and particle 0 its default, so no refused index was cut
    // down to a valid one.
    EXPECT_EQ(ai::ParticleSystemGetDynamicLayer(geometry, kMax - 1), 2u);
    EXPECT_EQ(ai::ParticleSystemGetDynamicLayer(geometry, 0), tavik::IDynamicLayer::kDefaultLayer);
}

TEST_F(ParticleSystemTest, ColoursOfSpriteSystemsOnly)
{
    ResPtr sprite(m_Sprite);
    ResPtr geometry(m_Geometry);
    ResPtr lamp(Name(m_Context->FindResourceInHolder("lamp")).c_str());
    // Fetches the parameters from the engine system on each use, so a check never sees a record
    // read before the change.
    auto colors = [](tavik::ParticleSystemBase* system) {
        return static_cast<PSGenericBase*>(system->GetSelkBaseParticleSystem())->GetColorParams();
    };
    auto expectBirth = [&](const oxa::Vector3& expected) {
        const auto params = colors(m_Sprite);
        // Minimum and maximum must both equal the colour, which leaves a new particle no random
        // spread.
        for (const oxa::Vector3& c : {params.m_Birth.m_Min, params.m_Birth.m_Max}) {
            EXPECT_FLOAT_EQ(c.x, expected.x);
            EXPECT_FLOAT_EQ(c.y, expected.y);
            EXPECT_FLOAT_EQ(c.z, expected.z);
        }
        // The rest of the record stays as it was.
        EXPECT_TRUE(params.m_Enabled);
        EXPECT_TRUE(params.m_Interpolate);
        EXPECT_FLOAT_EQ(params.m_Life.m_Min.x, 0.25f);
    };
    // The hue stays in degrees, while saturation and value are given in percent and divided by
    // 100: (120, 50, 100) is stored as (120, 0.5, 1). RGB values are stored as given.
    ai::ParticleSystemSetColorParamsHSV(sprite, 120.0f, 50.0f, 100.0f);
    expectBirth(oxa::Vector3(120.0f, 0.5f, 1.0f));
    ai::ParticleSystemSetColorParamsRGB(sprite, 0.1f, 0.2f, 0.3f);
    expectBirth(oxa::Vector3(0.1f, 0.2f, 0.3f));

    // Neither call raises. On the geometry system the first would have stored a hue of 120, so a
    // birth colour of 0 shows that it was left alone.
    ai::ParticleSystemSetColorParamsHSV(geometry, 120.0f, 50.0f, 100.0f);
    ai::ParticleSystemSetColorParamsRGB(lamp, 1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(colors(m_Geometry).m_Birth.m_Min.x, 0.0f);

    // Both engine systems are told that their colours are HSV. The answer false for the geometry
    // system therefore comes from its kind and not from its flag.
    static_cast<PSGenericBase*>(m_Sprite->GetSelkBaseParticleSystem())->IsColorHSV(true);
    static_cast<PSGenericBase*>(m_Geometry->GetSelkBaseParticleSystem())->IsColorHSV(true);
    EXPECT_TRUE(ai::ParticleSystemIsColorHSV(sprite));
    EXPECT_FALSE(ai::ParticleSystemIsColorHSV(geometry));
    EXPECT_FALSE(ai::ParticleSystemIsColorHSV(lamp));
}

// Counts the emissions of an index signal.
struct IndexCount : ai::ParticleIndexSignal::Descriptor::Slot {
    // The index is ignored; the tests need to know how often the signal fired.
    void Call(uint32_t) override { ++m_Count; }
    uint32_t m_Count = 0;
};
// The same for the death signal, which also carries a position and so needs a slot type of its
// own.
struct DeathCount : ai::ParticleSignal::Descriptor::Slot {
    void Call(uint32_t, const oxa::Vector3&) override { ++m_Count; }
    uint32_t m_Count = 0;
};

TEST_F(ParticleSystemTest, LifeStagesAndParticleSignals)
{
    ResPtr geometry(m_Geometry);
    // Three counters, one for each stage signal and one for deaths, each connected before the
    // first particle exists.
    IndexCount births;
    IndexCount lives;
    DeathCount deaths;
    // Signals are reached before the system starts.
    ai::GetSignalStartBirthTimeOfParticle(geometry).Connect(births);
    ai::GetSignalStartLifeTimeOfParticle(geometry).Connect(lives);
    ai::GetSignalDeathOfParticle(geometry).Connect(deaths);
    // Systems emit deaths on request, so this is switched on before the particles are made.
    ai::ParticleSystemSetNeedDeathSignal(geometry, true);
    ai::ParticleSystemSetGenerationRate(geometry, 0.0f); // only the particles emitted here
    ai::ParticleSystemStart(geometry);
    ai::ParticleSystemEmit(geometry, 2);
    // Both births are counted before any frame has run, so the signal fires within the emit call.
    EXPECT_EQ(births.m_Count, 2u);
    EXPECT_EQ(ai::ParticleSystemGetLifeStage(geometry, 0), ai::ConstPaticuleLifeStage::Birth);
    // Four frames of 50 ms end at 0.2 s, between the end of birth at 0.1 s and the end of life at
    // 0.6 s.
    Frames(4); // 0.2 s: past growth
    EXPECT_EQ(ai::ParticleSystemGetLifeStage(geometry, 0), ai::ConstPaticuleLifeStage::Life);
    EXPECT_GE(lives.m_Count, 2u);
    // Eleven more frames make 15 * 50 ms = 0.75 s, past 0.6 s and short of the natural end at 1.0
    // s.
    Frames(11); // 0.75 s: dying
    EXPECT_EQ(ai::ParticleSystemGetLifeStage(geometry, 0), ai::ConstPaticuleLifeStage::Dying);
    // A past particle is dead.
    EXPECT_EQ(ai::ParticleSystemGetLifeStage(geometry, kMax - 1), ai::ConstPaticuleLifeStage::Death);

    // After one more frame the particle would be 0.8 s old and still dying. A death counted now
    // comes from the kill and not from old age.
    ai::ParticleSystemKillParticle(geometry, 0);
    Frames(1);
    EXPECT_GE(deaths.m_Count, 1u);
}

TEST_F(ParticleSystemTest, RendererBlendingAndParticleGeometry)
{
    // Each system holds its renderer as a child resource under this name, and the renderer
    // functions take that child and not the system.
    ResPtr spriteRenderer(m_Sprite->FindResourceInHolder("renderer"));
    ResPtr geometryRenderer(m_Geometry->FindResourceInHolder("renderer"));
    ResPtr lamp(Name(m_Context->FindResourceInHolder("lamp")).c_str());
    ResPtr sprite(m_Sprite);
    ai::ParticleSystemStart(sprite); // the renderer makes its effect
    auto* renderer = static_cast<selk_renderer::RendererOrvoSprite*>(m_Sprite->GetSelkBaseParticleSystem()->GetRenderer());
    auto* effect = static_cast<orvo_shader::Effect_1Tex_Modulate*>(renderer->GetEffect());
    // The effect is dereferenced by all the blend checks below, so the test stops here if the
    // start made none.
    ASSERT_NE(effect, nullptr);

    // The two numbers select the source and destination factors: 5 gives source alpha and 2 gives
    // one, combined by adding.
    Run("PSRendererSetBlendMode(" + Name(m_Sprite->FindResourceInHolder("renderer")) + ", 5, 2)");
    EXPECT_EQ(effect->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
    EXPECT_EQ(effect->m_blendDst.Get(), orvo::OUTPUTBLENDARG_ONE);
    EXPECT_EQ(effect->m_blendOp.Get(), orvo::OUTPUTBLENDOP_ADD);
    // A geometry renderer and a lamp are passed over without an error. The alpha setter further
    // down is stricter and raises for a geometry renderer.
    EXPECT_NO_THROW(ai::PSRendererSetBlendMode(geometryRenderer, 5, 2));
    EXPECT_NO_THROW(ai::PSRendererSetBlendMode(lamp, 5, 2));
    // The pairs hold a source of 0, a destination of 16 and a negative source, all outside 1 to
    // 15. In the last pair the destination 1 is valid by itself and differs from the current 2, so
    // it shows that a half-valid pair is not applied in part.
    for (const auto& [source, destination] : {std::pair{0, 2}, {5, 16}, {-1, 1}}) {
        m_Capture.Clear();
        ai::PSRendererSetBlendMode(spriteRenderer, source, destination);
        EXPECT_EQ(m_Capture.MessageCount(), 1u);
        EXPECT_TRUE(m_Capture.Contains("is not one of 1 to 15"));
        EXPECT_EQ(effect->m_blendSrc.Get(), orvo::OUTPUTBLENDARG_SRCALPHA);
        EXPECT_EQ(effect->m_blendDst.Get(), orvo::OUTPUTBLENDARG_ONE);
    }

    // The alpha is limited to 0 to 1, scaled by 255 and cut off: 0.5 * 255 = 127.5 gives 127.
    // Values outside are held at 0 or 255. NaN compares false with everything, so plain limits
    // might let it through; it has to come out as 0.
    for (const auto& [alpha, expected] :
         {std::pair{0.5f, 127u}, {1.0f, 255u}, {3.0f, 255u}, {-1.0f, 0u}, {std::nanf(""), 0u}}) {
        ai::PSRendererSpriteSetBlendAlpha(spriteRenderer, alpha);
        EXPECT_EQ(renderer->GetBlendingAlpha(), expected) << alpha;
    }
    EXPECT_NE(CastError([&] { ai::PSRendererSpriteSetBlendAlpha(geometryRenderer, 0.5f); }).find("RendererOrvoSprite"),
              std::string::npos);

    // Geometry particles: the model's node leaves its parent for the slot.
    ResPtr model(m_Model);
    ResPtr geometry(m_Geometry);
    ai::ParticleSystemStart(geometry);
    // Matches the flag set while the geometry system was configured in SetUp.
    EXPECT_FALSE(ai::PSRendererGeometryIsParticlesChildOfRenderer(geometryRenderer));
    ai::PSRendererSetReferenceGeometry(geometryRenderer, model);
    auto* geometryEngine =
        static_cast<selk_renderer::RendererOrvoGeometry*>(m_Geometry->GetSelkBaseParticleSystem()->GetRenderer());
    // The engine must hold the model's own node and not a copy of it.
    EXPECT_EQ(geometryEngine->GetReferenceModel(), m_Model->GetNode());
    // A temporary parent makes the move visible: once the model's node is taken for slot 1, this
    // parent has no child left.
    oxa::RefPtr<nevra::Node> parent(nevra::Node::Create());
    parent->AddChild(m_Model->GetNode());
    ai::PSRendererGeometrySetGeometry(geometryRenderer, 1, model);
    EXPECT_EQ(parent->GetChildrenCount(), 0u);
    nevra::Node* slot = ai::PSRendererGeometryGetGeometryNode(geometryRenderer, 1);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetChild(0), m_Model->GetNode());
    // The slots run from 0 to 7. At index 8 the getter answers null and the setter does nothing,
    // and neither raises.
    EXPECT_EQ(ai::PSRendererGeometryGetGeometryNode(geometryRenderer, kMax), nullptr);
    EXPECT_NO_THROW(ai::PSRendererGeometrySetGeometryNode(geometryRenderer, kMax, m_Model->GetNode()));
}

TEST_F(ParticleSystemTest, PositionalsTurnYThenXThenZAndFollowTheirParent)
{
    ResPtr sprite(m_Sprite);
    // The emitter resource can be found before the start, but the engine's emitter behind it is
    // not there yet. A call in that state logs a message and does not raise.
    ResPtr emitter(m_Sprite->FindResourceInHolder("emitter"));
    // Before the system starts the emitter is not there.
    m_Capture.Clear();
    ai::PSShapeEmitterSetEmissionSpeed(emitter, 2.0f, 3.0f);
    EXPECT_TRUE(m_Capture.Contains("exists once its particle system starts"));
    ai::ParticleSystemStart(sprite);
    // The same values as in the early call, now sent as a command. This time they reach the
    // engine's emitter as minimum 2 and maximum 3.
    Run("PSShapeEmitterSetEmissionSpeed(" + Name(m_Sprite->FindResourceInHolder("emitter")) + ", 2, 3)");
    const selk::EShape* shape = static_cast<tavik::PSEmitterBase*>(m_Sprite->FindResourceInHolder("emitter"))
                                    ->GetSelkBaseEmitter();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetSpeed().m_Min, 2.0f);
    EXPECT_EQ(shape->GetSpeed().m_Max, 3.0f);

    // The angles p, q and r turn about X, Y and Z, in degrees. The vector is where the X axis ends
    // up after all three.
    struct Case {
        float p, q, r;
        oxa::Vector3 xAxisTo;
    };
    // The single turns fix the signs and the combined ones the order. With X turned first, (90,
    // 90, 0) would leave the X axis in place and then send it to −Z, not +Y. With Z first, (0, 90,
    // 90) would end at +Y, not −Z.
    const Case cases[] = {
        {0.0f, 90.0f, 0.0f, oxa::Vector3(0.0f, 0.0f, -1.0f)},
        {0.0f, 0.0f, 90.0f, oxa::Vector3(0.0f, 1.0f, 0.0f)},
        // Y first, then X: X goes to −Z, which X turns to +Y.
        {90.0f, 90.0f, 0.0f, oxa::Vector3(0.0f, 1.0f, 0.0f)},
        // Y first, then Z: X goes to −Z, which Z leaves.
        {0.0f, 90.0f, 90.0f, oxa::Vector3(0.0f, 0.0f, -1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p) + " " + std::to_string(c.q) + " " + std::to_string(c.r));
        // The position is set together with the angles. It must come back unturned in the fourth
        // column, at the indices 3, 7 and 11.
        ai::PSPositionalSetGlobalPosition(emitter, 1.0f, 2.0f, 3.0f, c.p, c.q, c.r);
        oxa::Matrix44 m;
        ai::PSPositionalGetGlobalMatrix(emitter, m);
        // Column-vector matrices: the first column is the image of X.
        EXPECT_NEAR(m.m[0], c.xAxisTo.x, 1e-5f);
        EXPECT_NEAR(m.m[4], c.xAxisTo.y, 1e-5f);
        EXPECT_NEAR(m.m[8], c.xAxisTo.z, 1e-5f);
        EXPECT_FLOAT_EQ(m.m[3], 1.0f);
        EXPECT_FLOAT_EQ(m.m[7], 2.0f);
        EXPECT_FLOAT_EQ(m.m[11], 3.0f);
    }
    // Replaces the last case's matrix as a whole: the X translation of 1 has to return to 0.
    ai::PSPositionalSetGlobalMatrix(emitter, oxa::Matrix44::Identity);
    oxa::Matrix44 identity;
    ai::PSPositionalGetGlobalMatrix(emitter, identity);
    EXPECT_FLOAT_EQ(identity.m[3], 0.0f);

    // Attached, the emitter follows its parent's node.
    ResPtr model(m_Model);
    oxa::Matrix44 moved = oxa::Matrix44::Identity;
    moved.SetTranslation(oxa::Vector3(5.0f, 0.0f, 0.0f));
    // The model is moved before the emitter is attached to it, so the 5 read back later can come
    // only from following the parent.
    m_Model->GetNode()->SetLocalMatrix(moved);
    Run("PSPositionalAttachToParent(" + Name(m_Sprite->FindResourceInHolder("emitter")) + ", " + Name(m_Model) + ")");
    auto* positional = static_cast<tavik::PSPositional*>(m_Sprite->FindResourceInHolder("emitter"));
    // The follow state is read from the resource itself, once after attaching and once after
    // detaching.
    EXPECT_TRUE(positional->IsFollowing());
    oxa::Matrix44 followed;
    ai::PSPositionalGetGlobalMatrix(emitter, followed);
    EXPECT_FLOAT_EQ(followed.m[3], 5.0f);
    Run("PSPositionalDetachFromParent(" + Name(m_Sprite->FindResourceInHolder("emitter")) + ")");
    EXPECT_FALSE(positional->IsFollowing());
    oxa::RefPtr<nevra::Node> bare(nevra::Node::Create());
    // Attaching to a bare node works without a resource for the parent and shows as one child
    // below that node.
    ai::PSPositionalAttachToNode(emitter, bare.Get());
    EXPECT_EQ(bare->GetChildrenCount(), 1u);
    EXPECT_NE(CastError([&] { ai::PSPositionalDetachFromParent(sprite); }).find("PSPositional"), std::string::npos);
}

TEST_F(ParticleSystemTest, ForcesByKind)
{
    // Builds the path of a force from the instance name given in Make, for use in commands and
    // handles.
    auto force = [&](const char* name) { return Name(m_Sprite->FindResourceInHolder(name)); };
    ResPtr wind(force("wind").c_str());
    ResPtr drag(force("drag").c_str());
    ResPtr push(force("push").c_str());
    // Values are set by command and read by function for friction and wind. For the ray repulsor
    // both directions use functions.
    Run("PSFFrictionSetFriction(" + force("drag") + ", 0.75)");
    EXPECT_FLOAT_EQ(ai::PSFFrictionGetFriction(drag), 0.75f);
    Run("PSFWindSetMaxForce(" + force("wind") + ", 4)");
    Run("PSFWindSetRadius(" + force("wind") + ", 6)");
    EXPECT_FLOAT_EQ(ai::PSFWindGetMaxForce(wind), 4.0f);
    EXPECT_FLOAT_EQ(ai::PSFWindGetRadius(wind), 6.0f);
    ai::PSFRayRepulsorSetStrength(push, 2.0f);
    ai::PSFRayRepulsorSetRadius(push, 3.0f);
    EXPECT_FLOAT_EQ(ai::PSFRayRepulsorGetStrength(push), 2.0f);
    EXPECT_FLOAT_EQ(ai::PSFRayRepulsorGetRadius(push), 3.0f);

    const selk::Force* windForce =
        static_cast<tavik::PSForceBase*>(m_Sprite->FindResourceInHolder("wind"))->GetSelkBaseForce();
    // Stopped first and started afterwards, so the started state at the end is the work of the
    // command and not left over.
    Run("PSForceStop(" + force("wind") + ")");
    EXPECT_FALSE(windForce->IsStarted());
    Run("PSForceStart(" + force("wind") + ")");
    EXPECT_TRUE(windForce->IsStarted());

    // A force of another kind raises the cast error.
    EXPECT_NE(CastError([&] { ai::PSFWindGetRadius(drag); }).find("PSForce_FWind"), std::string::npos);
}

TEST_F(ParticleSystemTest, OrbitalSolversByEffectsEngineClass)
{
    ResPtr sprite(m_Sprite);
    ResPtr fountain(m_Fountain);
    // The solver exists once the system is initialised.
    EXPECT_NO_THROW(ai::PSEnableOrbitalForce(sprite, 1, false));
    // The call above came before the solver existed, so it could only be ignored without raising.
    ai::ParticleSystemStart(sprite);
    const selk::SOrbital* solver = static_cast<PSGenericBase*>(m_Sprite->GetSelkBaseParticleSystem())->GetOrbitalSolver();
    ASSERT_NE(solver, nullptr);
    // Force 1 is still enabled, which shows that the early call to disable it was not kept for
    // later.
    EXPECT_TRUE(solver->IsOrbitalForceEnable(1));
    Run("PSEnableOrbitalForce(" + Name(m_Sprite) + ", 1, false)");
    EXPECT_FALSE(solver->IsOrbitalForceEnable(1));
    Run("PSOrbitalSolverSetSpeed(" + Name(m_Sprite) + ", 1, 2)");
    ai::PSOrbitalSolverSetRadius(sprite, 1.0f, 2.0f);
    ai::PSOrbitalSolverSetChangeOfOrbitTime(sprite, 1.0f, 2.0f);
    ai::PSOrbitalSolverSetIsRotationAxisFixed(sprite, true);
    ai::PSOrbitalSolverSetRotationAxis(sprite, oxa::Vector3(0.0f, 0.0f, 1.0f));
    // Two frames run the solver with the new speed, radius, orbit time and axis. The particles
    // counted afterwards come from the generation rate, as none was emitted by hand.
    Frames(2);
    EXPECT_GT(m_Sprite->GetSelkBaseParticleSystem()->GetCurPartCount(), 0u);

    // Another effects-engine class: nothing happens and nothing raises.
    EXPECT_NO_THROW(ai::PSOrbitalSolverSetSpeed(fountain, 1.0f, 2.0f));
    EXPECT_NO_THROW(ai::PSEnableOrbitalForce(fountain, 0, true));
    EXPECT_NO_THROW(ai::PSOrbitalSolverSetRotationAxis(fountain, oxa::Vector3(1.0f, 0.0f, 0.0f)));
}

TEST_F(ParticleSystemTest, DynamicLayersHangEachParticleInItsLayerOnce)
{
    ResPtr geometry(m_Geometry);
    ai::ParticleSystemStart(geometry);
    ai::ParticleSystemEmit(geometry, 3);
    // Particle 1 gets layer 2, while 0 and 2 keep the default, which the checks below find to be
    // layer 4.
    ai::ParticleSystemSetDynamicLayer(geometry, 1, 2);
    ai::ParticleSystemLoadDynamicLayer(geometry);
    // Layers belong to the current node, and each has its own branch for geometry. The particles
    // are expected below those branches.
    tavik::Node& root = ai::ContextGetCurrentNode();
    nevra::Node* layer4 = root.GetLayerNode(4, tavik::Node::LAYER_NODE_GEOMETRY);
    nevra::Node* layer2 = root.GetLayerNode(2, tavik::Node::LAYER_NODE_GEOMETRY);
    ASSERT_NE(layer4, nullptr);
    ASSERT_NE(layer2, nullptr);
    auto* renderer =
        static_cast<selk_renderer::RendererOrvoGeometry*>(m_Geometry->GetSelkBaseParticleSystem()->GetRenderer());
    EXPECT_EQ(renderer->GetChild(0)->GetFather(), layer4);
    EXPECT_EQ(renderer->GetChild(1)->GetFather(), layer2);
    EXPECT_EQ(renderer->GetChild(2)->GetFather(), layer4);
    // Particles 0 and 2 hang here, each of them once.
    EXPECT_EQ(layer4->GetChildrenCount(), 2u);

    // Moved to another layer, a particle leaves no copy behind.
    ai::ParticleSystemSetDynamicLayer(geometry, 1, 4);
    ai::ParticleSystemLoadDynamicLayer(geometry);
    EXPECT_EQ(renderer->GetChild(1)->GetFather(), layer4);
    // Particle 1 has moved from layer 2 to layer 4, so the counts go from 1 and 2 to 0 and 3. A
    // copy left behind would keep the first at 1.
    EXPECT_EQ(layer2->GetChildrenCount(), 0u);
    EXPECT_EQ(layer4->GetChildrenCount(), 3u);

    // Particles that are the renderer's children stay there.
    renderer->SetParticlesChildOfRenderer(true);
    // The particles already hang in layer 4 when the flag is turned on. Loading the layers again
    // must then neither add nor remove any.
    ai::ParticleSystemLoadDynamicLayer(geometry);
    EXPECT_EQ(layer4->GetChildrenCount(), 3u);
}

TEST_F(ParticleSystemTest, StateFilesLoadFromTheContextFolderOnlyWhenPresent)
{
    ResPtr fountain(m_Fountain);
    // The context path begins with "/gamedata/". Cutting that off gives the place below the test's
    // data folder where the files have to be written.
    const std::string folder = m_Context->GetPath();
    const std::string local = folder.substr(std::string("/gamedata/").size());
    m_Data.WriteText(local + "particles/fountain.state", "state");
    m_Data.WriteText(local + "particles/smoke.state", "state");
    m_Data.WriteText(local + "particles/smoke", "state");
    // Without a name the system's own name plus ".state" is used. A name that is passed in is
    // taken as it stands, so "smoke" loads the file without an ending although smoke.state exists
    // too.
    ai::ParticleSystemLoadState(fountain);
    Run("ParticleSystemLoadStateFromName(" + Name(m_Fountain) + ", smoke.state)");
    ai::ParticleSystemLoadStateFromName(fountain, "smoke");
    ai::ParticleSystemLoadStateFromName(fountain, "missing.state");
    // Three paths for four calls: the missing file was never handed to the system. The paths are
    // full virtual ones, not relative to the folder.
    const std::vector<std::string> loaded = {folder + "particles/fountain.state", folder + "particles/smoke.state",
                                             folder + "particles/smoke"};
    EXPECT_EQ(m_Fountain->m_Loaded, loaded);

    // Names that would leave the folder are refused, whether or not the file
    // is there.
    m_Data.WriteText(local + "secret.state", "state");
    // One step up, a way down and then two up, an absolute path, and a step up with a backslash.
    // The file exists one level above the particle folder, so the first two names are refused for
    // leaving the folder and not for want of a file.
    for (const char* name : {"../secret.state", "a/../../secret.state", "/gamedata/secret.state", "..\\secret.state"}) {
        SCOPED_TRACE(name);
        m_Capture.Clear();
        ai::ParticleSystemLoadStateFromName(fountain, name);
        EXPECT_EQ(m_Capture.MessageCount(), 1u);
        EXPECT_TRUE(m_Capture.Contains("outside its context's particle folder"));
    }
    EXPECT_EQ(m_Fountain->m_Loaded, loaded);
    // A name merely holding dots stays.
    m_Data.WriteText(local + "particles/..smoke", "state");
    // The two dots are part of a file name here and not a step up, so the file loads and the list
    // grows from 3 to 4.
    ai::ParticleSystemLoadStateFromName(fountain, "..smoke");
    EXPECT_EQ(m_Fountain->m_Loaded.size(), 4u);
}

TEST_F(ParticleSystemTest, StatesAreSavedBelowTheDesignersDriveFromGlobalOnwards)
{
    ResPtr fountain(m_Fountain);
    const std::string folder = m_Context->GetPath(); // "/gamedata/global/w6/..."
    // Here the slash after "/gamedata" is kept, so the rest begins with "/global" and can follow
    // the name of the other drive.
    const std::string fromGlobal = folder.substr(std::string("/gamedata").size());
    Run("ParticleSystemSaveState(" + Name(m_Fountain) + ")");
    // Checked first, because the next line reads the first entry.
    ASSERT_EQ(m_Fountain->m_Saved.size(), 1u);
    EXPECT_EQ(m_Fountain->m_Saved[0], "/gamedata_ldt" + fromGlobal + "/particles/fountain.state");

    // A system outside any "/global" folder saves nothing.
    auto* common = new FountainSystem();
    // The same name as the saving system above, so the difference lies in the context and not in
    // the name.
    common->SetName("fountain");
    Manager()->GetGlobalContext()->AddResource(common);
    ResPtr commonHandle(common);
    ai::ParticleSystemSaveState(commonHandle);
    EXPECT_TRUE(common->m_Saved.empty());

    // A short name holding a separator, or a path too long, saves nothing.
    for (const std::string& name : {std::string("a/b"), std::string("a\\b"), std::string(250, 's')}) {
        // A new system for each name, so its list of saved paths starts empty and anything in it
        // would come from this one call.
        auto* other = new FountainSystem();
        other->SetName(name.c_str());
        m_Context->AddResource(other);
        ResPtr handle(other);
        m_Capture.Clear();
        ai::ParticleSystemSaveState(handle);
        EXPECT_TRUE(other->m_Saved.empty()) << name;
        EXPECT_EQ(m_Capture.MessageCount(), 1u) << name;
    }
}

// The real save over the framework's system: written below a mounted
// designers' drive, and read back by the same system.
TEST_F(ParticleSystemTest, SavedStatesOfRealSystemsReadBack)
{
    oxa::test::TempFolder designers("particle-designers");
    oxa::FileManager& files = oxa::FileManager::Instance();
    // Makes the save path lead into a temporary folder. If the mount fails the test stops, since
    // the save would then have nowhere to go.
    ASSERT_EQ(files.Mount("/gamedata_ldt/", files.NativeToVirtual(designers.Native().c_str()).c_str()),
              oxa::FileManager::MountOk);
    ResPtr geometry(m_Geometry);
    ai::ParticleSystemStart(geometry);
    ai::ParticleSystemEmit(geometry, 3);
    // Gives one particle a layer other than the default, so the test can tell whether layers are
    // stored with the state.
    ai::ParticleSystemSetDynamicLayer(geometry, 2, 1);
    ai::ParticleSystemSaveState(geometry);
    // The drive is needed for the save alone; from here on the file is reached by its native path.
    files.Unmount("/gamedata_ldt/");
    const std::string folder = m_Context->GetPath();
    // The file must lie in the same folders as in the context path, with the temporary folder in
    // the place of "/gamedata/", and be named after the system.
    const std::string saved = designers.Native(folder.substr(std::string("/gamedata/").size()) + "particles/leaves.state");
    ASSERT_FALSE(oxa::test::ReadNativeFile(saved).empty());

    // Empties the system, so the three particles and the layer found below must come from the
    // file.
    ai::ParticleSystemReset(geometry);
    // Loads through the engine system, which takes the native path directly. The ai load function
    // would look in the context's own folder instead.
    ASSERT_TRUE(m_Geometry->GetSelkBaseParticleSystem()->LoadSystemState(saved.c_str()));
    EXPECT_EQ(ai::ParticleSystemGetCurPartCount(geometry), 3u);
    EXPECT_EQ(ai::ParticleSystemGetDynamicLayer(geometry, 2), 1u);
}

} // namespace
} // namespace ai_test
