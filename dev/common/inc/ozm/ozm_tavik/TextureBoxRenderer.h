#pragma once

#include <cstdint>
#include <vector>

namespace orvo {
class RenderMethod;
} // namespace orvo

namespace tavik {

class TextureBox;

// Keeps the texture boxes that are active, in registration order, and
// hears when a box changed its state. The render module installs its
// renderer while it runs; without one, boxes load and switch states but
// nothing registers.
class TextureBoxRenderer {
public:
    TextureBoxRenderer() = default;
    TextureBoxRenderer(const TextureBoxRenderer&) = delete;
    TextureBoxRenderer& operator=(const TextureBoxRenderer&) = delete;
    virtual ~TextureBoxRenderer() = default;

    // Appends (no duplicate check).
    void RegisterTextureBox(TextureBox* box) { m_TextureBoxes.push_back(box); }
    // Removes every occurrence; nothing for a box that is not registered.
    void UnRegisterTextureBox(TextureBox* box);
    // The first registered box of that layer node type and layer index that
    // is not paused, or null.
    TextureBox* GetTextureBox(uint32_t layerNodeType, uint32_t layer) const;
    bool HasTextureBoxToRender(uint32_t layerNodeType, uint32_t layer) const
    {
        return GetTextureBox(layerNodeType, layer) != nullptr;
    }
    const std::vector<TextureBox*>& GetTextureBoxes() const { return m_TextureBoxes; }

    void NotifyNewLayerState() { m_LayerStateChanged = true; }
    bool HasLayerStateChanged() const { return m_LayerStateChanged; }

    // The render method slice tasks are given; null while there is none.
    orvo::RenderMethod* GetRenderMethod() const { return m_RenderMethod; }
    void SetRenderMethod(orvo::RenderMethod* method) { m_RenderMethod = method; }

    // The installed renderer, or null.
    static TextureBoxRenderer* Get() { return ms_Instance; }
    static void Set(TextureBoxRenderer* renderer) { ms_Instance = renderer; }

private:
    std::vector<TextureBox*> m_TextureBoxes;
    bool m_LayerStateChanged = false;
    orvo::RenderMethod* m_RenderMethod = nullptr;

    static inline TextureBoxRenderer* ms_Instance = nullptr;
};

} // namespace tavik
