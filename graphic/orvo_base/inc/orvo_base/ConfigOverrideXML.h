#pragma once

#include <base/ContainerAllocator.h>

namespace orvo {

class ConfigOverride;

// The XML form of a list of overrides: the override "c1.c2...cn" = v is the
// attribute cn="v" of the element path c1/c2/.../c(n-1). Only the override
// list takes part; registered parameters do not.

// Adds the overrides of the file at the virtual path after those already
// held. A file that cannot be opened, or is empty, adds nothing.
void LoadXMLconfigOverride(const char* fileName, ConfigOverride* overrides);
// Writes the overrides (sorted by name, which the list keeps) as the file at
// the virtual path, replacing it. A file that cannot be created receives
// nothing and nothing is raised.
void SaveXMLconfigOverride(const char* fileName, ConfigOverride* overrides);
// Adds one override per attribute of the document, depth first in document
// order; attributes whose dotted name is not a valid parameter name are
// dropped.
void ConvertXMLtoConfigOverride(const char* xmlText, ConfigOverride* overrides);
// Replaces `xmlText` with the document of the overrides, sorting the list by
// name first. Of a run of names equal without regard to case, the first is
// written. Names with no place in the form (no dot, ending with a dot, empty)
// are left out.
void ConvertConfigOverrideToXML(ConfigOverride* overrides, oxa::BasicString& xmlText);

} // namespace orvo
