// One frame of the render module with the depth of field enabled on a node
// that shows depth images (blur, focus move, look-up and mix every frame)
// against the same frame without post-processing (begin, clear, scene,
// full-viewport pass, end and swap). On the OpenGL back end over SDL's
// headless driver at 800 x 600.

#include "BenchApplication.h"

#include <ozm_tavik/DepthOfFieldEffect.h>
#include <ozm_tavik/Node.h>

#include <nevra/Node.h>


#include <memory>

namespace {

class DepthOfFieldFrameApplication : public tavik_bench::BenchApplication {
public:
    explicit DepthOfFieldFrameApplication(benchmark::State& state) : BenchApplication("depth of field benchmark", state)
    {
    }

private:
    void Release() override
    {
        Module().GetDepthOfFieldEffect().Enable(false);
        if (m_Description)
            m_Description->Deactivate();
        m_Description.reset();
    }

    void Measure() override
    {
        tavik::OrvoModuleBase& module = Module();
        // An empty node on the depth-image layer: the effect runs all its passes.
        m_Description = std::make_unique<tavik::Node>();
        const oxa::RefPtr<nevra::Node> depthImages = nevra::Node::Create();
        m_Description->AddChildToLayer(0, tavik::Node::LAYER_NODE_ZBOX, depthImages.Get());
        m_Description->Activate();
        module.GetDepthOfFieldEffect().Enable(true);
        module.UpdateCamera();
        module.RenderScene(); // compiles every pass once, samples both references
        CompareWithBareFrame(0.05);
    }

    std::unique_ptr<tavik::Node> m_Description;
};

void BM_DepthOfFieldFrameAgainstBareFrame(benchmark::State& state)
{
    tavik_bench::BenchApplication::Run<DepthOfFieldFrameApplication>(state);
}

} // namespace

BENCHMARK(BM_DepthOfFieldFrameAgainstBareFrame)
    ->Name("Ratio/DepthOfFieldFrameAgainstBareFrame")
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
