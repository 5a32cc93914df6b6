#include <base/GenericWriter.h>

#include <base/Stream.h>

namespace oxa {

GenericWriter::~GenericWriter()
{
    if (OutputStream* stream = GetStream()) {
        try {
            stream->Flush();
        } catch (...) {
            // A destructor must not throw; an owner that needs to know that the
            // bytes arrived flushes the stream itself before destroying the
            // writer.
        }
    }
}

} // namespace oxa
