/*
 * Keeps a block of OpenGL display lists that belongs to one context, known by its serial. A caller
 * tries Call first and, when that returns false, draws between BeginRecording and EndRecording.
 * Names are generated at the first recording in a context, and Invalidate makes the lists record
 * anew without giving the names up.
 */
#include <orvo_gl/DisplayLists.h>

#include <orvo_gl/platform/sdl/WindowSystem.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <iterator>

namespace orvo_gl {

DisplayLists::DisplayLists(uint32_t count) : m_count(std::min(count, kMaxCount)) {}

DisplayLists::~DisplayLists()
{
    Delete();
}

void DisplayLists::Resize(uint32_t count)
{
    Delete();
    m_count = std::min(count, kMaxCount);
}

bool DisplayLists::Call(uint32_t index) const
{
    if (index >= m_count || !m_recorded[index] || m_context != GetCurrentContextSerial())
        return false;
    glCallList(m_base + index);
    return true;
}

bool DisplayLists::BeginRecording(uint32_t index)
{
    if (index >= m_count || !Acquire())
        return false;
    // The commands also run while they are compiled, so the draw being recorded needs no Call
    // afterwards.
    glNewList(m_base + index, GL_COMPILE_AND_EXECUTE);
    return true;
}

void DisplayLists::EndRecording(uint32_t index)
{
    glEndList();
    m_recorded[index] = true;
}

void DisplayLists::Invalidate()
{
    std::fill(std::begin(m_recorded), std::end(m_recorded), false);
}

bool DisplayLists::Acquire()
{
    const uint32_t serial = GetCurrentContextSerial();
    if (serial == 0)
        return false;
    if (m_base != 0 && m_context == serial)
        return true;
    // Made under a context that is gone, the old names are not ours here.
    Invalidate();
    m_base = glGenLists(static_cast<GLsizei>(m_count));
    m_context = m_base != 0 ? serial : 0;
    return m_base != 0;
}

void DisplayLists::Delete()
{
    // Names of another context are dropped undeleted, as the same numbers here may be other lists.
    if (m_base != 0 && m_context == GetCurrentContextSerial())
        glDeleteLists(m_base, static_cast<GLsizei>(m_count));
    m_base = 0;
    m_context = 0;
    Invalidate();
}

} // namespace orvo_gl
