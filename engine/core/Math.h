#pragma once
// Vector, quaternion and colour types of the game frame (left-handed: x right, y up, z forward),
// thin layers over glm so that glm's operators and functions apply to them directly.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

/// Scalar helpers with the usual game-engine semantics.
namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// Interpolation with t clamped to [0, 1].
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
/// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
/// Rounds halves to the even neighbour.
int RoundToInt(float f);
float Round(float f);
int FloorToInt(float f);
int CeilToInt(float f);
/// Wraps t into [0, length).
float Repeat(float t, float length);
/// Bounces t between 0 and length.
float PingPong(float t, float length);
/// Equality within a small relative tolerance.
bool Approximately(float a, float b);
/// 1 for zero and positive values, -1 for negative ones.
float Sign(float f);
float SmoothStep(float from, float to, float t);
/// Shortest signed difference between two angles in degrees.
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
/// sqrt(x² + y²) rounded once to float: the same value as std::hypot for finite inputs, without
/// the library call, for per-pixel distances.
inline float Hypot(float x, float y) {
  return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}
}  // namespace Mathf

struct Vector2 : glm::vec2 {
  using glm::vec2::vec2;
  Vector2() : glm::vec2(0.0f) {}
  Vector2(const glm::vec2& v) : glm::vec2(v) {}

  float magnitude() const;
  float sqrMagnitude() const;
  /// Unit vector, or zero for a vector too short to normalise.
  Vector2 normalized() const;

  static float Distance(const Vector2& a, const Vector2& b);
  static float Dot(const Vector2& a, const Vector2& b);
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);

  static const Vector2 zero, one, up, down, left, right;
};

struct Vector3 : glm::vec3 {
  using glm::vec3::vec3;
  Vector3() : glm::vec3(0.0f) {}
  Vector3(const glm::vec3& v) : glm::vec3(v) {}
  Vector3(float x, float y) : glm::vec3(x, y, 0.0f) {}
  Vector3(const Vector2& v) : glm::vec3(v.x, v.y, 0.0f) {}

  float magnitude() const;
  float sqrMagnitude() const;
  /// Unit vector, or zero for a vector too short to normalise.
  Vector3 normalized() const;

  static float Distance(const Vector3& a, const Vector3& b);
  static float Dot(const Vector3& a, const Vector3& b);
  static Vector3 Cross(const Vector3& a, const Vector3& b);
  static Vector3 Scale(const Vector3& a, const Vector3& b);
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  static Vector3 Normalize(const Vector3& v);
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  /// Unsigned angle in degrees.
  static float Angle(const Vector3& from, const Vector3& to);
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

  static const Vector3 zero, one, up, down, left, right, forward, back;
};

struct Vector4 : glm::vec4 {
  using glm::vec4::vec4;
  Vector4() : glm::vec4(0.0f) {}
  Vector4(const glm::vec4& v) : glm::vec4(v) {}
};

struct Vector2Int {
  int x = 0;
  int y = 0;
  constexpr Vector2Int() = default;
  constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}
  constexpr bool operator==(const Vector2Int&) const = default;
  constexpr Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2Int operator-(const Vector2Int& o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator<(const Vector2Int& o) const { return x != o.x ? x < o.x : y < o.y; }
};

struct Vector3Int {
  int x = 0;
  int y = 0;
  int z = 0;
  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
  constexpr bool operator==(const Vector3Int&) const = default;
};

struct Quaternion : glm::quat {
  /// Identity, not the all-zero quaternion, so a default rotation is usable.
  Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
  Quaternion(const glm::quat& q) : glm::quat(q) {}
  /// Components in x, y, z, w order.
  Quaternion(float x, float y, float z, float w) : glm::quat(w, x, y, z) {}

  /// Euler angles in degrees, each in [0, 360), for the Z-then-X-then-Y order.
  Vector3 eulerAngles() const;
  Quaternion normalized() const;

  static const Quaternion identity;
  /// Rotation by z degrees about forward, then x about right, then y about up.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler);
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  /// Rotation whose forward is `forward` and whose up is as close to `upwards` as possible;
  /// identity for a zero forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q);
  /// Shortest-path spherical interpolation, t clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  /// Turns from towards to by at most maxDegreesDelta.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  /// Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static float Dot(const Quaternion& a, const Quaternion& b);
};

inline Vector3 operator*(const Quaternion& q, const Vector3& v) { return glm::quat(q) * glm::vec3(v); }
inline Vector3 operator*(const Quaternion& q, const glm::vec3& v) { return glm::quat(q) * v; }
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) { return glm::quat(a) * glm::quat(b); }

/// Linear RGBA colour with float channels.
struct Color : glm::vec4 {
  Color() : glm::vec4(0.0f) {}
  Color(const glm::vec4& v) : glm::vec4(v) {}
  Color(float r_, float g_, float b_, float a_ = 1.0f) : glm::vec4(r_, g_, b_, a_) {}

  /// From 8-bit channels packed with red in the lowest byte.
  static Color FromRGBA32(uint32_t packed);
  /// To 8-bit channels packed with red in the lowest byte, each channel rounded.
  uint32_t ToRGBA32() const;
  /// One channel to 8 bits as ToRGBA32 makes it: clamped to [0, 1], scaled to 255, halves rounded
  /// away from zero; NaN gives 0.
  static uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    float scaled = channel * 255.0f;
    auto whole = static_cast<int>(scaled);
    // The fraction is exact in float, so this rounds as lroundf does, without the call.
    return static_cast<uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
  }

  static Color Lerp(const Color& a, const Color& b, float t);
  static Color LerpUnclamped(const Color& a, const Color& b, float t);
  /// Hue, saturation and value in [0, 1] to RGB; hdr keeps values above 1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;
};

/// Axis-aligned box given by centre and half extents.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  Bounds() = default;
  Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& mn, const Vector3& mx);
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  bool Contains(const Vector3& point) const;
  bool Intersects(const Bounds& other) const;
};

struct Matrix4x4 : glm::mat4 {
  Matrix4x4() : glm::mat4(1.0f) {}
  Matrix4x4(const glm::mat4& m) : glm::mat4(m) {}
  Vector3 MultiplyPoint(const Vector3& p) const;
  Vector3 MultiplyVector(const Vector3& v) const;
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
};

/// Half-line with a normalised direction.
struct Ray {
  Vector3 origin;
  Vector3 direction;
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Rectangle by position of its minimum corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Rect() = default;
  Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace engine
