#pragma once
// Procedural meshes with per-vertex normals and uvs, sizes in units, centred on the origin unless the
// name says otherwise. Round shapes have their axis along y. Bad sizes or segment counts are logged
// and clamped to the nearest usable value.
//
// The default segment counts suit objects no bigger than a quarter of a phone screen. Round counts
// stay multiples of four (and latitudes even) so the bounds touch the same extreme points whatever
// the count.
//
// Each mesh is built once per set of parameters and the same one is handed to every caller: treat it
// as read-only, and edit a copy of your own (std::make_shared<Mesh>(*shared)) instead.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine::Primitives {

/// Box of the given full size; each face has its own vertices (hard edges) and uvs 0..1.
std::shared_ptr<Mesh> Box(const Vector3& size = Vector3::one);
/// Box of the given full size whose edges and corners are rounded by radius (at most half the
/// smallest side); segments is the number of steps across each face's share of a rounded edge.
std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments = 2);
/// Closed cylinder of the given radius and height, flat caps with hard edges.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
/// Closed cone: base disc at y = -height/2, apex at y = +height/2.
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
/// Latitude-longitude sphere.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitudeSegments = 16, int latitudeSegments = 12);
/// Capsule of the given total height (at least 2 × radius); rings per hemisphere.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int rings = 4);
/// Ring in the xz plane: majorRadius to the tube's centre, minorRadius of the tube.
std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.2f, int majorSegments = 16,
                            int minorSegments = 8);
/// Flat grid in the xz plane facing +y.
std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(10.0f, 10.0f), int xSegments = 1, int zSegments = 1);
/// Single quad in the xy plane facing -z (towards a camera looking along +z).
std::shared_ptr<Mesh> Quad(const Vector2& size = Vector2(1.0f, 1.0f));
/// Prism from a simple polygon in the xy plane (either winding, no self-crossing), extruded along z
/// from -depth/2 to +depth/2, with flat caps and one flat face per outline edge. Fewer than three
/// distinct points or no area gives an empty mesh (logged).
std::shared_ptr<Mesh> Extrusion(const std::vector<Vector2>& outline, float depth);

/// A copy of mesh with every vertex in the colour (the shared original stays as it is).
std::shared_ptr<Mesh> Colored(const std::shared_ptr<Mesh>& mesh, const Color& color);

}  // namespace engine::Primitives
