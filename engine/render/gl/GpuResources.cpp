/*
 * Mirrors CPU meshes and textures in GL objects and draws from them. Each cached copy remembers
 * the version it was uploaded from, so DrawSubmesh and BindTexture upload only when that differs
 * from the source's. Meshes that are not cached go through one shared scratch mesh, overwritten at
 * each use. The frame counter stamps cached copies as they are used, and Evict frees those whose
 * stamp is too old. Init must run before BindTexture needs the white texture.
 */
#include "engine/render/gl/GpuResources.h"

#include <algorithm>

#include "engine/render/AlphaTexture.h"

namespace engine::gl {

namespace {
// At 4 bytes a float this makes a stride of 48 bytes; the attribute offsets and the row built in
// Upload must follow the same order.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
}  // namespace

void GpuResources::Init() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t white[4] = {255, 255, 255, 255};
  // A single opaque white texel reads as 1 in every channel, so multiplying by it leaves a colour
  // unchanged.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuResources::Release() {
  for (auto& [key, m] : meshes_) FreeMesh(m);
  meshes_.clear();
  FreeMesh(scratch_);
  for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
  if (white_) glDeleteTextures(1, &white_), white_ = 0;
}

void GpuResources::FreeMesh(GpuMesh& m) {
  if (m.vao) glDeleteVertexArrays(1, &m.vao);
  if (m.vbo) glDeleteBuffers(1, &m.vbo);
  if (m.ibo) glDeleteBuffers(1, &m.ibo);
  // Resetting also clears the capacities and the version, so a later Upload creates new objects
  // and allocates their storage afresh.
  m = GpuMesh{};
}

// Interleaves the mesh's separate streams into one vertex buffer and copies its indices. It leaves
// the vertex array bound, which BindScratch and DrawSubmesh build on.
void GpuResources::Upload(const Mesh& mesh, GpuMesh& g) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute layout set below.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  } else {
    glBindVertexArray(g.vao);
    // The array buffer binding is not part of the vertex array's state, so it is bound again for
    // the data calls; the index buffer comes back with the array.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  const auto& c = mesh.colors();
  // The staging vector is a member so that its memory is reused from one upload to the next.
  vertexScratch_.resize(v.size() * kFloatsPerVertex);
  float* out = vertexScratch_.data();
  for (size_t i = 0; i < v.size(); ++i) {
    // Streams shorter than the positions are filled in: normal up, uv zero, colour white.
    Vector3 nn = i < n.size() ? n[i] : Vector3(0.0f, 1.0f, 0.0f);
    Vector2 tt = i < uv.size() ? uv[i] : Vector2(0.0f, 0.0f);
    Color cc = i < c.size() ? c[i] : Color::white;
    float row[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, tt.x, tt.y, cc.r, cc.g, cc.b, cc.a};
    std::copy(row, row + kFloatsPerVertex, out + i * kFloatsPerVertex);
  }
  const auto& idx = mesh.triangles();
  size_t vbytes = vertexScratch_.size() * sizeof(float), ibytes = idx.size() * sizeof(uint32_t);
  // Storage only grows. After 100 vertices (4800 bytes), 50 vertices overwrite the first 2400
  // bytes, while 200 need 9600 and reallocate. An empty mesh uploads nothing.
  if (vbytes > g.vertexCapacity) {
    glBufferData(GL_ARRAY_BUFFER, vbytes, vertexScratch_.data(), GL_DYNAMIC_DRAW);
    g.vertexCapacity = vbytes;
  } else if (vbytes) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, vertexScratch_.data());
  }
  if (ibytes > g.indexCapacity) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, idx.data(), GL_DYNAMIC_DRAW);
    g.indexCapacity = ibytes;
  } else if (ibytes) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, idx.data());
  }
  g.version = mesh.version();
}

// An uncached mesh is uploaded on every call, and the scratch copy returned holds it only until
// the next scratch upload.
GpuResources::GpuMesh& GpuResources::MeshFor(const Mesh& mesh, bool cached) {
  if (!cached) {
    Upload(mesh, scratch_);
    return scratch_;
  }
  // A new entry starts with version ~0, which differs from the mesh's version and so triggers the
  // first upload.
  GpuMesh& g = meshes_[&mesh];
  if (g.version != mesh.version()) {
    Upload(mesh, g);
    mesh.ReleaseStreams();  // a generated mesh makes them again if it is ever read or uploaded again
  }
  g.lastUsed = frame_;
  return g;
}

// Leaves the given unit active, with the texture bound to it.
bool GpuResources::BindTexture(const Texture* texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  auto* t2 = dynamic_cast<const Texture2D*>(texture);
  if (!t2) {
    glBindTexture(GL_TEXTURE_2D, white_);
    // A texture of another kind still reports true although white is bound; only null gives false.
    return texture != nullptr;
  }
  GpuTexture& g = textures_[texture];
  g.lastUsed = frame_;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  if (g.version != texture->version()) {
    // Pixel rows are packed tightly. With GL's default alignment of 4, a one-channel row 5 texels
    // wide would be read as 8 bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    auto* alpha = dynamic_cast<const AlphaTexture2D*>(t2);
    const std::vector<uint8_t>* channel = alpha ? alpha->SingleChannel() : nullptr;
    // One channel samples as white with it in alpha, as the RGBA copy would.
    const GLint swizzle[4] = {channel ? GL_ONE : GL_RED, channel ? GL_ONE : GL_GREEN, channel ? GL_ONE : GL_BLUE,
                              channel ? GL_RED : GL_ALPHA};
    // Set at every upload, so a texture that goes from one channel to RGBA gets the plain channel
    // order back.
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    if (channel) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, t2->width(), t2->height(), 0, GL_RED, GL_UNSIGNED_BYTE, channel->data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t2->pixelData().data());
      t2->ReleasePixels();  // a painted texture repaints if it is ever read or uploaded again
    }
    bool point = t2->filterMode() == FilterMode::Point;
    // The mipmap filter is chosen only when the chain is generated here; without the smaller
    // levels the texture would be incomplete.
    bool mips = t2->mipmapCount() > 1 && !point;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    GLint wrap = t2->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->version();
  }
  return true;
}

void GpuResources::DrawSubmesh(const Mesh& mesh, int submesh, bool cached, FrameStats& stats) {
  SubMeshDescriptor sm = mesh.subMeshCount() > 0 ? mesh.GetSubMesh(submesh) : SubMeshDescriptor{};
  // Returning before MeshFor means an empty submesh neither uploads the mesh nor counts as a use
  // of it.
  if (sm.indexCount == 0) return;
  GpuMesh& g = MeshFor(mesh, cached);
  glBindVertexArray(g.vao);
  // With an index buffer bound, the last argument is a byte offset into it: an indexStart of 6
  // becomes 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * sizeof(uint32_t)));
  ++stats.drawCalls;
  stats.triangles += static_cast<int>(sm.indexCount / 3);
}

void GpuResources::BindScratch(const Mesh& mesh) {
  Upload(mesh, scratch_);
  glBindVertexArray(scratch_.vao);
}

// An entry last used in frame 10 survives through frame 130 and goes at 131. The unsigned
// subtraction cannot wrap, since stamps are copied from frame_, which only counts up.
void GpuResources::Evict() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      FreeMesh(it->second);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine::gl
