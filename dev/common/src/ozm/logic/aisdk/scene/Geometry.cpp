/*
 * Lets scripts and C++ callers work on geometries through resource handles: visibility, blending,
 * picking, layers, pixel effects and ripple modifiers. A call resolves its handle to the engine
 * object through GeometryOf or a sibling helper and forwards to it, so the state lives in the
 * engine object and none is kept here. Fetching a cursor signal also switches the geometry's
 * collision events on, and the wait commands build on that. The Blend functions accept widgets as
 * well as geometries. RegisterCommandsGeometry binds part of these functions to command names; the
 * rest are reachable from C++ alone.
 */
#include "../block/SignalWait.h"
#include "../core/BlendNumbers.h"
#include <ozm_aisdk/Warning.h>

#include <ozm_aisdk/CommandBlock.h>
#include <ozm_aisdk/CommandManager.h>
#include <ozm_aisdk/CommandTemplate.h>
#include <ozm_aisdk/Geometry.h>
#include <ozm_aisdk/Interpolator.h>

#include <ozm_tavik/Context.h>
#include <ozm_tavik/MultiGeometry.h>
#include <ozm_tavik/PixelEffectResource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/RippleModifier.h>
#include <ozm_tavik/Widget.h>

#include <orvo/Configuration.h>

#include <iterator>
#include <memory>

namespace ai {

namespace {


// Takes a const handle so that const and non-const entry points can share it. The handle object
// itself must not be declared const, because the cast may write to it. Callers here use the result
// at once, so the handle has to name a geometry.
tavik::GeometryResource* GeometryOf(const ResPtr& handle)
{
    // Resolving a handle caches the resource it found; the name stays.
    return const_cast<ResPtr&>(handle).Cast<tavik::GeometryResource>();
}

tavik::MultiGeometry* MultiGeometryOf(const ResPtr& handle)
{
    // The const is cast away for the same reason as in GeometryOf: resolving may update the
    // handle.
    return const_cast<ResPtr&>(handle).Cast<tavik::MultiGeometry>();
}

// A geometry whose cursor signals are listened to is picked.
tavik::GeometryResource* PickedGeometryOf(const ResPtr& handle)
{
    // Collision events go on before the signal is handed out, so a listener need not call
    // GeometryEnable first. The switch stays on afterwards; nothing here turns it off when the
    // listener goes away.
    tavik::GeometryResource* const geometry = GeometryOf(handle);
    geometry->EnableCollisionEvents(true);
    return geometry;
}


// Scripts give the precision as its number.
void GeometryCollisionPrecision(const ResPtr& handle, uint32_t precision)
{
    // The number is converted as it stands, with no range check, so it has to be one of the
    // CollisionPrecision values.
    GeometrySetCollisionPrecision(handle, static_cast<CollisionPrecision>(precision));
}

// The getter runs first and enables picking as a side effect, then the wait is set on the signal
// it returned. Picking remains enabled once the wait is over.
void GeometryWaitSignalCursorEnter(ResPtr& handle) { WaitFor(GeometryGetSignalCursorEnter(handle)); }
void GeometryWaitSignalCursorLeave(ResPtr& handle) { WaitFor(GeometryGetSignalCursorLeave(handle)); }
void GeometryWaitSignalCursorClick(ResPtr& handle) { WaitFor(GeometryGetSignalCursorClick(handle)); }

// The current context's scene root, or null.
tavik::Node* CurrentSceneRoot()
{
    // Both the manager and its current context may be absent, and either case gives null. Callers
    // test the result and then leave their node unattached.
    const tavik::ResourceManager* const manager = tavik::ResourceManager::GetSingletonInstanceFast();
    const tavik::Context* const context = manager ? manager->GetCurrentContext() : nullptr;
    return context ? context->GetNode() : nullptr;
}

using DriverSetter = void (tavik::rippleModifier::*)(tavik::Interpolator*);
using DriverGetter = tavik::Interpolator* (tavik::rippleModifier::*)() const;

// Shared by the three ripple setters, which differ just in the member function they pass. There
// are three outcomes: a handle that does not exist clears the driver, an interpolator becomes the
// driver, and an existing resource of another class leaves the present driver in place without a
// message. The modifier must not be null.
void SetRippleDriver(ResPtr& handle, tavik::rippleModifier* modifier, DriverSetter set)
{
    // Existence is tested before the class, so that an empty handle means "remove the driver" and
    // is not mistaken for a resource of the wrong class.
    if (!handle.Exist())
        (modifier->*set)(nullptr);
    else if (handle.IsInstanceOf(InterpolatorClass()))
        (modifier->*set)(handle.Cast<tavik::Interpolator>());
}

// Writes to the output handle only when a driver is set. Without one the handle keeps what it held
// before, so a caller who reuses a handle cannot tell an old value from a found one; pass an empty
// handle to see the difference.
void GetRippleDriver(const tavik::rippleModifier* modifier, ResPtr& out, DriverGetter get)
{
    if (tavik::Interpolator* const driver = (modifier->*get)())
        out = driver;
}

// The class test is what makes the static_cast valid. The resource is dereferenced for that test,
// so it must not be null.
tavik::Widget* WidgetOrNull(tavik::Resource* resource)
{
    return resource->IsInstanceOf(tavik::Widget::GetStaticType()) ? static_cast<tavik::Widget*>(resource) : nullptr;
}

// Same contract as WidgetOrNull: a non-null resource goes in, and null comes out for another
// class.
tavik::GeometryResource* GeometryOrNull(tavik::Resource* resource)
{
    return resource->IsInstanceOf(tavik::GeometryResource::GetStaticType())
               ? static_cast<tavik::GeometryResource*>(resource)
               : nullptr;
}

} // namespace

const ozm_base::Class* GeometryClass() { return tavik::GeometryResource::GetStaticType(); }
// The signal is a static member shared by the whole class, which is why no handle is asked for. A
// listener has to work out for itself which geometry it concerns.
tavik::GeometryResource::CursorSignal& GeometryGetSignalPostActivate() { return tavik::GeometryResource::SignalPostActivate; }

tavik::GeometryResource::CursorSignal& GeometryGetSignalCursorEnter(const ResPtr& handle)
{
    return PickedGeometryOf(handle)->GetSignalCursorEnter();
}

tavik::GeometryResource::CursorSignal& GeometryGetSignalCursorLeave(const ResPtr& handle)
{
    return PickedGeometryOf(handle)->GetSignalCursorLeave();
}

tavik::GeometryResource::ClickSignal& GeometryGetSignalCursorClick(const ResPtr& handle)
{
    return PickedGeometryOf(handle)->GetSignalClick();
}

// Goes through GeometryOf and not PickedGeometryOf: this is no cursor signal, so listening to it
// leaves the collision events as they are.
tavik::GeometryResource::CursorSignal& GeometryGetSignalVertexPosChanged(const ResPtr& handle)
{
    return GeometryOf(handle)->GetSignalVertexPosChanged();
}

void GeometrySetVisibility(ResPtr& handle, bool visible) { GeometryOf(handle)->Visible(visible); }

void GeometrySetVisibilityNotRecursive(ResPtr& handle, bool visible)
{
    GeometryOf(handle)->SetVisibilityNotRecursive(visible);
}

bool GeometryIsVisible(ResPtr& handle) { return GeometryOf(handle)->IsVisible(); }
void GeometrySetBlendAlpha(ResPtr& handle, float alpha) { GeometryOf(handle)->SetBlendAlpha(alpha); }
float GeometryGetBlendAlpha(ResPtr& handle) { return GeometryOf(handle)->GetBlendAlpha(); }
void GeometrySetVertexDiffuseAlpha(ResPtr& handle, float alpha) { GeometryOf(handle)->SetVertexDiffuseAlpha(alpha); }

void GeometryModulateVertexDiffuseAlpha(ResPtr& handle, float factor)
{
    GeometryOf(handle)->ModulateVertexDiffuseAlpha(factor);
}

void GeometrySetBlendColor(ResPtr& handle, float red, float green, float blue)
{
    GeometryOf(handle)->SetBlendColor(red, green, blue);
}

void GeometrySetEmittedBlendColor(ResPtr& handle, float red, float green, float blue)
{
    GeometryOf(handle)->SetEmittedBlendColor(red, green, blue);
}

void GeometrySetBlendMode(ResPtr& handle, int32_t source, int32_t destination)
{
    tavik::GeometryResource* const geometry = GeometryOf(handle);
    // Both numbers are checked before either is converted. If the check fails, the geometry keeps
    // its former blend mode; the name is passed along to identify the geometry concerned.
    if (CheckBlendNumbers(source, destination, geometry->GetName()))
        geometry->SetBlendMode(BlendArgument(source), BlendArgument(destination));
}

void GeometryRenderWireframe(ResPtr& handle, bool on) { GeometryOf(handle)->RenderWireframe(on); }
bool GeometryIsRenderingWireframe(ResPtr& handle) { return GeometryOf(handle)->IsRenderingWireframe(); }
void GeometryWriteToColor(ResPtr& handle, bool on) { GeometryOf(handle)->WriteToColor(on); }
bool GeometryIsWritingToColor(ResPtr& handle) { return GeometryOf(handle)->IsWritingToColor(); }
// The engine switch behind this is SortUsingPriority.
void GeometrySortUsingTransparency(ResPtr& handle, bool on) { GeometryOf(handle)->SortUsingPriority(on); }

void GeometrySetTransparencyPriority(ResPtr& handle, int32_t priority)
{
    GeometryOf(handle)->SetTransparencyPriority(priority);
}

// This is the same switch that fetching a cursor signal turns on. Passing false after a signal was
// fetched disables the events again, until the next fetch or a call with true.
void GeometryEnable(ResPtr& handle, bool enable) { GeometryOf(handle)->EnableCollisionEvents(enable); }
bool GeometryIsEnable(ResPtr& handle) { return GeometryOf(handle)->AreCollisionEventsEnabled(); }
bool GeometryIsIntersected(ResPtr& handle) { return GeometryOf(handle)->IsIntersected(); }
// The distance is squared, so compare it with the square of a limit: for a limit of 5 units, test
// against 25.
float GeometryGetCollisionSquaredDistance(ResPtr& handle) { return GeometryOf(handle)->CollisionSquaredDistance(); }

void GeometrySetCollisionPrecision(const ResPtr& handle, CollisionPrecision precision)
{
    GeometryOf(handle)->SetCollisionPrecision(precision);
}

CollisionPrecision GeometryGetCollisionPrecision(const ResPtr& handle)
{
    return GeometryOf(handle)->GetCollisionPrecision();
}

void GeometrySetCollisionAlphaTestValue(const ResPtr& handle, float value)
{
    GeometryOf(handle)->SetCollisionAlphaTestValue(value);
}

float GeometryGetCollisionAlphaTestValue(const ResPtr& handle)
{
    return GeometryOf(handle)->GetCollisionAlphaTestValue();
}

void GeometrySetCollisionPriority(ResPtr& handle, uint32_t priority)
{
    GeometryOf(handle)->SetCollisionPriority(priority);
}

uint32_t GeometryGetCollisionPriority(ResPtr& handle) { return GeometryOf(handle)->GetCollisionPriority(); }
void GeometrySetCollisionIsSound(ResPtr& handle, bool isSound) { GeometryOf(handle)->SetCollisionIsSound(isSound); }
bool GeometryGetCollisionIsSound(ResPtr& handle) { return GeometryOf(handle)->GetCollisionIsSound(); }
void GeometryRemoveBoundingVolume(ResPtr& handle) { GeometryOf(handle)->RemoveBoundingVolume(); }

// Changes the node type alone and leaves the layer index as it was. The Z-plane and volumetric
// light setters below rely on this, whereas GeometrySetAsSky sets the layer too.
void GeometrySetLayerNodeType(ResPtr& handle, LayerNodeType type) { GeometryOf(handle)->SetLayerNodeType(type); }
void GeometrySetAsZPlane(ResPtr& handle) { GeometrySetLayerNodeType(handle, tavik::Node::LAYER_NODE_ZPLANES); }

void GeometrySetAsVolumetricLight(ResPtr& handle)
{
    GeometrySetLayerNodeType(handle, tavik::Node::LAYER_NODE_OVERLAY);
}

void GeometrySetAsVolumetricLightInWorld(ResPtr& handle)
{
    GeometrySetLayerNodeType(handle, tavik::Node::LAYER_NODE_OVERLAY_WORLD);
}

// A sky needs both settings: layer index 0 and the projector node type. Calling
// GeometrySetLayerNodeType alone would leave the geometry in whatever layer it had.
void GeometrySetAsSky(ResPtr& handle)
{
    tavik::GeometryResource* const geometry = GeometryOf(handle);
    geometry->SetLayerIndex(0);
    geometry->SetLayerNodeType(tavik::Node::LAYER_NODE_PROJECTOR);
}

// Works on a bare scene node instead of a handle, so the node is added under the current scene
// root, in the layer the caller picks. Without a current scene the call does nothing.
void GeometrySetNodeAsVolumetricLight(nevra::Node* node, uint32_t layer)
{
    if (tavik::Node* const root = CurrentSceneRoot())
        root->AddChildToLayer(layer, tavik::Node::LAYER_NODE_OVERLAY, node);
}

// Like GeometrySetNodeAsVolumetricLight, but with layer 0 and the plain geometry type fixed.
void GeometrySetAsGraphic(nevra::Node* node)
{
    if (tavik::Node* const root = CurrentSceneRoot())
        root->AddChildToLayer(0, tavik::Node::LAYER_NODE_GEOMETRY, node);
}

uint32_t MultiGeometryGetNbrOfClones(const ResPtr& handle) { return MultiGeometryOf(handle)->GetNbrOfClones(); }

// The index is passed on unchecked; keep it below MultiGeometryGetNbrOfClones, so 0 to 2 when
// there are three clones.
tavik::Resource* MultiGeometryGetClones(const ResPtr& handle, uint32_t index)
{
    return MultiGeometryOf(handle)->GetClone(index);
}

ResPtr GeometryGetPixelEffect(ResPtr& handle, uint32_t index)
{
    tavik::GeometryResource* const geometry = GeometryOf(handle);
    const tavik::GeometryResource::PixelEffectList& effects = geometry->GetPixelEffectList();
    // The test has to come before std::next, since stepping past the end of the list is undefined.
    // With two effects, index 1 gives the second one, while index 2 logs the warning and gives an
    // empty handle. A negative number converted to the unsigned index becomes huge and is refused
    // as well.
    if (index >= effects.size()) {
        // The size is cast to 32 bits because %u expects an unsigned int, and a variadic call does
        // not convert it.
        AI_WARNING("The geometry \"%s\" has %u pixel effects; there is none of index %u.", geometry->GetName(),
                   static_cast<uint32_t>(effects.size()), index);
        return ResPtr();
    }
    return ResPtr(*std::next(effects.begin(), index));
}

void GeometryApplyRippleModifiers(ResPtr& handle, oxa::List<tavik::rippleModifier*>& ripples, uint32_t value)
{
    tavik::GeometryResource* const geometry = GeometryOf(handle);
    geometry->ApplyRippleModifiers(ripples, value);
    // Comes after the ripples are applied, so that whatever responds to the change finds the new
    // vertex positions.
    geometry->VertexPosChanged();
}

// An empty handle removes the amplitude driver; see SetRippleDriver for the other cases.
void SetRippleModifierAmplitudeInterpolator(ResPtr& handle, tavik::rippleModifier* modifier)
{
    SetRippleDriver(handle, modifier, &tavik::rippleModifier::SetAmplitudeInterpolator);
}

void SetRippleModifierFactorInterpolator(ResPtr& handle, tavik::rippleModifier* modifier)
{
    SetRippleDriver(handle, modifier, &tavik::rippleModifier::SetFactorInterpolator);
}

void SetRippleModifierFrequencyInterpolator(ResPtr& handle, tavik::rippleModifier* modifier)
{
    SetRippleDriver(handle, modifier, &tavik::rippleModifier::SetFrequencyInterpolator);
}

// The output handle is left untouched when the modifier has no amplitude driver.
void GetRippleModifierAmplitudeInterpolator(tavik::rippleModifier* modifier, ResPtr& out)
{
    GetRippleDriver(modifier, out, &tavik::rippleModifier::GetAmplitudeInterpolator);
}

void GetRippleModifierFactorInterpolator(tavik::rippleModifier* modifier, ResPtr& out)
{
    GetRippleDriver(modifier, out, &tavik::rippleModifier::GetFactorInterpolator);
}

void GetRippleModifierFrequencyInterpolator(tavik::rippleModifier* modifier, ResPtr& out)
{
    GetRippleDriver(modifier, out, &tavik::rippleModifier::GetFrequencyInterpolator);
}

// Widget is tested first, then geometry; a resource that is neither is ignored without a message.
// The handle must resolve, because the class tests dereference the resource.
void BlendSetAlpha(ResPtr& handle, float alpha)
{
    tavik::Resource* const resource = handle.Cast<tavik::Resource>();
    if (tavik::Widget* const widget = WidgetOrNull(resource))
        widget->SetBlendAlpha(alpha);
    else if (tavik::GeometryResource* const geometry = GeometryOrNull(resource))
        geometry->SetBlendAlpha(alpha);
}

void BlendSetColor(ResPtr& handle, float red, float green, float blue)
{
    tavik::Resource* const resource = handle.Cast<tavik::Resource>();
    if (tavik::Widget* const widget = WidgetOrNull(resource))
        widget->SetBlendColor(red, green, blue);
    else if (tavik::GeometryResource* const geometry = GeometryOrNull(resource))
        geometry->SetBlendColor(red, green, blue);
}

// Uses the same order of tests as BlendSetAlpha, so both address the same object.
float BlendGetAlpha(ResPtr& handle)
{
    tavik::Resource* const resource = handle.Cast<tavik::Resource>();
    if (const tavik::Widget* const widget = WidgetOrNull(resource))
        return widget->GetBlendAlpha();
    if (tavik::GeometryResource* const geometry = GeometryOrNull(resource))
        return geometry->GetBlendAlpha();
    // A resource with no blend alpha of its own counts as fully opaque, which cannot be told apart
    // from a widget or geometry whose alpha really is 1.
    return 1.0f;
}

bool IsPerPixelProjectionSupported()
{
    const orvo::Configuration* const configuration = orvo::Configuration::Get();
    // Without a configuration the answer is false, so callers fall back as if the feature were
    // absent.
    return configuration && configuration->caps.directx.per_pixel_projected_textures;
}

// The strings are the names scripts call, so renaming a C++ function must not alter them. Most
// getters have no command; GeometryIsVisible is an exception.
void RegisterCommandsGeometry()
{
    CommandManager::AddCommand(MakeCommand("GeometrySetVisibility", &GeometrySetVisibility));
    CommandManager::AddCommand(MakeCommand("GeometrySetVisibilityNotRecursive", &GeometrySetVisibilityNotRecursive));
    CommandManager::AddCommand(MakeCommand("GeometryIsVisible", &GeometryIsVisible));
    CommandManager::AddCommand(MakeCommand("GeometrySetBlendAlpha", &GeometrySetBlendAlpha));
    CommandManager::AddCommand(MakeCommand("GeometrySetVertexDiffuseAlpha", &GeometrySetVertexDiffuseAlpha));
    CommandManager::AddCommand(MakeCommand("GeometrySetBlendMode", &GeometrySetBlendMode));
    CommandManager::AddCommand(MakeCommand("GeometrySetBlendColor", &GeometrySetBlendColor));
    CommandManager::AddCommand(MakeCommand("GeometrySetEmittedBlendColor", &GeometrySetEmittedBlendColor));
    CommandManager::AddCommand(MakeCommand("GeometryRenderWireframe", &GeometryRenderWireframe));
    CommandManager::AddCommand(MakeCommand("GeometryWriteToColor", &GeometryWriteToColor));
    // Bound to the local wrapper that takes a plain number, not to GeometrySetCollisionPrecision,
    // whose parameter is an enum.
    CommandManager::AddCommand(MakeCommand("GeometryCollisionPrecision", &GeometryCollisionPrecision));
    CommandManager::AddCommand(MakeCommand("GeometrySetAsVolumetricLight", &GeometrySetAsVolumetricLight));
    CommandManager::AddCommand(
        MakeCommand("GeometrySetAsVolumetricLightInWorld", &GeometrySetAsVolumetricLightInWorld));
    CommandManager::AddCommand(
        MakeCommand("GeometrySetCollisionAlphaTestValue", &GeometrySetCollisionAlphaTestValue));
    CommandManager::AddCommand(MakeCommand("GeometryRemoveBoundingVolume", &GeometryRemoveBoundingVolume));
    CommandManager::AddCommand(MakeCommand("GeometrySetAsZPlane", &GeometrySetAsZPlane));
    CommandManager::AddCommand(MakeCommand("GeometrySetAsSky", &GeometrySetAsSky));
    CommandManager::AddCommand(MakeCommand("GeometryEnable", &GeometryEnable));
    CommandManager::AddCommand(MakeCommand("GeometryWaitSignalCursorEnter", &GeometryWaitSignalCursorEnter));
    CommandManager::AddCommand(MakeCommand("GeometryWaitSignalCursorLeave", &GeometryWaitSignalCursorLeave));
    CommandManager::AddCommand(MakeCommand("GeometryWaitSignalCursorClick", &GeometryWaitSignalCursorClick));
    CommandManager::AddCommand(MakeCommand("GeometrySetTransparencyPriority", &GeometrySetTransparencyPriority));
}

} // namespace ai
