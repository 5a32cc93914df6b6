#pragma once

// What the logic fuzz programs that run over the rendering module share: a
// test world opened and started with the module, taken down in the order its
// resources need, and small helpers for building what init files may name.

#include "RunLogs.h"
#include "world/RenderModule.h"
#include "world/World.h"

#include <ozm_tavik/Node.h>
#include <ozm_tavik/Resource.h>
#include <ozm_tavik/VariableResource.h>

#include <ozm_base/Any.h>

#include <base/Exception.h>

#include <cstdlib>

namespace ai_fuzz {

// Names the resource and adds it under `parent`.
template <class T>
T* AddTo(tavik::Resource* parent, T* resource, const char* name)
{
    resource->SetName(name);
    parent->AddResource(resource);
    return resource;
}

// A variable named `name` under `parent`, holding `value`.
template <class T>
void AddVariable(tavik::Resource* parent, const char* name, const T& value)
{
    AddTo(parent, new tavik::VariableResource(), name)->InitValue(ozm_base::Any(value));
}

// Runs `step`, keeping the SDK's own errors (names that resolve to nothing,
// casts) from ending the input.
template <class Step>
void Try(Step step)
{
    try {
        step();
    } catch (const oxa::Exception&) {
    }
}

// The world a fuzz program makes once for its run, with the rendering
// module started; a world it cannot open ends the program.
class RenderFuzzWorld : public ai_test::World {
public:
    RenderFuzzWorld()
    {
        tavik::Node::Init();
        if (!Open())
            std::abort();
        Start();
        ai_fuzz::KeepCallLogs(false);
        if (!ai_test::StartRenderModule())
            std::abort();
    }
    // Taken down before the process's own statics, the rendering back end's
    // recorder among them: the contexts first, then the rendering module,
    // whose resources they hold.
    ~RenderFuzzWorld()
    {
        Close();
        ai_test::StopRenderModule();
    }
    RenderFuzzWorld(const RenderFuzzWorld&) = delete;
    RenderFuzzWorld& operator=(const RenderFuzzWorld&) = delete;
};

} // namespace ai_fuzz
