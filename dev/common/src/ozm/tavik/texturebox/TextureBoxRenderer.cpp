#include <ozm_tavik/TextureBox.h>
#include <ozm_tavik/TextureBoxRenderer.h>

#include <algorithm>

namespace tavik {

void TextureBoxRenderer::UnRegisterTextureBox(TextureBox* box)
{
    m_TextureBoxes.erase(std::remove(m_TextureBoxes.begin(), m_TextureBoxes.end(), box), m_TextureBoxes.end());
}

TextureBox* TextureBoxRenderer::GetTextureBox(uint32_t layerNodeType, uint32_t layer) const
{
    for (TextureBox* box : m_TextureBoxes) {
        if (static_cast<uint32_t>(box->GetLayerNodeType()) == layerNodeType && box->GetLayerIndex() == layer &&
            !box->IsPaused())
            return box;
    }
    return nullptr;
}

} // namespace tavik
