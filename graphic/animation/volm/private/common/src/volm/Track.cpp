/*
 * Stores and restores what tracks have in common, a type code and a name, and builds concrete
 * track objects from such codes. Serialize writes the code but does not read it: a reader must
 * take it from the stream first, have CreateTrackOrThrow make the object, then call Serialize on
 * that object for the rest. The name is paired with an id from IdManager, which is refreshed here
 * when the name is set or read, so the two stay in step.
 */
#include <volm/IdManager.h>
#include <volm/Track.h>
#include <volm/TrackBezier.h>
#include <volm/TrackDisplacement.h>
#include <volm/TrackEvent.h>
#include <volm/TrackLinear.h>
#include <volm/TrackSimple.h>
#include <volm/TrackTCB.h>
#include <volm/TrackUser.h>

#include <base/Exception.h>
#include <base/Serializer.h>

#include <cinttypes>
#include <cstdio>

namespace VOLM {

void Track::Serialize(oxa::Serializer& s)
{
    // Skipped when reading, since the object's type is already fixed by then; reading the code
    // here would take it from the stream twice.
    if (s.IsWriting()) {
        uint32_t type = GetType();
        s.Identify("Track Type");
        s.Serialize(type);
    }
    s.Identify("Name");
    s.Begin();
    oxa::SerializeString(m_Name, s);
    s.End();
    // The id is not stored in the stream but worked out again from the name just read.
    if (s.IsReading())
        m_Id = IdManager::GetIdFromString(m_Name);
}

void Track::SetName(const oxa::BasicString& name)
{
    m_Id = IdManager::GetIdFromString(name);
    m_Name = name;
}

Track* Track::CreateTrack(Type type)
{
    switch (type) {
    case SIMPLE_U16: return new TrackSimple_U16;
    case SIMPLE_REAL: return new TrackSimple_Real;
    case SIMPLE_VEC3: return new TrackSimple_Vec3;
    case SIMPLE_QUAT: return new TrackSimple_Quat;
    case LINEAR_REAL: return new TrackLinear_Real;
    case LINEAR_VEC3: return new TrackLinear_Vec3;
    case LINEAR_QUAT: return new TrackLinear_Quat;
    case BEZIER_REAL: return new TrackBezier_Real;
    case BEZIER_VEC3: return new TrackBezier_Vec3;
    case BEZIER_QUAT: return new TrackBezier_Quat;
    case TCB_REAL: return new TrackTCB_Real;
    case TCB_VEC3: return new TrackTCB_Vec3;
    case TCB_QUAT: return new TrackTCB_Quat;
    case DISPLACEMENT: return new TrackDisplacement;
    case EVENT: return new TrackEvent;
    case USER_U16: return new TrackUser_U16;
    case USER_REAL: return new TrackUser_Real;
    case USER_VEC3: return new TrackUser_Vec3;
    case USER_QUAT: return new TrackUser_Quat;
    case SIMPLE_QUAT_COMPRESSED_U32: return new TrackSimple_QuatCompressedU32;
    case LINEAR_QUAT_COMPRESSED_U32: return new TrackLinear_QuatCompressedU32;
    case BEZIER_QUAT_COMPRESSED_U32: return new TrackBezier_QuatCompressedU32;
    case SIMPLE_QUAT_COMPRESSED_3U16: return new TrackSimple_QuatCompressed3U16;
    case LINEAR_QUAT_COMPRESSED_3U16: return new TrackLinear_QuatCompressed3U16;
    case BEZIER_QUAT_COMPRESSED_3U16: return new TrackBezier_QuatCompressed3U16;
    case SIMPLE_REAL_COMPRESSED_U16: return new TrackSimple_RealCompressedU16;
    case LINEAR_REAL_COMPRESSED_U16: return new TrackLinear_RealCompressedU16;
    case BEZIER_REAL_COMPRESSED_U16: return new TrackBezier_RealCompressedU16;
    // A linked pose has no track to make here, so it ends in null like an unknown code.
    case LINKED_POSE: break;
    }
    return nullptr;
}

Track* Track::CreateTrackOrThrow(uint32_t type)
{
    // The number may come from a stream and match no enumerator; it then falls through the switch
    // and comes back as null.
    Track* track = CreateTrack(static_cast<Type>(type));
    if (!track) {
        char message[96];
        std::snprintf(message, sizeof message, "No track can be made of the track type %" PRIu32 ".", type);
        throw oxa::Exception(message);
    }
    return track;
}

} // namespace VOLM
