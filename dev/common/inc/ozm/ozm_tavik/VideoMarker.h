#pragma once

#include <cstdint>

namespace tavik {

class Video;

// A named point of a video's timeline that the logic places: the video emits
// its marker signal with it each time the marker's frame is shown while the
// marker is enabled. The logic makes and owns markers; a video keeps
// pointers only and never deletes one.
struct VideoMarker {
    static constexpr uint32_t kMaxNameLength = 34;

    uint32_t m_Frame = 0;
    uint8_t m_Enabled = 0;
    char m_Name[kMaxNameLength + 1] = {};
    Video* m_Video = nullptr;
    void* m_UserData = nullptr;
};

} // namespace tavik
