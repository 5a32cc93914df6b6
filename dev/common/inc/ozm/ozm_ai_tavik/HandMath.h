#pragma once

#include <base/Vector3.h>

namespace ai::hand {

// The geometry of particles near the hand. Positions are relative to the
// eye, so the view ray runs through the origin along the look-at vector.

// Where a held particle sits around the view ray: its distance from the
// ray and the signed angle (radians, right-hand rule about the look-at
// vector) from the view's up vector to it.
struct HeldPlace {
    float sideDistance = 0.0f;
    float angle = 0.0f;
};

// The place of a particle whose position minus its projection on the ray
// is `offset`. A particle on the ray (no offset) sits at angle 0.
HeldPlace PlaceFromOffset(const oxa::Vector3& look, const oxa::Vector3& up, const oxa::Vector3& offset);

// The point `distance` along the ray and `side` away from it, in the
// direction of the up vector turned by `angle` about the ray.
oxa::Vector3 PlaceInView(const oxa::Vector3& look, const oxa::Vector3& up, float distance, float side, float angle);

// What the pick search makes of one live particle.
enum class Reach {
    Ignored,   // behind the viewer, at the eye, too far along or off the ray
    Blown,     // touched the wrong way (from the side or above, or too fast)
    Candidate, // close to the ray: the hand may get ready for it
};

struct PickZone {
    float particleRadius = 1.0f;
    float maxDistance = 1.0f;
    float pickAngle = 0.785398f; // radians either side of straight below
};

struct Probe {
    Reach reach = Reach::Ignored;
    float along = 0.0f;       // distance of the projection along the ray
    float side = 0.0f;        // distance from the ray
    bool touched = false;     // within the particle's radius of the ray
    oxa::Vector3 offset{0.0f, 0.0f, 0.0f}; // position minus its projection
};

// One particle at `position` against the ray `look` (a unit vector need not
// be given) with the view's `up` vector. The ray touches from below when
// the direction from the particle to the ray is within the zone's angle of
// straight up; a particle exactly on the ray counts as touched from below.
Probe ProbeParticle(const oxa::Vector3& position, const oxa::Vector3& look, const oxa::Vector3& up,
                    const PickZone& zone, bool tooFast);

} // namespace ai::hand
