// A frame of an actor of 60 bones shown by two skinned channels, playing two
// clips blended on two layers: Animate, then Draw through a renderer that
// does nothing. The peer poses the same 60 bones by hand: the local matrix
// of each from its rotation, scale and position, then its global matrix from
// its father's. The difference is the mixing, the element bookkeeping and
// the channels.

#include <volmactor/Actor.h>
#include <volmactor/ActorManager.h>
#include <volmactor/ActorModel.h>
#include <volmactor/ActorModelRecords.h>
#include <volmactor/GeometricRender.h>

#include <volm/Animation.h>
#include <volm/Clip.h>
#include <volm/Globals.h>
#include <volm/TrackLinear.h>

#include <base/Matrix33.h>
#include <base/Matrix44.h>
#include <base/Quaternion.h>
#include <base/RefPtr.h>
#include <base/Vector3.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr int kBones = 60;
constexpr int kKeys = 10;
constexpr float kDuration = 10.0f;
constexpr float kFrame = 1.0f / 60.0f;

// Lays the bones out as a binary tree: bones 1 and 2 hang from 0, and bone 59 from 29. A father
// always has a lower index than its children, which the peer's single pass relies on.
int Father(int bone) { return bone == 0 ? -1 : (bone - 1) / 2; }
// The model and the clips both build their names here. A track drives a bone only through the
// shared name, so the two sides must not drift apart.
std::string RotationName(int bone) { return "bench bone rot " + std::to_string(bone); }
std::string PositionName(int bone) { return "bench bone pos " + std::to_string(bone); }

class NullRender : public VOLMActor::GeometricRender {
public:
    using GeometricRender::GeometricRender;
    void Hide() override {}
    // Keeps the argument observable, so the compiler cannot drop the work that produced it.
    void DrawSolid(const oxa::Matrix44* world) override { benchmark::DoNotOptimize(world); }
    void DrawDeformable(const oxa::Matrix44* first, const oxa::Matrix44**, unsigned long*,
                        unsigned long count) override
    {
        // Reads one matrix element and the count without drawing, so first must point to a matrix.
        benchmark::DoNotOptimize(first->m[3] + float(count));
    }
    // Clears the changed state, though nothing is uploaded.
    void UpdateDeformableObject(unsigned long*, unsigned long) override { ResetChanged(); }
};

class NullCreator : public VOLMActor::GeometricRenderCreator {
public:
    VOLMActor::GeometricRender* CreateGeometricRender(VOLMActor::GraphicObject* graphic) override
    {
        return new NullRender(graphic);
    }
};

// Fills an empty model with the bones and then two graphic objects, each with its own channel.
// Bones are pushed in index order, so the father indices and the channels' bone numbers match
// their places in the collection.
void BuildModel(VOLMActor::ActorModel& model)
{
    model.SetName("bench.mac");
    for (int b = 0; b < kBones; ++b) {
        auto bone = std::make_unique<VOLMActor::BoneModel>();
        bone->SetName(("bench_" + std::to_string(b)).c_str());
        bone->SetFatherIndex(static_cast<short>(Father(b)));
        bone->SetAnimPosition(oxa::Vector3(0.0f, 1.0f, 0.0f), PositionName(b).c_str());
        bone->SetAnimRotation(oxa::Quaternion::Identity, RotationName(b).c_str());
        model.GetBoneModels().push_back(std::move(bone));
    }
    for (int c = 0; c < 2; ++c) {
        auto graphic = std::make_unique<VOLMActor::GraphicObjectModel>();
        graphic->SetName(("bench mesh " + std::to_string(c)).c_str());
        model.GetGraphicObjectModels().push_back(std::move(graphic));
        auto channel = std::make_unique<VOLMActor::ChannelModel>();
        channel->SetName(("bench skin " + std::to_string(c)).c_str());
        // Splits the bones in halves: channel 0 takes 0 to 29 and channel 1 takes 30 to 59. The
        // product is formed before the division, so c = 1 starts at 60 / 2 = 30.
        for (int b = c * kBones / 2; b < (c + 1) * kBones / 2; ++b)
            channel->AddBone(static_cast<unsigned short>(b));
        // One graphic object and one channel are added in each pass, so channel c refers to
        // graphic object c.
        channel->AddGraphicObject(static_cast<unsigned short>(c));
        model.GetChannelModels().push_back(std::move(channel));
    }
}

// Every bone turning and moving along keyed lines, shifted by `phase`.
oxa::RefPtr<VOLM::Animation> Clip(float phase)
{
    oxa::RefPtr<VOLM::Animation> animation(new VOLM::Animation);
    animation->SetDuration(kDuration);
    for (int b = 0; b < kBones; ++b) {
        auto* rotation = new VOLM::TrackLinear_Quat;
        rotation->SetName(RotationName(b).c_str());
        auto* position = new VOLM::TrackLinear_Vec3;
        position->SetName(PositionName(b).c_str());
        for (int k = 0; k < kKeys; ++k) {
            // Dividing by kKeys - 1 puts the first key at 0 and the last, k = 9, exactly at
            // kDuration.
            const float t = kDuration * float(k) / float(kKeys - 1);
            const float angle = 0.3f * std::sin(phase + 0.7f * float(k) + 0.1f * float(b));
            VOLM::TrackLinear_Quat::Key q;
            q.Time = t;
            // Sine and cosine of the half angle give a unit quaternion about y, with the angle
            // never beyond 0.3 either way.
            q.Value = oxa::Quaternion(0.0f, std::sin(angle / 2), 0.0f, std::cos(angle / 2));
            rotation->AddKey(q);
            VOLM::TrackLinear_Vec3::Key p;
            p.Time = t;
            p.Value = oxa::Vector3(0.1f * angle, 1.0f, 0.0f);
            position->AddKey(p);
        }
        animation->AddTrack(rotation);
        animation->AddTrack(position);
    }
    // Sorting comes once, after all 120 tracks are in and before a clip uses the animation.
    animation->SortTracks();
    return animation;
}

void RatioActorAnimateDraw(benchmark::State& state)
{
    VOLM::Globals::Init();
    VOLMActor::ActorModel model;
    BuildModel(model);
    NullCreator creator;
    // Declared after the model and the creator, so the actor is destroyed before both.
    std::unique_ptr<VOLMActor::Actor> actor(VOLMActor::ActorManager::CreateActorInstance(&creator, &model, 2, 1));
    const oxa::RefPtr<VOLM::Animation> walk = Clip(0.0f);
    // The other phase gives this clip different keys from the first, so the blend mixes two unlike
    // poses.
    const oxa::RefPtr<VOLM::Animation> wave = Clip(1.5f);
    const oxa::RefPtr<VOLM::Clip> first(VOLM::Clip::Create(0, walk.Get(), true));
    const oxa::RefPtr<VOLM::Clip> second(VOLM::Clip::Create(1, wave.Get(), true));
    actor->Apply(*first, 0.0f, 0.0f, nullptr, 0.0f);
    actor->Apply(*second, 0.0f, 0.0f, nullptr, 0.0f);
    actor->SetBlending(1, 0.5f);
    // One frame is run ahead of the comparison, so work done only on the first Animate stays out
    // of the timing.
    actor->Animate(kFrame);

    // The peer's bones, posed by hand from values that change every frame.
    std::array<oxa::Quaternion, kBones> rotations;
    std::array<oxa::Matrix44, kBones> globals;
    const oxa::Matrix33 scale = oxa::Matrix33::Identity;
    for (int b = 0; b < kBones; ++b)
        rotations[size_t(b)] = oxa::Quaternion(0.0f, std::sin(0.01f * float(b)), 0.0f, std::cos(0.01f * float(b)));
    float time = 0.0f;

    oxa::bench::CompareWithPeer(
        state, 0.08,
        [&] {
            // Animate has to come first, since Draw shows the pose it leaves behind.
            actor->Animate(kFrame);
            actor->Draw();
        },
        [&] {
            time += kFrame;
            for (int b = 0; b < kBones; ++b) {
                oxa::Matrix33 r;
                rotations[size_t(b)].GetMatrix(r);
                oxa::Matrix44 local(r * scale);
                // The changing time moves every bone, so no pass can reuse the matrices of the one
                // before.
                local(0, 3) = time;
                local(1, 3) = 1.0f;
                const int father = Father(b);
                // The father's global matrix was already computed in this pass because its index
                // is lower; bone 0 has none and uses the identity.
                globals[size_t(b)].Multiply(father < 0 ? oxa::Matrix44::Identity : globals[size_t(father)], local);
            }
            benchmark::DoNotOptimize(globals[kBones - 1].m[3]);
        });
}
BENCHMARK(RatioActorAnimateDraw)->Name("Ratio/Actor/AnimateDraw60Bones");

} // namespace
