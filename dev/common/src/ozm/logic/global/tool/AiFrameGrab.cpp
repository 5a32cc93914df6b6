/*
 * Hears the keyboard while the logic is active and, with Ctrl held, turns G into a single frame
 * grab and S and E into the start and end of a movie capture. File names are built from the
 * settings read at load, and the frame number moves on with each grab so that successive grabs do
 * not share a name. A name too long for the buffer costs a warning and no capture.
 */
#include <ozm_ai_global/AiFrameGrab.h>

#include <ozm_ai_tavik/LogicClass.h>

#include <ozm_aisdk/InitStruct.h>
#include <ozm_aisdk/Input.h>
#include <ozm_aisdk/MovieCapture.h>
#include <ozm_aisdk/Warning.h>

#include <cstdio>

namespace ai {

namespace {

// A name cut to the buffer would write over another capture: it is
// refused instead.
template <class... Args>
bool FormatName(char (&name)[AiFrameGrab::kNameSize], const char* format, Args... args)
{
    // snprintf returns the length the whole text needs, without its terminator, or a negative
    // value on an encoding error. A length equal to the buffer size is therefore already one too
    // long.
    const int length = std::snprintf(name, sizeof name, format, args...);
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof name)
        return true;
    name[0] = '\0';
    return false;
}

} // namespace

Ai* AiFrameGrab::Create() { return CreateLogic<AiFrameGrab>(); }

void AiFrameGrab::OnLoadInitStruct(InitStruct& init)
{
    init.ReadMember("m_frameCount", m_frameCount, 0u);
    init.ReadMember("m_frameName", m_frameName, oxa::BasicString("vardane4_capture"));
    init.ReadMember("m_format", m_format, oxa::BasicString("jpg"));
}

// The keys are heard in every input mode.
void AiFrameGrab::OnActivate()
{
    Connect(InputGetSignalKey(INPUT_CATEGORY_ALWAYS), this, &AiFrameGrab::OnKeyPress, 0);
}

bool AiFrameGrab::MakeFrameName(char (&name)[kNameSize]) const
{
    // The number is padded to at least three digits: frame 7 ends in "-007", frame 1000 in
    // "-1000".
    return FormatName(name, "%s-%03u.%s", m_frameName.c_str(), m_frameCount, m_format.c_str());
}

bool AiFrameGrab::MakeMovieName(char (&name)[kNameSize]) const
{
    // There is no number here, so each movie capture under the same settings asks for the same
    // name.
    return FormatName(name, "%s.avi", m_frameName.c_str());
}

void AiFrameGrab::OnKeyPress(const tavik::KeyEvent& event)
{
    // The modifier is tested as a bit, so Ctrl together with other modifiers also passes.
    if (!(event.m_Modifiers & tavik::KeyEvent::MODIFIER_CTRL))
        return;
    char name[kNameSize];
    switch (event.m_Key) {
    case KEY_G:
        if (!MakeFrameName(name)) {
            AI_WARNING("AiFrameGrab: the frame name \"%s\" does not fit %zu characters; no frame is grabbed.",
                       m_frameName.c_str(), kNameSize - 1);
            return;
        }
        MovieGrabFrame(name);
        // Reached only after a grab was asked for; a refused name returns earlier and uses up no
        // number.
        ++m_frameCount;
        break;
    case KEY_S:
        if (!MakeMovieName(name)) {
            AI_WARNING("AiFrameGrab: the movie name \"%s\" does not fit %zu characters; no capture starts.",
                       m_frameName.c_str(), kNameSize - 1);
            return;
        }
        MovieBeginCapture(name);
        break;
    case KEY_E:
        MovieEndCapture();
        break;
    default:
        break;
    }
}

} // namespace ai
