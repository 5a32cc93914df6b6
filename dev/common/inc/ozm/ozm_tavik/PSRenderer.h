/*
 * Wraps a particle renderer as a resource through two non-owning pointers to one object, the
 * base-typed one and the concrete one. Both are set at construction, and both getters return null
 * once ForgetRenderer has run.
 */
#pragma once

#include <ozm_tavik/Resource.h>

#include <selk/Renderer.h>
#include <selk_renderersorvo/RendererOrvoGeometry.h>
#include <selk_renderersorvo/RendererOrvoSprite.h>

namespace tavik {

// The renderer of a particle system, owned by the system.
class PSRendererBase : public Resource {
public:
    static const ozm_base::Class ms_class;

    explicit PSRendererBase(selk::Renderer* renderer) : m_Renderer(renderer) {}

    const ozm_base::Class* GetType() const override { return &ms_class; }
    selk::Renderer* GetSelkBaseRenderer() const { return m_Renderer; }
    // The system that owns the renderer is gone.
    virtual void ForgetRenderer() { m_Renderer = nullptr; }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

protected:
    selk::Renderer* m_Renderer;
};

template <class T>
class PSRenderer final : public PSRendererBase {
public:
    static const ozm_base::Class ms_class;

    explicit PSRenderer(T* renderer) : PSRendererBase(renderer), m_Typed(renderer) {}

    const ozm_base::Class* GetType() const override { return &ms_class; }
    T* GetSelkRenderer() const { return m_Typed; }
    void ForgetRenderer() override
    {
        // The call is virtual, so a caller holding only a PSRendererBase clears the typed pointer
        // too and neither is left dangling.
        PSRendererBase::ForgetRenderer();
        m_Typed = nullptr;
    }

    static const ozm_base::Class* GetStaticType() { return &ms_class; }

private:
    // Same object as m_Renderer, kept in its concrete type so that GetSelkRenderer needs no
    // downcast.
    T* m_Typed;
};

// Declared here so that code including this header refers to the one explicit definition for each
// renderer type.
template <>
const ozm_base::Class PSRenderer<selk_renderer::RendererOrvoSprite>::ms_class;
template <>
const ozm_base::Class PSRenderer<selk_renderer::RendererOrvoGeometry>::ms_class;

} // namespace tavik
