#pragma once

// Shader descriptions and loaders over the stand-in's shaders, for effects
// compiled in tests.

#include <orvo_dx/platform/d3d9/ShaderLoader.h>
#include <orvo_dx/platform/standin/StandIn.h>

#include <orvo/RenderTask.h>
#include <orvo/Shader.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvo_dx::test {

template <class Base>
class Shader : public Base {
public:
    Shader(orvo::RenderTask* task, std::function<void()> define) : Base(task), m_define(std::move(define)) {}
    void DefineShader() override { m_define(); }

private:
    std::function<void()> m_define;
};

class Loader final : public orvo::ShaderLoaderHLSL {
public:
    explicit Loader(StandInObject* shader) : m_shader(shader) {}
    ~Loader() override { m_shader->Release(); }
    void* GetShader(IDirect3DDevice9*) override { return m_shader; }
    bool GetRegisters(std::vector<uint32_t>& registers, const char* name) override
    {
        const auto found = m_names.find(name);
        if (found == m_names.end())
            return false;
        registers = found->second;
        return true;
    }

    StandInObject* m_shader;
    std::map<std::string, std::vector<uint32_t>> m_names;
};

} // namespace orvo_dx::test
