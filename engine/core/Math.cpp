/*
 * Implements the scalar, vector, quaternion, colour, box and matrix maths, handing much of the
 * quaternion and matrix work to glm. Angles are degrees at the interface and become radians just
 * around the trigonometric calls. The clamped interpolations mostly limit t and then defer to an
 * unclamped twin. Degenerate input, such as a zero vector or axis, tends to get a defined result
 * (zero or identity) instead of a division by zero.
 */
#include "engine/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace Mathf {
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a descending range: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
// The first test prevents overshoot: from 9 towards 10 by 3 gives 10, not 12. A negative maxDelta
// moves away from the target.
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Relies on the default floating-point rounding mode, under which 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
float Round(float f) { return std::nearbyint(f); }
int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
// Floor, unlike truncation, wraps negative values upwards: t = -30 with length 360 gives -30 + 360
// = 330. The clamp catches rounding that would land just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Wraps over a doubled length, then folds the second half back: t = 5 with length 3 stays 5 in [0,
// 6), and 3 - |5 - 3| = 1.
float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// The tolerance grows with the larger magnitude, about 0.001 for values near 1000. The tiny
// absolute floor keeps it above zero, without which the strict comparison would call 0 and 0
// different.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8.0f);
}
float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  // The cubic 3t² - 2t³ has zero slope at both ends, so motion eases in and out; t = 0.25 becomes
  // 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
// The result lies in (-180, 180]: from 350 to 10 wraps -340 to 20, while from 10 to 350 wraps to
// 340 and becomes -20.
float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Takes the short way round but does not wrap the result: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta, not target, so that the step follows the short way: 350 towards 10 by
  // 5 gives 355.
  return MoveTowards(current, current + delta, maxDelta);
}
}  // namespace Mathf

// ---- Vector2

float Vector2::magnitude() const { return std::sqrt(x * x + y * y); }
float Vector2::sqrMagnitude() const { return x * x + y * y; }
Vector2 Vector2::normalized() const {
  float m = magnitude();
  // Below this length the direction is mostly rounding noise, and a zero length would divide by
  // zero.
  return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
}
float Vector2::Distance(const Vector2& a, const Vector2& b) { return Vector2(a - b).magnitude(); }
float Vector2::Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  Vector2 d = target - current;
  float dist = d.magnitude();
  // The zero-distance test stands apart because a negative step skips the second test and would
  // then divide by zero. A negative step moves away from the target.
  if (dist == 0.0f || (maxDistanceDelta >= 0.0f && dist <= maxDistanceDelta)) return target;
  return current + d / dist * maxDistanceDelta;
}
const Vector2 Vector2::zero{0.0f, 0.0f};
const Vector2 Vector2::one{1.0f, 1.0f};
const Vector2 Vector2::up{0.0f, 1.0f};
const Vector2 Vector2::down{0.0f, -1.0f};
const Vector2 Vector2::left{-1.0f, 0.0f};
const Vector2 Vector2::right{1.0f, 0.0f};

// ---- Vector3

float Vector3::magnitude() const { return std::sqrt(x * x + y * y + z * z); }
float Vector3::sqrMagnitude() const { return x * x + y * y + z * z; }
Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
}
float Vector3::Distance(const Vector3& a, const Vector3& b) { return Vector3(a - b).magnitude(); }
float Vector3::Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Vector3::Cross(const Vector3& a, const Vector3& b) { return glm::cross(glm::vec3(a), glm::vec3(b)); }
Vector3 Vector3::Scale(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  if (dist == 0.0f || (maxDistanceDelta >= 0.0f && dist <= maxDistanceDelta)) return target;
  return current + d / dist * maxDistanceDelta;
}
Vector3 Vector3::Normalize(const Vector3& v) { return v.normalized(); }
// Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2, 0,
// 0) gives 6 / 4 = 1.5 times the normal, which is (3, 0, 0). A zero normal yields zero, so
// ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sqr = Dot(onNormal, onNormal);
  if (sqr < Mathf::Epsilon) return zero;
  return onNormal * (Dot(v, onNormal) / sqr);
}
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float sqr = v.sqrMagnitude();
  // The square root is taken just when shortening is needed: (3, 4, 0) limited to 2.5 is scaled by
  // 0.5.
  if (sqr > maxLength * maxLength) return v * (maxLength / std::sqrt(sqr));
  return v;
}
Vector3 Vector3::Min(const Vector3& a, const Vector3& b) { return glm::min(glm::vec3(a), glm::vec3(b)); }
Vector3 Vector3::Max(const Vector3& a, const Vector3& b) { return glm::max(glm::vec3(a), glm::vec3(b)); }
float Vector3::Angle(const Vector3& from, const Vector3& to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return NaN.
  float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(dot) * Mathf::Rad2Deg;
}
// The sign tells on which side of axis the turn goes: right to up about forward is +90, up to
// right is -90. Exactly opposite vectors have a zero cross product and give +180.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float angle = Angle(from, to);
  return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}
const Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
const Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
const Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
const Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
const Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
const Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
const Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
const Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

// ---- Quaternion

const Quaternion Quaternion::identity{};

static float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which has to become 0 to
  // stay in range.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vector3 Quaternion::eulerAngles() const {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(glm::quat(*this)));
  // This element equals -sin(x), so asin recovers x within ±90 degrees before wrapping; -30 is
  // reported as 330.
  float m12 = m[2][1];
  float x = std::asin(Mathf::Clamp(-m12, -1.0f, 1.0f));
  float y, z;
  if (std::fabs(m12) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x at ±90 degrees, y and z turn about the same line and cannot be told apart, so the
    // whole turn goes to y and z is set to 0.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return Vector3(WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg));
}

Quaternion Quaternion::normalized() const { return glm::normalize(glm::quat(*this)); }

Quaternion Quaternion::Euler(float x, float y, float z) {
  // The rightmost factor acts first; eulerAngles takes rotations apart in this same order, so the
  // two must change together.
  return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}
Quaternion Quaternion::Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = axis.normalized();
  // An exact comparison works because normalized returns exactly zero for an axis that is too
  // short.
  if (n.sqrMagnitude() == 0.0f) return identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::vec3(n));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity;
  Vector3 r = Vector3::Cross(upwards, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // forward parallel to up: any perpendicular right will do
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up : Vector3::forward, f);
  }
  // The cross product shrinks as upwards nears f, so r needs rescaling; u is then already a unit
  // vector, being the product of two perpendicular ones. For forward (1, 0, 0) and the default up,
  // r is (0, 0, -1) and u is (0, 1, 0).
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 m{glm::vec3(r), glm::vec3(u), glm::vec3(f)};
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
  float d = Vector3::Dot(a, b);
  if (d >= 1.0f - 1e-6f) return identity;
  // For opposite directions the general formula collapses to a zero quaternion, so turn half way
  // round about a line perpendicular to a. The second choice of axis covers a lying along right.
  if (d <= -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::right, a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 axis = Vector3::Cross(a, b);
  // 1 + cos and the cross product are the half-angle quaternion up to a common factor, which
  // normalising removes. Right to up gives w = 1, z = 1 before scaling, a 90 degree turn about
  // forward.
  return glm::normalize(glm::quat(1.0f + d, axis.x, axis.y, axis.z));
}

Quaternion Quaternion::Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  glm::quat qa = a, qb = b;
  float cosTheta = glm::dot(qa, qb);
  // q and -q are the same rotation, so flipping one end selects the shorter arc.
  if (cosTheta < 0.0f) {
    qb = -qb;
    cosTheta = -cosTheta;
  }
  // Almost equal rotations would divide by a sine near zero, and a straight blend is
  // indistinguishable here.
  if (cosTheta > 1.0f - 1e-6f) return glm::normalize(qa + (qb - qa) * t);
  float angle = std::acos(cosTheta);
  float s = std::sin(angle);
  return glm::normalize((std::sin((1.0f - t) * angle) * qa + std::sin(t * angle) * qb) / s);
}

// Blends along the chord and renormalises, which follows the same short arc as Slerp but not at
// constant angular speed.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  glm::quat qa = a, qb = b;
  if (glm::dot(qa, qb) < 0.0f) qb = -qb;
  return glm::normalize(qa * (1.0f - t) + qb * t);
}

float Quaternion::Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(glm::quat(a), glm::quat(b)); }

// The dot product is the cosine of half the angle, hence the doubling; the absolute value treats q
// and -q as equal. Differences below roughly 0.16 degrees report 0, which makes RotateTowards snap
// to its target.
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Turns the step into a fraction of the whole angle: 30 of 90 degrees gives t = 1/3. The cap at
  // 1 prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

// ---- Color

Color Color::FromRGBA32(uint32_t p) {
  return Color((p & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f, ((p >> 16) & 0xFF) / 255.0f,
               ((p >> 24) & 0xFF) / 255.0f);
}
uint32_t Color::ToRGBA32() const {
  return uint32_t{ToByte(r)} | (uint32_t{ToByte(g)} << 8) | (uint32_t{ToByte(b)} << 16) | (uint32_t{ToByte(a)} << 24);
}
Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
  return glm::vec4(a) + (glm::vec4(b) - glm::vec4(a)) * t;
}

// Hue times six picks one of six sectors, and f is the position within it. In a sector one channel
// stays at v, one at the low level p, and the third falls (q) or rises (u). Hue 0.5 with full s
// and v gives sector 3, f = 0, hence (0, 1, 1). Alpha stays 1.
Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c = white;
  if (s == 0.0f) {
    c.r = c.g = c.b = v;
  } else if (v == 0.0f) {
    c.r = c.g = c.b = 0.0f;
  } else {
    float t = h * 6.0f;
    int sector = static_cast<int>(std::floor(t));
    float f = t - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float u = v * (1.0f - s * (1.0f - f));
    // The double remainder lets hue wrap in both directions: -0.25 floors to sector -2, which
    // becomes 4, the same as for 0.75.
    switch (((sector % 6) + 6) % 6) {
      case 0:
        c.r = v;
        c.g = u;
        c.b = p;
        break;
      case 1:
        c.r = q;
        c.g = v;
        c.b = p;
        break;
      case 2:
        c.r = p;
        c.g = v;
        c.b = u;
        break;
      case 3:
        c.r = p;
        c.g = q;
        c.b = v;
        break;
      case 4:
        c.r = u;
        c.g = p;
        c.b = v;
        break;
      default:
        c.r = v;
        c.g = p;
        c.b = q;
        break;
    }
    if (!hdr) {
      c.r = Mathf::Clamp01(c.r);
      c.g = Mathf::Clamp01(c.g);
      c.b = Mathf::Clamp01(c.b);
    }
  }
  return c;
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  float mx = std::max({c.r, c.g, c.b});
  float mn = std::min({c.r, c.g, c.b});
  v = mx;
  float d = mx - mn;
  s = mx > 0.0f ? d / mx : 0.0f;
  if (d == 0.0f) {
    h = 0.0f;
    return;
  }
  // The largest channel fixes the base (0, 2 or 4 sixths) and the other two give the offset.
  // Magenta has red largest and gives -1, which is -1/6 after scaling and wraps to 5/6.
  if (mx == c.r) h = (c.g - c.b) / d;
  else if (mx == c.g) h = 2.0f + (c.b - c.r) / d;
  else h = 4.0f + (c.r - c.g) / d;
  h /= 6.0f;
  if (h < 0.0f) h += 1.0f;
}

const Color Color::white{1, 1, 1, 1};
const Color Color::black{0, 0, 0, 1};
const Color Color::red{1, 0, 0, 1};
const Color Color::green{0, 1, 0, 1};
const Color Color::blue{0, 0, 1, 1};
const Color Color::yellow{1, 0.92156863f, 0.015686275f, 1};
const Color Color::cyan{0, 1, 1, 1};
const Color Color::magenta{1, 0, 1, 1};
const Color Color::gray{0.5f, 0.5f, 0.5f, 1};
const Color Color::grey{0.5f, 0.5f, 0.5f, 1};
const Color Color::clear{0, 0, 0, 0};

// ---- Bounds

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
  extents = (mx - mn) * 0.5f;
  // Uses the extents just computed, so the order matters.
  center = mn + extents;
}
// A default-constructed box is a point at the origin, so growing one always keeps the origin
// inside.
void Bounds::Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
// Two opposite corners are enough because both boxes are axis-aligned.
void Bounds::Encapsulate(const Bounds& o) {
  Encapsulate(o.center - o.extents);
  Encapsulate(o.center + o.extents);
}
bool Bounds::Contains(const Vector3& p) const {
  Vector3 a = min(), b = max();
  return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
}
// Boxes overlap when their ranges meet on all three axes; merely touching faces count.
bool Bounds::Intersects(const Bounds& o) const {
  Vector3 a = min(), b = max(), c = o.min(), d = o.max();
  return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
}

// ---- Matrix4x4

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  glm::vec4 r = glm::mat4(*this) * glm::vec4(p, 1.0f);
  // Dividing by w matters for projection matrices; affine ones give w = 1 and skip it, and w = 0
  // is left undivided.
  return r.w != 0.0f && r.w != 1.0f ? Vector3(glm::vec3(r) / r.w) : Vector3(glm::vec3(r));
}
// The 3x3 part drops translation, but scale still applies, so lengths can change.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const { return glm::mat3(glm::mat4(*this)) * glm::vec3(v); }
// Points are scaled first, then rotated, then moved: with scale 2, no rotation and position (5, 0,
// 0), the point (1, 0, 0) lands at (7, 0, 0).
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(position)) * glm::mat4_cast(glm::quat(rotation));
  return glm::scale(m, glm::vec3(scale));
}

}  // namespace engine
