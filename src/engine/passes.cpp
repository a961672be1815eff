// The mesh drawing passes: back-face culling in camera space and the hand-over of each
// face to its per-triangle stage (textured, environment-mapped, depth-only), in pieces of
// faces shared out among the painting threads, and the sky pass, which projects whole
// faces itself and fills them affine.
#include "engine/passes.h"

#include <array>
#include <limits>

#include "common/numbers.h"
#include "common/extended_estimate.h"
#include "engine/projection.h"
#include "engine/painting.h"
#include "engine/raster.h"
#include "engine/triangles.h"

namespace hm::engine {

using namespace common::extended_literals;

namespace {

// A camera-space z of exactly 0 is drawn at this depth instead.
constexpr float ZeroDepthReplacement = 0.001f;

CameraTriangle CameraCorners(const TMeshFace& face) {
  CameraTriangle t;
  for (int k = 0; k < 3; ++k) t[k] = {face.Corner[k].X, face.Corner[k].Y, face.Corner[k].Z, 0.0f, 0.0f};
  return t;
}

// Front-facing test: det = x2 (y1 z0 - y0 z1) + y2 (x0 z1 - x1 z0) + z2 (x1 y0 - x0 y1),
// rounded to a single, is positive when a face in front of the viewer runs counter-
// clockwise on the screen. An infinite det comes only from absurd coordinates (or an
// infinity); such a face is dropped like a culled one.
bool FacesViewer(const CameraTriangle& t) {
  const auto determinant = [&t]<class Real>(Real) {
    const Real x0 = t[0].X, y0 = t[0].Y, z0 = t[0].Z;
    const Real x1 = t[1].X, y1 = t[1].Y, z1 = t[1].Z;
    const Real x2 = t[2].X, y2 = t[2].Y, z2 = t[2].Z;
    // The products of singles are exact in both; each other result is rounded.
    const Real a = x2 * (y1 * z0 - y0 * z1), b = y2 * (x0 * z1 - x1 * z0), c = z2 * (x1 * y0 - x0 * y1);
    const Real partial = a + b;
    return std::array<Real, 5>{partial + c, a, b, c, partial};
  };
  const float det = common::ExtendedToSingle([=] { return determinant(common::Extended())[0]; },
                                             [&] {
                                               const auto [sum, a, b, c, partial] = determinant(0.0);
                                               return common::DoubleEstimate{sum, common::ChainError(a, b, c, partial, sum)};
                                             });
  return det > 0 && det <= std::numeric_limits<float>::max();
}

// Each piece's triangles to fill, as its faces hand them over.
std::array<ScreenTriangles, MaxFacePieces> PieceTriangles;

// Walks the selected faces of TransformedMesh, culls the back faces and hands each
// remaining face, its zero depths replaced, to `project`(face index, corners, triangles to
// fill), in pieces shared out among the painting threads; each piece's triangles are
// painted in face order. `project` may run on any thread, for any piece.
template <class Project>
void DrawFrontFaces(const Project& project) {
  const int count = UsedFaceCount(TransformedMesh.Count);
  const auto projectPiece = [&](int piece) {
    ScreenTriangles& triangles = PieceTriangles[piece];
    triangles.clear();
    const auto [first, end] = FacesOfPiece(piece, count);
    for (int i = first; i < end; ++i) {
      if (!FaceIsSelected(i)) continue;
      CameraTriangle t = CameraCorners(TransformedMesh.Faces[i]);
      if (!FacesViewer(t)) continue;
      for (TCameraCorner& p : t) {
        if (p.Z == 0) p.Z = ZeroDepthReplacement;
      }
      project(i, t, triangles);
    }
  };
  const auto paintPiece = [](int piece) {
    for (const ScreenTriangle& triangle : PieceTriangles[piece]) PaintTriangle(triangle);
  };
  PrepareInPieces(FacePieceCount(count), projectPiece, paintPiece);
}

// Environment-map texture coordinate of a normal component c (-1..1 gives 0.0727..0.8):
// (c + 1 + 0.2) / 2.75 in extended precision. Its estimate's intermediates are c + 1, the
// constant 0.2 (rounded to double as the sum's second operand), their sum and the quotient.
float EnvironmentCoordinate(float c) {
  return common::ExtendedToSingle([=] { return (c + 1.0_ext + 0.2_ext) / 2.75_ext; },
                                  [&] {
                                    const double shifted = static_cast<double>(c) + 1.0;
                                    const double sum = shifted + 0.2;
                                    const double quotient = sum / 2.75;
                                    return common::DoubleEstimate{quotient, common::ChainError(shifted, 0.2, sum, quotient)};
                                  });
}

}  // namespace

void DrawMeshTextured(const TMesh& mesh, const TTextureMap& map) {
  DrawFrontFaces([&](int i, CameraTriangle t, ScreenTriangles& triangles) {
    for (int k = 0; k < 3; ++k) {
      t[k].U = mesh.Faces[i].Corner[k].U;
      t[k].V = mesh.Faces[i].Corner[k].V;
    }
    ProjectTriangle(&map, 0, t, triangles);
  });
}

void DrawMeshEnvMapped(const TMesh& normalMesh, const TTextureMap& map) {
  DrawFrontFaces([&](int i, CameraTriangle t, ScreenTriangles& triangles) {
    for (int k = 0; k < 3; ++k) {
      t[k].U = EnvironmentCoordinate(normalMesh.Faces[i].Corner[k].X);
      t[k].V = EnvironmentCoordinate(normalMesh.Faces[i].Corner[k].Y);
    }
    ProjectTriangle(&map, 0, t, triangles);
  });
}

void DrawMeshDepthOnly() {
  DrawFrontFaces([](int, const CameraTriangle& t, ScreenTriangles& triangles) {
    ProjectTriangle(nullptr, 0, t, triangles);
  });
}

namespace {

void PaintSky(const TMesh& mesh, const TTextureMap& map, AffineCover cover) {
  const int count = UsedFaceCount(TransformedMesh.Count);
  for (int i = 0; i < count; ++i) {
    if (!FaceIsSelected(i)) continue;
    const TMeshFace& face = TransformedMesh.Faces[i];
    if (!(face.Corner[0].Z > NearLimit && face.Corner[1].Z > NearLimit && face.Corner[2].Z > NearLimit)) continue;
    TScreenCorner screen[3];
    for (int k = 0; k < 3; ++k) {
      const TMeshVertex& p = face.Corner[k];
      const TMeshVertex& source = mesh.Faces[i].Corner[k];
      screen[k] = {ProjectColumn(WideFocalFactor, p.X, p.Z).Rounded(),
                   ProjectRow(WideFocalFactor, p.Y, p.Z).Rounded(), 0.0f, source.TexelU, source.TexelV};
    }
    PaintRows([&] { return TriangleRows(screen[0], screen[1], screen[2]); },
              [c0 = screen[0], c1 = screen[1], c2 = screen[2], map = &map, cover](RowBand rows) {
                FillAffineTriangle(c0, c1, c2, *map, rows, cover);
              });
  }
}

}  // namespace

void DrawSkyMesh(const TMesh& mesh, const TTextureMap& map) { PaintSky(mesh, map, AffineCover::AllPixels); }

void DrawSkyMeshBehind(const TMesh& mesh, const TTextureMap& map) { PaintSky(mesh, map, AffineCover::EmptyPixels); }

}  // namespace hm::engine
