/*
 * Keeps one referenced geometry facing the camera from a per-frame handler, within the activate,
 * deactivate and init-struct hooks that Ai provides.
 */
#pragma once

#include <ozm_aisdk/Ai.h>
#include <ozm_aisdk/ResPtr.h>

#include <ozm_base/Object.h>

#include <cstdint>

namespace ai {

// Turns a geometry towards the camera every frame.
class AiBillboardingSpherical : public Ai {
public:
    static const ozm_base::Class ms_class;
    static const ozm_base::Class* GetStaticType() { return &ms_class; }
    // A derived class that does not override this reports AiBillboardingSpherical as its type,
    // since the address of ms_class is the identity returned.
    const ozm_base::Class* GetType() const override { return &ms_class; }
    static Ai* Create();

    void OnActivate() override;
    void OnDesactivate() override;
    void OnLoadInitStruct(InitStruct& init) override;

protected:
    void OnDoFrame(uint32_t deltaMs, uint32_t frameNumber);

private:
    ResPtr m_geometry;
};

} // namespace ai
