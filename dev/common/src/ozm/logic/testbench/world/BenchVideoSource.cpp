/*
 * Sets m_Frames by the video's name before handing over to ScriptedSource::Open; a null video or a
 * name m_ByVideo lacks gets 10.
 */
#include <ozm_ai_testbench/BenchVideoSource.h>

#include <ozm_tavik/Video.h>

namespace ai_bench {

BenchVideoSource* BenchVideoSource::ms_current = nullptr;

std::unique_ptr<tavik::VideoHandle> BenchVideoSource::Open(tavik::Video* video, uint32_t flags)
{
    const auto found = video ? m_ByVideo.find(std::string_view(video->GetName())) : m_ByVideo.end();
    m_Frames = found == m_ByVideo.end() ? 10 : found->second;
    return ScriptedSource::Open(video, flags);
}

} // namespace ai_bench
