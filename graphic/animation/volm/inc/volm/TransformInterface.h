#pragma once

#include <base/AllocationOperators.h>
#include <base/ContainerAllocator.h>

#include <cstdint>

namespace VOLM {

class Animation;
class TransformElement;

// What an animated object shows of itself to the animation machinery: its
// elements, found by the low 16 bits of their identifiers, and the number of
// value slots each keeps. The interface does not own the elements.
class TransformInterface {
public:
    OXA_GENERAL_ALLOCATION_OPERATORS

    using ElementMap = oxa::Map<uint16_t, TransformElement*>;
    using const_iterator = ElementMap::const_iterator;

    explicit TransformInterface(uint16_t layers) : m_Layers(layers) {}
    TransformInterface(const TransformInterface&) = delete;
    TransformInterface& operator=(const TransformInterface&) = delete;
    virtual ~TransformInterface() = default;

    // The animation in value slot `slot` reached its end.
    virtual void CurrentAnimationIsFinished(uint16_t slot) = 0;
    virtual const oxa::BasicString& GetName() const = 0;
    // Null when no element is registered under the identifier.
    virtual TransformElement* GetElement(uint16_t id) const;
    // Replaces an element registered under the same low 16 bits.
    virtual void AddElement(TransformElement* element);

    uint16_t GetMaxNumberOfLayers() const { return m_Layers; }
    const_iterator TEBegin() const { return m_Elements.begin(); }
    const_iterator TEEnd() const { return m_Elements.end(); }
    static const oxa::BasicString& GetTEName(const_iterator it);

    // A new, unnamed animation holding a linked-pose track of every element
    // that makes one, sorted by identifier; the caller owns it. Null when
    // memory runs out.
    Animation* CreateLinkedPose() const;

private:
    ElementMap m_Elements;
    uint16_t m_Layers;
};

} // namespace VOLM
