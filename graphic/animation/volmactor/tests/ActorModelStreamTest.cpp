/*
 * Checks how an ActorModel is written and read: the newest byte layout, both byte orders, XML,
 * older layouts, and the refusal of broken references and damaged input. Write calls the model's
 * Serialize directly, while Read goes through the registered class descriptor and is told the
 * version by its caller. Most round trips write a model, read it and write it again, then compare
 * bytes. Fill supplies a fixed model whose indices the reference tests rely on, FillRandomly
 * varies the records, and the older layouts are put together by hand with Bytes.
 */
#include <volmactor/ActorGlobals.h>
#include <volmactor/ActorModel.h>
#include <volmactor/ActorModelDescriptor.h>

#include <base/BinaryReader.h>
#include <base/Exception.h>
#include <base/StreamMemory.h>
#include <base/RefPtr.h>
#include <base/XMLReader.h>
#include <base/XMLWriter.h>

#include "VolmTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using volmtest::Bytes;
using volmtest::Order;

const oxa::Quaternion kIdentity(0.0f, 0.0f, 0.0f, 1.0f);
const oxa::Vector3 kZero(0.0f, 0.0f, 0.0f);
const oxa::Vector3 kOne(1.0f, 1.0f, 1.0f);

// The model is not const because the same Serialize also reads into it; the serializer passed in
// decides the direction.
std::string Write(VOLMActor::ActorModel& model, Order order = Order::Native)
{
    return volmtest::WriteBinary(order, [&](oxa::Serializer& s) { model.Serialize(s); });
}

// Reads through the class descriptor, as archives do; the new model is
// returned owned.
oxa::RefPtr<VOLMActor::ActorModel> Read(const std::string& bytes, uint32_t version, Order order = Order::Native)
{
    // The class has to be registered before it can be found by name. Init may be repeated, so each
    // read simply calls it.
    VOLMActor::ActorGlobals::Init();
    oxa::ClassDescriptor* descriptor = oxa::ClassDescriptor::Find("VOLMActor::ActorModel");
    // This cannot be ASSERT_NE, which returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_NE(descriptor, nullptr);
    void* object = nullptr;
    // The descriptor creates the model and stores it in object. An exception raised while reading
    // passes through Read to the caller, which the tests of damaged input depend on.
    volmtest::ReadBinary(order, bytes, version, [&](oxa::Serializer& s) { descriptor->SerializeInstance(s, object); });
    return oxa::RefPtr<VOLMActor::ActorModel>(static_cast<VOLMActor::ActorModel*>(object));
}

// A model with every kind of record and value model.
void Fill(VOLMActor::ActorModel& model)
{
    auto root = std::make_unique<VOLMActor::BoneModel>();
    root->SetName("stream_Root");
    // The flags animate x and z and leave y constant; ReadsBackWhatItWrote looks at axis 1 for
    // exactly that.
    root->SetLocalXYZPosition(oxa::Vector3(1.0f, 2.0f, 3.0f), "Root", true, false, true);
    root->SetRotationModel(std::make_unique<VOLMActor::TEModelCRotation_Euler>(
        std::make_unique<VOLMActor::TEModel_AnimRotEuler>(oxa::Vector3(0.1f, 0.2f, 0.3f), "RootEuler")));
    root->SetAnimScale(oxa::Vector3(2.0f, 1.0f, 1.0f), "RootSclV", kIdentity, "RootSclR");
    auto arm = std::make_unique<VOLMActor::BoneModel>();
    arm->SetName("Arm");
    arm->SetFatherIndex(0);
    arm->SetAnimPosition(kOne, "ArmPos");
    arm->SetLocalXYZRotation(oxa::Vector3(0.5f, 0.0f, 0.0f), "ArmRot", true, true, false);
    auto hand = std::make_unique<VOLMActor::BoneModel>();
    // The hand hangs on the arm and the arm on the root, so giving bone 0 the father 2 closes a
    // loop in the reference tests. The hand is left without a name, so that an empty one is
    // written too.
    hand->SetFatherIndex(1);
    hand->SetRotationModel(
        std::make_unique<VOLMActor::TEModelCRotation_Euler>(std::make_unique<VOLMActor::TEModel_ConstRotEuler>(oxa::Vector3(0, 0, 1))));
    // This is set on a record that already holds an Euler model, so one kind of rotation is put
    // over another.
    hand->SetAnimRotation(volmtest::AxisAngle(oxa::Vector3(0, 1, 0), 0.4f), "HandRot");
    model.GetBoneModels().push_back(std::move(root));
    model.GetBoneModels().push_back(std::move(arm));
    model.GetBoneModels().push_back(std::move(hand));

    auto event = std::make_unique<VOLMActor::EventEmitterModel>();
    event->SetName("Step");
    event->SetFatherIndex(2);
    event->SetBox(oxa::Box(oxa::Vector3(-1, -2, -3), oxa::Vector3(1, 2, 3)));
    event->AddTrack("StepEvents");
    event->SetAnimRotation(kIdentity, "StepRot");
    model.GetEventEmitterModels().push_back(std::move(event));
    auto sound = std::make_unique<VOLMActor::BaseEmitterModel>();
    sound->SetName("Voice");
    sound->AddTrack("VoiceA");
    sound->AddTrack("VoiceB");
    model.GetSoundEmitterModels().push_back(std::move(sound));
    auto state = std::make_unique<VOLMActor::BaseTrackContainerModel>();
    state->SetName("Mood");
    state->AddTrack("MoodTrack");
    model.GetStateModels().push_back(std::move(state));
    auto channel = std::make_unique<VOLMActor::ChannelModel>();
    channel->SetName("Body");
    channel->AddBone(0);
    channel->AddBone(1);
    // An INVALID_INDEX entry is allowed in a channel: it has to pass the reference check on
    // reading and come back in the same place.
    channel->AddGraphicObject(VOLMActor::ChannelModel::INVALID_INDEX);
    channel->AddGraphicObject(0);
    channel->SetVisibilityAnimated(true);
    model.GetChannelModels().push_back(std::move(channel));
    auto graphic = std::make_unique<VOLMActor::GraphicObjectModel>();
    graphic->SetName("BodyMesh");
    model.GetGraphicObjectModels().push_back(std::move(graphic));
}

class ActorModelStream : public ::testing::TestWithParam<Order> {};

TEST_P(ActorModelStream, WritesTheNewestLayout)
{
    VOLMActor::ActorModel empty;
    // An empty model is six zero counts, one for each list of records, with no version or other
    // header in front.
    EXPECT_EQ(Write(empty, GetParam()), Bytes(GetParam()).U32(0).U32(0).U32(0).U32(0).U32(0).U32(0).str());

    VOLMActor::ActorModel model;
    auto bone = std::make_unique<VOLMActor::BoneModel>();
    bone->SetName("B");
    model.GetBoneModels().push_back(std::move(bone));
    auto graphic = std::make_unique<VOLMActor::GraphicObjectModel>();
    model.GetGraphicObjectModels().push_back(std::move(graphic));
    // The bone is its name, its father as 16 bits, where 0xFFFF is -1 for none, and then position,
    // rotation and scale, each led by a type number. A new bone has type 1 for all three, with
    // zero position, identity rotation and unit scale. The four zero counts are the empty lists
    // between the bones and the graphic objects, and the last zero is the object's empty name.
    const std::string expected = Bytes(GetParam())
                                     .U32(1)
                                     .Str("B")
                                     .U16(0xFFFF)
                                     .U32(1).Vec3(kZero)
                                     .U32(1).Quat(kIdentity)
                                     .U32(1).Vec3(kOne).Quat(kIdentity)
                                     .U32(0).U32(0).U32(0).U32(0)
                                     .U32(1).U32(0)
                                     .str();
    EXPECT_EQ(Write(model, GetParam()), expected);
}

TEST_P(ActorModelStream, ReadsBackWhatItWrote)
{
    VOLMActor::ActorModel model;
    Fill(model);
    const std::string bytes = Write(model, GetParam());
    // The bytes carry no version, so the reader must be told the one that matches them.
    oxa::RefPtr<VOLMActor::ActorModel> read = Read(bytes, 18, GetParam());
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(Write(*read, GetParam()), bytes);
    // The getters catch what equal bytes would hide: a mistake made the same way in writing and
    // reading.
    EXPECT_EQ(read->GetBoneModels()[0]->GetRotationType(), VOLMActor::TEMODEL_ANIMATED_EULER);
    EXPECT_EQ(read->GetBoneModels()[0]->GetLocalPositionType(1), VOLMActor::TEMODEL_CONSTANT);
    EXPECT_EQ(read->GetBoneModels()[1]->GetFatherIndex(), 0);
    EXPECT_EQ(read->GetChannelModels()[0]->GetGraphicObjects()[0], VOLMActor::ChannelModel::INVALID_INDEX);
    EXPECT_EQ(read->GetStateModels()[0]->GetTracks()[0], "MoodTrack");
    EXPECT_EQ(read->GetVersion(), 18u);
}

INSTANTIATE_TEST_SUITE_P(Orders, ActorModelStream, ::testing::Values(Order::Native, Order::Swapped),
                         volmtest::OrderName);

// A model of random records: every kind of position, rotation and scale,
// per-axis models with each axis animated or not, random values and names.
void FillRandomly(VOLMActor::ActorModel& model, std::mt19937& random)
{
    auto unit = [&] { return std::uniform_real_distribution<float>(-2.0f, 2.0f)(random); };
    // The order in which the three calls run is left to the compiler, so one seed may give
    // different vectors elsewhere. The checks compare a model with its own copy and do not rest on
    // particular values.
    auto vector = [&] { return oxa::Vector3(unit(), unit(), unit()); };
    auto name = [&](const char* what) {
        // With a thousand numbers to draw from, names may repeat within a model; nothing here
        // needs them to be unique.
        return oxa::BasicString(("rnd " + std::string(what) + " " + std::to_string(random() % 1000)).c_str());
    };
    auto coin = [&] { return random() % 2 == 0; };
    auto position = [&](VOLMActor::BaseHierarchyModel& record) {
        switch (random() % 3) {
        case 0: record.SetConstPosition(vector()); break;
        case 1: record.SetAnimPosition(vector(), name("pos")); break;
        default: record.SetLocalXYZPosition(vector(), name("xyz"), coin(), coin(), coin()); break;
        }
    };
    auto rotation = [&](VOLMActor::BaseRotationModel& record) {
        const oxa::Quaternion turn = volmtest::AxisAngle(oxa::Vector3(0.0f, 0.0f, 1.0f), unit());
        switch (random() % 5) {
        case 0: record.SetConstRotation(turn); break;
        case 1: record.SetAnimRotation(turn, name("rot")); break;
        case 2: record.SetLocalXYZRotation(vector(), name("euler"), coin(), coin(), coin()); break;
        case 3:
            record.SetRotationModel(std::make_unique<VOLMActor::TEModelCRotation_Euler>(
                std::make_unique<VOLMActor::TEModel_AnimRotEuler>(vector(), name("anim euler"))));
            break;
        default:
            record.SetRotationModel(
                std::make_unique<VOLMActor::TEModelCRotation_Euler>(std::make_unique<VOLMActor::TEModel_ConstRotEuler>(vector())));
            break;
        }
    };
    const uint32_t bones = 1 + random() % 12;
    for (uint32_t b = 0; b < bones; ++b) {
        auto bone = std::make_unique<VOLMActor::BoneModel>();
        bone->SetName(name("bone"));
        // Gives -1 to b - 1, so a father comes before its child and no loop can arise: bone 0
        // always gets -1, and bone 3 gets -1, 0, 1 or 2.
        bone->SetFatherIndex(static_cast<short>(static_cast<int>(random() % (b + 1)) - 1));
        position(*bone);
        rotation(*bone);
        if (coin())
            bone->SetAnimScale(vector(), name("scl"), kIdentity, name("sclrot"));
        else
            bone->SetConstScale(vector(), kIdentity);
        model.GetBoneModels().push_back(std::move(bone));
    }
    for (uint32_t e = random() % 3; e > 0; --e) {
        auto event = std::make_unique<VOLMActor::EventEmitterModel>();
        event->SetName(name("event"));
        // There is at least one bone, so the remainder is defined and the father is an existing
        // bone.
        event->SetFatherIndex(static_cast<short>(random() % bones));
        position(*event);
        rotation(*event);
        event->AddTrack(name("track"));
        model.GetEventEmitterModels().push_back(std::move(event));
    }
    for (uint32_t e = random() % 3; e > 0; --e) {
        auto sound = std::make_unique<VOLMActor::BaseEmitterModel>();
        sound->SetName(name("sound"));
        position(*sound);
        model.GetSoundEmitterModels().push_back(std::move(sound));
    }
}

TEST(ActorModelStreamRandom, ReadsBackEveryKindOfModelAndFailsCleanlyWhenCut)
{
    // What a read model holds comes back out byte for byte, in both byte
    // orders and from XML; the same bytes cut short anywhere fail with an
    // error, never with a half-read record.
    std::mt19937 random(138);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        VOLMActor::ActorModel model;
        FillRandomly(model, random);
        for (const Order order : {Order::Native, Order::Swapped}) {
            const std::string bytes = Write(model, order);
            oxa::RefPtr<VOLMActor::ActorModel> read = Read(bytes, 18, order);
            ASSERT_NE(read.Get(), nullptr);
            ASSERT_EQ(Write(*read, order), bytes);
            for (size_t i = 0; i < read->GetBoneModels().size(); ++i) {
                const VOLMActor::BoneModel& original = *model.GetBoneModels()[i];
                const VOLMActor::BoneModel& back = *read->GetBoneModels()[i];
                EXPECT_EQ(back.GetName(), original.GetName());
                EXPECT_EQ(back.GetPositionType(), original.GetPositionType());
                EXPECT_EQ(back.GetRotationType(), original.GetRotationType());
                EXPECT_EQ(back.IsAnimScale(), original.IsAnimScale());
                // The axis types are compared for each bone, also where the position or rotation
                // is not made per axis, so their answers there must survive reading as well.
                for (unsigned char axis = 0; axis < 3; ++axis) {
                    EXPECT_EQ(back.GetLocalPositionType(axis), original.GetLocalPositionType(axis));
                    EXPECT_EQ(back.GetLocalRotationType(axis), original.GetLocalRotationType(axis));
                }
            }
        }
        const std::string bytes = Write(model);
        // Tries at most about 40 cuts for each model. With 400 bytes the step is 11, and round 3
        // cuts at 3, 14, 25 and so on; the start shifts with the round so that different fields
        // are split. The full length is left out, since complete bytes would not throw.
        for (size_t cut = round % 7; cut < bytes.size(); cut += 1 + bytes.size() / 40) {
            const std::string part = bytes.substr(0, cut);
            oxa::InputMemoryStream stream(part.data(), static_cast<uint32_t>(part.size()));
            oxa::BinaryReader reader(&stream, nullptr);
            reader.SetVersion(18);
            VOLMActor::ActorModel cutShort;
            EXPECT_THROW(cutShort.Serialize(reader), oxa::Exception) << "cut at " << cut;
        }
    }
}

TEST(ActorModelXml, ReadsBackWhatItWrote)
{
    VOLMActor::ActorModel model;
    Fill(model);
    const std::string xml = oxa::test::MemoryStreamBytes([&](oxa::OutputMemoryStream& stream) {
        oxa::XMLWriter writer(&stream);
        model.Serialize(writer);
    });
    oxa::InputMemoryStream stream(xml.data(), static_cast<uint32_t>(xml.size()));
    oxa::XMLReader reader(&stream);
    reader.SetVersion(18);
    VOLMActor::ActorModel read;
    read.Serialize(reader);
    // Comparing the binary forms rather than the text shows that XML keeps the exact bits of every
    // float that is written.
    EXPECT_EQ(Write(read), Write(model));
}

// The bytes of one bone info record at version v.
Bytes& BoneInfoBytes(Bytes& b, uint32_t v, const std::string& name, short father)
{
    b.Str(name).Str(name + "Pos").Str(name + "Rot");
    // From version 7 on, two more strings and a byte follow the track names; here they are empty
    // and zero.
    if (v >= 7)
        b.Str("").Str("").U8(0);
    // The cast keeps the bits of a negative father, so -1 is stored as 0xFFFF.
    b.U16(static_cast<uint16_t>(father)).Vec3(oxa::Vector3(1, 2, 3)).Quat(kIdentity);
    // Up to version 6 the scale is a vector, a quaternion and a separate factor. The factor
    // multiplies the vector on reading, so (1, 2, 3) with 2 becomes (2, 4, 6), as the version 5
    // case below expects.
    if (v <= 6)
        b.Vec3(oxa::Vector3(1, 2, 3)).Quat(kIdentity).F32(2.0f);
    else
        b.Vec3(kOne).Quat(kIdentity);
    return b;
}

TEST(ActorModelOldLayouts, InfoRecordsAreConverted)
{
    // Version 7: bones, emitters and channels as info records, graphic
    // objects as their own records.
    Bytes v7;
    v7.U32(1);
    BoneInfoBytes(v7, 7, "old_Root", -1);
    // The last two vectors are the corners of the emitter's box, from 0 to 1 on each axis,
    // followed by its one track.
    v7.U32(1).Str("Step").Str("StepPos").Str("StepRot").U16(0).Vec3(kZero).Quat(kIdentity).Vec3(kZero).Vec3(kOne)
        .U32(1).Str("StepTrack");
    v7.U32(1).Str("Voice").Str("VoicePos").U16(0).Vec3(kZero).Vec3(kZero).Vec3(kOne).U32(0);
    // The channel lists bone 0 and object 0 and ends with its deformable flag. It has a single
    // bone, for which the version 2 rule would answer false, so the true expected below can come
    // only from this byte.
    v7.U32(1).Str("Body").U32(1).U16(0).U32(1).U16(0).U8(1);
    v7.U32(1).Str("BodyMesh");
    oxa::RefPtr<VOLMActor::ActorModel> model = Read(v7.str(), 7);
    ASSERT_NE(model.Get(), nullptr);
    const VOLMActor::BoneModel& root = *model->GetBoneModels()[0];
    EXPECT_EQ(root.GetName(), "old_Root");
    EXPECT_EQ(root.GetPositionType(), VOLMActor::TEMODEL_ANIMATED);
    volmtest::ExpectVec3Near(root.GetScale().value, kOne);
    EXPECT_EQ(model->GetEventEmitterModels()[0]->GetTracks()[0], "StepTrack");
    EXPECT_EQ(model->GetEventEmitterModels()[0]->GetBox().Max().x, 1.0f);
    EXPECT_TRUE(model->GetChannelModels()[0]->IsDeformable()) << "stored flag";
    EXPECT_EQ(model->GetGraphicObjectModels()[0]->GetName(), "BodyMesh");
    EXPECT_EQ(model->GetVersion(), 7u);

    // Version 5: leading names, the determinant scales the factors, boxes,
    // channels named after their objects, stored deformable flag.
    Bytes v5;
    v5.Str("model").Str("model.geo").U32(1);
    BoneInfoBytes(v5, 5, "Root", -1);
    v5.U32(0).U32(0);
    // Both channels are named "Body" and no object list follows, so reading has to make one
    // graphic object and point both channels at index 0. The first has one bone and flag 0, the
    // second no bones and flag 1.
    v5.U32(2).Str("Body").U32(1).U16(0).U8(0).Str("Body").U32(0).U8(1);
    model = Read(v5.str(), 5);
    ASSERT_NE(model.Get(), nullptr);
    volmtest::ExpectVec3Near(model->GetBoneModels()[0]->GetScale().value, oxa::Vector3(2, 4, 6));
    ASSERT_EQ(model->GetGraphicObjectModels().size(), 1u) << "one object shared by name";
    EXPECT_FALSE(model->GetChannelModels()[0]->IsDeformable());
    EXPECT_EQ(model->GetChannelModels()[1]->GetGraphicObjects()[0], 0u);

    // Version 2: no event emitters, no boxes, deformable from the bone count.
    Bytes v2;
    v2.Str("").Str("").U32(2);
    BoneInfoBytes(v2, 2, "A", -1);
    BoneInfoBytes(v2, 2, "B", 0);
    // At this version a single emitter list stands between the bones and the channels, and it is
    // read as sound emitters.
    v2.U32(1).Str("Voice").Str("").U16(0xFFFF).Vec3(kZero).U32(0);
    // No flag follows the bones here: "Head" with one bone becomes rigid and "Body" with two
    // becomes deformable. The names differ, so two graphic objects are made.
    v2.U32(2).Str("Head").U32(1).U16(0).Str("Body").U32(2).U16(0).U16(1);
    model = Read(v2.str(), 2);
    ASSERT_NE(model.Get(), nullptr);
    EXPECT_TRUE(model->GetEventEmitterModels().empty());
    EXPECT_FALSE(model->GetChannelModels()[0]->IsDeformable());
    EXPECT_TRUE(model->GetChannelModels()[1]->IsDeformable());
    EXPECT_EQ(model->GetGraphicObjectModels().size(), 2u);
}

TEST(ActorModelOldLayouts, StateModelsFromVersionTen)
{
    VOLMActor::ActorModel model;
    auto state = std::make_unique<VOLMActor::BaseTrackContainerModel>();
    state->SetName("Mood");
    model.GetStateModels().push_back(std::move(state));
    // For this model the bytes of the newest layout can also be read as version 10.
    const std::string v10 = Write(model);
    EXPECT_EQ(Read(v10, 10)->GetStateModels().size(), 1u);
    // Five counts instead of six: before version 10 there is no list of states.
    const std::string v9 = Bytes().U32(0).U32(0).U32(0).U32(0).U32(0).str();
    EXPECT_TRUE(Read(v9, 9)->GetStateModels().empty());
}

// Each broken reference, read at the newest version, fails naming the record.
TEST(ActorModelChecks, BrokenReferencesAreRefused)
{
    struct Case {
        const char* what;
        void (*breakIt)(VOLMActor::ActorModel&);
        // Text that must appear in the error's reason. Bones are numbered from 0, and the loop is
        // reported at bone 0, the first bone whose walk does not end.
        const char* record;
    };
    const Case cases[] = {
        {"father beyond the bones", [](VOLMActor::ActorModel& m) { m.GetBoneModels()[2]->SetFatherIndex(7); }, "bone 2"},
        {"negative father", [](VOLMActor::ActorModel& m) { m.GetBoneModels()[1]->SetFatherIndex(-2); }, "bone 1"},
        {"fathers in a loop", [](VOLMActor::ActorModel& m) { m.GetBoneModels()[0]->SetFatherIndex(2); }, "bone 0"},
        {"emitter father", [](VOLMActor::ActorModel& m) { m.GetEventEmitterModels()[0]->SetFatherIndex(3); }, "event emitter 0"},
        {"channel bone", [](VOLMActor::ActorModel& m) { m.GetChannelModels()[0]->AddBone(3); }, "channel 0"},
        {"channel object", [](VOLMActor::ActorModel& m) { m.GetChannelModels()[0]->AddGraphicObject(1); }, "channel 0"},
    };
    for (const Case& c : cases) {
        VOLMActor::ActorModel model;
        Fill(model);
        c.breakIt(model);
        // Writing stands outside the try and accepts the broken model, so the refusal has to come
        // from reading it back.
        const std::string bytes = Write(model);
        try {
            Read(bytes, 18);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const oxa::Exception& error) {
            EXPECT_NE(std::string(error.GetReason()).find(c.record), std::string::npos) << c.what << ": "
                                                                                         << error.GetReason();
        }
    }
}

// The father check against walking each bone up to the actor, step by step,
// on random skeletons: long chains, loops and chains leading into loops.
TEST(ActorModelChecks, FatherLoopsAreFoundAsAWalkFromEachBoneFindsThem)
{
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        // Every tenth round may have up to 3000 bones, to cover long chains; the others have at
        // most 40. Both limits fit the short that holds a father.
        const size_t count = 1 + random() % (round % 10 == 0 ? 3000 : 40);
        std::vector<short> fathers(count);
        for (size_t b = 0; b < count; ++b) {
            // Mostly a bone before it (a tree), sometimes any bone.
            const bool any = random() % 20 == 0;
            // Bone 0 is tested first, so the remainder by b is not taken when b is 0. About one
            // bone in eight becomes a root. When any is set, the father may be a later bone or the
            // bone itself, which is how loops arise.
            fathers[b] = b == 0 || random() % 8 == 0 ? short(-1)
                                                     : short(random() % (any ? count : b));
        }
        std::string expected;
        for (size_t b = 0; b < count && expected.empty(); ++b) {
            short father = fathers[b];
            for (size_t steps = 0; father != -1; ++steps, father = fathers[size_t(father)]) {
                // A walk without a loop ends in fewer than count steps, so reaching count proves a
                // loop. With fathers -1, 2, 1, the walk from bone 1 goes 2, 1, 2, 1 and stops at
                // step 3. A bone that merely leads into a loop is reported as well: with -1, 2, 2
                // it is bone 1, although only bone 2 is its own father.
                if (steps >= count) {
                    expected = "bone " + std::to_string(b) + " is its own ancestor";
                    break;
                }
            }
        }
        VOLMActor::ActorModel model;
        for (short father : fathers) {
            auto bone = std::make_unique<VOLMActor::BoneModel>();
            bone->SetFatherIndex(father);
            model.GetBoneModels().push_back(std::move(bone));
        }
        std::string found;
        try {
            // Called directly, without writing and reading, so the result depends on the father
            // indices alone.
            model.CheckReferences();
        } catch (const oxa::Exception& error) {
            found = error.GetReason();
        }
        // Without a loop no exception at all is accepted; with one, the reason must name the same
        // first bone as the walk.
        if (expected.empty())
            EXPECT_EQ(found, "") << "round " << round;
        else
            EXPECT_NE(found.find(expected), std::string::npos) << "round " << round << ": " << found;
    }
}

TEST(ActorModelChecks, UnknownTypesAndCorruptCountsFail)
{
    // Type 9 stands where the bone's position type belongs and matches no known kind.
    const std::string badType = Bytes().U32(1).Str("B").U16(0xFFFF).U32(9).Vec3(kZero).str();
    EXPECT_THROW(Read(badType, 18), oxa::Exception);
    // The count promises over two billion bones and no data follows. The failure must be an
    // oxa::Exception; running out of memory while making room for them would not pass.
    const std::string badCount = Bytes().U32(0x7FFFFFFF).str();
    EXPECT_THROW(Read(badCount, 18), oxa::Exception);
}

} // namespace
