/*
 * Enters nodes that hold a sound device, reports buffers as played in the engine's place and
 * collects what the device queues in answer. The path of one refill is Played, then Step, then the
 * engine's clientBufferQueue, which NextBuffer walks in one call. Calls and buffers pile up in the
 * engine until they are taken or cleared, so the helpers forget old records before they look at
 * new ones. SetUp has to run first, because the default keys name the two variables it declares.
 * The display helpers copy or fill texels between a texture's modify calls.
 */
#pragma once

// The sound device on the logic bench: a node context holding the device, its
// two state variables, displays made as materials of the recording back end,
// and the recording sound engine's client-buffer records.

#include "DisplayMaterial.h"

#include <ozm_ai_testbench/Bench.h>
#include <ozm_ai_testbench/InitFile.h>
#include <ozm_ai_testbench/StandardGlobal.h>

#include <ozm_ai_all/Init.h>
#include <ozm_ai_all/SoundDevice.h>

#include <ozm_aisdk/Camera.h>

#include <ozm_tavik/MaterialResource.h>

#include <ozm_snd_recorder/RecordingEngine.h>

#include <orvo/Texture.h>

#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace ai_bench {

// Full paths, as the init file needs them; SetUp declares the same variables relative to the
// "global" context, without that prefix. The inline keyword lets several test files include this
// header without defining them twice.
inline constexpr const char* kPowerVariable = "global.state.sound_device.power_removed";
inline constexpr const char* kFlatVariable = "global.state.sound_device.flat_lines";

// The device's init-file keys in reading order, with their defaults.
inline KeyTable DeviceKeys()
{
    // Tests override single entries by key and rely on the rest. The display amplitude of 50 is
    // the full scale of one component: an amplitude of 25 gives samples of half of 16383.
    KeyTable keys = {{"m_removePowerVariable", "string", kPowerVariable},
                     {"m_removePowerTransitionDuration", "u32", "1000"},
                     {"m_forceFlatLinesVariable", "string", kFlatVariable},
                     {"m_forceFlatLinesTransitionDuration", "u32", "1000"},
                     {"m_signalDisplayTimeSlice", "f32", "0.1"},
                     {"m_signalDisplayAmplitude", "f32", "50"}};
    // Twelve keys, the three channels of one colour before the next index:
    // "m_signalDisplayColor[0].m_red", then m_green and m_blue.
    for (int i = 0; i < 4; ++i)
        for (const char* channel : {"m_red", "m_green", "m_blue"})
            keys.push_back({"m_signalDisplayColor[" + std::to_string(i) + "]." + channel, "f32", "1"});
    keys.insert(keys.end(), {{"m_effectsPeriodVariation", "f32", "0.1"},
                             {"m_scrollingPeriod", "u32", "120000"},
                             {"m_scrollingRange", "f32", "2"},
                             {"m_shakingRange[0]", "f32", "0.1"},
                             {"m_shakingRange[1]", "f32", "0.1"},
                             {"m_shakingPeriod[0]", "u32", "10000"},
                             {"m_shakingPeriod[1]", "u32", "10000"},
                             {"m_shakingDuration[0]", "u32", "1000"},
                             {"m_shakingDuration[1]", "u32", "1000"},
                             {"m_shakingNbCycle[0]", "f32", "4"},
                             {"m_shakingNbCycle[1]", "f32", "4"},
                             {"m_fadingMinValue", "f32", "0.1"},
                             {"m_fadingPeriod", "u32", "10000"},
                             {"m_fadingDuration", "u32", "1000"},
                             {"m_fadingNbCycle", "f32", "4"},
                             {"m_movingDotSpeed[0]", "f32", "1000"},
                             {"m_movingDotSpeed[1]", "f32", "1000"},
                             {"m_movingDotRadius[0]", "f32", "0.1"},
                             {"m_movingDotRadius[1]", "f32", "0.1"},
                             {"m_movingDotPeriod[0]", "f32", "10000"},
                             {"m_movingDotPeriod[1]", "f32", "10000"},
                             {"m_movingDotColorReduction", "f32", "0.25"},
                             {"m_clientBufferVolumeMultiplier", "f32", "1"},
                             {"m_clientBufferSignalResetTime", "f32", "30"}});
    return keys;
}

using ai_all_test::DisplayMaterial;

// A copy of a display's texels.
struct Texels {
    // Rows lie one after the other without padding, so y * width + x is the index. At checks no
    // bounds, and a default-made value holds no texels at all.
    uint32_t width = 0;
    std::vector<uint32_t> texels;
    uint32_t At(uint32_t x, uint32_t y) const { return texels[y * width + x]; }
};

// Base for the device's tests and, through SliderPuzzleTest, for the puzzle that drives the
// device.
class SoundDeviceTest : public Bench {
protected:
    void SetUp() override
    {
        Bench::SetUp();
        MakeStandardGlobal(*this, "w5_z02_n020");
        ai::InitAi_all();
        // Both variables start false, so a device is activated with its power on and its lines
        // free.
        Describe(ContextTable("global")
                     .Add("state.sound_device.power_removed", "variable", {{"type", "bool"}, {"value", "false"}})
                     .Add("state.sound_device.flat_lines", "variable", {{"type", "bool"}, {"value", "false"}}));
    }

    static snd_test::RecordingEngine& Engine() { return snd_test::RecordingEngine::Get(); }

    // The buffering size the next voice reports; forgets the client-buffer
    // records so far.
    static void ResetEngine(uint32_t reported)
    {
        // Call this before Activate: the device fixes its number of buffers on activation from the
        // reported size, one per full 1470 bytes plus two.
        Engine().clientBufferSize = reported;
        Engine().clientBufferQueue.clear();
        Engine().clientBufferParams.clear();
        Engine().Take();
    }

    // Enters a fresh node holding the device read from the init file.
    ai::SoundDevice& Activate(const InitFile& init)
    {
        // A new name each time, from "w5_z02_n100" upward, so that a second Activate in one test
        // enters another node and leaves the first. The reference is for use until the node is
        // left.
        const std::string node = "w5_z02_n" + std::to_string(m_NextNode++);
        Describe(ContextTable(node).Add("device", "ai", {{"class", "SoundDevice"}, {"init", init.Text()}}));
        Enter(node);
        return Logic<ai::SoundDevice>(node + ".device");
    }
    ai::SoundDevice& Activate(const KeyTable& keys) { return Activate(InitFile(keys)); }
    void Leave()
    {
        // Entering the standard node deactivates the device, which makes engine calls of its own.
        // These are dropped here, so the next round of a loop starts with empty records; the
        // reported size is passed back in and so stays as it was.
        Enter("w5_z02_n020");
        ResetEngine(Engine().clientBufferSize);
    }

    // The engine's reports of `count` played buffers, from another thread.
    static void Played(ai::SoundDevice& device, uint32_t count)
    {
        // The device's address goes along as user data, the same value the device queues with its
        // buffers. The join makes sure that all reports are in before the caller steps a frame,
        // and that the thread never outlives the device it refers to.
        std::thread mixer([&device, count] {
            for (uint32_t i = 0; i < count; ++i)
                ai::SoundDevice::OnBufferPlayed(device.GetVoice(), nullptr, reinterpret_cast<uintptr_t>(&device));
        });
        mixer.join();
    }

    // One buffer played, one frame: the samples of the buffer queued again.
    std::vector<int16_t> NextBuffer(ai::SoundDevice& device)
    {
        // Cleared first, so the queue holds only the answer to the one report below.
        Engine().clientBufferQueue.clear();
        Played(device, 1);
        Step();
        EXPECT_EQ(1u, Engine().clientBufferQueue.size());
        // The expectation above does not stop the test, so a silent buffer of the usual length is
        // returned and callers can still index it.
        if (Engine().clientBufferQueue.size() != 1)
            return std::vector<int16_t>(ai::SoundDevice::kSamplesPerBuffer, 0);
        // The engine keeps bytes, two to a sample: 1470 bytes become 735 samples. Copying them
        // avoids reading a byte array through an int16_t pointer.
        const std::vector<uint8_t>& bytes = Engine().clientBufferQueue[0].samples;
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    // The names of the client-buffer calls recorded since the last take.
    static std::vector<std::string> VoiceCalls()
    {
        // Records look like "name(arguments)" and are cut at the bracket. Take empties the
        // engine's list, so calls to anything else are lost too, and a second VoiceCalls sees only
        // what came after the first.
        std::vector<std::string> names;
        for (const std::string& call : Engine().Take())
            if (call.find("ClientBuffer") != std::string::npos)
                names.push_back(call.substr(0, call.find('(')));
        return names;
    }

    DisplayMaterial& AddDisplay(const std::string& name, uint16_t width, uint16_t height)
    {
        // Placed in the global context, so "front" is reached as "global.displays.front". It is
        // handed over as a raw pointer and not deleted here.
        auto* material = new DisplayMaterial(width, height);
        Place(*Manager()->GetGlobalContext(), "displays." + name, material);
        return *material;
    }
    // Calls `visit(row, y)` for each row of the display's texels between the
    // texture's modify calls; the dimensions come back.
    template <class Visit>
    static void EachRow(DisplayMaterial& display, bool readBack, uint16_t& width, uint16_t& height, Visit&& visit)
    {
        // Works on level 0 of the texture. The dimensions are filled in before the first visit, so
        // a visitor may use the caller's width and height.
        orvo::Texture* texture = display.GetTexture();
        uint16_t depth = 0;
        texture->GetTextureDimensions(width, height, depth, 0);
        uint8_t* address = nullptr;
        uint32_t pitch = 0, slice = 0;
        // The address is asked for only inside the modify calls and is good only there; a visitor
        // must not keep the row pointer.
        texture->ModifyBegin(readBack);
        texture->GetImageLODAddress(0, address, pitch, slice);
        // Rows are found by the pitch, which may be larger than width × 4 bytes; stepping by the
        // width would shear the image.
        for (uint32_t y = 0; y < height; ++y)
            visit(address + static_cast<size_t>(y) * pitch, y);
        texture->ModifyEnd();
    }
    static Texels Read(DisplayMaterial& display)
    {
        Texels out;
        uint16_t width = 0, height = 0;
        EachRow(display, true, width, height, [&](uint8_t* row, uint32_t y) {
            // Width and height are known only once the first row arrives, so the size is set here;
            // for later rows the resize changes nothing.
            out.width = width;
            out.texels.resize(static_cast<size_t>(width) * height);
            std::memcpy(&out.texels[y * width], row, width * 4u);
        });
        return out;
    }
    // Gives the whole display one value, so that a test can tell whether the device has drawn over
    // it since.
    static void Write(DisplayMaterial& display, uint32_t value)
    {
        uint16_t width = 0, height = 0;
        EachRow(display, false, width, height, [&](uint8_t* row, uint32_t) {
            for (uint32_t x = 0; x < width; ++x)
                std::memcpy(row + x * 4u, &value, 4);
        });
    }

private:
    // Starts well above the node numbers that the tests name themselves (n020, n030, n031), so a
    // generated node never takes one of their names.
    uint32_t m_NextNode = 100;
};

} // namespace ai_bench
