/*
 * Holds named shader properties, keywords and pass switches, together with a cached lookup of the
 * shader program. Property setters go through Slot or TextureSlot, which find or create the entry,
 * set its type and call Touch; the other setters call Touch themselves. Getters check the stored
 * type and return a default when the name is missing or the type does not fit.
 */
#include "engine/render/Material.h"

#include "engine/render/ShaderRegistry.h"

namespace engine {

Material::Material(std::string shader) : shader_(std::move(shader)) {}

void Material::SetName(std::string name) {
  name_ = std::move(name);
  Touch();
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  // Without this, program() would go on returning the old shader's program, since the registry
  // version does not change with the name.
  program_ = nullptr;
  Touch();
}

const ShaderProgram& Material::program() const {
  // The name is resolved on first use and again whenever the registry's version has moved on. The
  // reference returned should therefore be fetched anew, not kept across registry changes.
  if (!program_ || programRegistryVersion_ != ShaderRegistry::version()) {
    program_ = &ShaderRegistry::Resolve(shader_);
    programRegistryVersion_ = ShaderRegistry::version();
  }
  return *program_;
}

bool Material::HasProperty(std::string_view name) const { return properties_.find(name) != properties_.end(); }

const MaterialProperty* Material::FindProperty(std::string_view name) const {
  auto it = properties_.find(name);
  return it == properties_.end() ? nullptr : &it->second;
}

// Changing the type of an existing property leaves its other fields as they were. The caller must
// then write the field that belongs to the new type, or a getter would return what was there
// before.
MaterialProperty& Material::Slot(std::string_view name, MaterialPropertyType type) {
  auto it = properties_.find(name);
  if (it == properties_.end()) it = properties_.emplace(std::string(name), MaterialProperty{}).first;
  it->second.type = type;
  Touch();
  return it->second;
}

// Texture, offset and scale share one entry, so they can be set in any order without losing one
// another.
MaterialProperty& Material::TextureSlot(std::string_view name) {
  auto it = properties_.find(name);
  if (it == properties_.end() || it->second.type != MaterialPropertyType::Texture)
    return Slot(name, MaterialPropertyType::Texture);
  Touch();
  return it->second;
}

void Material::SetFloat(std::string_view name, float value) {
  MaterialProperty& p = Slot(name, MaterialPropertyType::Float);
  p.floatValue = value;
  // The conversion drops the fraction: 2.7 is kept as 2 beside the float.
  p.intValue = static_cast<int>(value);
}

float Material::GetFloat(std::string_view name) const {
  const MaterialProperty* p = FindProperty(name);
  if (!p) return 0.0f;
  // A number set as an int can be read as a float and the other way round, so SetInt with 3 reads
  // back here as 3.0.
  if (p->type == MaterialPropertyType::Int) return static_cast<float>(p->intValue);
  return p->type == MaterialPropertyType::Float ? p->floatValue : 0.0f;
}

void Material::SetInt(std::string_view name, int value) {
  MaterialProperty& p = Slot(name, MaterialPropertyType::Int);
  p.intValue = value;
  p.floatValue = static_cast<float>(value);
}

int Material::GetInt(std::string_view name) const {
  const MaterialProperty* p = FindProperty(name);
  if (!p) return 0;
  // Truncates toward zero, so -2.7 reads as -2.
  if (p->type == MaterialPropertyType::Float) return static_cast<int>(p->floatValue);
  return p->type == MaterialPropertyType::Int ? p->intValue : 0;
}

void Material::SetColor(std::string_view name, const Color& value) {
  // Colours and vectors share vectorValue, so either getter can read what either setter wrote.
  Slot(name, MaterialPropertyType::Color).vectorValue = value;
}

Color Material::GetColor(std::string_view name) const {
  const MaterialProperty* p = FindProperty(name);
  // A missing colour reads as white, whereas GetVector gives a default Vector4 in the same case.
  if (!p || (p->type != MaterialPropertyType::Color && p->type != MaterialPropertyType::Vector)) return Color::white;
  return Color(glm::vec4(p->vectorValue));
}

void Material::SetVector(std::string_view name, const Vector4& value) {
  Slot(name, MaterialPropertyType::Vector).vectorValue = value;
}

Vector4 Material::GetVector(std::string_view name) const {
  const MaterialProperty* p = FindProperty(name);
  if (!p || (p->type != MaterialPropertyType::Color && p->type != MaterialPropertyType::Vector)) return Vector4();
  return p->vectorValue;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  TextureSlot(name).texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const MaterialProperty* p = FindProperty(name);
  return p && p->type == MaterialPropertyType::Texture ? p->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  // Creates the property if needed, so HasProperty is true afterwards even when no texture has
  // been assigned.
  TextureSlot(name).textureOffset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  const MaterialProperty* p = FindProperty(name);
  return p && p->type == MaterialPropertyType::Texture ? p->textureOffset : Vector2();
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale) { TextureSlot(name).textureScale = scale; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  const MaterialProperty* p = FindProperty(name);
  // A missing scale reads as 1, not 0, so multiplying texture coordinates by it leaves them
  // unchanged.
  return p && p->type == MaterialPropertyType::Texture ? p->textureScale : Vector2(1.0f, 1.0f);
}

void Material::EnableKeyword(std::string_view keyword) {
  keywords_.emplace(keyword);
  Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
  // Erasing goes through an iterator because erase by key does not take a string_view for a set of
  // strings before C++23.
  if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
  Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

// Only disabled passes are stored, so a pass that was never mentioned counts as enabled.
void Material::SetShaderPassEnabled(std::string_view pass, bool enabled) {
  if (enabled) {
    if (auto it = disabledPasses_.find(pass); it != disabledPasses_.end()) disabledPasses_.erase(it);
  } else {
    disabledPasses_.emplace(pass);
  }
  Touch();
}

bool Material::GetShaderPassEnabled(std::string_view pass) const {
  return disabledPasses_.find(pass) == disabledPasses_.end();
}

void Material::SetRenderQueue(int queue) {
  renderQueue_ = queue;
  Touch();
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  // Replaces the whole set instead of merging, so properties found only in this material are lost.
  // Textures are shared with the other material, not duplicated. The name and shader stay, which
  // is why the cached program needs no reset.
  properties_ = other.properties_;
  keywords_ = other.keywords_;
  disabledPasses_ = other.disabledPasses_;
  renderQueue_ = other.renderQueue_;
  Touch();
}

}  // namespace engine
