/*
 * Checks how the after-effect manager lends scratch textures to clients that are not effects in
 * its chain. A client gets a request from AllocScratchBuffer, looks up its texture with
 * GetTexture, and returns it with ReleaseScratchBuffer, naming itself as the requester. A
 * dedicated request has its texture at once, while a shared one waits for Refresh. The later tests
 * follow the grants when a client is destroyed or copied and when the manager is shut down and
 * started again.
 */
#include "AfterEffectFixture.h"

#include <ozm_tavik/ScratchBufferRequester.h>

#include <memory>

namespace tavik_test {
namespace {

using Manager = tavik::AfterEffectManager;

// A client outside the chain, as the texture-box renderer is.
class Client : public tavik::ScratchBufferRequester {
public:
    const char* Name() const override { return "Client"; }
};

class ScratchBufferRequesterTest : public AfterEffectFixture {};

TEST_F(ScratchBufferRequesterTest, ADedicatedBufferIsMadeAtOnceAtItsScaleOfTheScreen)
{
    Client client;
    // The sizes are the 800 by 600 screen times the scale: 0.3 gives 240 by 180.
    const struct {
        float scale;
        uint32_t width;
        uint32_t height;
    } cases[] = {{1.0f, 800, 600}, {0.5f, 400, 300}, {0.3f, 240, 180}};
    for (const auto& c : cases) {
        // Manager() is the fixture's accessor and Manager:: the alias above. Both can stand
        // together because a name before :: is looked up only among types and namespaces.
        Manager::Request* request = Manager().AllocScratchBuffer(Manager::BUFFER_DEDICATED, &client, c.scale);
        ASSERT_NE(request, nullptr);
        orvo::Texture* texture = Manager().GetTexture(request);
        ASSERT_NE(texture, nullptr) << c.scale;
        EXPECT_EQ(SizeOf(texture), std::make_pair(c.width, c.height)) << c.scale;
        EXPECT_EQ(texture->GetRequestedPixelFormat(), m_device->GetScreenPixelFormat());
        Manager().ReleaseScratchBuffer(request, &client);
    }
    // A null request is allowed and has no texture.
    EXPECT_EQ(Manager().GetTexture(nullptr), nullptr);
}

TEST_F(ScratchBufferRequesterTest, ASharedBufferHasATextureFromTheNextAssignmentOn)
{
    Client first;
    Client second;
    Manager::Request* a = Manager().AllocScratchBuffer(Manager::BUFFER_SHARED, &first, 0.5f);
    Manager::Request* b = Manager().AllocScratchBuffer(Manager::BUFFER_SHARED, &second, 0.5f);
    // Nothing has been assigned yet, so a client must be ready for a null texture until the next
    // Refresh.
    EXPECT_EQ(Manager().GetTexture(a), nullptr);

    // No effect is enabled, but the requesters are served all the same; two
    // clients of one scale may share one texture.
    EXPECT_FALSE(Manager().Refresh());
    orvo::Texture* texture = Manager().GetTexture(a);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(SizeOf(texture), std::make_pair(400u, 300u));
    EXPECT_EQ(Manager().GetTexture(b), texture);

    Manager().ReleaseScratchBuffer(a, &first);
    Manager().ReleaseScratchBuffer(b, &second);
}

TEST_F(ScratchBufferRequesterTest, ReleasingGivesTheBufferBackOnlyThroughItsOwnRequester)
{
    Client owner;
    Client stranger;
    Manager::Request* request = Manager().AllocScratchBuffer(Manager::BUFFER_DEDICATED, &owner, 1.0f);
    // The extra reference keeps the texture alive past the release, so its count can still be
    // read: 2 while the grant stands, 1 once only this pointer is left.
    const oxa::RefPtr<orvo::Texture> texture = Manager().GetTexture(request);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetRefCount(), 2);

    // A request the requester does not hold is left alone.
    Manager().ReleaseScratchBuffer(request, &stranger);
    EXPECT_EQ(Manager().GetTexture(request), texture.Get());

    Manager().ReleaseScratchBuffer(request, &owner);
    EXPECT_EQ(texture->GetRefCount(), 1);
}

TEST_F(ScratchBufferRequesterTest, ARequesterDestroyedWithGrantsHandsThemBack)
{
    auto client = std::make_unique<Client>();
    Manager::Request* dedicated = Manager().AllocScratchBuffer(Manager::BUFFER_DEDICATED, client.get(), 1.0f);
    // The returned request is dropped on purpose: the destructor of the client has to hand it
    // back.
    Manager().AllocScratchBuffer(Manager::BUFFER_SHARED, client.get(), 0.5f);
    // False because no effect is enabled, yet the call still serves the shared request, so the
    // client goes with both kinds of grant assigned.
    ASSERT_TRUE(Manager().Refresh() == false);
    const oxa::RefPtr<orvo::Texture> texture = Manager().GetTexture(dedicated);
    ASSERT_TRUE(texture);

    // From here on only the texture is examined, no longer the request behind it.
    client.reset();
    // The dedicated texture went back, and the manager no longer serves the
    // requester that is gone.
    EXPECT_EQ(texture->GetRefCount(), 1);
    EXPECT_FALSE(Manager().Refresh());
}

TEST_F(ScratchBufferRequesterTest, ACopyHoldsNoneOfTheOriginalsGrants)
{
    Client original;
    Manager::Request* request = Manager().AllocScratchBuffer(Manager::BUFFER_DEDICATED, &original, 1.0f);
    orvo::Texture* texture = Manager().GetTexture(request);
    {
        // Both objects are destroyed at the closing brace, and a requester hands back what it
        // holds when it goes. Had either taken over the list of grants, the original's request
        // would be released here.
        Client copy(original);
        Client assigned;
        assigned = original;
    }
    // Neither the copy nor the assigned requester gave the grant back.
    EXPECT_EQ(Manager().GetTexture(request), texture);
    Manager().ReleaseScratchBuffer(request, &original);
}

TEST_F(ScratchBufferRequesterTest, DeInitLeavesGrantsWithTheirRequestersWithoutTexture)
{
    Client client;
    Manager::Request* dedicated = Manager().AllocScratchBuffer(Manager::BUFFER_DEDICATED, &client, 1.0f);
    Manager::Request* shared = Manager().AllocScratchBuffer(Manager::BUFFER_SHARED, &client, 1.0f);
    Manager().Refresh();
    ASSERT_NE(Manager().GetTexture(shared), nullptr);

    Manager().DeInit();
    // The request itself outlives DeInit and can still be asked; it just has no texture.
    EXPECT_EQ(Manager().GetTexture(dedicated), nullptr);
    EXPECT_EQ(Manager().GetTexture(shared), nullptr);

    // Once started again, the shared grant is served again; releasing both
    // is safe.
    Manager().Init();
    // Init alone is not relied on for a texture: a shared request gets one at an assignment, so
    // Refresh follows.
    Manager().Refresh();
    EXPECT_NE(Manager().GetTexture(shared), nullptr);
    Manager().ReleaseScratchBuffer(dedicated, &client);
    Manager().ReleaseScratchBuffer(shared, &client);
}

} // namespace
} // namespace tavik_test
