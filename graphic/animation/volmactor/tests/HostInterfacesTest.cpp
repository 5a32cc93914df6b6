/*
 * Calls the host interfaces with little or nothing overridden, to pin down what their base
 * versions do, and follows the count of a sound table held by a sound object.
 */
#include <volmactor/EventManager.h>
#include <volmactor/GeometricObject.h>
#include <volmactor/GeometryLoad.h>
#include <volmactor/SoundManager.h>
#include <volmactor/SoundObject.h>
#include <volmactor/SoundTable.h>

#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <gtest/gtest.h>

namespace {

class NamedLoad : public VOLMActor::GeometryLoad {
public:
    VOLMActor::GeometricObject* GetObject(const oxa::BasicString&) override
    {
        ++m_Asked;
        return nullptr;
    }
    int m_Asked = 0;
};

class Emitters : public VOLMActor::SoundObject {
public:
    // Puts the index into x, so the caller can see that it arrived.
    void GetSoundChannelPosition(unsigned long index, oxa::Vector3& position) override
    {
        position = oxa::Vector3(static_cast<float>(index), 0.0f, 0.0f);
    }
};

class HostEvents : public VOLMActor::EventManager {};

TEST(HostInterfaces, DefaultsRefuseAndIgnore)
{
    NamedLoad load;
    // The base refuses to open, and does not ask for geometry on its own.
    EXPECT_FALSE(load.OpenFile("model", "/data/"));
    load.ReleaseFile();
    EXPECT_EQ(load.m_Asked, 0);

    oxa::RefPtr<VOLMActor::GeometricObject> object(new VOLMActor::GeometricObject);
    VOLMActor::GeometricObject replacement;
    // The base Exchange keeps no reference to the object it replaces, so the count stays 1.
    replacement.Exchange(object.Get());
    EXPECT_EQ(object->GetRefCount(), 1);
    const VOLMActor::GeometricObject copy(*object);
    EXPECT_EQ(copy.GetRefCount(), 0) << "a copy starts without references";

    HostEvents events;
    // Zeroed, and passed along with null pointers: the base DoEvent must not read through them.
    VOLM::TEEvent::EventItem item{};
    events.DoEvent(nullptr, 0, nullptr, item);
}

TEST(HostInterfaces, SoundObjectHoldsItsTableByCount)
{
    oxa::RefPtr<VOLMActor::SoundTable> first(new VOLMActor::SoundTable);
    oxa::RefPtr<VOLMActor::SoundTable> second(new VOLMActor::SoundTable);
    {
        // The inner block ends the object before the last check, so the release on destruction can
        // be seen: the count is then down to the one held by `second`.
        Emitters emitters;
        EXPECT_EQ(emitters.GetSoundTable(), nullptr);
        emitters.SetSoundTable(first.Get());
        EXPECT_EQ(first->GetRefCount(), 2);
        emitters.SetSoundTable(first.Get());
        EXPECT_EQ(first->GetRefCount(), 2) << "the same table keeps its count";
        emitters.SetSoundTable(second.Get());
        EXPECT_EQ(first->GetRefCount(), 1);
        EXPECT_EQ(emitters.GetSoundTable(), second.Get());
        oxa::Vector3 position;
        emitters.GetSoundChannelPosition(2, position);
        EXPECT_EQ(position.x, 2.0f);
    }
    EXPECT_EQ(second->GetRefCount(), 1) << "released with the object";
}

} // namespace
