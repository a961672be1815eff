// The text model loaders and their working lists, refilled for every object or block.
#include "engine/text_models.h"

#include <algorithm>
#include <string>

#include "common/diagnostics.h"
#include "common/numbers.h"
#include "common/text_numbers.h"

namespace hm::engine {
namespace {

struct TModelVertex {
  float X, Y, Z;  // position as read, model units
  float U, V;     // texture coordinates, 0..1
};

struct TModelFace {
  int32_t A, B, C;  // corner indexes into the object's own list
};

TModelVertex ModelVertices[MaxModelVertices];  // also the vectors of a two-block file
TModelFace ModelFaces[MaxModelFaces];

static_assert(MaxBlockVectors <= MaxModelVertices);
static_assert(MaxFaces <= MaxModelFaces);

// A face line: a number of no meaning, then three corner indexes; the rest is ignored.
TModelFace ReadFaceLine(common::TextNumberReader& reader) {
  reader.ReadInteger();
  TModelFace face;
  face.A = reader.ReadInteger();
  face.B = reader.ReadInteger();
  face.C = reader.ReadInteger();
  reader.SkipLine();
  return face;
}

int32_t ReadCountLine(common::TextNumberReader& reader) {
  const int32_t count = reader.ReadInteger();
  reader.SkipLine();
  return count;
}

// Looks corners up in the working vertex list; an index outside it gives an all-zero vertex.
class CornerLookup {
 public:
  explicit CornerLookup(int32_t vertexCount) : vertexCount_(vertexCount) {}
  const TModelVertex& operator()(int32_t index) {
    if (index >= 0 && index < vertexCount_) return ModelVertices[index];
    ++outside_;
    return Outside;
  }
  // One warning for all the indexes outside the list (`list` names it, `noun` its entries).
  void Report(const std::string& list, const char* noun) const {
    if (outside_ == 0) return;
    common::Warn(list + ": " + std::to_string(outside_) + " corner indexes lie outside its " +
                 std::to_string(vertexCount_) + " " + noun + "; those corners read as 0");
  }

 private:
  static constexpr TModelVertex Outside{};
  int32_t vertexCount_;
  int32_t outside_ = 0;
};

// Reads a list of face lines into ModelFaces; returns how many were kept.
int32_t ReadFaceList(common::TextNumberReader& reader, int32_t capacity, const std::string& what) {
  const int32_t declared = ReadCountLine(reader);
  return common::ReadCountedList(reader, declared, capacity, what, [&](int32_t index, bool keep) {
    const TModelFace face = ReadFaceLine(reader);
    if (keep) ModelFaces[index] = face;
  });
}

// --- The sky format ---

TMeshVertex SkyCorner(const TModelVertex& w, int32_t textureSize, float scale) {
  TMeshVertex corner;
  corner.X = static_cast<float>(static_cast<common::Extended>(w.X) * scale);
  corner.Y = -static_cast<float>(static_cast<common::Extended>(w.Y) * scale);
  corner.Z = static_cast<float>(static_cast<common::Extended>(w.Z) * scale);
  corner.U = w.U;
  corner.V = w.V;
  corner.TexelU = common::RoundToInt(static_cast<common::Extended>(textureSize) * w.U);
  corner.TexelV = common::RoundToInt(static_cast<common::Extended>(textureSize) * w.V);
  return corner;
}

// One object after its header line: appends its faces to mesh.
void ReadSkyObject(common::TextNumberReader& reader, TMesh& mesh, int32_t object, int32_t textureSize, float scale) {
  const std::string file = reader.FileName();
  const std::string tag = " of object " + std::to_string(object);

  const int32_t declaredVertices = ReadCountLine(reader);
  const int32_t vertexCount = common::ReadCountedList(
      reader, declaredVertices, MaxModelVertices, "vertices" + tag, [&](int32_t index, bool keep) {
        TModelVertex vertex{};
        vertex.Z = reader.ReadReal();
        vertex.X = reader.ReadReal();
        vertex.Y = reader.ReadReal();
        reader.SkipLine();
        if (keep) ModelVertices[index] = vertex;
      });

  const int32_t room = std::min(MaxModelFaces, MaxFaces - mesh.Count);
  const int32_t faceCount = ReadFaceList(reader, room, "faces" + tag);

  // One texture line per declared vertex; the capacity was already reported with the vertices.
  const int32_t textureLines = std::max(declaredVertices, 0);
  common::ReadCountedList(reader, textureLines, textureLines, "texture lines" + tag, [&](int32_t index, bool) {
    const float u = reader.ReadReal();
    const float v = reader.ReadReal();
    reader.SkipLine();
    if (index < vertexCount) {
      ModelVertices[index].U = u;
      ModelVertices[index].V = v;
    }
  });

  CornerLookup lookup(vertexCount);
  for (int32_t k = 0; k < faceCount; ++k) {
    TMeshFace& face = mesh.Faces[mesh.Count + k];
    face.Shade = 0;
    face.Corner[0] = SkyCorner(lookup(ModelFaces[k].A), textureSize, scale);
    face.Corner[1] = SkyCorner(lookup(ModelFaces[k].B), textureSize, scale);
    face.Corner[2] = SkyCorner(lookup(ModelFaces[k].C), textureSize, scale);
  }
  lookup.Report(file + ": object " + std::to_string(object), "vertices");
  mesh.Count += faceCount;
}

// --- The two-block format ---

void SetPosition(TMeshVertex& corner, const TModelVertex& vector, float ySign) {
  corner.X = vector.X;
  corner.Y = ySign * vector.Y;
  corner.Z = vector.Z;
}

// One block: n vectors as a free stream of 3n reals, then f face lines, into mesh.
void ReadVectorBlock(common::TextNumberReader& reader, TMesh& mesh, int32_t block, float ySign) {
  const std::string tag = " of block " + std::to_string(block);
  const int32_t declaredVectors = ReadCountLine(reader);
  const int32_t vectorCount = common::ReadCountedList(
      reader, declaredVectors, MaxBlockVectors, "vectors" + tag, [&](int32_t index, bool keep) {
        TModelVertex vector{};
        vector.X = reader.ReadReal();
        vector.Y = reader.ReadReal();
        vector.Z = reader.ReadReal();
        if (keep) ModelVertices[index] = vector;
      });

  const int32_t faceCount = ReadFaceList(reader, MaxFaces, "faces" + tag);
  CornerLookup lookup(vectorCount);
  for (int32_t k = 0; k < faceCount; ++k) {
    TMeshFace& face = mesh.Faces[k];
    SetPosition(face.Corner[0], lookup(ModelFaces[k].A), ySign);
    SetPosition(face.Corner[1], lookup(ModelFaces[k].B), ySign);
    SetPosition(face.Corner[2], lookup(ModelFaces[k].C), ySign);
  }
  lookup.Report(std::string(reader.FileName()) + ": block " + std::to_string(block), "vectors");
  mesh.Count = faceCount;
}

}  // namespace

void LoadTextModel(TMesh& mesh, const char* fileName, int32_t textureSize, float scale) {
  mesh.Count = 0;
  common::TextNumberReader reader(fileName);
  if (!reader.IsOpen()) {
    common::Warn(std::string(fileName) + ": cannot be opened; the mesh stays empty");
    return;
  }
  for (int32_t object = 1; !reader.AtEnd(); ++object) {
    if (reader.PeekChar() == '#') break;
    reader.SkipLine();  // the header
    ReadSkyObject(reader, mesh, object, textureSize, scale);
  }
}

void LoadObjModel(TMesh& meshA, TMesh& meshB, const char* fileName) {
  meshA.Count = 0;
  meshB.Count = 0;
  common::TextNumberReader reader(fileName);
  if (!reader.IsOpen()) {
    common::Warn(std::string(fileName) + ": cannot be opened; both meshes stay empty");
    return;
  }
  ReadVectorBlock(reader, meshA, 1, -1.0f);
  ReadVectorBlock(reader, meshB, 2, 1.0f);
}

}  // namespace hm::engine
