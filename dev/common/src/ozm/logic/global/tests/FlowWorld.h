#pragma once

// The logic world with what the node-flow classes read: state variables
// made on demand under "global.state", objects of a class made directly
// from an init text (so that they outlive context changes, as the global
// context's objects do), change requests made as the logic makes them, and
// frames of any length sent straight to the per-frame signal.

#include "world/LogicWorld.h"

#include <ozm_aisdk/ContextServices.h>
#include <ozm_aisdk/Engine.h>
#include <ozm_aisdk/InitStruct.h>

#include <ozm_tavik/ContainerResource.h>
#include <ozm_tavik/VariableResource.h>

#include <memory>
#include <string>

namespace ai_logic_test {

class FlowWorld : public LogicWorld {
protected:
    // The variable "global.state.<path>" with its starting value; the
    // groups on the way are made as needed.
    void StateVariable(const std::string& path, const ozm_base::Any& value)
    {
        std::string parent = "global.state";
        std::string rest = path;
        for (std::size_t dot = rest.find('.'); dot != std::string::npos; dot = rest.find('.')) {
            const std::string group = rest.substr(0, dot);
            if (!tavik::Resource::GetResource((parent + "." + group).c_str())) {
                auto* container = tavik::ContainerResource::Create();
                container->SetName(group.c_str());
                ai::ResPtr(parent.c_str()).Cast<tavik::ContainerResource>()->AddChild(container);
            }
            parent += "." + group;
            rest = rest.substr(dot + 1);
        }
        auto* variable = new tavik::VariableResource();
        variable->SetName(rest.c_str());
        variable->InitValue(value);
        ai::ResPtr(parent.c_str()).Cast<tavik::ContainerResource>()->AddChild(variable);
    }
    template <class T>
    static T State(const std::string& path)
    {
        T value{};
        ai::VariableGetValue(ai::ResPtr(("global.state." + path).c_str()), value);
        return value;
    }

    // An object of T read from the init text, not yet activated.
    template <class T>
    std::unique_ptr<T> Make(const std::string& init)
    {
        m_Data.WriteText("init/flow.ai", init);
        auto object = std::make_unique<T>();
        ai::InitStruct reader("/gamedata/init/flow.ai");
        object->OnLoadInitStruct(reader);
        return object;
    }

    // A change asked for as the logic asks for it, through the veto signal,
    // and the manager's step after it.
    void RequestChange(uint32_t world, uint32_t zone, uint32_t node)
    {
        ai::ContextChange(world, zone, node);
        Manager()->Update();
    }
    // A node that holds only the test class's object.
    void AddNode(uint8_t world, uint8_t zone, uint16_t node)
    {
        WriteNode(world, zone, node, "plain", "node_type(normal)\nfov(60)\n", "{orientations\n}\n");
    }

    // One per-frame emission of `elapsed` milliseconds, beyond the engine's
    // own cap on a frame's step.
    void Step(uint32_t elapsed) { ai::EngineGetSignalDoFrame().Emit(elapsed, ++m_FrameNumber); }

    // Engine frames over `ms` milliseconds, each within the engine's cap,
    // with the manager's step after each.
    void Wait(uint32_t ms)
    {
        for (; ms > 100; ms -= 100) {
            Frame(100);
            Manager()->Update();
        }
        Frame(ms);
        Manager()->Update();
    }

    uint32_t m_FrameNumber = 0;
};

} // namespace ai_logic_test
