#pragma once

// The block world with the framework's scene started, for the families that
// drive scene resources: resources are added to a context by name, commands
// run as scripts run them, and the rendering module, if a test started it,
// goes at the end.

#include "BlockWorld.h"
#include "RenderModule.h"

#include <ozm_tavik/Context.h>
#include <ozm_tavik/Node.h>

#include <string>

namespace ai_test {

class SceneWorld : public BlockWorld {
protected:
    void SetUp() override
    {
        tavik::Node::Init();
        BlockWorld::SetUp();
        m_Global = Manager()->GetGlobalContext();
    }
    void TearDown() override
    {
        BlockWorld::TearDown();
        StopRenderModule();
        tavik::Node::DeInit();
    }

    // Adds the resource under `name` to the context (the global one unless
    // told otherwise).
    void Add(tavik::Resource* resource, const char* name, tavik::Context* context = nullptr)
    {
        resource->SetName(name);
        (context ? context : m_Global)->AddResource(resource);
    }
    static std::string Run(const std::string& command)
    {
        oxa::BasicString result;
        ai::CommandManager::Execute(command.c_str(), result);
        return result.c_str();
    }

    tavik::Context* m_Global = nullptr;
};

} // namespace ai_test
