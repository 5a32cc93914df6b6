#pragma once

#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Object.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace orvo {
class Matrix;
} // namespace orvo

namespace nevra {

// The drawable object of a node: levels of detail in the order added. Every
// render task draws with the node's global matrix resource, and every
// world-space volume follows the node's matrix.
class GeometricInstance final : public Object {
public:
    static GeometricInstance* Create();

    static const char* ClassName() { return "nevra::GeometricInstance"; }
    const char* GetClassName() const override { return ClassName(); }
    GeometricInstance* Clone(orvo::EnumCloneType type) override;
    void AcceptVisitor(Node* node, NodeVisitor* visitor) override;
    void OnRefreshMatrix(const oxa::Matrix44& globalMatrix) override;
    GeometricInstance* GetGeometricInstance() override { return this; }
    // Starts the reads a walk that culls or picks makes of level 0.
    void ReadAhead() const
    {
        if (!m_lods.empty())
            m_lods.front()->ReadAhead();
    }

    // The level must not be null.
    void AddLOD(GeometricInstanceLOD* lod);
    uint32_t GetNumberOfLOD() const { return static_cast<uint32_t>(m_lods.size()); }
    GeometricInstanceLOD* GetLOD(uint32_t index) const { return m_lods[index].Get(); }

    void SetIsVisible(bool visible) { m_isVisible = visible; }
    bool GetIsVisible() const { return m_isVisible; }

    // Connects the matrix to that bone in every task whose primitive knows it.
    void ConnectSkinningMatrix(const char* boneName, orvo::Matrix* matrix);

    template <class Functor>
    void ForEachRenderTask(Functor& functor)
    {
        for (oxa::RefPtr<GeometricInstanceLOD>& lod : m_lods) {
            if (lod)
                lod->ForEachRenderTask(functor);
        }
    }

protected:
    void SetNode(Node* node) override;

private:
    GeometricInstance() = default;
    ~GeometricInstance() override = default;

    std::vector<oxa::RefPtr<GeometricInstanceLOD>> m_lods;
    bool m_isVisible = true;
};

} // namespace nevra
