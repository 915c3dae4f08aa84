#pragma once
// A shader name with named properties, keywords and pass switches; the renderer draws from exactly
// this state. A copy is an independent instance. `version()` rises with every change.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct ShaderProgram;

enum class MaterialPropertyType { Float, Int, Color, Vector, Texture };

/// One named value. Colours and vectors share storage (a colour read as a vector gives its channels);
/// ints and floats convert to each other.
struct MaterialProperty {
  MaterialPropertyType type = MaterialPropertyType::Float;
  float floatValue = 0.0f;
  int intValue = 0;
  Vector4 vectorValue;
  std::shared_ptr<Texture> texture;
  Vector2 textureOffset;
  Vector2 textureScale{1.0f, 1.0f};
};

class Material {
 public:
  explicit Material(std::string shader = "Standard");
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);
  /// The program it draws with (ShaderRegistry::Resolve of shader()), looked up again only when the
  /// shader name or the registry changes.
  const ShaderProgram& program() const;
  uint64_t version() const { return version_; }
  /// Creation number, unique per material (a copy gets its own): a draw order that does not depend on
  /// where materials lie in memory.
  uint64_t serial() const { return serial_.value; }
  /// Materials alive now, copies included: what a test reads to see that run-time copies are freed.
  static int64_t LiveCount() { return Live::count; }

  bool HasProperty(std::string_view name) const;
  /// The property, or null when it was never set.
  const MaterialProperty* FindProperty(std::string_view name) const;
  const std::map<std::string, MaterialProperty, std::less<>>& properties() const { return properties_; }

  // Reading a property that was never set gives the fallback in the comment, silently: the shader's
  // own default is the renderer's business.
  void SetFloat(std::string_view name, float value);
  /// 0 when unset.
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  /// 0 when unset.
  int GetInt(std::string_view name) const;
  void SetColor(std::string_view name, const Color& value);
  /// Opaque white when unset.
  Color GetColor(std::string_view name) const;
  void SetVector(std::string_view name, const Vector4& value);
  /// Zero when unset.
  Vector4 GetVector(std::string_view name) const;
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  /// Null when unset.
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  void SetTextureOffset(std::string_view name, const Vector2& offset);
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const Vector2& scale);
  /// (1, 1) when unset.
  Vector2 GetTextureScale(std::string_view name) const;

  /// "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }
  /// "_MainTex".
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& offset) { SetTextureOffset("_MainTex", offset); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void SetMainTextureScale(const Vector2& scale) { SetTextureScale("_MainTex", scale); }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

  /// Passes are on unless switched off by name (for example "ShadowCaster").
  void SetShaderPassEnabled(std::string_view pass, bool enabled);
  bool GetShaderPassEnabled(std::string_view pass) const;

  /// -1 means the shader's own queue.
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue);

  /// Takes every property, keyword and pass switch of other (shader and name stay).
  void CopyPropertiesFromMaterial(const Material& other);

 private:
  struct Serial {
    uint64_t value = Next();
    Serial() = default;
    Serial(const Serial&) : value(Next()) {}
    Serial& operator=(const Serial&) { return *this; }
    static uint64_t Next() {
      static uint64_t next = 0;
      return ++next;
    }
  };

  struct Live {
    static inline int64_t count = 0;
    Live() { ++count; }
    Live(const Live&) { ++count; }
    Live& operator=(const Live&) { return *this; }
    ~Live() { --count; }
  };

  MaterialProperty& Slot(std::string_view name, MaterialPropertyType type);
  MaterialProperty& TextureSlot(std::string_view name);
  void Touch() { ++version_; }

  std::string name_;
  std::string shader_;
  std::map<std::string, MaterialProperty, std::less<>> properties_;
  std::set<std::string, std::less<>> keywords_;
  std::set<std::string, std::less<>> disabledPasses_;
  int renderQueue_ = -1;
  uint64_t version_ = 0;
  Serial serial_;
  Live live_;
  mutable const ShaderProgram* program_ = nullptr;
  mutable uint64_t programRegistryVersion_ = 0;
};

}  // namespace engine
