#pragma once

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdint>

namespace tavik {

// A count read from a record is believed only when the stream can still
// hold that many items of at least `bytesEach` bytes: a corrupt count is
// refused before it sizes an allocation.
inline void CheckRecordCount(const oxa::Serializer& serializer, uint32_t count, uint32_t bytesEach, const char* what)
{
    if (static_cast<uint64_t>(count) * bytesEach > serializer.GetTextCapacity())
        throw oxa::Exception(what);
}

} // namespace tavik
