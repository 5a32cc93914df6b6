#pragma once

#include <base/AllocationOperators.h>
#include <base/InstanceManager.h>

namespace VOLMActor {

class Actor;
class ActorModel;
class GeometricRenderCreator;
class GeometryLoad;

// Builds actors from actor models and loads the geometry that a model's
// graphic objects refer to, through what the host supplies. Created on
// first use, destroyed at exit; it holds nothing.
class ActorManager {
    OXA_GENERAL_ALLOCATION_OPERATORS
    friend class oxa::SingletonCreator;

public:
    // A new actor, owned by the caller, with a mixer of `layerCount` layers
    // and synchronised clips of up to `subLayerCount` animations. The
    // channels ask `creator` for their renderers during the call; the actor
    // keeps nothing of `model` but its geometry, shared by count. Null when
    // the model's records refer to records that do not exist or when its
    // fathers loop; then nothing is built.
    static Actor* CreateActorInstance(GeometricRenderCreator* creator, ActorModel* model, unsigned char layerCount,
                                      unsigned short subLayerCount);
    // Asks `load` for the geometry of every graphic object of the model, in
    // order, from the file of the model's name without its extension found
    // under `path`. True when every graphic object received geometry; a
    // missing file or object is told only by false, and the objects already
    // found keep their geometry.
    static bool LoadActorModelGeometry(GeometryLoad* load, ActorModel* model, const char* path);

    Actor* CreateActorInstanceImpl(GeometricRenderCreator* creator, ActorModel* model, unsigned char layerCount,
                                   unsigned short subLayerCount) const;
    bool LoadActorModelGeometryImpl(GeometryLoad* load, ActorModel* model, const char* path) const;

    static ActorManager* GetSingletonInstance()
    {
        return ms_SingletonInstance ? ms_SingletonInstance : CreateSingletonInstance();
    }
    static ActorManager* GetSingletonInstanceFast() { return ms_SingletonInstance; }
    static ActorManager* CreateSingletonInstance();

private:
    ActorManager() = default;
    ~ActorManager() = default;
    ActorManager(const ActorManager&) = delete;
    ActorManager& operator=(const ActorManager&) = delete;

    static ActorManager& Instance();

    static ActorManager* ms_SingletonInstance;
};

} // namespace VOLMActor
