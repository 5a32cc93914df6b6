#pragma once

#include <nevra/Object.h>

#include <base/BoundingVolume.h>
#include <base/RefPtr.h>

namespace orvo {
class Light;
} // namespace orvo

namespace nevra {

// Places a rendering-core light in the tree. It keeps a world-space copy of
// the core light's bounding volume, which the lighted render walk tests
// against render tasks; the core light's own volume is never modified.
class Light : public Object {
public:
    // The core light may be null; null only when memory is out.
    static Light* Create(orvo::Light* light);

    static const char* ClassName() { return "nevra::Light"; }
    const char* GetClassName() const override { return ClassName(); }
    // Detached, over the same core light, volume built anew.
    Light* Clone(orvo::EnumCloneType type) override;
    void AcceptVisitor(Node* node, NodeVisitor* visitor) override;
    void OnRefreshMatrix(const oxa::Matrix44& globalMatrix) override;

    orvo::Light* GetLight() const;
    void SetLight(orvo::Light* light);
    // Null when the light has no core light or its core light no volume.
    oxa::BoundingVolume* GetTransformedBoundingVolume() const { return m_transformedBoundingVolume.Get(); }
    void BuildTransformedBoundingVolume();

protected:
    void SetNode(Node* node) override;

private:
    explicit Light(orvo::Light* light);
    ~Light() override;

    oxa::RefPtr<orvo::Light> m_light;
    oxa::RefPtr<oxa::BoundingVolume> m_transformedBoundingVolume;
};

} // namespace nevra
