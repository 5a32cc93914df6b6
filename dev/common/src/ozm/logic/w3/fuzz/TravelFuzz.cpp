// World 3's travel classes and small devices over arbitrary bytes: the first
// byte picks the class (the elevator's cabin, its still view and the quick
// travel's check, the landings and their call buttons, the circuit book, the
// trap door, the telescope's mask, the trapdoor's bar handle, the lightning,
// the chest and its bolt close-up, the linking book), then its init file,
// the state variables it reads back (the cabin's level, the bolt's position,
// the trap's lock, the last node among them) and a script of frames, clicks,
// drags and keys. Every class plays on one node of generic resources, which
// the init files name as they like: panels "p0" to "p3" with the state
// videos "a" (30 frames), "b" (12) and "c" (2), geometries "g0" to "g3",
// rails "r0" and "r1", key-frame variables "kf0" to "kf2"; beside them the
// standard global context, the transition interpolator and the landings'
// sounds.

#include <ozm_ai_testbench/FuzzHarness.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_w3/Init.h>
#include <ozm_ai_w3/w3_ascenseur.h>
#include <ozm_ai_w3/w3_circuit_book_open.h>
#include <ozm_ai_w3/w3_elevator_landings.h>
#include <ozm_ai_w3/w3_z01_n271.h>
#include <ozm_ai_w3/w3_z02_n020.h>
#include <ozm_ai_w3/w3_z02_n060.h>
#include <ozm_ai_w3/w3_z02_n201.h>
#include <ozm_ai_w3/w3_z03_chest.h>
#include <ozm_ai_w3/w3_z12_n010.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

const ai::Ai::Creator kClasses[] = {
    &ai::w3_ascenseur::Create, &ai::w3_ascenseur_static::Create, &ai::check_w3_zip::Create,
    &ai::w3_z01_n080::Create,  &ai::w3_z01_n100::Create,         &ai::w3_z01_n190::Create,
    &ai::w3_z01_n200::Create,  &ai::w3_z05_n020::Create,         &ai::w3_z02_n020::Create,
    &ai::w3_circuit_book_open::Create, &ai::w3_z02_n060::Create, &ai::w3_z02_n101::Create,
    &ai::w3_z02_n201::Create,  &ai::w3_z12_n010::Create,         &ai::w3_z03_n050::Create,
    &ai::w3_z03_n053::Create,  &ai::w3_z01_n271::Create,
};

// The class the current input drives; the probe's creator makes it.
size_t g_Picked = 0;

ai::Ai* CreatePicked() { return kClasses[g_Picked](); }

ai_bench::FuzzScene Scene()
{
    ai_bench::FuzzScene scene;
    scene.className = "w3_fuzz_probe";
    scene.variables = {{"state.game.last_node", "string", "w3_z03_n010"},
                       {"state.game.can_transit", "bool", "true"},
                       {"state.corvath_general.elevator_state", "u8", "1"},
                       {"state.corvath_general.z02_n060_traplock", "bool", "true"},
                       {"state.corvath_general.blocked_up", "bool", "false"},
                       {"state.vantrel.selecteur", "bool", "false"},
                       {"state.vantrel.velth_broken", "bool", "false"},
                       {"state.w3_chest.bolt", "f32", "0.5"}};
    scene.node = ai_bench::ContextTable("w3_z02_n200");
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        scene.node.Add("p" + n, "panel", {{"states", "a:30 b:12 c:2"}}).Add("g" + n, "geometry");
        scene.geometries.push_back("g" + n);
    }
    for (int i = 0; i < 2; ++i) {
        scene.node.Add("r" + std::to_string(i), "rail");
        scene.rails.push_back("r" + std::to_string(i));
    }
    const char* const keyFrames[] = {"5", "20", "29"};
    for (int i = 0; i < 3; ++i)
        scene.node.Add("kf" + std::to_string(i), "variable", {{"value", keyFrames[i]}});
    scene.node.Add("i0", "interpolator", {{"duration", "200"}});
    scene.registerClasses = [] {
        ai::InitAi_w3();
        ai::Ai::RegisterCreator("w3_fuzz_probe", &CreatePicked);
    };
    return scene;
}

class TravelBench : public ai_bench::FuzzBench {
public:
    TravelBench() : FuzzBench(Scene())
    {
        ai_bench::MakeStandardGlobal(*this, "w3_z03_n010");
        Describe(ai_bench::ContextTable("global").Add("transition_interpolator", "interpolator",
                                                      {{"duration", "100"}}));
        ai_bench::ContextTable shared("shared");
        for (const char* sound : {"call", "here", "SFX_CV_Asc_Shake", "SFX_CV_boutton_asc_courrant",
                                  "w3_z01_n080_callbutton_push_defectueux"})
            shared.Add(std::string("sound.") + sound, "sound");
        Describe(shared);
    }

    void PlayBytes(const uint8_t* data, size_t size)
    {
        if (size == 0)
            return;
        g_Picked = data[0] % std::size(kClasses);
        Play(ai_bench::SplitFuzzInput(data + 1, size - 1));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TravelBench bench;
    bench.PlayBytes(data, size);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    return ai_bench::UseLogicFuzzerOptions(argc, argv);
}
