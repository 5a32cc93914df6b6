#pragma once

// A world-4 bench with the irrigation puzzle's state variables in the global
// context: the five device states (u8) and the nine streams (bool), under
// the names the nodes give them by default.

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include "world/LayerRecord.h"

#include <ozm_ai_w4/Init.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceManager.h>

#include <test_support/DebuggerCapture.h>

#include <ozm_aisdk/Layer.h>
#include <ozm_aisdk/ResPtr.h>
#include <ozm_aisdk/Variable.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ai_bench {

// Devices in the model's order: device 1, device 2, device 2's block,
// device 3, device 4.
constexpr const char* kDeviceNames[] = {"IrrigationDevice1State_var", "IrrigationDevice2State_var",
                                        "IrrigationDevice2BlockState_var", "IrrigationDevice3State_var",
                                        "IrrigationDevice4State_var"};
constexpr uint32_t kDevice1 = 0, kDevice2 = 1, kBlock = 2, kDevice3 = 3, kDevice4 = 4;

inline std::string DeviceVariable(uint32_t device)
{
    return std::string("global.state.irrigation_puzzle.") + kDeviceNames[device];
}

inline std::string StreamVariable(uint32_t stream)
{
    return "global.state.irrigation_puzzle.m_Ruisseau" + std::to_string(stream) + "State_var";
}

// "<key>[i]".
inline std::string Indexed(const std::string& key, int i) { return key + "[" + std::to_string(i) + "]"; }

// A panel's states "<prefix>0:<frames> <prefix>1:<frames> ...".
inline std::string States(const char* prefix, int count, const char* frames = "4")
{
    std::string states;
    for (int i = 0; i < count; ++i)
        states += std::string(i ? " " : "") + prefix + std::to_string(i) + ":" + frames;
    return states;
}

// "<key>[i]" naming the states "<panel>.states.s<i>", i from 0 to count - 1.
inline void AddStates(KeyTable& keys, const std::string& key, const std::string& panel, int count)
{
    for (int i = 0; i < count; ++i)
        keys.push_back({Indexed(key, i), "string", panel + ".states.s" + std::to_string(i)});
}

// The model's fourteen keys, devices named as above.
inline KeyTable IrrigationKeys()
{
    const char* keys[] = {"m_IrrigationDevice1State_variable", "m_IrrigationDevice2State_variable",
                          "m_IrrigationDevice2BlockState_variable", "m_IrrigationDevice3State_variable",
                          "m_IrrigationDevice4State_variable"};
    KeyTable table;
    for (uint32_t i = 0; i < 5; ++i)
        table.push_back({keys[i], "string", DeviceVariable(i)});
    for (uint32_t s = 1; s <= 9; ++s)
        table.push_back({"m_Ruisseau" + std::to_string(s) + "State_variable", "string", StreamVariable(s)});
    return table;
}

// The keys of a node followed by the model's.
inline KeyTable WithIrrigationKeys(KeyTable keys)
{
    for (InitKey& key : IrrigationKeys())
        keys.push_back(key);
    return keys;
}

// A layer "shared.<name>" with the states (and "state_default"), so that it
// is there when a node activates.
inline void PlaceSharedLayer(const std::string& name, std::vector<std::string> states)
{
    // The layer has no pictures, which its loading reports.
    oxa::test::DebuggerCapture capture;
    ai_test::LayerRecord record;
    states.push_back("state_default");
    record.states = states;
    Bench::Place(*tavik::ResourceManager::GetSingletonInstance()->GetSharedContext(), name,
                 ai_test::MakeLayer(record));
}

// The puzzle's state: five devices and the streams as a text of nine
// "0"/"1", stream 1 first.
struct Puzzle {
    std::array<uint8_t, 5> devices{};
    std::string streams = "000000000";
};

class IrrigationBench : public Bench {
public:
    static void SetPuzzle(const Puzzle& puzzle)
    {
        for (uint32_t i = 0; i < 5; ++i)
            ai::VariableSetValue(ai::ResPtr(DeviceVariable(i).c_str()), puzzle.devices[i]);
        for (uint32_t s = 1; s <= 9; ++s)
            ai::VariableSetValue(ai::ResPtr(StreamVariable(s).c_str()), puzzle.streams[s - 1] == '1');
    }
    static Puzzle ReadPuzzle()
    {
        Puzzle puzzle;
        for (uint32_t i = 0; i < 5; ++i)
            puzzle.devices[i] = Variable<uint8_t>(DeviceVariable(i));
        for (uint32_t s = 1; s <= 9; ++s)
            puzzle.streams[s - 1] = Variable<bool>(StreamVariable(s)) ? '1' : '0';
        return puzzle;
    }
    static void SetDevice(uint32_t device, uint8_t value)
    {
        ai::VariableSetValue(ai::ResPtr(DeviceVariable(device).c_str()), value);
    }
    static void SetStream(uint32_t stream, bool value)
    {
        ai::VariableSetValue(ai::ResPtr(StreamVariable(stream).c_str()), value);
    }
    // The state a panel shows.
    static tavik::Resource* Shown(const std::string& panel)
    {
        return ai::ResPtr(panel.c_str()).Cast<tavik::PanelResource>()->GetCurrentState();
    }
    static tavik::Resource* Res(const std::string& path) { return ai::ResPtr(path.c_str()).GetPtr(); }
    void SharedLayer(const std::string& name, std::vector<std::string> states)
    {
        PlaceSharedLayer(name, std::move(states));
    }
    static std::string LayerState(const std::string& path)
    {
        ai::ResPtr layer(path.c_str());
        return ai::LayerGetCurrentStateName(layer);
    }

protected:
    void SetUp() override
    {
        Bench::SetUp();
        // The recording engine's sounds last a minute, so that each start
        // counts.
        snd_test::RecordingEngine::Get().eventHandle = 0x5000;
        snd_test::RecordingEngine::Get().eventLength = 60.0f;
        MakeStandardGlobal(*this, "w4_z02_n020");
        ai::InitAi_w4();
        ContextTable global("global");
        for (const char* name : kDeviceNames)
            global.Add(std::string("state.irrigation_puzzle.") + name, "variable", {{"type", "u8"}});
        for (uint32_t s = 1; s <= 9; ++s)
            global.Add("state.irrigation_puzzle.m_Ruisseau" + std::to_string(s) + "State_var", "variable",
                       {{"type", "bool"}});
        Describe(global);
    }
};

} // namespace ai_bench
