#pragma once

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cstdint>

namespace ai::detail {

// A count read from a save-game block is believed only when the data left
// can still hold that many items of at least `bytesEach` bytes: a damaged
// count is refused before it sizes anything.
inline void CheckSaveBlockCount(const oxa::Serializer& serializer, uint32_t count, uint32_t bytesEach,
                                const char* what)
{
    if (static_cast<uint64_t>(count) * bytesEach > serializer.GetTextCapacity())
        throw oxa::Exception(what);
}

// The reading form of a service's Serialize: the block read whole into its
// staged form, then applied, so that bad data changes nothing. False, doing
// nothing, when the serializer writes.
template <class Service>
bool ReadAndApplySaveBlock(Service& service, oxa::Serializer& serializer)
{
    if (!serializer.IsReading())
        return false;
    typename Service::SaveBlock block;
    Service::ReadSaveBlock(serializer, block);
    service.ApplySaveBlock(block);
    return true;
}

} // namespace ai::detail
