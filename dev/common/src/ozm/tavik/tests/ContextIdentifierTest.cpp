/*
 * Checks how an identifier packs world, zone and node into one 32-bit value, and what follows from
 * that: the kind predicates, the ordering, the alias and the identifier taken from a Context.
 */
#include <ozm_tavik/Context.h>
#include <ozm_tavik/ContextIdentifier.h>

#include <gtest/gtest.h>

namespace {

using tavik::ContextIdentifier;

TEST(ContextIdentifier, PredicatesOverTheThreeParts)
{
    struct Case {
        ContextIdentifier id;
        bool valid, global, shared, world, zone, node;
    };
    // The predicates don't depend on validity: (160, 0, 0) is invalid yet still a world, and the
    // invalid identifier counts as a node. Nor need a valid one have a kind: (0, 1, 21) has a zone
    // and a node but no world, so it matches none.
    const Case cases[] = {
        {ContextIdentifier(), true, true, false, false, false, false},
        {ContextIdentifier(255, 255, 255), true, false, true, false, false, true},
        {ContextIdentifier(6, 0, 0), true, false, false, true, false, false},
        {ContextIdentifier(6, 1, 0), true, false, false, false, true, false},
        {ContextIdentifier(6, 1, 21), true, false, false, false, false, true},
        {ContextIdentifier(0, 1, 21), true, false, false, false, false, false},
        {ContextIdentifier::InvalidIdentifier(), false, false, false, false, false, true},
        {ContextIdentifier(6, 160, 3), false, false, false, false, false, true},
        {ContextIdentifier(6, 1, 160), false, false, false, false, false, true},
        {ContextIdentifier(160, 0, 0), false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        // Names the failing row by its packed value: (6, 1, 21) shows as 1376518.
        SCOPED_TRACE(c.id.GetHash());
        EXPECT_EQ(c.valid, c.id.IsValid());
        EXPECT_EQ(c.global, c.id.IsGlobal());
        EXPECT_EQ(c.shared, c.id.IsShared());
        EXPECT_EQ(c.world, c.id.IsAWorldIdentifier());
        EXPECT_EQ(c.zone, c.id.IsAZoneIdentifier());
        EXPECT_EQ(c.node, c.id.IsANodeIdentifier());
    }
}

TEST(ContextIdentifier, HashOrderAndAlias)
{
    const ContextIdentifier id(6, 1, 21);
    EXPECT_EQ(6u, id.GetWorld());
    EXPECT_EQ(1u, id.GetZone());
    EXPECT_EQ(21u, id.GetNode());
    EXPECT_EQ(6u + 256u * 1u + 65536u * 21u, id.GetHash());
    // The node part is wider than a byte: 511 is 0x1FF and fills the bits above the lower two
    // bytes.
    EXPECT_EQ(0x01FFFFFFu, ContextIdentifier(255, 255, 511).GetHash());

    // Ordered by the packed value: the node weighs most, then the zone.
    EXPECT_LT(ContextIdentifier(200, 0, 0), ContextIdentifier(0, 1, 0));
    // The closest pair across a node step: 65535 against 65536.
    EXPECT_LT(ContextIdentifier(255, 255, 0), ContextIdentifier(0, 0, 1));
    // Node 40000 sets the top bit of the packed value, so this fails if the comparison is signed.
    EXPECT_LT(ContextIdentifier(255, 255, 255), ContextIdentifier(0, 0, 40000));
    EXPECT_FALSE(ContextIdentifier(6, 1, 21) < id);
    EXPECT_EQ(ContextIdentifier(6, 1, 21), id);
    EXPECT_NE(ContextIdentifier(6, 1, 22), id);

    ContextIdentifier copy;
    copy.Set(id);
    EXPECT_EQ(id, copy);
    copy.Set(1, 2, 3);
    EXPECT_EQ(ContextIdentifier(1, 2, 3), copy);

    EXPECT_STREQ("/common/", ContextIdentifier(0, 0, 0).Alias());
    EXPECT_STREQ("/shared/", ContextIdentifier(255, 255, 255).Alias());
    EXPECT_STREQ("/node/", id.Alias());
    // One part off 255 is enough to lose the shared alias.
    EXPECT_STREQ("/node/", ContextIdentifier(255, 255, 254).Alias());
    EXPECT_EQ(4u, sizeof(ContextIdentifier));
}

} // namespace

namespace {

TEST(ContextIdentifier, TakenFromAContext)
{
    const tavik::Context node("/gamedata/x/", tavik::ContextIdentifier(3, 2, 17));
    EXPECT_EQ(tavik::ContextIdentifier(3, 2, 17), tavik::ContextIdentifier(node));
    // A context made without an identifier yields an invalid one, unlike a default-constructed
    // ContextIdentifier, which is valid and global.
    const tavik::Context unnamed("/gamedata/y/");
    EXPECT_FALSE(tavik::ContextIdentifier(unnamed).IsValid());
}

} // namespace
