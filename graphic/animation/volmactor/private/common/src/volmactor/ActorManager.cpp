/*
 * Builds actors from actor models and attaches loaded geometry to a model's graphic object
 * records. The static entry points forward to the singleton's Impl methods. An actor is put
 * together in steps: the model's references are checked, bones are built and linked to their
 * fathers, emitters and graphic objects follow, channels are built on top of the bone and graphic
 * object arrays, and only then does the actor take everything and get initialized. Until that
 * point temporary holders own the elements, so an exception part way frees them.
 */
#include <volmactor/Actor.h>
#include <volmactor/ActorManager.h>
#include <volmactor/ActorModel.h>
#include <volmactor/Bone.h>
#include <volmactor/Channel.h>
#include <volmactor/EventEmitter.h>
#include <volmactor/GeometryLoad.h>
#include <volmactor/GraphicObject.h>
#include <volmactor/SoundEmitter.h>
#include <volmactor/StateEmitter.h>

#include <base/Exception.h>
#include <base/Mem.h>

#include <memory>

namespace VOLMActor {

namespace {

// Elements being built, owned until the actor takes them.
template <class Element>
class Built {
public:
    explicit Built(size_t count) { m_Elements.reserve(count); }

    Element* Add(std::unique_ptr<Element> element)
    {
        m_Elements.push_back(std::move(element));
        // m_View repeats the owned pointers as a plain array, because the actor's setters and the
        // Channel constructor take Element** with a count; both vectors keep the order of the
        // model's records.
        m_View.push_back(m_Elements.back().get());
        return m_View.back();
    }
    Element* operator[](size_t index) const { return m_View[index]; }
    Element** Data() { return m_View.data(); }
    unsigned long Count() const { return static_cast<unsigned long>(m_View.size()); }
    // Hands the elements over to `take(count, array)`.
    template <class Take>
    void HandOver(Take take)
    {
        // The array itself still belongs to this holder, and the elements are released only after
        // take has returned.
        take(Count(), Data());
        for (auto& element : m_Elements)
            static_cast<void>(element.release());
    }

private:
    oxa::Vector<std::unique_ptr<Element>> m_Elements;
    oxa::Vector<Element*> m_View;
};

// Emitters hang under their father bones; the others join the actor later.
template <class Element, class Model>
void BuildEmitters(Built<Element>& built, const ActorModel::Records<Model>& models, VOLM::TransformInterface& ti,
                   const Built<Bone>& bones)
{
    for (const auto& model : models)
        built.Add(std::make_unique<Element>(*model, ti));
    // A father index counts bones, not emitters, and -1 leaves the emitter without a father. The
    // index is not tested here, so CheckReferences has to have passed.
    for (size_t i = 0; i < models.size(); ++i) {
        const short father = models[i]->GetFatherIndex();
        if (father != -1)
            bones[static_cast<size_t>(father)]->AddChild(built[i]);
    }
}

// The base name of a model's geometry: its name without the extension; a
// name too short to have one is used whole.
oxa::BasicString GeometryBaseName(const oxa::BasicString& modelName)
{
    // The last four characters go without a look for a dot: "hero.abc" gives "hero".
    return modelName.size() < 4 ? modelName : modelName.substr(0, modelName.size() - 4);
}

} // namespace

ActorManager* ActorManager::ms_SingletonInstance = nullptr;

ActorManager* ActorManager::CreateSingletonInstance()
{
    return oxa::SingletonCreator::CreateHeap<ActorManager, &oxa::Mem::GetGeneralAlloc>();
}

ActorManager& ActorManager::Instance()
{
    ActorManager* instance = GetSingletonInstance();
    if (!instance)
        throw oxa::MemoryException();
    return *instance;
}

Actor* ActorManager::CreateActorInstance(GeometricRenderCreator* creator, ActorModel* model, unsigned char layerCount,
                                         unsigned short subLayerCount)
{
    return Instance().CreateActorInstanceImpl(creator, model, layerCount, subLayerCount);
}

bool ActorManager::LoadActorModelGeometry(GeometryLoad* load, ActorModel* model, const char* path)
{
    return Instance().LoadActorModelGeometryImpl(load, model, path);
}

Actor* ActorManager::CreateActorInstanceImpl(GeometricRenderCreator* creator, ActorModel* model,
                                             unsigned char layerCount, unsigned short subLayerCount) const
{
    // A creator is needed only when the model has channels, because Channel is the one element
    // given it.
    if (!model || (!creator && !model->GetChannelModels().empty()))
        return nullptr;
    // A model built in memory has not met the reader's checks: a father or
    // reference naming no record would index past the arrays below, and
    // fathers in a loop would recurse without end when the actor draws.
    try {
        model->CheckReferences();
    } catch (const oxa::Exception&) {
        return nullptr;
    }

    // Declared before the holders, so on an exception it is destroyed after them, and the
    // transform interface handed to their elements is still there while they go.
    auto actor = std::make_unique<Actor>(model->GetName(), layerCount, subLayerCount);
    VOLM::TransformInterface& ti = *actor->GetTransformInterface();

    const auto& boneModels = model->GetBoneModels();
    Built<Bone> bones(boneModels.size());
    for (const auto& boneModel : boneModels)
        bones.Add(std::make_unique<Bone>(*boneModel, ti));
    // Linking waits until every bone exists, since a father may come later in the list: bone 0
    // with father 2 needs bone 2 already built.
    for (size_t i = 0; i < boneModels.size(); ++i) {
        const short father = boneModels[i]->GetFatherIndex();
        if (father != -1)
            bones[static_cast<size_t>(father)]->AddChild(bones[i]);
    }

    Built<EventEmitter> eventEmitters(model->GetEventEmitterModels().size());
    BuildEmitters(eventEmitters, model->GetEventEmitterModels(), ti, bones);
    Built<SoundEmitter> soundEmitters(model->GetSoundEmitterModels().size());
    BuildEmitters(soundEmitters, model->GetSoundEmitterModels(), ti, bones);

    Built<StateEmitter> stateEmitters(model->GetStateModels().size());
    for (const auto& stateModel : model->GetStateModels())
        stateEmitters.Add(std::make_unique<StateEmitter>(*stateModel, ti));

    // Each object gets the geometric its record holds now, so geometry loaded into the model later
    // does not reach this actor through here.
    Built<GraphicObject> graphicObjects(model->GetGraphicObjectModels().size());
    for (const auto& graphicModel : model->GetGraphicObjectModels())
        graphicObjects.Add(std::make_unique<GraphicObject>(graphicModel->GetName()))
            ->SetGeometric(graphicModel->GetGeometric());

    Built<Channel> channels(model->GetChannelModels().size());
    for (const auto& channelModel : model->GetChannelModels())
        channels.Add(std::make_unique<Channel>(*channelModel, bones.Count(), bones.Data(), graphicObjects.Count(),
                                               graphicObjects.Data(), creator, &ti));

    Actor& a = *actor;
    bones.HandOver([&a](unsigned long n, Bone** e) { a.SetBones(n, e); });
    eventEmitters.HandOver([&a](unsigned long n, EventEmitter** e) { a.SetEventEmitters(n, e); });
    soundEmitters.HandOver([&a](unsigned long n, SoundEmitter** e) { a.SetSoundEmitters(n, e); });
    stateEmitters.HandOver([&a](unsigned long n, StateEmitter** e) { a.SetStateEmitters(n, e); });
    channels.HandOver([&a](unsigned long n, Channel** e) { a.SetChannels(n, e); });
    graphicObjects.HandOver([&a](unsigned long n, GraphicObject** e) { a.SetGraphicObjects(n, e); });
    actor->Init();
    // From here the caller owns the actor.
    return actor.release();
}

bool ActorManager::LoadActorModelGeometryImpl(GeometryLoad* load, ActorModel* model, const char* path) const
{
    if (!load || !model)
        return false;
    if (!load->OpenFile(GeometryBaseName(model->GetName()), path))
        return false;
    bool complete = true;
    // Stops at the first name the file does not supply. Records filled before it keep their
    // geometric, and the missing one is left with null; a model without graphic objects counts as
    // complete.
    for (const auto& graphicModel : model->GetGraphicObjectModels()) {
        graphicModel->SetGeometric(load->GetObject(graphicModel->GetName()));
        if (!graphicModel->GetGeometric()) {
            complete = false;
            break;
        }
    }
    // Reached on success and on a missing object alike, so the opened file is released in both
    // cases.
    load->ReleaseFile();
    return complete;
}

} // namespace VOLMActor
