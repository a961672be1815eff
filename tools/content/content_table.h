// The list of everything the generator makes: each pack entry by its catalogue name and
// each loose file of the show folder by its path, with the function that makes its bytes.
// Every module of content adds its own pieces here (AddSharedContent, AddScene1Content,
// ...); AllContent gathers them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::content {

using Bytes = std::vector<uint8_t>;
using Maker = std::function<Bytes()>;

inline Bytes TextBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

struct ContentPiece {
  std::string name;  // catalogue entry name, or a path relative to the show folder
  Maker make;
};

class ContentTable {
 public:
  // A pack entry, named exactly as in the catalogue.
  void Entry(std::string name, Maker make) { entries_.push_back({std::move(name), std::move(make)}); }
  // A loose file, by its path below the show folder ("demo.bmp", "data/sky.obj").
  void File(std::string path, Maker make) { files_.push_back({std::move(path), std::move(make)}); }

  const std::vector<ContentPiece>& Entries() const { return entries_; }
  const std::vector<ContentPiece>& Files() const { return files_; }

 private:
  std::vector<ContentPiece> entries_;
  std::vector<ContentPiece> files_;
};

// Shared pieces: loading screen and its palette bitmap, glow table, closing bands, sky dome
// and sky maps.
void AddSharedContent(ContentTable& table);
// One function per scene, in the order the scenes play.
void AddScene0Content(ContentTable& table);
void AddScene1Content(ContentTable& table);
void AddScene4Content(ContentTable& table);
void AddScene2Content(ContentTable& table);
void AddScene7Content(ContentTable& table);
void AddScene8Content(ContentTable& table);
void AddSceneAContent(ContentTable& table);
void AddScene9Content(ContentTable& table);
void AddSceneBContent(ContentTable& table);

// Everything above, gathered in that order.
ContentTable AllContent();

}  // namespace hm::content
