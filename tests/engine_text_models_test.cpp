// The text model loaders: the sky format's z-x-y order, scale, y flip and texel rounding,
// its objects and "#" end marks, the two-block format's free number layout, and the bounds
// kept on counts and indexes.
#include <gtest/gtest.h>

#include <string>

#include "engine/text_models.h"
#include "loader_test_support.h"

namespace hm::engine {
namespace {

using hm::test_files::CapturedWarnings;
using hm::test_files::TempFolder;

// Each test builds a model file as text in a temporary folder, loads it into these shared meshes,
// and compares the face count, single corners and captured warnings with values worked out by
// hand. SkyObject and Repeated assemble the text, and ExpectCorner checks one corner in full. The
// meshes are globals that keep their contents from one load to the next, so several tests first
// plant a count or field to tell a value the loader wrote from one it left alone. Warnings are
// captured per scope, so a new capture starts a fresh list.
TMesh MeshA, MeshB, MeshC;

// A sky object: its vertices as "z x y" lines, its faces, and per-vertex "u v" lines.
std::string SkyObject(const std::string& header, const std::vector<std::string>& vertices,
                      const std::vector<std::string>& faces, const std::vector<std::string>& texture) {
  // The text carries a vertex count and a face count but none for the texture lines, so a complete
  // object needs exactly one "u v" line per vertex; with fewer, the next object's header would be
  // taken for texture data.
  std::string text = header + "\n" + std::to_string(vertices.size()) + "\n";
  for (const std::string& line : vertices) text += line + "\n";
  // The word after the count checks that the rest of a line is skipped once its numbers are read.
  text += std::to_string(faces.size()) + " faces\n";
  for (const std::string& line : faces) text += line + "\n";
  for (const std::string& line : texture) text += line + "\n";
  return text;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  // Both branches yield a std::string because the conditional operator needs one common type; a
  // bare char beside "\r\n" would not compile.
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Comparison is exact, without tolerance, which works because the expected values are small whole
// numbers or binary fractions that a float holds precisely. EXPECT rather than ASSERT lets one run
// show every wrong field.
void ExpectCorner(const TMeshVertex& corner, float x, float y, float z, float u, float v, int32_t tu, int32_t tv) {
  EXPECT_EQ(corner.X, x);
  EXPECT_EQ(corner.Y, y);
  EXPECT_EQ(corner.Z, z);
  EXPECT_EQ(corner.U, u);
  EXPECT_EQ(corner.V, v);
  EXPECT_EQ(corner.TexelU, tu);
  EXPECT_EQ(corner.TexelV, tv);
}

TEST(LoadTextModel, VertexOrderScaleAndTexelRounding) {
  const TempFolder folder("sky-basic");
  const CapturedWarnings warnings;
  // Vertex "1 2 3" is z = 1, x = 2, y = 3, so scale 1000 and the y flip give (2000, -3000, 1000).
  // The texture values are chosen as ties: 2048 * 0.000244140625 = 0.5 rounds to 0, and 2048 *
  // 0.000732421875 = 1.5 rounds to 2. The leading 3 of the face line is not a corner index, and
  // Shade is expected to stay 0.
  const std::string file = folder.Write(
      "sky.obj", SkyObject("dome", {"1 2 3 trailing", "4 5 6", "7 8 9"}, {"3 0 1 2"},
                           {"0.000244140625 0.000732421875", "0.5 1", "0 0.25"}));
  LoadTextModel(MeshA, file.c_str(), 2048, 1000.0f);
  ASSERT_EQ(MeshA.Count, 1);
  const TMeshFace& face = MeshA.Faces[0];
  ExpectCorner(face.Corner[0], 2000, -3000, 1000, 1.0f / 4096, 3.0f / 4096, 0, 2);  // ties to even
  ExpectCorner(face.Corner[1], 5000, -6000, 4000, 0.5f, 1.0f, 1024, 2048);          // 2048 stays
  ExpectCorner(face.Corner[2], 8000, -9000, 7000, 0.0f, 0.25f, 0, 512);
  EXPECT_EQ(face.Shade, 0);
  EXPECT_TRUE(warnings.lines.empty());
}

// The second object's faces follow the first's, and its indexes count in its own list. A
// "#" header ends the file, whatever follows; LF and CR LF read alike.
TEST(LoadTextModel, ObjectsAppendAndHashEnds) {
  const TempFolder folder("sky-objects");
  const std::vector<std::string> tenFaces(10, "0 0 1 2");
  // The second object has an empty header line, which must not end the file as "#" does. Its face
  // "9 2 1 0" takes corners 2, 1, 0 from its own list, so corner 0 is "70 80 90", read as (80,
  // -90, 70). Were indexes counted through the whole file, it would be "3 3 3".
  const std::string text = SkyObject("first", {"1 1 1", "2 2 2", "3 3 3"}, tenFaces, {"0 0", "0 0", "0 0"}) +
                           SkyObject("", {"10 20 30", "40 50 60", "70 80 90"}, {"9 2 1 0", "9 0 0 0"},
                                     {"0.5 0", "0 0", "0.25 0.75"}) +
                           SkyObject("# the end", {"5 5 5"}, {"0 0 0 0"}, {"0 0"});
  for (const std::string& variant : {text, WithCrLf(text)}) {
    const CapturedWarnings warnings;
    LoadTextModel(MeshA, folder.Write("sky.obj", variant).c_str(), 2048, 1.0f);
    ASSERT_EQ(MeshA.Count, 12);
    ExpectCorner(MeshA.Faces[10].Corner[0], 80, -90, 70, 0.25f, 0.75f, 512, 1536);
    ExpectCorner(MeshA.Faces[10].Corner[2], 20, -30, 10, 0.5f, 0, 1024, 0);
    ExpectCorner(MeshA.Faces[11].Corner[1], 20, -30, 10, 0.5f, 0, 1024, 0);
    EXPECT_TRUE(warnings.lines.empty());
  }
}

TEST(LoadTextModel, EmptyWhenHashFirstOrMissing) {
  const TempFolder folder("sky-empty");
  const CapturedWarnings warnings;
  // A count left over from an earlier load must be reset even when nothing is read, or callers
  // would go on drawing old faces.
  MeshA.Count = 5;
  LoadTextModel(MeshA, folder.Write("sky.obj", "#\n3\n1 2 3\n").c_str(), 2048, 1000.0f);
  EXPECT_EQ(MeshA.Count, 0);
  EXPECT_TRUE(warnings.lines.empty());
  MeshA.Count = 5;
  LoadTextModel(MeshA, (folder.Path() / "missing.obj").c_str(), 2048, 1000.0f);
  EXPECT_EQ(MeshA.Count, 0);
  EXPECT_EQ(warnings.Containing("missing.obj: cannot be opened; the mesh stays empty"), 1);
}

std::string Repeated(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\n";
  return text;
}

// Bad files stay in bounds, say each problem once, and keep what they can.
TEST(LoadTextModel, BoundsOnCountsAndIndexes) {
  const TempFolder folder("sky-bounds");
  {
    SCOPED_TRACE("index outside the object's list");
    const CapturedWarnings warnings;
    // Three indexes are bad: the 2 in the first face, just past the last vertex, and the -1 and 7
    // in the second. They share one warning, and the valid index 1 between them still reads its
    // vertex.
    LoadTextModel(MeshA,
                  folder.Write("sky.obj", SkyObject("o", {"1 1 1", "2 2 2"}, {"0 0 1 2", "0 -1 1 7"}, {"1 1", "0.5 0.5"}))
                      .c_str(),
                  2048, 1.0f);
    ASSERT_EQ(MeshA.Count, 2);
    ExpectCorner(MeshA.Faces[0].Corner[2], 0, 0, 0, 0, 0, 0, 0);
    ExpectCorner(MeshA.Faces[1].Corner[0], 0, 0, 0, 0, 0, 0, 0);
    ExpectCorner(MeshA.Faces[1].Corner[1], 2, -2, 2, 0.5f, 0.5f, 1024, 1024);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("object 1: 3 corner indexes lie outside its 2 vertices; those corners read as 0"),
              std::string::npos);
  }
  {
    SCOPED_TRACE("vertices over capacity are read in step");
    const CapturedWarnings warnings;
    // Index 12999 is the last vertex kept, while 13000 is in the file but past the capacity, so it
    // reads as 0. The surplus vertex line must still be consumed: otherwise "1 2 3" would be taken
    // as the face count and everything after it would shift.
    const std::string text = "o\n13001\n" + Repeated("1 2 3", 13001) + "2\n0 12999 0 0\n0 13000 0 0\n" +
                             Repeated("0.5 0.5", 13001);
    LoadTextModel(MeshA, folder.Write("sky.obj", text).c_str(), 2048, 1.0f);
    ASSERT_EQ(MeshA.Count, 2);
    ExpectCorner(MeshA.Faces[0].Corner[0], 2, -3, 1, 0.5f, 0.5f, 1024, 1024);
    ExpectCorner(MeshA.Faces[1].Corner[0], 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(warnings.Containing("13001 vertices of object 1 exceed the capacity of 13000"), 1);
    EXPECT_EQ(warnings.Containing("1 corner indexes lie outside its 13000 vertices"), 1);
    EXPECT_EQ(warnings.lines.size(), 2u);
  }
  {
    SCOPED_TRACE("faces over the mesh's room");
    const CapturedWarnings warnings;
    // The first object's 12000 faces leave room for 1000, so the capacity in the warning is what
    // remains in the mesh, not its full size.
    const std::string text = "a\n3\n" + Repeated("1 1 1", 3) + "12000\n" + Repeated("0 0 1 2", 12000) +
                             Repeated("0 0", 3) + "b\n3\n" + Repeated("1 1 1", 3) + "2000\n" +
                             Repeated("0 0 1 2", 2000) + Repeated("0 0", 3);
    LoadTextModel(MeshA, folder.Write("sky.obj", text).c_str(), 2048, 1.0f);
    EXPECT_EQ(MeshA.Count, MaxFaces);
    EXPECT_EQ(warnings.Containing("2000 faces of object 2 exceed the capacity of 1000; the first 1000 are used"), 1);
    EXPECT_EQ(warnings.lines.size(), 1u);
  }
  {
    SCOPED_TRACE("a huge count in a short file");
    const CapturedWarnings warnings;
    const std::string text = "o\n2\n1 1 1\n2 2 2\n2000000000\n0 0 1 1\n0 1 0 1\n";
    LoadTextModel(MeshA, folder.Write("sky.obj", text).c_str(), 2048, 1.0f);
    EXPECT_EQ(MeshA.Count, 2);
    EXPECT_EQ(warnings.Containing("2000000000 faces of object 1 exceed the capacity of 13000"), 1);
    EXPECT_EQ(warnings.Containing("sky.obj: ends at line 8 before all its numbers"), 1);
    EXPECT_EQ(warnings.lines.size(), 2u);
  }
}

// Five vectors written three numbers a line or one a line load alike; five faces each block.
TEST(LoadObjModel, FreeNumberLayoutAndTwoMeshes) {
  const TempFolder folder("two-block");
  const std::string faces = "5\n" + Repeated("0 0 1 2", 4) + "7 4 3 2 trailing\n";
  // Vector n of a block is (offset + 3n, offset + 3n + 1, offset + 3n + 2), so a wrong pick or a
  // swapped axis shows in the value.
  auto block = [&](bool threeALine, float offset) {
    std::string text = "5\n";
    for (int i = 0; i < 15; ++i) {
      text += std::to_string(offset + i);
      text += !threeALine || i % 3 == 2 ? "\n" : " ";
    }
    return text + faces;
  };
  const CapturedWarnings warnings;
  MeshA.Faces[0].Corner[0].U = 7.0f;  // fields other than the position stay as they were
  LoadObjModel(MeshA, MeshB, folder.Write("three.obj", block(true, 0) + block(false, 100)).c_str());
  // Passing one mesh for both blocks makes the second block overwrite the first.
  LoadObjModel(MeshC, MeshC, folder.Write("one.obj", block(false, 0) + block(true, 100)).c_str());
  ASSERT_EQ(MeshA.Count, 5);
  ASSERT_EQ(MeshB.Count, 5);
  EXPECT_EQ(MeshA.Faces[0].Corner[1].X, 3);
  // Vector 1 is (3, 4, 5): this format keeps the x y z order and has no scale, and the first
  // mesh's y is negated.
  EXPECT_EQ(MeshA.Faces[0].Corner[1].Y, -4);
  EXPECT_EQ(MeshA.Faces[0].Corner[1].Z, 5);
  EXPECT_EQ(MeshA.Faces[0].Corner[0].U, 7.0f);
  EXPECT_EQ(MeshA.Faces[4].Corner[0].X, 12);
  // The last face's corners are 4, 3, 2, so corner 2 is vector 2, (106, 107, 108). Unlike in the
  // first mesh, y keeps its sign here.
  EXPECT_EQ(MeshB.Faces[4].Corner[2].Y, 107);
  // MeshC took both blocks in turn: it ends as the second block, laid out the other way.
  for (int f = 0; f < 5; ++f) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(MeshC.Faces[f].Corner[k].X, MeshB.Faces[f].Corner[k].X);
      EXPECT_EQ(MeshC.Faces[f].Corner[k].Y, MeshB.Faces[f].Corner[k].Y);
      EXPECT_EQ(MeshC.Faces[f].Corner[k].Z, MeshB.Faces[f].Corner[k].Z);
    }
  }
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(LoadObjModel, MissingFileAndOutsideIndexes) {
  const TempFolder folder("two-block-bad");
  const CapturedWarnings warnings;
  MeshA.Count = 3;
  MeshB.Count = 3;
  LoadObjModel(MeshA, MeshB, (folder.Path() / "scene2add.obj").c_str());
  EXPECT_EQ(MeshA.Count, 0);
  EXPECT_EQ(MeshB.Count, 0);
  EXPECT_EQ(warnings.Containing("scene2add.obj: cannot be opened; both meshes stay empty"), 1);

  // Block 1 has one vector and a face with corners 0, 0, 5; block 2 has no vectors, yet still one
  // face, so even index 0 is outside its list. The outside corners must be written as 0, since the
  // meshes may still hold positions from an earlier load.
  LoadObjModel(MeshA, MeshB, folder.Write("bad.obj", "1\n1 2 3\n1\n0 0 0 5\n0\n1\n0 0 0 0\n").c_str());
  ASSERT_EQ(MeshA.Count, 1);
  ASSERT_EQ(MeshB.Count, 1);  // the faces stay paired with the first block's
  EXPECT_EQ(MeshA.Faces[0].Corner[1].Y, -2);
  EXPECT_EQ(MeshA.Faces[0].Corner[2].X, 0);
  EXPECT_EQ(MeshB.Faces[0].Corner[0].Z, 0);
  EXPECT_EQ(warnings.Containing("block 1: 1 corner indexes lie outside its 1 vectors"), 1);
  EXPECT_EQ(warnings.Containing("block 2: 3 corner indexes lie outside its 0 vectors"), 1);
}

}  // namespace
}  // namespace hm::engine
