#pragma once

// Frame captures, a run option: the frames that the preference
// "capture.frames" lists (frame numbers, as the input script counts them)
// are read back from the window as drawn before the cursor (whole, with
// the cursor and what is drawn over it, when "capture.cursor" is "true")
// and written as PNG pictures
// "frame_<number>.png" into the folder "capture.folder" names (a native
// path). The frames "capture.cursor_frames" lists are captured whole, with
// the cursor, as "frame_<number>_cursor.png" in the same run, so that one
// run serves both kinds of pictures. Without a folder nothing is captured.

#include <base/DescArg.h>

#include <cstdint>
#include <set>
#include <string>

class FrameCapture {
public:
    // Listens to the rendering module from now on.
    FrameCapture();
    ~FrameCapture();
    FrameCapture(const FrameCapture&) = delete;
    FrameCapture& operator=(const FrameCapture&) = delete;

    // The pictures written so far.
    uint32_t GetWrittenCount() const { return m_Written; }
    const std::string& GetFolder() const { return m_Folder; }

private:
    void OnBeforeCursor();
    void OnFrameDrawn();
    // The frame is captured when it is listed and drawn as far as the
    // captures are taken (`withCursor`).
    void OnDrawn(bool withCursor);
    void ReadPreferences();
    // The frame numbers of the list the preference `key` holds.
    static std::set<uint32_t> FrameList(const char* key);
    // Written as the frame's picture of "capture.cursor_frames" when `cursorList`.
    void Capture(uint32_t frame, bool cursorList);

    oxa::DescArg0<void>::FunctionMember<FrameCapture> m_BeforeCursor{this, &FrameCapture::OnBeforeCursor};
    oxa::DescArg0<void>::FunctionMember<FrameCapture> m_FrameDrawn{this, &FrameCapture::OnFrameDrawn};
    bool m_PreferencesRead = false;
    bool m_WithCursor = false;
    std::string m_Folder;
    std::set<uint32_t> m_Frames;
    std::set<uint32_t> m_CursorFrames;
    // The last frame captured before the cursor and with it.
    uint32_t m_LastFrame[2] = {0, 0};
    uint32_t m_Written = 0;
};
