// Panel and animated-panel records from arbitrary bytes: the binary records
// (states container, orientations, frame orientations, both kinds of depth
// providers) read through the resource loader's factories, and the text
// descriptions read by LoadParameters; each panel read is then shown in
// every state, driven through video frames and frustum states, activated
// and deactivated inside a node context.
//
// Input: bit 0 of the first byte picks the class (0 panel, 1 animated
// panel), bit 1 the form (0 binary, 1 text); the rest is the stream (with
// its byte-order header) or the description text. The context's folder
// does not exist, so binary records reach no real files.

#include "FuzzSetup.h"

#include <ozm_tavik/AnimatedPanel.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/PanelResource.h>

#include <base/ParsedFile.h>
#include <base/Parser.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

namespace {

void Exercise(tavik::PanelResource& panel)
{
    panel.Activate();
    std::list<tavik::Resource*> states;
    panel.EnumerateStates(states);
    for (tavik::Resource* state : states) {
        panel.SetState(state);
        for (uint32_t frame : {0u, 1u, 2u, 3u, 1000u, 0xFFFFFFFFu})
            panel.OnVideoFrameChanged(state, frame);
    }
    panel.SetOrientation(10.0f, 20.0f);
    panel.SetDepth(3.0f);
    panel.ShowWireframe(true);
    for (auto state : {tavik::FrustumState::INSIDE, tavik::FrustumState::NEAR, tavik::FrustumState::OUTSIDE})
        panel.FrustumState(state);
    tavik::PanelOptimizer::GetSingletonInstance()->UpdateFrustum();
    if (auto* animated = dynamic_cast<tavik::AnimPanelResource*>(&panel)) {
        animated->SetState(static_cast<tavik::Resource*>(nullptr));
        animated->OnDoFrame(40, 1);
    }
    panel.Clear();
    panel.Deactivate();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace tavik_fuzz;
    static const Setup setup(kOrvo | kNevra | kOrvoLoader | kNevraLoader);
    if (!Accept(size))
        return 0;
    const bool animated = data[0] & 1;
    const bool text = data[0] & 2;

    ScratchContext context;
    tavik::Resource* resource = context.Load([&]() -> tavik::Resource* {
        if (!text) {
            return ReadRecord(animated ? tavik::AnimPanelResource::ResourceID() : tavik::PanelResource::ResourceID(),
                              data + 1, size - 1);
        }
        std::unique_ptr<oxa::ParsedFile> file(
            oxa::Parser::ParseText(reinterpret_cast<const char*>(data + 1), size - 1, "fuzz.dsc"));
        auto* panel = animated ? new tavik::AnimPanelResource() : new tavik::PanelResource();
        panel->SetName("fuzz");
        if (file)
            panel->LoadParameters(file.get(), nullptr);
        return panel;
    });
    if (context.Adopt(resource)) {
        if (auto* panel = dynamic_cast<tavik::PanelResource*>(resource))
            Exercise(*panel);
    }
    tavik::PanelOptimizer::DestroySingletonInstance();
    return 0;
}
