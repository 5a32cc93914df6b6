/*
 * Makes the stream descriptors and the two renderer types, sprite and geometry, known to the
 * engine. The descriptors are set up first and do not depend on the renderer factory; without a
 * factory the renderer types are left out. Calling it again adds nothing twice.
 */
#include <selk_renderersorvo/RegisterRenderers.h>

#include <selk_renderersorvo/RecordHelpers.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

#include <selk/RendererFactory.h>

namespace selk_renderer {

namespace {

void RegisterDescriptors()
{
    // Function statics are built on the first call and live until the program ends, so later calls
    // construct nothing.
    static ParticleSystemExternalDataDescriptor externalData(ParticleSystemExternalData::ClassName());
    static RendererNodeOrvoDescriptor binding(RendererNodeOrvo::ClassName());
}

// The factory lists a type registered again a second time, so a type it can
// already make is left as it is.
void RegisterOnce(selk::RendererFactory& factory, uint32_t type, selk::RendererFactory::CreateFunction create,
                  selk::RendererFactory::UnregisterFunction unregister)
{
    // The test makes a real renderer, which has to be deleted again.
    if (selk::Renderer* existing = factory.CreateRenderer(type)) {
        delete existing;
        return;
    }
    factory.RegisterRendererType(type, create, unregister);
}

} // namespace

void RegisterRenderers()
{
    RegisterDescriptors();
    if (!selk::RendererFactory::Exists())
        return;
    selk::RendererFactory& factory = selk::RendererFactory::GetInstance();
    RegisterOnce(factory, selk::RendererTypeSprite, &RendererOrvoSprite::CreateRenderer,
                 &RendererOrvoSprite::UnRegisterRenderer);
    RegisterOnce(factory, selk::RendererTypeGeometry, &RendererOrvoGeometry::CreateRenderer,
                 &RendererOrvo::UnRegisterRenderer);
}

} // namespace selk_renderer
