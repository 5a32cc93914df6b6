#include <base/DebuggerStream.h>
#include <base/TextOutputDevice.h>

#include <cstdio>
#include <cstring>

namespace oxa {

void TextOutputDeviceNull::Write(const char*) {}

void TextOutputDeviceAnsi::Write(const char* text)
{
    if (text)
        std::printf("%s", text);
}

namespace {

// The text with its terminating zero, so that a window of the debugger stream
// ends the message right there, then a flush.
void WriteAndFlush(DebuggerStream& stream, const char* text)
{
    stream.Write(text, static_cast<uint32_t>(std::strlen(text) + 1));
    stream.Flush();
}

} // namespace

void TextOutputDeviceDebugger::Write(const char* text)
{
    if (!text)
        return;
    if (DebuggerStream* stream = DebuggerStream::GetDefaultInstance()) {
        WriteAndFlush(*stream, text);
        return;
    }
    // After the default stream is gone (late at exit), reports still reach
    // the debugger through a stream of their own.
    DebuggerStream stream;
    WriteAndFlush(stream, text);
}

} // namespace oxa
