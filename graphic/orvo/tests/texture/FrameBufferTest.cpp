/*
 * Checks how requests for a render texture are served, either from the device's pool of frame
 * buffers or from an input texture they are bound to. A pooled request borrows its texture at the
 * first GetTexture, which picks or creates a size category in the pool and an entry within it, and
 * the loan lasts as long as the request lives. Render passes may be added before or after that
 * moment and must end up with the texture as their target. The last tests empty the pool or reset
 * the device under living requests.
 */
#include "RenderingFixture.h"

#include <orvo/Command.h>
#include <orvo/FrameBuffer.h>
#include <orvo/Texture.h>
#include <orvo_api/Commands.h>

#include <memory>

namespace orvo_test {
namespace {

class FrameBufferTest : public RenderingFixture {
protected:
    void SetUp() override
    {
        // The base has to be set up before its configuration is changed, and the capabilities are
        // settled before a texture is made, because they decide its size. The 640x480 given to the
        // device is the window that the requests are measured against.
        RenderingFixture::SetUp();
        // Pooled textures keep the size asked for.
        Config().caps.texture.must_be_pow2 = false;
        Config().caps.texture.must_be_pow2_if_renderable = false;
        CreateDevice(640, 480);
    }
    orvo::FrameBufferVector& Pool() { return *m_device->GetFrameBufferVector(); }

    static void Size(orvo::TEXREF* reference, uint16_t& width, uint16_t& height)
    {
        uint16_t depth = 0;
        reference->Get()->GetTextureDimensions(width, height, depth);
    }
    // A request of the given maxima that has borrowed its texture.
    static std::unique_ptr<orvo::FrameBuffer> Borrow(uint32_t width, uint32_t height)
    {
        // The maxima are set before GetTexture because that call chooses the texture. The result
        // has to be kept by the caller: destroying it ends the loan.
        auto frameBuffer = std::make_unique<orvo::FrameBuffer>();
        frameBuffer->SetMaxTextureWidth(width);
        frameBuffer->SetMaxTextureHeight(height);
        frameBuffer->GetTexture();
        return frameBuffer;
    }
};

TEST_F(FrameBufferTest, RequestsAreSquaredAndKeptInsideTheWindow)
{
    struct Case {
        uint32_t maxWidth, maxHeight;
        uint16_t width, height;
        bool fullWindow;
    };
    // The larger side is used for both, then cut to the window: 100x20 becomes 100x100, and
    // 700x300 becomes 700x700 and then 640x480. That last one has the window's size but is not
    // marked as full window, since it was not asked for as 640x480. A request without maxima gets
    // 16x16.
    const Case cases[] = {
        {0, 0, 16, 16, false},
        {640, 480, 640, 480, true},
        {700, 300, 640, 480, false},
        {100, 20, 100, 100, false},
    };
    std::vector<std::unique_ptr<orvo::FrameBuffer>> living; // each request gets a texture of its own
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxWidth << "x" << c.maxHeight);
        living.push_back(Borrow(c.maxWidth, c.maxHeight));
        orvo::FrameBuffer* frameBuffer = living.back().get();
        uint16_t w = 0, h = 0;
        Size(frameBuffer->GetTexture(), w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(Pool().IsFrameBufferFull(frameBuffer->GetCategory(), frameBuffer->GetIndex()), c.fullWindow);
        EXPECT_EQ(frameBuffer->GetTexture()->Get()->GetAccessPermissions(), orvo::ACCESS_RENDER_TARGET);
    }
}

TEST_F(FrameBufferTest, TheSmallestSuitableCategoryServesUnlessItIsTwiceTooLarge)
{
    auto big = Borrow(512, 512);
    auto small = Borrow(256, 256);
    // Categories are numbered as they are created, not by size. The 256 request did not take the
    // 512 category, which is twice as large, and so opened category 1.
    ASSERT_EQ(Pool().GetFrameBufferCategoryNb(), 2);
    EXPECT_EQ(small->GetCategory(), 1);

    // 256 is less than twice 200, so the existing category serves. Its first texture is still on
    // loan to the 256 request, hence the different index.
    auto medium = Borrow(200, 200);
    EXPECT_EQ(medium->GetCategory(), 1);
    EXPECT_NE(medium->GetIndex(), small->GetIndex());
    // 256 is more than twice 100, so a third category is opened although larger textures exist.
    auto tiny = Borrow(100, 100);
    EXPECT_EQ(tiny->GetCategory(), 2);
    EXPECT_EQ(Pool().GetFrameBufferCategoryNb(), 3);
}

TEST_F(FrameBufferTest, LoansEndWithTheirRequestAndTexturesAreLentAgain)
{
    auto first = Borrow(64, 64);
    auto second = Borrow(64, 64);
    EXPECT_EQ(first->GetCategory(), second->GetCategory());
    orvo::Texture* firstTexture = first->GetTexture()->Get();
    EXPECT_NE(firstTexture, second->GetTexture()->Get());
    // A pooled request answers false here, while one bound to an input texture answers true.
    EXPECT_FALSE(first->CanWriteIntoFrameBuffer());

    // Both are copied first, because they have to be asked for after the request itself is gone.
    const uint8_t category = first->GetCategory();
    const uint8_t index = first->GetIndex();
    first.reset();
    EXPECT_FALSE(Pool().IsFrameBufferUsed(category, index));
    auto third = Borrow(64, 64);
    // The returned texture is lent again before the pool makes another, so the category still
    // holds two.
    EXPECT_EQ(third->GetTexture()->Get(), firstTexture);
    EXPECT_EQ(Pool().GetFrameBufferNb(category), 2);
}

TEST_F(FrameBufferTest, ABoundRequestStandsForItsInputTexture)
{
    // The request keeps the address of this reference and returns it from GetTexture, so the
    // reference is declared first and outlives it.
    orvo::TEXREF input(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 32, 1, 1, 0, nullptr));
    orvo::FrameBuffer frameBuffer(&input);
    EXPECT_TRUE(frameBuffer.IsBoundToInputTexture());
    EXPECT_EQ(frameBuffer.GetTexture(), &input);
    EXPECT_TRUE(frameBuffer.CanWriteIntoFrameBuffer());
    // Binding takes nothing from the pool: not even a category was opened.
    EXPECT_EQ(Pool().GetFrameBufferCategoryNb(), 0);
}

// Every pass given to a request renders into its texture, whatever kind of
// target it is and whether the pass comes before or after the texture is
// known.
TEST_F(FrameBufferTest, EveryPassRendersIntoTheRequestsTexture)
{
    orvo::TEXREF input(orvo::Texture::Create(gfx_tools::PIXELFORMAT_ARGB_8888, 32, 32, 1, 1, 0, nullptr));
    struct Case {
        const char* kind;
        bool bound;
        bool askFirst; // GetTexture before the first pass is added
    };
    const Case cases[] = {
        {"bound, asked last", true, false},
        {"bound, asked first", true, true},
        {"pooled, asked last", false, false},
        {"pooled, asked first", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto frameBuffer = c.bound ? std::make_unique<orvo::FrameBuffer>(&input) : std::make_unique<orvo::FrameBuffer>();
        // The maxima are set for the bound cases too, where they change nothing: the request still
        // returns the 32x32 input.
        frameBuffer->SetMaxTextureWidth(128);
        frameBuffer->SetMaxTextureHeight(128);
        if (c.askFirst)
            frameBuffer->GetTexture();
        oxa::RefPtr<orvo::CommandRender> first = new orvo::CommandRender;
        oxa::RefPtr<orvo::CommandRender> second = new orvo::CommandRender;
        frameBuffer->AddCommandToUpdate(first.Get());
        frameBuffer->AddCommandToUpdate(second.Get());
        // For the cases asked last, the passes have been waiting in the request and receive their
        // target during this call.
        orvo::TEXREF* texture = frameBuffer->GetTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture == &input, c.bound);
        // The target is the texture behind the reference, not the reference itself, hence the Get.
        EXPECT_EQ(first->GetRender()->GetRenderTarget(), texture->Get());
        EXPECT_EQ(second->GetRender()->GetRenderTarget(), texture->Get());
        // A pass added once the texture is known renders into it at once.
        oxa::RefPtr<orvo::CommandRender> late = new orvo::CommandRender;
        frameBuffer->AddCommandToUpdate(late.Get());
        EXPECT_EQ(late->GetRender()->GetRenderTarget(), texture->Get());
        // Later calls return the same texture.
        EXPECT_EQ(frameBuffer->GetTexture(), texture);
    }
}

TEST_F(FrameBufferTest, ALoanWhosePoolWasEmptiedBorrowsAfresh)
{
    auto frameBuffer = Borrow(64, 64);
    // The request still remembers a category and an index that no longer exist in the pool, and
    // has to notice this before using them.
    Pool().DestroyAllFrameBuffers();
    oxa::RefPtr<orvo::CommandRender> pass = new orvo::CommandRender;
    frameBuffer->AddCommandToUpdate(pass.Get());
    // With the old loan void, the pass is kept without a target. The GetTexture below borrows
    // again from a newly opened category and then gives the waiting pass its texture.
    EXPECT_EQ(pass->GetRender()->GetRenderTarget(), nullptr);
    orvo::TEXREF* texture = frameBuffer->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Pool().GetFrameBufferCategoryNb(), 1);
    EXPECT_TRUE(Pool().IsFrameBufferUsed(frameBuffer->GetCategory(), frameBuffer->GetIndex()));
    EXPECT_EQ(pass->GetRender()->GetRenderTarget(), texture->Get());
}

TEST_F(FrameBufferTest, AResetResizesOnlyTheFullWindowTextures)
{
    // Asked for at exactly the window's size, so the pool marks it as full window and resizes it
    // with the device. The 64x64 one keeps its size.
    auto full = Borrow(640, 480);
    auto part = Borrow(64, 64);
    struct Listener {
        int m_count = 0;
        void OnTexture(orvo::Texture*) { ++m_count; }
    } listener;
    oxa::DescArg1<void, orvo::Texture*>::FunctionMember<Listener> slot(&listener, &Listener::OnTexture);
    full->GetTexture()->m_signal.Connect(slot);

    m_device->ResetDevice(1024, 768);
    EXPECT_EQ(full->GetTexture(), nullptr); // no device is current after a reset
    m_device->MakeCurrent();
    uint16_t w = 0, h = 0;
    Size(full->GetTexture(), w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    // The reference announces its resized texture once, so whoever holds the reference can follow
    // without asking again.
    EXPECT_EQ(listener.m_count, 1);
    Size(part->GetTexture(), w, h);
    EXPECT_EQ(w, 64);

    // The pool is emptied while both requests are still alive, so they are destroyed afterwards
    // with loans that no longer exist.
    Pool().DestroyAllFrameBuffers();
    EXPECT_EQ(Pool().GetFrameBufferCategoryNb(), 0);
}

} // namespace
} // namespace orvo_test
