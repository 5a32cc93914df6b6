/*
 * Lends render-target textures out of a pool that belongs to the current device. FrameBufferVector
 * owns the pooled textures, grouped in categories by size, while a FrameBuffer remembers its loan
 * as a category and an index. GetTexture finds or creates an entry, marks it used and hands the
 * texture to the render commands registered through AddCommandToUpdate; the destructor marks the
 * entry free again. An input texture, when set, takes the place of the pool. The pool can be
 * emptied while a loan is out, so a remembered category and index are checked against its present
 * counts before they are used.
 */
#include <orvo/FrameBuffer.h>

#include <orvo/Command.h>
#include <orvo/Device.h>
#include <orvo/Texture.h>
#include <orvo_api/Commands.h>

namespace orvo {

namespace {

// The smallest side a pooled texture is asked for.
constexpr uint32_t kMinSide = 16;
// No category is larger than this in either direction.
constexpr uint32_t kNoBestSide = 65535;

} // namespace

FrameBufferVector::~FrameBufferVector()
{
    DestroyAllFrameBuffers();
}

void FrameBufferVector::AddFrameBufferCategory()
{
    m_categories.emplace_back();
    // A reservation, not a limit: a ninth entry makes the vector grow, and the entries stay where
    // they are because it holds pointers to them.
    m_categories.back().reserve(8);
}

void FrameBufferVector::AddFrameBuffer(Device* device, uint8_t category, uint32_t width, uint32_t height,
                                       bool fullWindow)
{
    // Pooled textures take their format from the screen, so GetTexture matches a loan by size
    // alone.
    const gfx_tools::EnumPixelFormat format =
        gfx_tools::PixelFormat::GetEnumPixelFormatWithAlpha(device->GetScreenPixelFormat());
    std::unique_ptr<Entry> entry(new Entry);
    if (!entry)
        return;
    // One slice and one level. Texture may fit the size to the platform, which is why GetTexture
    // reads the real dimensions back instead of trusting the ones asked for.
    entry->m_texture.Set(Texture::Create(format, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 1, 1,
                                         ACCESS_RENDER_TARGET, nullptr));
    entry->m_fullWindow = fullWindow;
    m_categories[category].push_back(std::move(entry));
}

void FrameBufferVector::ResizeFrameBuffers(Device* device)
{
    uint32_t width = 0;
    uint32_t height = 0;
    device->GetWindowSize(width, height);
    for (Category& category : m_categories) {
        for (std::unique_ptr<Entry>& entry : category) {
            // Only entries created at window size follow the window; the others keep their size.
            if (!entry->m_fullWindow)
                continue;
            Texture* texture = entry->m_texture.Get();
            if (!texture)
                continue;
            // The Texture object stays the same and only its implementation is rebuilt, so
            // pointers to it remain valid.
            texture->Resize(static_cast<uint16_t>(width), static_cast<uint16_t>(height));
            entry->m_texture.Set(texture);
        }
    }
}

void FrameBufferVector::DestroyAllFrameBuffers()
{
    for (Category& category : m_categories) {
        for (std::unique_ptr<Entry>& entry : category)
            entry->m_texture.Set(static_cast<Texture*>(nullptr));
    }
    m_categories.clear();
}

FrameBuffer::~FrameBuffer()
{
    m_commandsToUpdate.clear();
    // Nothing was borrowed, or the texture came from outside the pool.
    if (m_category == FrameBufferVector::kNone || m_index == FrameBufferVector::kNone)
        return;
    Device* device = Device::GetCurrentDevice();
    if (!device)
        return;
    FrameBufferVector* pool = device->GetFrameBufferVector();
    // A pool emptied since the loan (its device destroyed its textures) has
    // nothing left to give back.
    if (m_category < pool->GetFrameBufferCategoryNb() && m_index < pool->GetFrameBufferNb(m_category))
        pool->SetFrameBufferAsUsed(m_category, m_index, false);
}

TEXREF* FrameBuffer::KnownTexture() const
{
    // An input texture wins even over a loan that is still valid.
    if (m_inputTexture)
        return m_inputTexture;
    if (m_category == FrameBufferVector::kNone || m_index == FrameBufferVector::kNone)
        return nullptr;
    Device* device = Device::GetCurrentDevice();
    if (!device)
        return nullptr;
    FrameBufferVector* pool = device->GetFrameBufferVector();
    // The category is tested first, since the entry count can only be asked of a category that
    // exists.
    if (m_category >= pool->GetFrameBufferCategoryNb() || m_index >= pool->GetFrameBufferNb(m_category))
        return nullptr;
    return pool->GetFrameBuffer(m_category, m_index);
}

void FrameBuffer::Route(TEXREF* texture) const
{
    for (CommandRender* command : m_commandsToUpdate)
        command->GetRender()->SetRenderTarget(texture->Get());
}

void FrameBuffer::AddCommandToUpdate(CommandRender* command)
{
    m_commandsToUpdate.push_back(command);
    // Without a known texture the command just waits in the list until GetTexture routes one to
    // it.
    if (TEXREF* texture = KnownTexture())
        command->GetRender()->SetRenderTarget(texture->Get());
}

TEXREF* FrameBuffer::GetTexture()
{
    if (TEXREF* texture = KnownTexture()) {
        // Routed again on each call, so commands registered earlier follow a change of input
        // texture.
        Route(texture);
        return texture;
    }
    Device* device = Device::GetCurrentDevice();
    if (!device)
        return nullptr; // the pool belongs to the current device: none, nothing to lend
    FrameBufferVector* pool = device->GetFrameBufferVector();

    uint32_t windowWidth = 0;
    uint32_t windowHeight = 0;
    device->GetWindowSize(windowWidth, windowHeight);
    uint32_t w = m_maxTextureWidth;
    uint32_t h = m_maxTextureHeight;
    // Compared before the size is adjusted below, so only a request for exactly the window size
    // counts as full window.
    const bool fullWindow = w == windowWidth && h == windowHeight;
    if (w < kMinSide)
        w = kMinSide;
    if (h < kMinSide)
        h = kMinSide;
    // Squaring lets requests of similar size share a category. In a 1280 by 720 window, 1000 by
    // 300 becomes 1000 by 1000 here and 1000 by 720 after the cut to the window.
    if (!fullWindow)
        w = h = (w > h ? w : h);
    if (w > windowWidth)
        w = windowWidth;
    if (h > windowHeight)
        h = windowHeight;

    // No loan yet, or one whose pool was emptied since: the smallest
    // category that fits, unless it is twice too large in either direction.
    const uint8_t categoryCount = pool->GetFrameBufferCategoryNb();
    uint32_t bestWidth = kNoBestSide;
    uint32_t bestHeight = kNoBestSide;
    uint8_t best = FrameBufferVector::kNone;
    for (uint8_t i = 0; i < categoryCount; ++i) {
        // An empty category has no first texture to measure it by.
        if (pool->GetFrameBufferNb(i) == 0)
            continue;
        const Texture* texture = pool->GetFrameBuffer(i, 0)->Get();
        if (!texture)
            continue;
        uint16_t tw = 0;
        uint16_t th = 0;
        uint16_t td = 0;
        texture->GetTextureDimensions(tw, th, td, 0);
        // The first texture stands for its whole category. A candidate must be no larger than the
        // best so far in both directions, so one that is narrower but taller does not replace it;
        // at equal size the later one wins.
        if (tw >= w && th >= h && tw <= bestWidth && th <= bestHeight) {
            bestWidth = tw;
            bestHeight = th;
            best = i;
        }
    }
    // For a 200 by 200 request a 256 by 256 category is accepted, but a 400 by 400 one is refused
    // and a new category is opened.
    if (best == FrameBufferVector::kNone || bestWidth >= 2 * w || bestHeight >= 2 * h) {
        // The count taken before the addition is the index of the new category.
        m_category = categoryCount;
        pool->AddFrameBufferCategory();
    } else {
        m_category = best;
    }

    // Its first free texture, or a new one.
    const uint8_t count = pool->GetFrameBufferNb(m_category);
    // Staying equal to the count means that no free entry was found.
    uint8_t index = count;
    for (uint8_t i = 0; i < count; ++i) {
        if (!pool->IsFrameBufferUsed(m_category, i)) {
            index = i;
            break;
        }
    }
    m_index = index;
    // A new entry is appended at the end, which is exactly the index already stored.
    if (index == count)
        pool->AddFrameBuffer(device, m_category, w, h, fullWindow);
    pool->SetFrameBufferAsUsed(m_category, m_index, true);

    TEXREF* texture = pool->GetFrameBuffer(m_category, m_index);
    Route(texture);
    return texture;
}

} // namespace orvo
