/*
 * Binds each primitive class name to the helper that reads and writes it, through one static
 * descriptor per class.
 */
#include <orvo_loader/InterleavedPrimitiveHelper.h>
#include <orvo_loader/PrimitiveHelpers.h>

namespace orvo_loader {

void RegisterPrimitives()
{
    // Function-local statics are constructed on the first call only and last until the program
    // ends, so calling this again builds no second descriptor.
    static ResourceDescriptor<IndexedTriangleStripHelper_Ver9> strip(orvo::IndexedTriangleStrip::ClassName());
    static ResourceDescriptor<IndexedTriangleListHelper_Ver9> list(orvo::IndexedTriangleList::ClassName());
    static ResourceDescriptor<PointListHelper_Ver9> points(orvo::PointList::ClassName());
    static ResourceDescriptor<LineListHelper_Ver9> lines(orvo::LineList::ClassName());
    static ResourceDescriptor<SpriteListHelper_Ver9> sprites(orvo::SpriteList::ClassName());
    static ResourceDescriptor<SpriteList2DHelper_Ver9> sprites2D(orvo::SpriteList2D::ClassName());
}

void RegisterInterleavedPrimitive()
{
    static ResourceDescriptor<InterleavedPrimitiveHelper> interleaved(orvo::InterleavedPrimitive::ClassName());
}

} // namespace orvo_loader
