#pragma once

#include <ozm_base/Object.h>

#include <cstdint>

namespace ai {

// What a geometry or widget carries for the hand cursor: the contextual state
// the hand takes over it (0, the state of a fresh record, means none of its
// own).
class GeometryUserData : public ozm_base::Object {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    const ozm_base::Class* GetType() const override { return &ms_class; }

    GeometryUserData() = default;
    explicit GeometryUserData(uint32_t state) : m_contextualCursorState(state) {}

    uint32_t GetContextualCursorState() const { return m_contextualCursorState; }
    void SetContextualCursorState(uint32_t state) { m_contextualCursorState = state; }

private:
    uint32_t m_contextualCursorState = 0;
};

} // namespace ai
