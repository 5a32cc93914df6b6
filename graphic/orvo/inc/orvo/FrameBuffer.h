#pragma once

#include <orvo/ParameterTexture.h>

#include <base/AllocationOperators.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvo {

class CommandRender;
class Device;

// A device's pool of render-target textures, lent to effects that render in
// several passes. Textures are grouped in categories of one size (the size
// of each category's first texture), so that a request is served by the
// smallest suitable texture that exists. Indices are 8 bits wide and 255
// means "none": at most 255 categories of at most 255 textures each.
class FrameBufferVector {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    static constexpr uint8_t kNone = 255;

    FrameBufferVector() = default;
    FrameBufferVector(const FrameBufferVector&) = delete;
    FrameBufferVector& operator=(const FrameBufferVector&) = delete;
    ~FrameBufferVector();

    // A new, empty category with room for 8 textures.
    void AddFrameBufferCategory();
    // Appends to `category` a free render-target texture of the given size,
    // in the device's screen format with alpha. A texture the back end could
    // not make leaves the entry holding the default texture.
    void AddFrameBuffer(Device* device, uint8_t category, uint32_t width, uint32_t height, bool fullWindow);

    uint8_t GetFrameBufferCategoryNb() const { return static_cast<uint8_t>(m_categories.size()); }
    uint8_t GetFrameBufferNb(uint8_t category) const { return static_cast<uint8_t>(m_categories[category].size()); }
    TEXREF* GetFrameBuffer(uint8_t category, uint8_t index) { return &m_categories[category][index]->m_texture; }
    void SetFrameBufferAsUsed(uint8_t category, uint8_t index, bool used)
    {
        m_categories[category][index]->m_used = used;
    }
    bool IsFrameBufferUsed(uint8_t category, uint8_t index) const { return m_categories[category][index]->m_used; }
    bool IsFrameBufferFull(uint8_t category, uint8_t index) const
    {
        return m_categories[category][index]->m_fullWindow;
    }

    // Resizes every full-window texture to the device's window size and sets
    // each entry's reference again, so its listeners hear of the change.
    void ResizeFrameBuffers(Device* device);
    // Releases every pooled texture and category.
    void DestroyAllFrameBuffers();

private:
    struct Entry {
        OXA_GENERAL_ALLOCATION_OPERATORS

        TEXREF m_texture;
        bool m_used = false;
        bool m_fullWindow = false;
    };
    // Entries stay where they are made: slots connected to their reference
    // must not move.
    using Category = std::vector<std::unique_ptr<Entry>>;

    std::vector<Category> m_categories;
};

// A request for an intermediate render target: at most this wide and this
// high, or an existing texture to stand for. The first GetTexture borrows a
// texture from the current device's pool; the loan ends when the request is
// destroyed. Render commands given the texture keep their own references.
class FrameBuffer {
    OXA_GENERAL_ALLOCATION_OPERATORS

public:
    FrameBuffer() = default;
    explicit FrameBuffer(TEXREF* input) : m_inputTexture(input) {}
    FrameBuffer(const FrameBuffer&) = default;
    FrameBuffer& operator=(const FrameBuffer&) = default;
    ~FrameBuffer();

    void SetMaxTextureWidth(uint32_t width) { m_maxTextureWidth = width; }
    void SetMaxTextureHeight(uint32_t height) { m_maxTextureHeight = height; }
    uint32_t GetMaxTextureWidth() const { return m_maxTextureWidth; }
    uint32_t GetMaxTextureHeight() const { return m_maxTextureHeight; }

    // True until the request is lent a pooled texture.
    bool CanWriteIntoFrameBuffer() const
    {
        return m_category == FrameBufferVector::kNone && m_index == FrameBufferVector::kNone;
    }
    bool IsBoundToInputTexture() const { return m_inputTexture != nullptr; }
    // A command whose passes render into this request's texture: at once
    // when the texture is known (the input texture, or a texture already
    // lent), else when the first GetTexture lends one.
    void AddCommandToUpdate(CommandRender* command);

    // The input texture when bound; else the lent texture, borrowed on the
    // first call. Every command to update renders into the texture returned.
    // Null while no device is current.
    TEXREF* GetTexture();

    uint8_t GetCategory() const { return m_category; }
    uint8_t GetIndex() const { return m_index; }

private:
    // The texture the passes render into, without borrowing one: the input
    // texture, the lent one, or null.
    TEXREF* KnownTexture() const;
    void Route(TEXREF* texture) const;

    uint8_t m_category = FrameBufferVector::kNone;
    uint8_t m_index = FrameBufferVector::kNone;
    uint32_t m_maxTextureWidth = 0;
    uint32_t m_maxTextureHeight = 0;
    std::vector<CommandRender*> m_commandsToUpdate;
    TEXREF* m_inputTexture = nullptr;
};

} // namespace orvo
