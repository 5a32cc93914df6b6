// The hand's particle classes, the ripples and the hand lines over
// arbitrary bytes: the first byte picks the class, the text up to a line
// "--" is its init file (hotspot lists, guide paths, modifier counts and
// keys, the lines' geometries and variables), loaded with the
// node and activated; frames, clicks, view turns and node requests follow,
// and every later line is the argument text of one of the thirteen ripple
// commands in turn.

#include "RunLogs.h"
#include "world/ParticleEngine.h"
#include "world/World.h"

#include <ozm_ai_tavik/AiCarryParticle.h>
#include <ozm_ai_tavik/AiHandLines.h>
#include <ozm_ai_tavik/AiPickParticle.h>
#include <ozm_ai_tavik/AiPollen.h>
#include <ozm_ai_tavik/AiRipple.h>
#include <ozm_ai_tavik/AiSoundHotspot.h>

#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/Orientation.h>

#include <ozm_tavik/GeometryResource.h>
#include <ozm_tavik/InterpolatorLinear.h>
#include <ozm_tavik/ParticleSystem.h>

#include <selk/ParticleSystemManager.h>

#include <nevra/Node.h>

#include <test_support/DebuggerCapture.h>

#include <base/Exception.h>
#include <base/RefPtr.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The name does double duty: the creator is registered under it, and it is also the folder under
// "ai/" where the input's init file goes, so both uses must stay in step.
struct Class {
    const char* name;
    ai::Ai::Creator create;
};
// Order matters to stored inputs, since the first byte modulo the table's size is the index: with
// six entries, byte 10 gives 10 % 6 = 4, AiRipple. Adding or moving an entry changes which class
// an existing input reaches.
const Class kClasses[] = {
    {"AiSoundHotspot", &ai::AiSoundHotspot::Create}, {"AiCarryParticle", &ai::AiCarryParticle::Create},
    {"AiPickParticle", &ai::AiPickParticle::Create}, {"AiPollen", &ai::AiPollen::Create},
    {"AiRipple", &ai::AiRipple::Create},     {"AiHandLines", &ai::AiHandLines::Create},
};
const char* const kRippleCommands[] = {
    "AiRippleSetAmplitude",           "AiRippleSetFactor",
    "AiRippleSetFrequency",           "AiRippleSetIsVertexWeightInverted",
    "AiRippleSetUseVertexWeight",     "AiRippleSetIsPlanar",
    "AiRippleSetVectorNormalToPlane", "AiRippleSetAmplitudeInterpolator",
    "AiRippleSetFactorInterpolator",  "AiRippleSetFrequencyInterpolator",
    "AiRippleSwitchModifiers",        "AiRippleRemoveModifier",
    "AiRippleAddModifier",
};

// The world, opened once, with a geometry "global.pond", an interpolator
// "global.swell" and a particle system "global.dust" that init files may
// name.
struct Scene {
    Scene()
    {
        ai_logic_test::StartParticleEngine();
        world.Open();
        world.Start();
        ai_fuzz::KeepCallLogs(false);
        for (const Class& c : kClasses)
            ai::Ai::RegisterCreator(c.name, c.create);
        ai::RegisterAiRippleCommands();
        tavik::Context* global = world.Manager()->GetGlobalContext();
        // The three resources are made once and stay in the global context, so all inputs share
        // them, with whatever state an earlier input left in them.
        auto* pond = new tavik::GeometryResource();
        pond->SetName("pond");
        global->AddResource(pond);
        auto* swell = new tavik::InterpolatorLinear<float>(0.0f, 1.0f, 100);
        swell->SetName("swell");
        global->AddResource(swell);
        selk::ParticleSystemManager* manager = selk::ParticleSystemManager::GetInstance();
        auto* system = static_cast<selk_partsyslib::PSGenericGeometry*>(
            manager->CreateParticleSystem(selk_partsyslib::PSGenericGeometry::ClassID));
        system->SetMaxPartCount(4);
        auto* dust = new tavik::GeometryParticleSystem();
        dust->Adopt(system, "dust");
        global->AddResource(dust);
    }

    ai_test::World world;
};

// Catches for each command separately, so that a refused argument line does not keep the later
// lines from running. The result text is dropped.
void Run(const std::string& command)
{
    try {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
    } catch (const oxa::Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static oxa::test::DebuggerCapture capture;
    static Scene scene;
    const ai_fuzz::ForgetLogsAtEnd forget(scene.world);
    capture.Clear();
    // Must come before the first byte is read and before size - 1, which would wrap round on an
    // empty input.
    if (size == 0)
        return 0;
    const Class& chosen = kClasses[data[0] % std::size(kClasses)];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The separator needs a line break on both sides, so a text that begins with "--" is not split
    // there. "a\n--\n1\n2" gives split 1, init "a" and commands "1\n2"; without a separator the
    // whole text is the init file and no command runs.
    const size_t split = text.find("\n--\n");
    const std::string init = text.substr(0, split);
    const std::string commands = split == std::string::npos ? std::string() : text.substr(split + 4);

    ai_test::World& world = scene.world;
    const std::string folder = ai_test::NodeFolder(6, 1, 21);
    const std::string file = std::string("ai/") + chosen.name + "/fuzz.ai";
    // Both files have to be in place before the change to node 6, 1, 21 below. The list holds the
    // path relative to the node's folder.
    world.m_Data.WriteText(folder + file, init);
    world.m_Data.WriteText(folder + "binarizer_loader.log", file + "\n");
    try {
        world.ChangeTo(6, 1, 21);
        world.Frame(16);
        // Not every input leaves an instance behind, so GetInstance is asked for only after this
        // check.
        if (ai::AiCarryParticle::HasInstance()) {
            ai::AiCarryParticle& carry = ai::AiCarryParticle::GetInstance();
            oxa::RefPtr<nevra::Node> node(nevra::Node::Create());
            carry.PickParticle(static_cast<ai::AiCarryParticle::GuidePuzzleEmitterType>(data[0] % 3), node.Get(),
                               1.0f, 4.0f, 2.0f, oxa::Vector3(0.0f, 0.0f, 1.0f), ai::ResPtr("global.dust"),
                               ai::ResPtr("global.dust.emitter"), 5, 6);
        }
        ai::OrientationAddImpulse(oxa::Vector3(0.5f, 0.0f, 0.0f));
        world.Frame(16);
        ai::ResPtr pond("global.pond");
        ai::CollisionGetSignalGeometryResourceClick().Emit(pond.GetPtr(), true, false);
        bool go = true;
        ai::ContextGetSignalRequestChange().Emit(2, 1, 31, go, true);
        world.Frame(100);
        size_t start = 0;
        // k counts empty lines too, so each line's position fixes its command, and the fourteenth
        // line starts the table again. "0.5\n\n2" sets the amplitude with 0.5, calls the factor
        // command with the object alone, then the frequency command with 2.
        for (uint32_t k = 0; start < commands.size(); ++k) {
            size_t end = commands.find('\n', start);
            if (end == std::string::npos)
                end = commands.size();
            const std::string arguments = commands.substr(start, end - start);
            start = end + 1;
            const char* name = kRippleCommands[k % std::size(kRippleCommands)];
            // The object's handle is built from the node numbers 6, 1, 21 and the file name
            // "fuzz", so it must change along with them. The commands run whichever class was
            // picked.
            Run(std::string(name) + "(w6_z01_n021.fuzz" + (arguments.empty() ? "" : ", ") + arguments + ")");
        }
        world.Frame(16);
    } catch (const oxa::Exception&) {
    }
    // A separate try, so that the orientation is reset and the node left even when the steps above
    // threw. Moving to node 30 lets the next input enter node 21 anew.
    try {
        ai::OrientationReset();
        world.ChangeTo(6, 1, 30);
    } catch (const oxa::Exception&) {
    }
    return 0;
}
