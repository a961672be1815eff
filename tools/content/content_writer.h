// Making the content and writing it out: every piece of a ContentTable made on a few
// threads, the pack entries checked against the catalogue and written into the two pack
// archives in catalogue order, the loose files written into the folder.
#pragma once

#include <filesystem>
#include <vector>

#include "content_table.h"

namespace hm::content {

// Runs every maker, `threads` at a time; results in the order of pieces. A maker that
// throws stops the run: its ContentError is thrown here once the workers have finished.
std::vector<Bytes> MakeAll(const std::vector<ContentPiece>& pieces, int threads);

// Checks the entries against the catalogue (each catalogue entry made once, nothing else,
// each of the right size) and writes graphics.pck and geometrys.pck into folder.
void WritePacks(const std::filesystem::path& folder, const ContentTable& table, int threads);

// Writes the loose files (demo.bmp, data/...) into folder.
void WriteLooseFiles(const std::filesystem::path& folder, const ContentTable& table, int threads);

}  // namespace hm::content
