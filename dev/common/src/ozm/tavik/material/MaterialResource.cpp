/*
 * Turns a list of texture sources and light sets into one rendering effect, built on first demand
 * and attached to render tasks or a panel. Sources come in through SetSources or Serialize; both
 * use AddTextureSource, which also bridges videos so that the signals of several videos leave the
 * material as one. Initialize resolves the sources to textures and passes them to OnInitialize,
 * where a derived class builds the effect and hands it to SetEffect. Light set connections start
 * disabled and follow the visibility of the main render task. Shared files opened while reading
 * stay in m_LoadingRequests until Unload.
 */
#include <ozm_tavik/Context.h>
#include <ozm_tavik/EffectParameters.h>
#include <ozm_tavik/Interpolator.h>
#include <ozm_tavik/LoadingRequest.h>
#include <ozm_tavik/GeometryRenderMethod.h>
#include <ozm_tavik/MaterialResource.h>
#include <ozm_tavik/OrvoModuleBase.h>
#include <ozm_tavik/PanelResource.h>
#include <ozm_tavik/ResourceManager.h>
#include <ozm_tavik/ResourceRef.h>
#include <ozm_tavik/TextureResource.h>
#include <ozm_tavik/VideoTexture.h>

#include "core/Warning.h"
#include "resource/SerializedFields.h"

#include <ozm_base/EncryptedString.h>

#include <loaders/PixelFormat.h>
#include <orvo/Effect.h>
#include <orvo/ExternalDataContainer.h>
#include <orvo/RenderTask.h>
#include <orvo/Texture.h>

#include <base/Exception.h>
#include <base/FileManager.h>
#include <base/Serializer.h>
#include <base/UnknownFormat.h>

#include <algorithm>
#include <cstring>

namespace tavik {

const ozm_base::Class MaterialResource::ms_class("MaterialResource", &Resource::ms_class, 0, nullptr);

// The nine connections to one video's signals. Each slot is disconnected by
// its own destruction, and by the video's when the video goes first.
struct MaterialResource::VideoBridge {
    using Plain = VideoSignal::Descriptor::FunctionMember<MaterialResource>;
    using Frame = VideoFrameSignal::Descriptor::FunctionMember<MaterialResource>;
    using Paused = VideoPausedSignal::Descriptor::FunctionMember<MaterialResource>;
    using Keyframe = VideoKeyframeSignalType::Descriptor::FunctionMember<MaterialResource>;
    using Marker = VideoMarkerSignalType::Descriptor::FunctionMember<MaterialResource>;

    Plain play, stop, lastFrame, finished;
    Frame frameChanged, fps;
    Paused pause;
    Keyframe keyframe;
    Marker marker;
    // Not cleared when the video is destroyed, so read it through Live(). The play slot serves as
    // the sign of life there, because a dying video disconnects its slots.
    Video* video = nullptr;

    // The bridge's video while it still exists.
    Video* Live() const { return play.IsConnected() ? video : nullptr; }
};

MaterialResource::MaterialResource() = default;

MaterialResource::~MaterialResource()
{
    // The shared components belong to their context, which may be going
    // down around this material: they are forgotten here, and unloaded only
    // through Unload while the context stands.
    m_LoadingRequests.clear();
    m_LightsetConnections.clear();
    for (auto& bridge : m_Bridges)
        bridge.reset();
}

// The base class is activated before the shared files, and Deactivate takes the opposite order, so
// the files' active time stays nested inside the material's own.
void MaterialResource::Activate()
{
    Resource::Activate();
    for (auto& request : m_LoadingRequests)
        request->Activate();
}

void MaterialResource::Deactivate()
{
    for (auto& request : m_LoadingRequests)
        request->Deactivate();
    Resource::Deactivate();
}

void MaterialResource::Unload()
{
    for (auto& request : m_LoadingRequests) {
        // The lists forget what goes with the request.
        if (Resource* loaded = request->GetResource()) {
            // Replaced by null and not erased, because positions count: Initialize reads the alpha
            // from entry 0, and ShadowMaterialResource takes entry 0 as base and entry 1 as light
            // map. Unloading A from {A, B} gives {null, B}. Positions in m_Videos carry no such
            // meaning.
            std::replace(m_TextureSources.begin(), m_TextureSources.end(), loaded, static_cast<Resource*>(nullptr));
            m_Videos.erase(std::remove(m_Videos.begin(), m_Videos.end(), loaded), m_Videos.end());
        }
        if (m_LoadingContext)
            request->Unload(m_LoadingContext);
    }
    m_LoadingRequests.clear();
}

void MaterialResource::ResPause()
{
    // Child videos are paused from here only while this material holds shared files of its own.
    // ResResume must keep the same condition, or a video paused here would stay paused.
    if (!m_LoadingRequests.empty()) {
        for (auto it = Begin(); it != End(); ++it) {
            Resource* child = ResourceRef::GetTarget(it->second);
            if (child && child->IsInstanceOf(Video::GetStaticType()))
                child->Pause();
        }
    }
    Resource::ResPause();
}

void MaterialResource::ResResume()
{
    if (!m_LoadingRequests.empty()) {
        for (auto it = Begin(); it != End(); ++it) {
            Resource* child = ResourceRef::GetTarget(it->second);
            if (child && child->IsInstanceOf(Video::GetStaticType()))
                child->Resume();
        }
    }
    Resource::ResResume();
}

void MaterialResource::Serialize(oxa::Serializer& serializer)
{
    Resource::Serialize(serializer);
    // Textures come before light sets in the record, and the same calls serve reading and writing,
    // so swapping them makes existing records unreadable.
    SerializeTextures(serializer);
    SerializeLightsets(serializer);
}

void MaterialResource::SerializeTextures(oxa::Serializer& serializer)
{
    uint32_t count = static_cast<uint32_t>(m_TextureSources.size());
    serializer.Serialize(count);
    if (serializer.IsWriting()) {
        for (Resource* source : m_TextureSources)
            SerializeResourcePath(serializer, source);
        return;
    }
    // The count is not trusted for a reservation: a cut record ends with
    // the serialiser's exception after the entries it really holds.
    for (uint32_t i = 0; i < count; ++i) {
        // An empty path stands for a null source and still takes an entry. A path that GetResource
        // does not know is tried as a shared file; if that fails too, null is stored, so later
        // entries keep their positions.
        const oxa::BasicString path = SerializeResourcePath(serializer, nullptr);
        Resource* source = path.empty() ? nullptr : Resource::GetResource(path.c_str());
        if (!source && !path.empty())
            source = PatchSharedComponents(path.c_str());
        AddTextureSource(source);
    }
}

void MaterialResource::SerializeLightsets(oxa::Serializer& serializer)
{
    uint32_t count = static_cast<uint32_t>(m_Lightsets.size());
    serializer.Serialize(count);
    if (serializer.IsWriting()) {
        for (LightsetResource* lightset : m_Lightsets)
            SerializeResourcePath(serializer, lightset);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        const oxa::BasicString path = SerializeResourcePath(serializer, nullptr);
        Resource* resource = path.empty() ? nullptr : Resource::GetResource(path.c_str());
        // Stays null for an empty or unknown path and for a resource of another kind, and is
        // stored all the same to keep positions. An interpolator is accepted by way of a light set
        // connected to it.
        LightsetResource* lightset = nullptr;
        if (resource && resource->IsInstanceOf(LightsetResource::GetStaticType()))
            lightset = static_cast<LightsetResource*>(resource);
        else if (resource && resource->IsInstanceOf(Interpolator::GetStaticType()))
            lightset = CreateDummyLightset(static_cast<Interpolator*>(resource));
        m_Lightsets.push_back(lightset);
    }
}

// Every source is appended, null and refused videos included, so the list matches the caller's
// position by position. m_Videos takes just the bridged ones: {texture, null, video} adds three
// entries to m_TextureSources and one to m_Videos.
void MaterialResource::AddTextureSource(Resource* source)
{
    if (source && source->IsInstanceOf(Video::GetStaticType())) {
        Video* video = static_cast<Video*>(source);
        if (MakeVideoBridge(video)) {
            AddResource(video);
            m_Videos.push_back(video);
        }
    }
    m_TextureSources.push_back(source);
}

// The count and the arrivals have to be reset together with the bridges: MakeVideoBridge uses
// m_VideoCount as the next free slot, and Arrived uses it as the number of signals to wait for.
void MaterialResource::ClearSources()
{
    for (auto& bridge : m_Bridges)
        bridge.reset();
    m_VideoCount = 0;
    m_Arrivals.fill(0);
    m_Videos.clear();
    m_TextureSources.clear();
    m_Lightsets.clear();
}

void MaterialResource::SetSources(const std::vector<Resource*>& textureSources,
                                  const std::vector<LightsetResource*>& lightsets)
{
    ClearSources();
    for (Resource* source : textureSources)
        AddTextureSource(source);
    m_Lightsets = lightsets;
}

// An interpolator named "glow" gets a child light set named "ls_glow_dummy". The next caller finds
// it by that name, so several materials that refer to one interpolator share one light set. Null
// comes back for a null interpolator or when the child is refused.
LightsetResource* MaterialResource::CreateDummyLightset(Interpolator* interpolator)
{
    if (!interpolator)
        return nullptr;
    oxa::BasicString name("ls_");
    name += interpolator->GetName();
    name += "_dummy";
    LightsetResource* lightset = nullptr;
    Resource* existing = ResourceRef::GetTarget(interpolator->FindResourceInHolder(name.c_str()));
    if (existing && existing->IsInstanceOf(LightsetResource::GetStaticType())) {
        lightset = static_cast<LightsetResource*>(existing);
    } else {
        // A child of another kind under that name keeps its place; the new
        // light set then lives on its own and is not shared.
        std::unique_ptr<LightsetResource> made(new LightsetResource());
        made->SetName(name.c_str());
        if (!interpolator->AddResource(made.get())) {
            TAVIK_WARNING("MaterialResource: \"%s\" cannot be added to its interpolator.", name.c_str());
            return nullptr;
        }
        // The interpolator has accepted the light set, so the unique_ptr lets go of it. On the
        // refusal above it still owns the object and deletes it.
        lightset = made.release();
    }
    lightset->ConnectToInterpolator(interpolator);
    return lightset;
}

Resource* MaterialResource::PatchSharedComponents(const char* name)
{
    ResourceManager* manager = ResourceManager::GetSingletonInstanceFast();
    Context* context = manager ? manager->GetLoadingContext() : nullptr;
    if (!name || !context || std::strcmp(context->GetName(), "shared") != 0)
        return nullptr;
    m_LoadingContext = context;
    const char* dot = std::strchr(name, '.');
    // The cut is at the first dot: "clip.intro" gives "intro", "a.b.c" gives "b.c", and a name
    // without a dot is used whole. "intro" is then looked up as /shared/video/intro.bin and, if
    // that does not exist, as /shared/textures/intro.bin.
    const char* shortName = dot ? dot + 1 : name;
    static const char* const kFolders[] = {"/shared/video/", "/shared/textures/"};
    oxa::FileManager* files = oxa::FileManager::GetSingletonInstance();
    // The first file that exists decides. If it cannot be loaded the result is null, and the other
    // folder is not tried in its place.
    for (const char* folder : kFolders) {
        oxa::BasicString path(folder);
        path += shortName;
        path += ".bin";
        if (!files->FileExists(path.c_str()))
            continue;
        std::unique_ptr<LoadingRequest> request(new LoadingRequestBinary(path.c_str()));
        // A broken shared file leaves this entry null; the material itself
        // still loads.
        try {
            request->Load(context);
        } catch (const oxa::Exception&) {
            TAVIK_WARNING("MaterialResource \"%s\": the shared file \"%s\" cannot be read.", GetName(), path.c_str());
            return nullptr;
        } catch (const UnknownFormat&) {
            TAVIK_WARNING("MaterialResource \"%s\": the shared file \"%s\" is not a resource file.", GetName(),
                          path.c_str());
            return nullptr;
        }
        // Fetched before the move, which leaves request empty. The list keeps the request so that
        // Activate, Deactivate and Unload reach the shared file later.
        Resource* loaded = request->GetResource();
        m_LoadingRequests.push_back(std::move(request));
        return loaded;
    }
    return nullptr;
}

bool MaterialResource::MakeVideoBridge(Video* video)
{
    if (!video)
        return false;
    // A fifth video would have no bridge to go through: it stays a plain
    // texture source.
    if (m_VideoCount >= kMaxVideos) {
        TAVIK_WARNING("MaterialResource \"%s\": video \"%s\" refused, a material follows at most %u videos.",
                      GetName(), video->GetName(), static_cast<unsigned>(kMaxVideos));
        return false;
    }
    // One more video raises the number of signals that complete a round, so rounds begun with
    // fewer videos are discarded.
    m_Arrivals.fill(0);
    auto bridge = std::make_unique<VideoBridge>();
    bridge->video = video;
    bridge->play.Set(this, &MaterialResource::OnVideoPlay);
    bridge->stop.Set(this, &MaterialResource::OnVideoStop);
    bridge->frameChanged.Set(this, &MaterialResource::OnVideoFrameChanged);
    bridge->pause.Set(this, &MaterialResource::OnVideoPause);
    bridge->lastFrame.Set(this, &MaterialResource::OnVideoLastFrame);
    bridge->finished.Set(this, &MaterialResource::OnVideoFinished);
    bridge->fps.Set(this, &MaterialResource::OnVideoFPS);
    bridge->keyframe.Set(this, &MaterialResource::OnVideoKeyFrame);
    bridge->marker.Set(this, &MaterialResource::OnVideoMarker);
    video->VideoPlaySignal.Connect(bridge->play);
    video->VideoStopSignal.Connect(bridge->stop);
    video->VideoFrameChangeSignal.Connect(bridge->frameChanged);
    video->VideoPauseSignal.Connect(bridge->pause);
    video->VideoLastFrameSignal.Connect(bridge->lastFrame);
    video->VideoFinishedSignal.Connect(bridge->finished);
    video->VideoFpsSignal.Connect(bridge->fps);
    video->VideoKeyframeSignal.Connect(bridge->keyframe);
    video->VideoMarkerSignal.Connect(bridge->marker);
    // Only the first video publishes its keyframe child, as a reference under the material to the
    // same target. If AddResource refuses the reference, the unique_ptr deletes it.
    if (m_VideoCount == 0) {
        if (Resource* keyframe = video->FindResourceInHolder("keyframe")) {
            std::unique_ptr<ResourceRef> ref(new ResourceRef("keyframe", ResourceRef::GetTarget(keyframe)));
            if (AddResource(ref.get()))
                ref.release();
        }
    }
    // Moving the unique_ptr leaves the VideoBridge at its heap address, so the slots connected
    // above stay where the signals know them. The index is the old count, so the increment has to
    // follow.
    m_Bridges[m_VideoCount] = std::move(bridge);
    ++m_VideoCount;
    return true;
}

// Collects one kind of signal until as many have come as there are videos. With two videos the
// first play raises the count to 1 and gives false; the second raises it to 2, resets it to 0 and
// gives true. Signals are counted, not their senders.
bool MaterialResource::Arrived(VideoSignalIndex index)
{
    if (++m_Arrivals[index] < m_VideoCount)
        return false;
    m_Arrivals[index] = 0;
    return true;
}

void MaterialResource::OnVideoPlay(Resource*)
{
    if (Arrived(kPlay))
        VideoPlaySignal.Emit(this);
}

void MaterialResource::OnVideoStop(Resource*)
{
    if (Arrived(kStop))
        VideoStopSignal.Emit(this);
}

void MaterialResource::OnVideoFrameChanged(Resource*, uint32_t frame)
{
    // Listeners get the frame of the signal that completed the round; the values of earlier
    // arrivals are dropped. The handlers below treat their arguments the same way.
    if (Arrived(kFrameChanged))
        VideoFrameChangeSignal.Emit(this, frame);
}

void MaterialResource::OnVideoPause(Resource*, bool paused)
{
    if (Arrived(kPause))
        VideoPauseSignal.Emit(this, paused);
}

void MaterialResource::OnVideoLastFrame(Resource*)
{
    if (Arrived(kLastFrame))
        VideoLastFrameSignal.Emit(this);
}

void MaterialResource::OnVideoFinished(Resource*)
{
    if (Arrived(kFinished))
        VideoFinishedSignal.Emit(this);
}

void MaterialResource::OnVideoFPS(Resource*, uint32_t fps)
{
    if (Arrived(kFps))
        VideoFpsSignal.Emit(this, fps);
}

void MaterialResource::OnVideoKeyFrame(Resource*, uint32_t frame, Resource* keyframe)
{
    if (Arrived(kKeyframe))
        VideoKeyframeSignal.Emit(this, frame, keyframe);
}

void MaterialResource::OnVideoMarker(Resource*, VideoMarker* marker)
{
    if (Arrived(kMarker))
        VideoMarkerSignal.Emit(this, marker);
}

void MaterialResource::Initialize(const std::vector<Resource*>& textureSources,
                                  const std::vector<LightsetResource*>& lightsets)
{
    std::vector<orvo::Texture*> textures;
    textures.reserve(textureSources.size());
    for (size_t i = 0; i < textureSources.size(); ++i) {
        Resource* source = textureSources[i];
        orvo::Texture* texture = nullptr;
        if (source && source->IsInstanceOf(TextureResource::GetStaticType())) {
            texture = static_cast<TextureResource*>(source)->Get();
            // Source 0 alone decides the alpha, and it does so before OnInitialize, since the
            // effect built there may read it. If a TextureResource at 0 has no texture, m_HasAlpha
            // keeps its earlier value.
            if (i == 0 && texture) {
                const auto* format = gfx_tools::PixelFormat::GetPixelFormat(texture->GetPixelFormat());
                m_HasAlpha = format && format->HasAlpha();
            }
        } else if (source && source->IsInstanceOf(Video::GetStaticType())) {
            const Video* video = static_cast<Video*>(source);
            const VideoTexture* videoTexture = video->Texture();
            if (videoTexture && videoTexture->Texture())
                texture = videoTexture->Texture()->Get();
            if (i == 0)
                m_HasAlpha = video->Alpha();
        }
        textures.push_back(texture);
    }
    // OnInitialize takes a non-const reference. The copy keeps it from changing the caller's list,
    // which is m_Lightsets itself when GetEffect calls.
    std::vector<LightsetResource*> sets(lightsets);
    OnInitialize(textures, sets);
}

orvo::Effect* MaterialResource::GetEffect()
{
    // If OnInitialize sets no effect, null is returned and the next call tries again.
    // SetEffect(nullptr) therefore also leads to a rebuild on the next call.
    if (!m_Effect)
        Initialize(m_TextureSources, m_Lightsets);
    return m_Effect.Get();
}

void MaterialResource::SetEffect(orvo::Effect* effect)
{
    m_Effect = effect;
}

void MaterialResource::SetSliceType(orvo::RenderTask* main, eTextureBoxSliceType type)
{
    if (TextureBoxSliceExternalData* data = TextureBoxSliceExternalData::Of(main))
        data->SetSliceType(type);
}

void MaterialResource::AssignToRenderTasks(orvo::RenderTask* second, orvo::RenderTask* main)
{
    if (main) {
        SetSliceType(main, TEXTURE_BOX_SLICE_COLOR);
        main->SetEffect(GetEffect());
        main->SetVisible(true);
    }
    if (second)
        second->SetVisible(false);
}

void MaterialResource::SetPanel(PanelResource* panel)
{
    if (!panel)
        return;
    for (Video* video : m_Videos) {
        if (video)
            video->Panel(panel);
    }
    orvo::RenderTask* main = panel->GetRenderTask();
    orvo::RenderTask* second = panel->GetLightmapRenderTask();
    if (!main || !second)
        return;
    // The tasks stay hidden while render method and effect change. GetEffect has to come before
    // the final call: it may run OnInitialize, where light sets can be connected, and showing the
    // material then enables those slots and delivers the current intensities.
    SetRenderTaskVisibility(second, main, false);
    panel->SetLayerNodeType(Node::LAYER_NODE_PANEL);
    const OrvoModuleBase* module = OrvoModuleBase::GetSingletonInstanceFast();
    if (GeometryRenderMethod* method = module ? module->GetGeometryRenderMethod() : nullptr)
        main->SetRenderMethod(method);
    main->SetEffect(GetEffect());
    SetRenderTaskVisibility(second, main, true);
}

// The second task stays hidden whatever visible says, since this class has one effect. The light
// set slots follow visible, so a hidden material is not kept up to date.
void MaterialResource::SetRenderTaskVisibility(orvo::RenderTask* second, orvo::RenderTask* main, bool visible)
{
    if (main)
        main->SetVisible(visible);
    if (second)
        second->SetVisible(false);
    LightsetSignalEnable(visible);
}

void MaterialResource::SetBlendAlpha(float alpha)
{
    // Changes an existing effect and does not build one: a value given before the effect exists is
    // not remembered. The next two setters behave alike.
    if (m_Effect)
        SetEffectAlpha(m_Effect.Get(), alpha);
}

void MaterialResource::SetBlendColor(float red, float green, float blue)
{
    if (m_Effect)
        SetEffectEmittedColor(m_Effect.Get(), red, green, blue);
}

void MaterialResource::SetBlendMode(orvo::_OUTPUTBLENDARG src, orvo::_OUTPUTBLENDARG dst)
{
    if (m_Effect)
        SetEffectBlendMode(m_Effect.Get(), src, dst);
}

void MaterialResource::OnLightsetIntensityChanged(Resource*, uint32_t, uint32_t) {}

void MaterialResource::ConnectToLightset(LightsetResource* lightset)
{
    if (!lightset)
        return;
    LightsetResource::IntensitySignal* signal = &lightset->GetSignalIntensityChanged();
    // The lookup adds an empty entry for a new signal. A connected slot is reused; a disconnected
    // one is replaced, which covers a new light set at the address of one that is gone.
    std::unique_ptr<LightsetSlot>& slot = m_LightsetConnections[signal];
    if (!slot || !slot->IsConnected()) {
        slot = std::make_unique<LightsetSlot>();
        slot->Set(this, &MaterialResource::OnLightsetIntensityChanged);
        signal->Connect(*slot);
    }
    // Left disabled even if it was enabled before; LightsetSignalEnable(true) is what turns it on.
    slot->Disable();
}

void MaterialResource::DisconnectFromLightset(LightsetResource* lightset)
{
    if (lightset)
        m_LightsetConnections.erase(&lightset->GetSignalIntensityChanged());
}

bool MaterialResource::IsLightsetSignalEnabled(const LightsetResource* lightset) const
{
    if (!lightset)
        return false;
    // The getter is not const, hence the cast. The address serves purely as a map key and nothing
    // is changed through it.
    auto found = m_LightsetConnections.find(&const_cast<LightsetResource*>(lightset)->GetSignalIntensityChanged());
    return found != m_LightsetConnections.end() && found->second->IsEnabled();
}

void MaterialResource::LightsetSignalEnable(bool enable)
{
    // The key may be the address of a signal that no longer exists, so the loop asks the slot and
    // leaves the key alone.
    for (auto& [signal, slot] : m_LightsetConnections) {
        if (!slot->IsConnected())
            continue;
        if (enable)
            slot->Enable();
        else
            slot->Disable();
    }
    if (!enable)
        return;
    // Start from the current intensities. Only light sets this material
    // still follows are read: a connection is gone with its light set.
    for (LightsetResource* lightset : m_Lightsets) {
        if (!lightset)
            continue;
        auto found = m_LightsetConnections.find(&lightset->GetSignalIntensityChanged());
        if (found == m_LightsetConnections.end() || !found->second->IsConnected())
            continue;
        // Changes made while the slot was disabled did not reach the handler, so it is called once
        // by hand with the present values.
        OnLightsetIntensityChanged(lightset, lightset->GetColorPackedIntensity()->GetValue(),
                                   lightset->GetColorPackedInvertedIntensity()->GetValue());
    }
}

// Looks at slot 0 alone, the first video accepted. The result is null once that video is gone,
// even if others still play.
Video* MaterialResource::GetVideo() const
{
    // Through the bridge, which knows when its video is gone.
    return m_Bridges[0] ? m_Bridges[0]->Live() : nullptr;
}

void MaterialResource::FrustumState(uint32_t state)
{
    m_FrustumState = state;
    for (const auto& bridge : m_Bridges) {
        Video* video = bridge ? bridge->Live() : nullptr;
        if (video && video->AcceptsFrustumState())
            video->FrustumState(state);
    }
}

TextureBoxSliceExternalData* TextureBoxSliceExternalData::Of(const orvo::RenderTask* task)
{
    orvo::ExternalDataContainer* container = task ? task->GetExternalDataContainer() : nullptr;
    if (!container)
        return nullptr;
    // The cast is unchecked and relies on kClassID being the id of this type alone.
    return static_cast<TextureBoxSliceExternalData*>(container->GetExternalDataFromId(kClassID));
}

} // namespace tavik
