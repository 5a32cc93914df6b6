/*
 * Clones a parameterized resource by creating an object of the same class id and copying the
 * parameters one by one, and drops its signal connections on destruction. A shared clone is the
 * object itself.
 */
#include <orvo/ResourceParameterized.h>

#include <orvo/Parameter.h>
#include <orvo/ResourceParameterizedFactory.h>

namespace orvo {

ResourceParameterized::~ResourceParameterized()
{
    m_signal.DisconnectAll();
}

void ResourceParameterized::CloneParameters(ResourceParameterized* target, EnumCloneType kind)
{
    // This object's list supplies the offsets for both sides, so target must have the same class
    // layout.
    ParameterList* list = GetParameterList();
    const uint32_t count = list->GetParamNb();
    for (uint32_t index = 0; index < count; ++index)
        list->GetParameter(index, this)->CloneValue(list->GetParameter(index, target), kind);
}

Resource* ResourceParameterized::CloneThroughFactory(EnumCloneType kind)
{
    switch (kind) {
    case CLONE_SHARED:
        return this;
    case CLONE_DEEP: {
        ResourceParameterized* copy = ResourceParameterizedFactory::Create(GetClassID());
        if (copy)
            CloneParameters(copy, kind);
        // Null when the factory cannot create the class.
        return copy;
    }
    }
    return nullptr;
}

bool ResourceParameterized::IsAddressInside(const void* parameter, const void* begin, const void* end)
{
    // The range is half open: begin is inside, end is not.
    const auto address = reinterpret_cast<uintptr_t>(parameter);
    return address >= reinterpret_cast<uintptr_t>(begin) && address < reinterpret_cast<uintptr_t>(end);
}

} // namespace orvo
