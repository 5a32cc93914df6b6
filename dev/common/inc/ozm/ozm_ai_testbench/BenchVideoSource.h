#pragma once

// The framework's scripted video decoder with each video's frame count
// taken from its table row.

#include "ScriptedVideoSource.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ai_bench {

class BenchVideoSource : public tavik_test::ScriptedSource {
public:
    // A node's videos are loaded again at every entry: the name is kept
    // once, and then only looked up.
    void SetFrames(const char* video, uint32_t frames)
    {
        const auto found = m_ByVideo.find(std::string_view(video));
        if (found != m_ByVideo.end())
            found->second = frames;
        else
            m_ByVideo.emplace(video, frames);
    }
    std::unique_ptr<tavik::VideoHandle> Open(tavik::Video* video, uint32_t flags) override;

    static BenchVideoSource* Current() { return ms_current; }
    static void SetCurrent(BenchVideoSource* source) { ms_current = source; }

private:
    // Looked up by the name a video holds, without a copy of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> m_ByVideo;
    static BenchVideoSource* ms_current;
};

} // namespace ai_bench
