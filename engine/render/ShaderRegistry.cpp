/*
 * Keeps one process-wide table of shader programs and answers lookups by exact name, by built-in
 * kind or by best match. The table is built on first use and fills itself with the engine's
 * programs, so those exist before a caller can register or look up another. Registering under a
 * known name changes that entry in place, and Resolve falls back to the built-ins, so it has a
 * result for every string.
 */
#include "engine/render/ShaderRegistry.h"

#include <map>

#include "engine/render/gl/Shaders.h"

namespace engine {

namespace {

struct Registry {
  // Entries are appended and never removed, so each id is also the index here. The unique_ptrs
  // keep program addresses fixed while the vector grows, which byName, builtins and
  // transparentVariant rely on.
  std::vector<std::unique_ptr<ShaderProgram>> programs;
  // std::less<> lets Find search with a string_view without building a string.
  std::map<std::string, ShaderProgram*, std::less<>> byName;
  uint64_t version = 0;
  ShaderProgram* builtins[6] = {};

  Registry() {
    struct Own {
      BuiltinShader which;
      const char* name;
      ShaderQueue queue;
    };
    const Own own[] = {{BuiltinShader::Lit, "Standard", ShaderQueue::Opaque},
                       {BuiltinShader::Unlit, "Unlit", ShaderQueue::Opaque},
                       {BuiltinShader::Transparent, "Transparent", ShaderQueue::Transparent},
                       {BuiltinShader::Sky, "Skybox", ShaderQueue::Opaque},
                       {BuiltinShader::Outline, "Outline", ShaderQueue::Opaque},
                       {BuiltinShader::UI, "Hidden/UI", ShaderQueue::Transparent}};
    // The transparent variants are linked only after this loop, because Get needs the slots it
    // fills.
    for (const Own& o : own) {
      ShaderProgram& p =
          Add({.name = o.name, .sources = gl::BuiltinSources(o.which), .properties = {}, .queue = o.queue});
      p.builtin = true;
      builtins[static_cast<int>(o.which)] = &p;
    }
    // Lit and unlit materials put in the transparent queue are drawn blended, back to front.
    Get(BuiltinShader::Lit).transparentVariant = &Get(BuiltinShader::Transparent);
    Get(BuiltinShader::Unlit).transparentVariant = &Get(BuiltinShader::Transparent);
  }

  ShaderProgram& Get(BuiltinShader which) { return *builtins[static_cast<int>(which)]; }

  ShaderProgram& Add(ShaderProgramDesc desc) {
    ++version;
    if (auto it = byName.find(desc.name); it != byName.end()) {
      // The name is equal, so the map key still fits. The id, builtin flag and transparentVariant
      // stay as they were.
      it->second->desc = std::move(desc);
      ++it->second->revision;
      return *it->second;
    }
    auto p = std::make_unique<ShaderProgram>();
    p->id = static_cast<int>(programs.size());
    p->desc = std::move(desc);
    byName.emplace(p->desc.name, p.get());
    programs.push_back(std::move(p));
    return *programs.back();
  }
};

Registry& registry() {
  static Registry r;
  return r;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

ShaderSources LitSurfaceSources(std::string_view vertexHooks, std::string_view fragmentHooks) {
  return gl::SurfaceSources(vertexHooks, fragmentHooks);
}

const ShaderProgram& ShaderRegistry::Register(ShaderProgramDesc desc) { return registry().Add(std::move(desc)); }

const ShaderProgram* ShaderRegistry::Find(std::string_view name) {
  const Registry& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const ShaderProgram& ShaderRegistry::Builtin(BuiltinShader which) { return registry().Get(which); }

const ShaderProgram& ShaderRegistry::Resolve(std::string_view shader) {
  if (const ShaderProgram* p = Find(shader)) return *p;
  Registry& r = registry();
  // The tests are case-sensitive and their order decides: an unregistered "Unlit/Transparent"
  // gives Transparent, because that word is tried before "Unlit".
  if (Contains(shader, "Sky")) return r.Get(BuiltinShader::Sky);
  if (Contains(shader, "Outline")) return r.Get(BuiltinShader::Outline);
  if (Contains(shader, "Transparent") || Contains(shader, "Particle")) return r.Get(BuiltinShader::Transparent);
  if (Contains(shader, "Unlit")) return r.Get(BuiltinShader::Unlit);
  return r.Get(BuiltinShader::Lit);
}

const std::vector<std::unique_ptr<ShaderProgram>>& ShaderRegistry::programs() { return registry().programs; }

uint64_t ShaderRegistry::version() { return registry().version; }

}  // namespace engine
