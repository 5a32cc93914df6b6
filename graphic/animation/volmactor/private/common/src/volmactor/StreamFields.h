#pragma once

#include <base/ContainerAllocator.h>
#include <base/Serializer.h>

namespace VOLMActor {

// A name in the actor streams: a block `label` holding one text.
inline void SerializeName(oxa::Serializer& s, const char* label, oxa::BasicString& name)
{
    s.Identify(label);
    s.Begin();
    oxa::SerializeString(name, s);
    s.End();
}

} // namespace VOLMActor
