#pragma once

#include <ozm_tavik/Resource.h>

#include <base/RefPtr.h>

namespace orvo {
class Effect;
}

namespace tavik {

// One named effect of a geometry's subtree, published as a child resource
// so that logic and materials can reach it by name and hand the subtree a
// replacement (the geometry then gives the replacement to every render task
// whose effect carries the name).
class PixelEffectResource : public Resource {
public:
    static const ozm_base::Class ms_class;

    // Named `name`, holding `effect` (counted; null allowed).
    PixelEffectResource(const char* name, orvo::Effect* effect);
    ~PixelEffectResource() override;

    const ozm_base::Class* GetType() const override { return &ms_class; }
    static const ozm_base::Class* GetStaticType() { return &ms_class; }

    orvo::Effect* GetEffect() const { return m_Effect.Get(); }
    void SetEffect(orvo::Effect* effect);

private:
    oxa::RefPtr<orvo::Effect> m_Effect;
};

} // namespace tavik
