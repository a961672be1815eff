// Running the makers on worker threads and writing packs and files.
#include "content_writer.h"

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "content_error.h"
#include "content_folder.h"
#include "content_registry.h"
#include "kit/pack_writer.h"

namespace hm::content {

// Makes all bytes in memory first, then writes them from the calling thread. WritePacks compares
// names with the catalogue before any maker runs, so a missing or doubled entry fails early, while
// sizes are checked as each entry is added. MakeAll returns results by table index, which
// WritePacks maps back to catalogue order through makerOf.
std::vector<Bytes> MakeAll(const std::vector<ContentPiece>& pieces, int threads) {
  std::vector<Bytes> results(pieces.size());
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorLock;
  auto work = [&] {
    // The atomic counter gives each index to one worker, so the result slots need no lock. After a
    // failure no new piece is started, but those already running finish.
    for (size_t i = next++; i < pieces.size() && !failed; i = next++) {
      try {
        results[i] = pieces[i].make();
      } catch (...) {
        std::lock_guard<std::mutex> hold(errorLock);
        if (!error) error = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread works too; with threads at 1 or less it does everything
  // alone.
  for (int k = 1; k < threads; ++k) workers.emplace_back(work);
  work();
  // Joining comes before error is read, so that read needs no lock.
  for (std::thread& worker : workers) worker.join();
  if (error) std::rethrow_exception(error);
  return results;
}

void WritePacks(const std::filesystem::path& folder, const ContentTable& table, int threads) {
  std::map<std::string, size_t, std::less<>> makerOf;
  for (size_t i = 0; i < table.Entries().size(); ++i) {
    const std::string& name = table.Entries()[i].name;
    if (!makerOf.emplace(name, i).second) throw ContentError(name + ": made twice");
  }
  for (const PackEntry& entry : PackEntries())
    if (!makerOf.contains(entry.name)) throw ContentError(std::string(entry.name) + ": nothing makes it");
  // Every catalogue name is known to be present here, so a differing size can only mean extra
  // names.
  if (makerOf.size() != PackEntries().size()) throw ContentError("an entry is made that the catalogue does not list");

  std::vector<Bytes> made = MakeAll(table.Entries(), threads);
  for (const Pack pack : {Pack::Graphics, Pack::Geometry}) {
    PackWriter writer(folder / PackFileName(pack));
    for (const PackEntry& entry : PackEntries()) {
      if (entry.pack != pack) continue;
      Bytes& bytes = made[makerOf.find(entry.name)->second];
      if (!EntryFits(entry.kind, bytes))
        throw ContentError(std::string(entry.name) + ": " + std::to_string(bytes.size()) +
                           " bytes do not fit its kind");
      writer.Add(std::string(entry.name), std::move(bytes));
    }
    writer.Close();
  }
}

void WriteLooseFiles(const std::filesystem::path& folder, const ContentTable& table, int threads) {
  const std::vector<Bytes> made = MakeAll(table.Files(), threads);
  for (size_t i = 0; i < made.size(); ++i) WriteFile(folder / table.Files()[i].name, made[i]);
}

}  // namespace hm::content
