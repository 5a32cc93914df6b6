#pragma once

#include <nevra_loader/ResourceDescriptor.h>

#include <nevra/CameraOrthogonal.h>
#include <nevra/CameraPerspective.h>
#include <nevra/GeometricInstance.h>
#include <nevra/GeometricInstanceLOD.h>
#include <nevra/Light.h>
#include <nevra/Node.h>

#include <orvo/ExternalDataContainer.h>
#include <orvo/Light.h>
#include <orvo/RenderTask.h>

#include <base/Matrix44.h>
#include <base/RefPtr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nevra_loader {

// The stored descriptions of the scene classes. Each record counts every
// object it loaded until the object it builds takes them, so a load stopped
// by an exception leaks nothing.

struct LightHelper : ResourceRecord {
    using ResourceType = nevra::Light;

    oxa::RefPtr<orvo::Light> light;

    void Fill(nevra::Light& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

// A node with its object, its children in order and, from version 11, its
// external data. The node's own name is not stored: the root of a scene file
// is named after the file when it is loaded.
struct NodeHelper : ResourceRecord {
    using ResourceType = nevra::Node;

    // Reading: the node, made as soon as its instance name has been read.
    NewResource<nevra::Node> node;
    oxa::Matrix44 localMatrix = oxa::Matrix44::Identity;
    oxa::RefPtr<nevra::Object> object;
    std::vector<oxa::RefPtr<nevra::Node>> children;
    std::string nodeName;
    oxa::RefPtr<orvo::ExternalDataContainer> externalDataContainer;

    void Fill(nevra::Node& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

struct GeometricInstanceHelper : ResourceRecord {
    using ResourceType = nevra::GeometricInstance;

    bool visible = true;
    std::vector<oxa::RefPtr<nevra::GeometricInstanceLOD>> levels;

    void Fill(nevra::GeometricInstance& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

struct GeometricInstanceLODHelper : ResourceRecord {
    using ResourceType = nevra::GeometricInstanceLOD;

    std::vector<oxa::RefPtr<orvo::RenderTask>> renderTasks;

    void Fill(nevra::GeometricInstanceLOD& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

// What both scene cameras store. The camera matrix and the four frustum
// sides are stored for tools and not used on reading; the two sort modes
// are always written as opaque 1 and transparent 4.
struct CameraCommonRecord {
    uint8_t opaqueSortMode = 1;
    uint8_t transparentSortMode = 4;
    float viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    float frustumLeft = 0, frustumRight = 0, frustumBottom = 0, frustumTop = 0, frustumNear = 0, frustumFar = 0;
    oxa::Matrix44 cameraMatrix = oxa::Matrix44::Identity;
    float pixelAspectRatio = 1;
    bool projectionCenterInCameraSpace = true;
    float projectionCenterX = 0, projectionCenterY = 0;
    float widthMultiplier = 1, heightMultiplier = 1;

    void Fill(const nevra::Camera& source);
    // The block both cameras share, after the instance name.
    void Serialize(oxa::Serializer& serializer);
    // The end of each camera's own block.
    void SerializeProjection(oxa::Serializer& serializer);
};

struct CameraPerspectiveHelper : ResourceRecord {
    using ResourceType = nevra::CameraPerspective;

    CameraCommonRecord common;
    float fieldOfView = 0;
    bool fieldOfViewHorizontal = true;

    void Fill(nevra::CameraPerspective& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

struct CameraOrthogonalHelper : ResourceRecord {
    using ResourceType = nevra::CameraOrthogonal;

    CameraCommonRecord common;
    bool dimensionHorizontal = true;
    float viewportSize = 0;

    void Fill(nevra::CameraOrthogonal& source, oxa::Serializer& serializer);
    void Serialize(oxa::Serializer& serializer);
    CreatedResource Create(oxa::Serializer& serializer);
};

} // namespace nevra_loader
