#pragma once

// Hand-written references: a set reference to a resource stored inline, as
// the archive writes it (the flag, an empty resource name, the class name,
// then the body).

#include "LoaderFixture.h"

namespace orvo_loader_test {

inline ByteBuilder& AppendInline(ByteBuilder& bytes, const char* className, const Bytes& body)
{
    return bytes.Bool(true).String("").String(className).Append(body);
}

} // namespace orvo_loader_test
