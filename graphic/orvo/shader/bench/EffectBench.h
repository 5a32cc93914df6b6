#pragma once

// What the effect benchmarks share: the library started on a recording
// device for the benchmark's length, and the compile of many render tasks of
// one effect over one primitive.

#include <orvo_shaderlib/Module.h>

#include <orvo_shader_test/ShaderTestBed.h>
#include <orvo_shader_test/TestPrimitive.h>

#include <orvo/Effect.h>
#include <orvo/RenderTask.h>

#include <base/RefPtr.h>

#include <cstdint>
#include <vector>

namespace orvo_shader_bench {

class Library {
public:
    explicit Library(bool keepOptionalInfo = false) : m_bed(8, keepOptionalInfo) { orvo_shader::Init(); }
    ~Library() { orvo_shader::Shutdown(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    orvo_shader_test::ShaderTestBed& Bed() { return m_bed; }

private:
    orvo_shader_test::ShaderTestBed m_bed;
};

// Makes and compiles `count` tasks of `effect` (null: the default effect)
// over `primitive`.
inline void CompileTasks(orvo_shader_test::TestPrimitive* primitive, orvo::Effect* effect, int count)
{
    std::vector<oxa::RefPtr<orvo::RenderTask>> tasks;
    tasks.reserve(count);
    for (int i = 0; i < count; ++i) {
        tasks.emplace_back(orvo::RenderTask::Create(primitive, effect, nullptr));
        tasks.back()->Compile();
    }
}

// The same over the primitive of a first task the bed makes, given the
// coordinate sets `texCoordIds` when they are named.
inline void CompileTasks(orvo_shader_test::ShaderTestBed& bed, orvo::Effect* effect, int count,
                         const std::vector<uint32_t>* texCoordIds = nullptr)
{
    orvo_shader_test::TestPrimitive* primitive = nullptr;
    oxa::RefPtr<orvo::RenderTask> first = bed.MakeTask(effect, &primitive);
    if (texCoordIds)
        primitive->m_texCoordIds = *texCoordIds;
    CompileTasks(primitive, effect, count);
}

} // namespace orvo_shader_bench
