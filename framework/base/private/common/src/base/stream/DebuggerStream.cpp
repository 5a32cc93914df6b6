/*
 * Defines the DebuggerStream singleton pointer, initially null, and creates its default instance.
 */
#include <base/DebuggerStream.h>

namespace oxa {

DebuggerStream* DebuggerStream::ms_SingletonInstance = nullptr;

DebuggerStream* DebuggerStream::CreateDefaultInstance() { return SingletonCreator::CreateStatic<DebuggerStream>(); }

} // namespace oxa
