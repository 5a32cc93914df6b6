/*
 * Follows a geometry's reference count and the changed flag as geometry is put into a graphic
 * object and graphic objects into a renderer. The first test reads counts before, during and after
 * a replacement; the second switches one renderer between objects, clearing flags in between so
 * that each check has a single cause.
 */
#include <volmactor/GeometricObject.h>
#include <volmactor/GeometricRender.h>
#include <volmactor/GraphicObject.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

namespace {

// Geometry that remembers what it took the place of.
class Geometry : public VOLMActor::GeometricObject {
public:
    // The count is read during the call, because it drops once the replacement is finished.
    // `previous` is used unchecked: with nothing to replace, Exchange is not called.
    void Exchange(GeometricObject* previous) override
    {
        m_Previous = previous;
        m_PreviousCount = previous->GetRefCount();
    }
    GeometricObject* m_Previous = nullptr;
    int m_PreviousCount = 0;
};

class Render : public VOLMActor::GeometricRender {
public:
    using GeometricRender::GeometricRender;
    void Hide() override {}
    void DrawSolid(const oxa::Matrix44*) override {}
    void DrawDeformable(const oxa::Matrix44*, const oxa::Matrix44**, unsigned long*, unsigned long) override {}
};

TEST(GraphicObject, HoldsItsGeometryByCountAndExchangesIt)
{
    oxa::RefPtr<Geometry> first(new Geometry);
    oxa::RefPtr<Geometry> second(new Geometry);
    {
        VOLMActor::GraphicObject graphic("Body_Mesh");
        EXPECT_EQ(graphic.GetName(), "Body_Mesh") << "kept unfiltered";
        EXPECT_FALSE(graphic.HasChanged());

        EXPECT_EQ(graphic.SetGeometric(first.Get()), nullptr) << "nothing was replaced";
        EXPECT_TRUE(graphic.HasChanged());
        EXPECT_EQ(first->GetRefCount(), 2);
        EXPECT_EQ(first->m_Previous, nullptr) << "no exchange from nothing";

        graphic.ResetChanged();
        // Null is also the answer when the same geometry is set again, so it does not prove that
        // the object was empty.
        EXPECT_EQ(graphic.SetGeometric(first.Get()), nullptr);
        EXPECT_FALSE(graphic.HasChanged()) << "the same geometry changes nothing";

        // The predecessor comes back without the graphic object's reference; here `first` keeps it
        // alive, and its count goes from 2 to 1.
        EXPECT_EQ(graphic.SetGeometric(second.Get()), first.Get());
        EXPECT_EQ(second->m_Previous, first.Get());
        EXPECT_EQ(second->m_PreviousCount, 2) << "the predecessor is still held during the exchange";
        EXPECT_EQ(first->GetRefCount(), 1);
        EXPECT_EQ(graphic.GetGeometric(), second.Get());
    }
    EXPECT_EQ(second->GetRefCount(), 1) << "released with the graphic object";
}

TEST(GeometricRender, ChangedUntilResetAndOnNewGeometry)
{
    oxa::RefPtr<Geometry> shared(new Geometry);
    oxa::RefPtr<Geometry> other(new Geometry);
    VOLMActor::GraphicObject a("a");
    VOLMActor::GraphicObject b("b");
    VOLMActor::GraphicObject c("c");
    VOLMActor::GraphicObject empty("empty");
    a.SetGeometric(shared.Get());
    b.SetGeometric(shared.Get());
    c.SetGeometric(other.Get());
    // With these flags cleared, a change reported on switching to b or c can come from comparing
    // geometry alone.
    b.ResetChanged();
    c.ResetChanged();

    Render render(&a);
    EXPECT_EQ(render.GetGraphic(), &a);
    EXPECT_TRUE(render.HasChanged()) << "changed at construction";
    render.ResetChanged();
    EXPECT_FALSE(render.HasChanged());
    EXPECT_FALSE(a.HasChanged()) << "the graphic object's flag is cleared too";

    render.SetGraphic(&b);
    EXPECT_EQ(render.GetGraphic(), &b);
    EXPECT_FALSE(render.HasChanged()) << "same geometry";
    render.SetGraphic(&c);
    EXPECT_TRUE(render.HasChanged());
    render.ResetChanged();

    c.SetGeometric(shared.Get());
    EXPECT_TRUE(render.HasChanged()) << "the shown object's geometry was replaced";
    render.ResetChanged();

    // No graphic object and one without geometry count as the same.
    render.SetGraphic(&empty);
    EXPECT_TRUE(render.HasChanged());
    render.ResetChanged();
    // A renderer may show no object at all, and ResetChanged has to work then too.
    render.SetGraphic(nullptr);
    EXPECT_EQ(render.GetGraphic(), nullptr);
    EXPECT_FALSE(render.HasChanged());
    render.ResetChanged();
}

} // namespace
