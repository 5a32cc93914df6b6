#pragma once

#include <ozm_aisdk/Ai.h>

#include <ozm_tavik/InputEvents.h>

#include <base/ContainerAllocator.h>

#include <cstddef>
#include <cstdint>

namespace ai {

// A capture tool for the running game: with Ctrl held, G saves the frame as
// a numbered image, S starts a movie capture and E ends it.
class AiFrameGrab : public Ai {
public:
    static constexpr std::size_t kNameSize = 256;
    static constexpr tavik::KeyEvent::KeyType KEY_E = 14;
    static constexpr tavik::KeyEvent::KeyType KEY_G = 16;
    static constexpr tavik::KeyEvent::KeyType KEY_S = 28;

    static Ai* Create();

    void OnActivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

    void OnKeyPress(const tavik::KeyEvent& event);

    // "<name>-<count, at least three digits>.<format>" and "<name>.avi";
    // false, with the name left empty, when it does not fit the buffer.
    bool MakeFrameName(char (&name)[kNameSize]) const;
    bool MakeMovieName(char (&name)[kNameSize]) const;
    uint32_t GetFrameCount() const { return m_frameCount; }

private:
    uint32_t m_frameCount = 0;
    oxa::BasicString m_frameName{"vardane4_capture"};
    oxa::BasicString m_format{"jpg"};
};

} // namespace ai
