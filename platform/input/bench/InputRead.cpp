// A frame's `Read` over 300 controls and 200 evaluators against a plain loop
// computing the same values from the same floats, and looking controls up by
// index against indexing a std::vector.
#include <input/Input.h>
#include <input/InputCatalog.h>
#include <input/InputEvaluators.h>
#include <input_test_support/TestInput.h>

#include <RatioBenchmark.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace {


// The five evaluator counts below add up to the 200 in the benchmark's name. LongerThan,
// ShorterThan and the first sequence steps split the 50 pressed evaluators as 30 + 10 + 10, and
// the literal offsets 30 and 40 further down follow that split.
constexpr uint32_t kControls = 300;
constexpr uint32_t kBindings = 100;
constexpr uint32_t kPressed = 50;   // MoreThan 0 over bindings 0..49
constexpr uint32_t kLonger = 30;    // LongerThan over pressed 0..29
constexpr uint32_t kShorter = 10;   // ShorterThan over pressed 30..39
constexpr uint32_t kSequences = 10; // two steps: pressed 40+i, then pressed (i * 3) % 40
// One frame is 0.016 s and two are 0.032 s, so the 0.02 s threshold used on both sides falls
// between them.
constexpr uint32_t kFrameMilliseconds = 16;

// Two samples taken in turn, so that states change every frame.
std::vector<float> Sample(uint32_t frame)
{
    std::vector<float> sample(kControls);
    // Even frames press every second control, odd frames every third: frame 0 presses 0, 2, 4 and
    // frame 1 presses 2, 5, 8. Control 2 is therefore held in both, while control 0 goes up and
    // down.
    for (uint32_t i = 0; i < kControls; ++i)
        sample[i] = ((i + frame) % (frame % 2 ? 3 : 2)) == 0 ? 1.0f : 0.0f;
    return sample;
}

// The library's side: a keyboard of 300 keys, every one bound by name.
struct Library {
    Library()
    {
        input::test::DeviceScript keyboard{input::kInputDeviceKeyboard, "Keyboard0", {}};
        for (uint32_t i = 0; i < kControls; ++i)
            keyboard.controls.push_back({input::kInputControlButton + i, "Key" + std::to_string(i)});
        // The script is static and has to be filled before the instance is created, so that
        // Device(0) finds the keyboard.
        input::test::TestFactory::Script() = {keyboard};
        input::CInput::CreateInstance(nullptr);
        root = input::test::TestInput::Get();
        input::CInputFactory& factory = *root->m_factory;
        device = root->Factory()->Device(0);
        factory.Activate(device, "Keyboard");
        for (uint32_t i = 0; i < kControls; ++i)
            device->Activate(device->m_controls[i], ("Key" + std::to_string(i)).c_str());

        input::CInputCatalog& catalog = *root->m_catalog;
        std::vector<input::CInputEvaluator*> bindings, pressed;
        // Children are created before the evaluators that point to them, and the vectors keep the
        // pointers just for this wiring.
        for (uint32_t i = 0; i < kBindings; ++i) {
            auto* binding = static_cast<input::CInputEvaluatorBinding*>(catalog.CreateEvaluator(input::kInputEvaluatorBinding, 0, nullptr));
            binding->SetControlName(("Key" + std::to_string(i)).c_str());
            bindings.push_back(binding);
        }
        for (uint32_t i = 0; i < kPressed; ++i) {
            auto* more = static_cast<input::CInputEvaluatorMoreThan*>(catalog.CreateEvaluator(input::kInputEvaluatorMoreThan, 0, nullptr));
            more->m_child = bindings[i];
            pressed.push_back(more);
        }
        for (uint32_t i = 0; i < kLonger; ++i) {
            auto* longer =
                static_cast<input::CInputEvaluatorLongerThan*>(catalog.CreateEvaluator(input::kInputEvaluatorLongerThan, 0, nullptr));
            longer->m_child = pressed[i];
            longer->m_threshold = 0.02f;
        }
        for (uint32_t i = 0; i < kShorter; ++i) {
            auto* shorter =
                static_cast<input::CInputEvaluatorShorterThan*>(catalog.CreateEvaluator(input::kInputEvaluatorShorterThan, 0, nullptr));
            // Skips the 30 pressed evaluators that already have a LongerThan parent.
            shorter->m_child = pressed[30 + i];
            shorter->m_threshold = 0.02f;
        }
        for (uint32_t i = 0; i < kSequences; ++i) {
            auto* sequence =
                static_cast<input::CInputEvaluatorSequence*>(catalog.CreateEvaluator(input::kInputEvaluatorSequence, 0, nullptr));
            // The first step is 40 to 49 and the second at most 27, so the two steps of a sequence
            // differ. Sequence 9 uses 49 and 27.
            sequence->m_steps = {pressed[40 + i], pressed[(i * 3) % 40]};
        }
        // Called after all children, names and thresholds are set, and before the first Read.
        catalog.Refresh();
        root->Resume();
    }
    // The input instance and the script are shared by the whole program, so they are taken down
    // here for the next benchmark to build its own. Two Library objects must not exist at once.
    ~Library()
    {
        input::CInput::DeleteInstance();
        input::test::TestFactory::Script().clear();
    }

    void Frame(const std::vector<float>& sample)
    {
        device->Publish(sample);
        time += kFrameMilliseconds;
        root->Read(time);
    }

    input::test::TestInput* root = nullptr;
    input::test::TestDevice* device = nullptr;
    uint32_t time = 0;
};

// The peer: the same rules over plain arrays.
struct State {
    bool active = false;
    float value = 0.0f;
    uint32_t time = 0;
    uint32_t previousTime = 0;

    // On a change, previousTime takes the time of the save before it, so a state counts as held
    // from the last frame in which it was different. A press seen at 48 ms after a save at 32 is
    // held 0.016 s at once and 0.032 s a frame later. LongerThan 0.02 thus starts in the second
    // frame, and ShorterThan is true in the first alone. A changed value restarts the count even
    // if active stays the same.
    void Save(uint32_t now, bool newActive, float newValue)
    {
        if (newActive != active || newValue != value) {
            previousTime = time;
            active = newActive;
            value = newValue;
        }
        time = now;
    }
    float Held() const
    {
        const uint32_t count = time >= previousTime ? time - previousTime : previousTime - time - 1;
        return static_cast<float>(count) * 0.001f;
    }
};

struct Plain {
    void Frame(const std::vector<float>& sample)
    {
        published = sample;
        time += kFrameMilliseconds;
        // A control at rest becomes -1 and not 0, so a binding's value changes sign between up and
        // down.
        for (uint32_t i = 0; i < kControls; ++i)
            controls[i] = published[i] > 0.0f ? 1.0f : -1.0f;
        // Bindings, pressed and the evaluators over them are computed in this order because each
        // loop reads what an earlier one stored for the same frame. In another order they would
        // work on the previous frame's states.
        for (uint32_t i = 0; i < kBindings; ++i)
            bindings[i].Save(time, true, controls[i]);
        for (uint32_t i = 0; i < kPressed; ++i) {
            const bool on = bindings[i].active && bindings[i].value > 0.0f;
            pressed[i].Save(time, on, on ? bindings[i].value : 0.0f);
        }
        for (uint32_t i = 0; i < kLonger; ++i) {
            const bool on = pressed[i].active && pressed[i].Held() > 0.02f;
            longer[i].Save(time, on, on ? pressed[i].value : 0.0f);
        }
        for (uint32_t i = 0; i < kShorter; ++i) {
            const State& child = pressed[30 + i];
            const bool on = child.active && child.Held() < 0.02f;
            shorter[i].Save(time, on, on ? child.value : 0.0f);
        }
        for (uint32_t i = 0; i < kSequences; ++i)
            Sequence(i);
    }

    void Sequence(uint32_t i)
    {
        const uint32_t steps[2] = {40 + i, (i * 3) % 40};
        uint32_t& p = position[i];
        if (p != 0) {
            for (uint32_t k = 0; k < kControls; ++k) {
                if (!(controls[k] > 0.0f) || k == steps[0] || k == steps[1])
                    continue;
                p = 0;
                armed[i] = false;
                break;
            }
        }
        const State& next = pressed[steps[p + 1]];
        // Tested before arming, so the first step must have been down in an earlier frame.
        // Sequence 0 waits for 40 and then 0: the even sample presses both together, which arms it
        // but does not complete it.
        if (next.active && armed[i]) {
            sequences[i].Save(time, true, next.value);
            p = 0;
            armed[i] = false;
            return;
        }
        if (pressed[steps[p]].active) {
            // Stays armed while the first step is held; releasing it before the second step
            // arrives disarms the sequence.
            armed[i] = true;
        } else {
            p = 0;
            armed[i] = false;
        }
        sequences[i].Save(time, false, 0.0f);
    }

    std::vector<float> published;
    float controls[kControls] = {};
    State bindings[kBindings], pressed[kPressed], longer[kLonger], shorter[kShorter], sequences[kSequences];
    uint32_t position[kSequences] = {};
    bool armed[kSequences] = {};
    uint32_t time = 0;
};

void RatioRead(benchmark::State& state)
{
    Library library;
    Plain plain;
    // Built before the comparison starts, so making the samples is not part of the measured work.
    const std::vector<float> samples[2] = {Sample(0), Sample(1)};
    // Each side has its own counter and so alternates the samples however the calls are
    // interleaved. Both begin with sample 1.
    uint32_t oursFrame = 0;
    uint32_t peerFrame = 0;
    oxa::bench::CompareWithPeer(
        state, 0.6,
        [&] {
            library.Frame(samples[++oursFrame & 1]);
            benchmark::DoNotOptimize(library.root->m_catalog->Evaluators().back()->m_value);
        },
        [&] {
            plain.Frame(samples[++peerFrame & 1]);
            // Using the result keeps the compiler from dropping the loops as dead code.
            benchmark::DoNotOptimize(plain.sequences[kSequences - 1].value);
        });
}
BENCHMARK(RatioRead)->Name("Ratio/Input/Read/controls:300/evaluators:200");

void RatioGetControl(benchmark::State& state)
{
    Library library;
    const input::CInputFactory& factory = *library.root->m_factory;
    // The pointers are copied once, before the comparison, so the peer's work is the lookup alone.
    const std::vector<input::CInputControl*> plain(library.device->m_controls.begin(), library.device->m_controls.end());
    // Each call makes 300 lookups, and the same number is passed as the last argument.
    oxa::bench::CompareWithPeer(
        state, 0.8,
        [&] {
            for (uint32_t i = 0; i < kControls; ++i)
                benchmark::DoNotOptimize(factory.GetControl(i));
        },
        [&] {
            // The peer checks the range as well, so the library is not compared with unchecked
            // indexing.
            for (uint32_t i = 0; i < kControls; ++i)
                benchmark::DoNotOptimize(i < plain.size() ? plain[i] : nullptr);
        },
        kControls);
}
BENCHMARK(RatioGetControl)->Name("Ratio/Input/GetControlByIndex/controls:300");

} // namespace
