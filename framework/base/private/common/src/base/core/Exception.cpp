/*
 * Copies the message into the exception itself, bounded by kSize.
 */
#include <base/Exception.h>
#include <base/String.h>

namespace oxa {

bool Exception::ms_showWarnings = true;

Exception::Exception(const char* message)
{
    StringCopy(m_Message, message, kSize, kSize);
}

} // namespace oxa
