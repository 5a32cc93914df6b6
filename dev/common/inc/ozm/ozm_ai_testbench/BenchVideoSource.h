#pragma once

// The framework's scripted video decoder with each video's frame count
// taken from its table row.

#include "ScriptedVideoSource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ai_bench {

class BenchVideoSource : public tavik_test::ScriptedSource {
public:
    void SetFrames(const std::string& video, uint32_t frames) { m_ByVideo[video] = frames; }
    std::unique_ptr<tavik::VideoHandle> Open(tavik::Video* video, uint32_t flags) override;

    static BenchVideoSource* Current() { return ms_current; }
    static void SetCurrent(BenchVideoSource* source) { ms_current = source; }

private:
    std::map<std::string, uint32_t> m_ByVideo;
    static BenchVideoSource* ms_current;
};

} // namespace ai_bench
