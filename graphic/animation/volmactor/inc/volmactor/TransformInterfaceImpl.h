#pragma once

#include <volm/TransformInterface.h>

#include <cstdint>

namespace VOLMActor {

class Actor;

// The face an actor shows to its mixer: the elements of its bones, emitters
// and channels, and the notification that a layer slot's clip ended.
class TransformInterfaceImpl : public VOLM::TransformInterface {
public:
    TransformInterfaceImpl(uint16_t layers, Actor* owner) : TransformInterface(layers), m_Owner(owner) {}

    void CurrentAnimationIsFinished(uint16_t slot) override;
    const oxa::BasicString& GetName() const override;

private:
    Actor* m_Owner;
};

} // namespace VOLMActor
