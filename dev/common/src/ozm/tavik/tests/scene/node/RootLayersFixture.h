#pragma once

#include <ozm_tavik/Node.h>

#include <nevra/Node.h>
#include <nevra/NodeVisitor.h>

#include <base/QueryDevice.h>
#include <base/RefPtr.h>

#include <gtest/gtest.h>

#include <vector>

namespace tavik_scene_test {

// The static root layers exist for the test only: made in SetUp, gone in
// TearDown, so that no count or flag leaks from one test into the next.
class RootLayersFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Refused input is reported; unattended, the report asks nobody.
        oxa::QueryDevice::SetSilent(true);
        tavik::Node::Init();
    }
    void TearDown() override { tavik::Node::DeInit(); }

    static oxa::RefPtr<nevra::Node> NewNode() { return oxa::RefPtr<nevra::Node>(nevra::Node::Create()); }
};

// Remembers every node a walk reaches, in order.
class RecordingVisitor : public nevra::NodeVisitorAll {
public:
    using nevra::NodeVisitorAll::Visit;
    void Visit(nevra::Node* node) override
    {
        m_Visited.push_back(node);
        nevra::NodeVisitorAll::Visit(node);
    }

    const std::vector<nevra::Node*>& Visited() const { return m_Visited; }

private:
    std::vector<nevra::Node*> m_Visited;
};

} // namespace tavik_scene_test
