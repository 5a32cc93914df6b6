// Arbitrary video records (what follows the class identifier of a class-41
// file, behind the stream's byte-order header), with the keyframe resource
// they may carry, then the video's keyframe queries and a play of it with
// no decoder installed: a record that reads never breaks what follows.

#include "FuzzSetup.h"

#include <ozm_tavik/Engine.h>
#include <ozm_tavik/PanelOptimizer.h>
#include <ozm_tavik/Video.h>
#include <ozm_tavik/VideoManager.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const tavik_fuzz::Setup setup(0);
    if (!tavik_fuzz::Accept(size))
        return 0;
    std::unique_ptr<tavik::Resource> resource(tavik_fuzz::ReadRecord(tavik::Video::ResourceID(), data + 1, size - 1));
    if (!resource || !resource->IsInstanceOf(tavik::Video::GetStaticType()))
        return 0;
    auto* video = static_cast<tavik::Video*>(resource.get());
    std::vector<tavik::Resource*> keyframes;
    video->EnumerateKeyframes(keyframes);
    video->NextKeyframe();
    video->PrevKeyframe();
    video->Loop((data[0] & 1) != 0);
    video->OptimizationType(static_cast<tavik::EOptimizationType>(data[0] % 5));
    video->Play();
    for (uint32_t frame = 1; frame <= 3; ++frame)
        video->DoFrameFunc(40, frame);
    video->FrustumState(data[0] % 3);
    video->Stop();
    resource.reset();
    tavik::VideoManager::DestroySingletonInstance();
    tavik::PanelOptimizer::DestroySingletonInstance();
    tavik::Engine::DestroySingletonInstance();
    return 0;
}
