// The mesh record: a flat list of triangles, each with its own three corners. The record
// is also the ".geometry" file layout, byte for byte (little-endian int32 and IEEE singles).
// Also the engine's store of camera-space corners and the face-selection switch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace hm::engine {

inline constexpr int MaxFaces = 13000;

struct TMeshVertex {
  float X, Y, Z;         // position, world or camera units
  float U, V;            // texture coordinates, 0..1 across and down the map
  int32_t TexelU;        // texture column as an integer (sky pass), 0..2048
  int32_t TexelV;        // texture row as an integer (sky pass), 0..2048
};

struct TMeshFace {
  TMeshVertex Corner[3];
  int32_t Shade;         // brightness 0..255 of the face's corner points (point pass)
};

struct TMesh {
  int32_t Count;         // faces in use, 0..MaxFaces
  TMeshFace Faces[MaxFaces];
};

static_assert(sizeof(TMeshVertex) == 28);
static_assert(sizeof(TMeshFace) == 88);
static_assert(offsetof(TMeshFace, Shade) == 84);
static_assert(offsetof(TMesh, Faces) == 4);
static_assert(sizeof(TMesh) == 4 + 88 * MaxFaces);  // 1144004

// The camera-space corners of the most recent TransformMesh: its Count is that mesh's
// Count, and faces it processed hold camera-space X, Y, Z at their source face index.
// Nothing writes the other fields, so they stay 0. Faces beyond Count keep stale corners.
extern TMesh TransformedMesh;

// Face selection: while FaceSelect is 1, a face whose FaceFlags byte is 0 is left out by
// TransformMesh and by every drawing pass. 0 at program start, and scenes keep it 0.
extern uint8_t FaceSelect;
extern std::array<uint8_t, MaxFaces> FaceFlags;

// The number of faces a loop over a record with this Count visits: 0..MaxFaces. A Count
// outside the record is held to it rather than trusted.
inline int UsedFaceCount(int32_t count) {
  return count < 0 ? 0 : (count > MaxFaces ? MaxFaces : count);
}

// The faces of a record are transformed, culled and projected in pieces of this many
// (engine/painting.h, PrepareInPieces): small enough that the threads share a mesh out
// evenly, large enough that a piece's hand-over costs little beside its faces.
inline constexpr int FacesPerPiece = 256;
inline constexpr int MaxFacePieces = (MaxFaces + FacesPerPiece - 1) / FacesPerPiece;  // 51

struct FaceRange {
  int first, end;  // faces first..end-1
};
inline int FacePieceCount(int faces) { return (faces + FacesPerPiece - 1) / FacesPerPiece; }
inline FaceRange FacesOfPiece(int piece, int faces) {
  const int first = piece * FacesPerPiece;
  return {first, first + FacesPerPiece < faces ? first + FacesPerPiece : faces};
}

// Whether face i takes part in the transform and the passes under the face selection.
inline bool FaceIsSelected(int i) { return FaceSelect != 1 || FaceFlags[i] != 0; }

// destination.Count := source.Count, then faces 0..Count-1 copied whole, in order. Faces
// of the destination beyond that count are left as they were.
void CopyMesh(const TMesh& source, TMesh& destination);

// Puts TransformedMesh, FaceSelect and FaceFlags back to their program-start zeros (tests).
void ResetMeshState();

}  // namespace hm::engine
