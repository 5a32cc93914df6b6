#pragma once

#include <ozm_tavik/AfterEffect.h>
#include <ozm_tavik/AfterEffectView.h>
#include <ozm_tavik/Resource.h>

#include <base/AllocationOperators.h>

#include <memory>

namespace tavik {

class GeometryResource;
class TextureEffectBaseResource;

// Maps the picture onto a list of geometries seen through a camera of its
// own; everything outside them stays cleared.
class WarpEffect : public AfterEffect {
public:
    WarpEffect() = default;
    // A still enabled effect runs its DeInit first.
    ~WarpEffect() override;

    const char* Name() const override { return "WarpEffect"; }
    void Init() override;
    // Also hides every geometry.
    void DeInit() override;
    void Render(orvo::Texture* bufferIn, orvo::Texture* bufferOut, nevra::Node* camera) override;

    // Null is ignored. The geometries are not owned: one destroyed while
    // listed (its context unloaded first) leaves the list.
    void AddGeometry(GeometryResource* geometry);
    void RemoveAllGeometry() { m_Geometries.clear(); }
    uint32_t GetGeometryCount() const { return static_cast<uint32_t>(m_Geometries.size()); }

private:
    using DeleteSlot = Resource::DeleteSignal::Descriptor::FunctionMember<WarpEffect>;
    struct Listed {
        GeometryResource* geometry;
        TextureEffectBaseResource* target;
        std::unique_ptr<DeleteSlot> deleted;
    };

    void OnGeometryDeleted(Resource* geometry);

    oxa::Vector<Listed> m_Geometries;
    AfterEffectView m_View;
};

} // namespace tavik
