#pragma once

// A host for actors that records what the library asks of it: a geometry
// loader over named geometry, renderers and their creator, and event and
// sound managers. Every call goes, in order, into one shared log.

#include <volmactor/Actor.h>
#include <volmactor/EventManager.h>
#include <volmactor/GeometricObject.h>
#include <volmactor/GeometricRender.h>
#include <volmactor/GeometryLoad.h>
#include <volmactor/GraphicObject.h>
#include <volmactor/SoundManager.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <map>
#include <string>
#include <vector>

namespace volmactortest {

using Log = std::vector<std::string>;

class NamedGeometry : public VOLMActor::GeometricObject {
public:
    explicit NamedGeometry(std::string name) : name(std::move(name)) {}
    void Exchange(VOLMActor::GeometricObject* previous) override
    {
        exchangedFrom = static_cast<NamedGeometry*>(previous)->name;
    }
    std::string name;
    std::string exchangedFrom;
};

// Geometry by name, from files that exist when `opens` is set.
class RecordingLoad : public VOLMActor::GeometryLoad {
public:
    explicit RecordingLoad(Log& log) : m_Log(log) {}

    bool OpenFile(const oxa::BasicString& baseName, const char* path) override
    {
        m_Log.push_back("open " + std::string(baseName.c_str()) + " " + (path ? path : "(null)"));
        return opens;
    }
    VOLMActor::GeometricObject* GetObject(const oxa::BasicString& name) override
    {
        m_Log.push_back("get " + std::string(name.c_str()));
        const auto found = objects.find(name.c_str());
        return found == objects.end() ? nullptr : found->second.Get();
    }
    void ReleaseFile() override { m_Log.push_back("release"); }

    // Makes geometry the loader can give.
    NamedGeometry* Add(const std::string& name)
    {
        auto* geometry = new NamedGeometry(name);
        objects[name] = geometry;
        return geometry;
    }

    bool opens = true;
    std::map<std::string, oxa::RefPtr<VOLMActor::GeometricObject>> objects;

private:
    Log& m_Log;
};

// A renderer that logs each call under its channel's label and keeps what
// it was last given. With `rebuilds`, an update clears the changed state as
// a real renderer does once it has rebuilt.
class RecordingRender : public VOLMActor::GeometricRender {
public:
    RecordingRender(VOLMActor::GraphicObject* graphic, Log& log, std::string label, bool rebuilds)
        : GeometricRender(graphic), rebuilds(rebuilds), m_Log(log), m_Label(std::move(label))
    {
    }

    void Hide() override { Record("hide"); }
    void DrawSolid(const oxa::Matrix44* world) override
    {
        Record("solid " + Shown());
        lastWorld = *world;
    }
    void DrawDeformable(const oxa::Matrix44* first, const oxa::Matrix44** boneMatrices, unsigned long* boneIds,
                        unsigned long count) override
    {
        Record("skinned " + Shown() + " " + std::to_string(count));
        lastMatrices.clear();
        for (unsigned long i = 0; i < count; ++i)
            lastMatrices.push_back(*boneMatrices[i]);
        firstIsBone0 = count > 0 && first == boneMatrices[0];
        lastIds.assign(boneIds, boneIds + count);
    }
    void UpdateDeformableObject(unsigned long* boneIds, unsigned long count) override
    {
        Record("update skinned " + std::to_string(count));
        lastIds.assign(boneIds, boneIds + count);
        if (rebuilds)
            ResetChanged();
    }
    void UpdateSolidObject() override
    {
        Record("update solid");
        if (rebuilds)
            ResetChanged();
    }

    // The name of the graphic object shown, "-" for none.
    std::string Shown() const { return GetGraphic() ? GetGraphic()->GetName().c_str() : "-"; }

    bool rebuilds;
    oxa::Matrix44 lastWorld = oxa::Matrix44::Identity;
    std::vector<oxa::Matrix44> lastMatrices;
    std::vector<unsigned long> lastIds;
    bool firstIsBone0 = false;

private:
    void Record(const std::string& call) { m_Log.push_back(m_Label + ": " + call); }

    Log& m_Log;
    std::string m_Label;
};

// Labels its renderers "r0", "r1", ... in creation order; keeps them, not
// owned, to look at.
class RecordingCreator : public VOLMActor::GeometricRenderCreator {
public:
    explicit RecordingCreator(Log& log) : m_Log(log) {}

    VOLMActor::GeometricRender* CreateGeometricRender(VOLMActor::GraphicObject* graphic) override
    {
        const std::string label = "r" + std::to_string(created.size());
        m_Log.push_back("create " + label + " for " + (graphic ? graphic->GetName().c_str() : "-"));
        auto* render = new RecordingRender(graphic, m_Log, label, rebuilds);
        created.push_back(render);
        return render;
    }

    bool rebuilds = true;
    std::vector<RecordingRender*> created;

private:
    Log& m_Log;
};

class RecordingEvents : public VOLMActor::EventManager {
public:
    explicit RecordingEvents(Log& log) : m_Log(log) {}

    void DoEvent(VOLMActor::Actor* actor, unsigned long emitterIndex, VOLM::TEEvent* element,
                 const VOLM::TEEvent::EventItem& event) override
    {
        m_Log.push_back("event " + std::string(actor->GetName().c_str()) + " " + std::to_string(emitterIndex) + " " +
                        element->GetName().c_str() + " " + std::to_string(event.key->Value));
    }

private:
    Log& m_Log;
};

class RecordingSounds : public VOLMActor::SoundManager {
public:
    explicit RecordingSounds(Log& log) : m_Log(log) {}

    void ResolveSound(unsigned long soundId) override { m_Log.push_back("resolve " + std::to_string(soundId)); }
    void PlaySound(VOLMActor::SoundObject* object, unsigned long emitterIndex, VOLM::TEEvent* element,
                   unsigned long soundId, unsigned long eventValue) override
    {
        m_Log.push_back("play " + std::string(static_cast<VOLMActor::Actor*>(object)->GetName().c_str()) + " " +
                        std::to_string(emitterIndex) + " " + element->GetName().c_str() + " " +
                        std::to_string(soundId) + " " + std::to_string(eventValue));
    }
    void StopSound(VOLMActor::SoundObject* object, unsigned short emitterIndex) override
    {
        m_Log.push_back("stop " + std::string(static_cast<VOLMActor::Actor*>(object)->GetName().c_str()) + " " +
                        std::to_string(emitterIndex));
    }

private:
    Log& m_Log;
};

// All of the host at once, sharing one log.
struct RecordingHost {
    Log log;
    RecordingLoad load{log};
    RecordingCreator creator{log};
    RecordingEvents events{log};
    RecordingSounds sounds{log};

    // The log since the last call, which empties it.
    Log Take()
    {
        Log taken;
        taken.swap(log);
        return taken;
    }
};

} // namespace volmactortest
