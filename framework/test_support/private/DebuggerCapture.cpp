/*
 * Diverts debugger output and user questions to the innermost living capture. g_Current heads a
 * chain linked through m_Outer: the constructor pushes onto it, the destructor pops and puts back
 * the functions it found, so captures must go in the reverse order of their making. One mutex
 * guards the chain and what the captures collect. The receiving functions lock it too, so code
 * holding it must not send debugger output or ask a question itself.
 */
#include <test_support/DebuggerCapture.h>

#include <base/ProviderDebugger.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace oxa::test {

namespace {
// The debugger output takes a plain function, so the capture receiving it is
// found here; messages may come from any thread.
std::mutex g_Mutex;
DebuggerCapture* g_Current = nullptr;

// A copy of a field the receiving functions write, taken under the lock.
template <class T>
T ReadLocked(const T& field)
{
    const std::lock_guard<std::mutex> lock(g_Mutex);
    // The copy is made before the lock is released, so a message arriving meanwhile cannot change
    // a string while it is being read.
    return field;
}
} // namespace

DebuggerCapture::DebuggerCapture()
{
    const std::lock_guard<std::mutex> lock(g_Mutex);
    m_Outer = g_Current;
    g_Current = this;
    m_PreviousOutput = DebuggerProvider::SetOutputFunction(&DebuggerCapture::Receive);
    // A test that scripts the answers itself keeps its presenter.
    m_PreviousPresenter = QueryDevice::SetPresenter(&DebuggerCapture::Answer);
    // With no earlier presenter, or with the one an enclosing capture installed, Answer stays in
    // place.
    if (m_PreviousPresenter && m_PreviousPresenter != &DebuggerCapture::Answer)
        QueryDevice::SetPresenter(m_PreviousPresenter);
}

DebuggerCapture::~DebuggerCapture()
{
    const std::lock_guard<std::mutex> lock(g_Mutex);
    DebuggerProvider::SetOutputFunction(m_PreviousOutput);
    QueryDevice::SetPresenter(m_PreviousPresenter);
    g_Current = m_Outer;
}

void DebuggerCapture::Receive(const char* message)
{
    const std::lock_guard<std::mutex> lock(g_Mutex);
    DebuggerCapture* const capture = g_Current;
    if (!capture || !message)
        return;
    const std::size_t length = std::strlen(message);
    ++capture->m_Messages;
    capture->m_Bytes += length;
    // A message crossing the limit is cut: with 65000 bytes kept, one of 1000 bytes adds only its
    // first 536.
    if (capture->m_Text.size() < kKeptBytes)
        capture->m_Text.append(message, std::min(length, kKeptBytes - capture->m_Text.size()));
}

uint32_t DebuggerCapture::Answer(const QueryDevice::Question& question)
{
    const std::lock_guard<std::mutex> lock(g_Mutex);
    if (DebuggerCapture* const capture = g_Current) {
        ++capture->m_QuestionCount;
        // A question is kept whole or not at all, depending on how much text is already there.
        if (capture->m_Questions.size() < kKeptBytes) {
            capture->m_Questions.append(question.caption ? question.caption : "").append("\n");
            capture->m_Questions.append(question.text ? question.text : "").append("\n");
        }
    }
    return question.defaultAnswer;
}

std::string DebuggerCapture::Text() const
{
    return ReadLocked(m_Text);
}

std::size_t DebuggerCapture::MessageCount() const
{
    return ReadLocked(m_Messages);
}

std::size_t DebuggerCapture::ByteCount() const
{
    return ReadLocked(m_Bytes);
}

std::string DebuggerCapture::Questions() const
{
    return ReadLocked(m_Questions);
}

std::size_t DebuggerCapture::QuestionCount() const
{
    return ReadLocked(m_QuestionCount);
}

void DebuggerCapture::Clear()
{
    const std::lock_guard<std::mutex> lock(g_Mutex);
    m_Text.clear();
    m_Messages = 0;
    m_Bytes = 0;
    m_Questions.clear();
    m_QuestionCount = 0;
}

} // namespace oxa::test
