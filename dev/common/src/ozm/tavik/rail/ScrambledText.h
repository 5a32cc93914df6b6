#pragma once

#include <ozm_base/EncryptedString.h>

#include <base/ContainerAllocator.h>
#include <base/Serializer.h>

namespace tavik {

// A name field of the rail, flare and sky-reflection records: a scrambled
// string inside Begin/End.
inline void SerializeScrambledText(oxa::Serializer& serializer, oxa::BasicString& text)
{
    serializer.Begin();
    ozm_base::EncryptedString scrambled;
    if (serializer.IsWriting())
        scrambled.Set(text);
    scrambled.Serialize(serializer);
    if (serializer.IsReading())
        text = scrambled.Get();
    serializer.End();
}

} // namespace tavik
