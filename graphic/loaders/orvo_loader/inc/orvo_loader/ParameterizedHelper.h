#pragma once

#include <orvo_loader/ResourceDescriptor.h>

#include <orvo/Effect.h>
#include <orvo/Light.h>
#include <orvo/RenderMethod.h>
#include <orvo/ResourceParameterized.h>

#include <cstdint>

namespace orvo_loader {

// The description record of a parameterised resource (render method, effect,
// light): the instance name, "ClassID", "Class version", "Param Nb", then per
// parameter its "Type", its "Id" and its value as the type stores it. The
// class created is the one the identifier names, through the factory. When
// the stored class version or parameter count differs from the class's, the
// stored parameters are matched by identifier; otherwise by position. A
// stored parameter without a match, or whose type changed, is read and
// dropped.
//
// A class identifier without a creator is read to its end (the parameter
// records describe themselves) and raises UnknownClassException, so that a
// reference to it reads as unset: a render task then draws with the default
// effect and the default render method, a scene light has no light. `Kind`
// is the family of the registered name.
template <class Kind>
struct ParameterizedHelper : ResourceRecord {
    using ResourceType = orvo::ResourceParameterized;

    void Fill(orvo::ResourceParameterized& resource, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);

    uint32_t m_classID = 0;
    orvo::ResourceParameterized* m_written = nullptr;
    NewResource<orvo::ResourceParameterized> m_read;
};

using RenderMethodHelper = ParameterizedHelper<orvo::RenderMethod>;
using EffectHelper = ParameterizedHelper<orvo::Effect>;
using LightHelper = ParameterizedHelper<orvo::Light>;

} // namespace orvo_loader
