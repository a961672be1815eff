// Writing the sky format, the two-block format and camera paths.
#include "kit/text_formats.h"

#include <cstdio>

namespace hm::content {

namespace {

// Nine significant digits: enough for any single to read back unchanged.
void AppendNumber(std::string& text, float value) {
  char buffer[32];
  // The longest results, such as -1.17549435e-38, take 15 characters, so the buffer does not cut
  // them short.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  text += buffer;
}

void AppendNumbers(std::string& text, std::initializer_list<float> values) {
  bool first = true;
  for (const float value : values) {
    if (!first) text += ' ';
    AppendNumber(text, value);
    first = false;
  }
  text += '\n';
}

void AppendFaces(std::string& text, const std::vector<std::array<int, 3>>& faces) {
  text += std::to_string(faces.size()) + '\n';
  for (const auto& face : faces)
    text += "3 " + std::to_string(face[0]) + ' ' + std::to_string(face[1]) + ' ' + std::to_string(face[2]) + '\n';
}

// Only y takes the sign. With ySign at -1 a y of 0 is printed as -0, which still compares equal to
// 0 when read back.
void AppendBlock(std::string& text, const VectorBlock& block, float ySign) {
  text += std::to_string(block.vectors.size()) + '\n';
  for (const Vec3& v : block.vectors) AppendNumbers(text, {v.x, ySign * v.y, v.z});
  AppendFaces(text, block.faces);
}

}  // namespace

std::string FormatSkyModel(const std::vector<SkyObject>& objects) {
  std::string text;
  for (const SkyObject& object : objects) {
    // The header goes out unchecked: a line break inside it would shift every line that follows.
    text += object.header + '\n';
    text += std::to_string(object.vertices.size()) + '\n';
    for (const SkyVertex& v : object.vertices) AppendNumbers(text, {v.z, v.x, v.y});
    AppendFaces(text, object.faces);
    // A second walk in the same order as the positions, so the n-th u v line belongs to the n-th
    // vertex.
    for (const SkyVertex& v : object.vertices) AppendNumbers(text, {v.u, v.v});
  }
  // No object count is written, so this line alone marks the end; an empty list gives just this
  // line.
  text += "#\n";
  return text;
}

std::string FormatTwoBlockModel(const VectorBlock& positions, const VectorBlock& directions) {
  std::string text;
  // Each block carries its own count and face list, so the two may differ in length.
  AppendBlock(text, positions, -1.0f);
  AppendBlock(text, directions, 1.0f);
  return text;
}

std::string FormatCameraPath(const std::vector<engine::TCameraPose>& keys) {
  std::string text = std::to_string(keys.size()) + '\n';
  for (const engine::TCameraPose& k : keys) AppendNumbers(text, {k.PosX, k.PosY, k.PosZ, k.RotX, k.RotY, k.RotZ});
  return text;
}

}  // namespace hm::content
