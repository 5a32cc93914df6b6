#include <orvo_recording/Recorder.h>

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace orvo_recording {

namespace {

constexpr std::size_t kLineCapacity = 512;

// Whether `format` holds no conversion but %u, %d, %s and %%: the common
// lines, which FormatPlain writes.
bool IsPlain(const char* format)
{
    for (const char* c = std::strchr(format, '%'); c != nullptr; c = std::strchr(c + 2, '%')) {
        if (c[1] != 'u' && c[1] != 'd' && c[1] != 's' && c[1] != '%')
            return false;
    }
    return true;
}

// Formats a plain line as vsnprintf would, without its stream machinery:
// every platform call of a frame logs one.
std::size_t FormatPlain(char (&line)[kLineCapacity], const char* format, va_list arguments)
{
    // vsnprintf keeps the first kLineCapacity - 1 characters; so does this.
    char* out = line;
    char* const end = line + kLineCapacity - 1;
    auto put = [&](const char* text, std::size_t size) {
        const std::size_t room = static_cast<std::size_t>(end - out);
        const std::size_t taken = size < room ? size : room;
        std::memcpy(out, text, taken);
        out += taken;
    };
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%') {
            const char* run = c;
            while (c[1] != '\0' && c[1] != '%')
                ++c;
            put(run, static_cast<std::size_t>(c - run) + 1);
            continue;
        }
        char number[16];
        switch (*++c) {
        case 'u': {
            const auto result = std::to_chars(number, number + sizeof number, va_arg(arguments, unsigned));
            put(number, static_cast<std::size_t>(result.ptr - number));
            break;
        }
        case 'd': {
            const auto result = std::to_chars(number, number + sizeof number, va_arg(arguments, int));
            put(number, static_cast<std::size_t>(result.ptr - number));
            break;
        }
        case 's': {
            const char* text = va_arg(arguments, const char*);
            if (text == nullptr)
                text = "(null)"; // as the C library spells a null string
            put(text, std::strlen(text));
            break;
        }
        default: // '%'
            put("%", 1);
            break;
        }
    }
    *out = '\0';
    return static_cast<std::size_t>(out - line);
}

} // namespace

Recorder& Recorder::Get()
{
    static Recorder recorder;
    return recorder;
}

void Recorder::Record(const char* format, ...)
{
    if (!m_keepCalls)
        return;
    char line[kLineCapacity];
    std::size_t length = 0;
    va_list arguments;
    va_start(arguments, format);
    if (IsPlain(format)) {
        length = FormatPlain(line, format, arguments);
    } else {
        std::vsnprintf(line, sizeof line, format, arguments);
        length = std::strlen(line);
    }
    va_end(arguments);
    Keep(std::string_view(line, length));
}

void Recorder::RecordLine(std::string_view line)
{
    if (m_keepCalls)
        Keep(line);
}

void Recorder::Keep(std::string_view line)
{
    // A line emptied by Reset lends its storage to the next one.
    if (m_spare.empty()) {
        m_calls.emplace_back(line);
    } else {
        m_calls.push_back(std::move(m_spare.back()));
        m_spare.pop_back();
        m_calls.back().assign(line);
    }
}

std::vector<std::string> Recorder::TakeCalls()
{
    std::vector<std::string> calls;
    calls.swap(m_calls);
    return calls;
}

std::vector<std::string> Recorder::GetCallsStartingWith(const char* prefix) const
{
    std::vector<std::string> calls;
    const std::size_t length = std::strlen(prefix);
    for (const std::string& call : m_calls) {
        if (call.compare(0, length, prefix) == 0)
            calls.push_back(call);
    }
    return calls;
}

void Recorder::Reset()
{
    // The lines' storage is kept for the next ones: a test or a benchmark
    // that resets every frame logs the same lines again. A long log keeps
    // no more than a frame's worth.
    constexpr std::size_t kSpareLines = 4096;
    for (std::string& call : m_calls) {
        if (m_spare.size() == kSpareLines)
            break;
        m_spare.push_back(std::move(call));
    }
    m_calls.clear();
    m_keepCalls = true;
    m_refuseMemoryBudget = false;
    m_failDeviceCreation = false;
    m_swapFails = false;
}

} // namespace orvo_recording
