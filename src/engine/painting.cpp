// The record of a frame's pixel work and the pool of threads that paints it band by band.
//
// Painting starts while the frame is still being recorded: the calling thread publishes
// the records in batches, and the workers paint what is published, band by band, while the
// calling thread goes on with the scene's logic, transforms and culling. Each band keeps a
// list of the records that touch its rows, in order, a cursor (how far through its list it
// is painted) and a lock; whoever holds a band's lock paints it from its cursor on, so
// every band sees its records in order, and any thread can take over any band. FinishPainting closes the record, joins in until every
// band's cursor is at its end, and waits until the workers inside have let go of it.
//
// The same workers share out prepared pieces (PrepareInPieces): while the recording thread
// runs a set of pieces, a worker takes pieces before it paints, so the transform and the
// faces' front end, which the painters wait for, go as fast as the threads allow.
#include "engine/painting.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "common/extended.h"

namespace hm::engine {
namespace {

using painting_detail::MaxWorkBytes;
using painting_detail::PaintFunction;
using painting_detail::PrepareFunction;

// One recorded piece of work: how to paint it and the rows it touches; the work's bytes
// follow this header.
struct alignas(16) RecordHeader {
  PaintFunction paint;
  int16_t firstRow, lastRow;
};
constexpr std::size_t RecordAlignment = 16;
static_assert(sizeof(RecordHeader) == RecordAlignment);

constexpr std::size_t Aligned(std::size_t bytes) { return (bytes + RecordAlignment - 1) / RecordAlignment * RecordAlignment; }

// Room for the records: the busiest frames of the show record some 40,000 triangles (under
// 4 MiB). When it fills up, what is recorded is painted and recording starts over.
constexpr std::size_t ArenaBytes = std::size_t{8} << 20;
alignas(64) std::array<std::byte, ArenaBytes> Arena;
std::size_t ArenaUsed = 0;  // bytes recorded, written by the recording thread only
int UnpublishedRecords = 0;
constexpr int RecordsPerBatch = 32;  // published together: few enough to keep painters busy

// Bands per painting thread: narrow enough that the threads share the busy rows of the
// picture (often its lower part) evenly, wide enough that a triangle seldom spans many.
constexpr int BandsPerThread = 4;
constexpr int MaxBands = MaxPaintingThreads * BandsPerThread;

// Each band's list of records (their offsets in the arena) holds this many; when one
// fills up, what is recorded is painted and recording starts over, as with the arena.
constexpr uint32_t ListedPerBand = 1 << 15;

struct alignas(64) Band {
  RowBand rows{};
  uint32_t* records = nullptr;         // the band's list: offsets of the records touching its rows
  std::atomic<uint32_t> published{0};  // records of the list the painters may paint
  std::mutex lock;                     // held by the thread painting this band
  uint32_t cursor = 0;                 // records of the list painted (under lock)
  bool finished = false;               // painted to the end of a closed record (under lock)
};

// Room for the bands' lists, ListedPerBand entries each, and how many each holds (written
// by the recording thread only); the band each row belongs to.
std::vector<uint32_t> BandLists;
std::array<uint32_t, MaxBands> Listed{};
std::array<uint16_t, WorkHeight> BandOfRow{};

// The pool: threads - 1 workers beside the thread that records, which paints too once it
// closes the record. One painting round (from the first record after a flush to the
// flush) is a generation.
struct Pool {
  int threads = 1;
  std::vector<std::thread> workers;
  std::array<Band, MaxBands> bands;
  int bandCount = 0;

  std::atomic<bool> closed{false};        // nothing more is recorded in this generation
  std::atomic<uint32_t> signal{0};        // changes on every publish and close
  std::atomic<int> signalSleepers{0};     // workers asleep until the signal changes
  std::mutex signalMutex;                 // held by a sleeper from its last look until it sleeps
  std::condition_variable signalChanged;
  std::atomic<int> bandsFinished{0};      // bands painted to the end of a closed record

  // The set of pieces the recording thread is running (PrepareInPieces). Its job and count
  // are written before piecesOpen is raised and read only by a taker that has counted
  // itself and then seen it raised; the recording thread lowers it and waits for the
  // takers to leave before the next set.
  std::atomic<bool> piecesOpen{false};
  std::atomic<int> pieceTakers{0};
  std::atomic<int> nextPiece{0};
  int pieceCount = 0;
  const void* pieceJob = nullptr;
  PrepareFunction prepare = nullptr;
  std::array<std::atomic<bool>, MaxPieces> piecePrepared{};

  // Generations. A worker joins the open one when it wakes; once every band is finished
  // the generation is closed to joining, so the recording thread waits only for the
  // workers inside it, never for one still waking up.
  std::mutex mutex;
  std::condition_variable wake;       // a generation to join, or stop
  std::condition_variable done;       // a worker left its generation
  std::atomic<uint32_t> generation{0};  // written under mutex; read without it to spin on
  bool joinable = false;              // under mutex
  std::atomic<int> painting{0};       // workers inside the generation (changed under mutex)
  bool stopping = false;              // under mutex
  bool open = false;                  // a generation is running (recording thread only)

  ~Pool();  // stops the workers when the program ends
};
Pool ThePool;

// Replays the band's records from list entry `from` to `to` over the band's rows only.
void PaintRecords(const Band& band, uint32_t from, uint32_t to) {
  for (uint32_t i = from; i < to; ++i) {
    const auto* header = reinterpret_cast<const RecordHeader*>(Arena.data() + band.records[i]);
    header->paint(header + 1, {std::max<int>(band.rows.first, header->firstRow),
                               std::min<int>(band.rows.last, header->lastRow)});
  }
}

// Prepares the next piece not yet taken; false when none is left.
bool PrepareNextPiece(Pool& pool) {
  const int piece = pool.nextPiece.fetch_add(1, std::memory_order_relaxed);
  if (piece >= pool.pieceCount) return false;
  pool.prepare(pool.pieceJob, piece);
  pool.piecePrepared[piece].store(true, std::memory_order_release);
  return true;
}

// A worker's share of the open set of pieces, if there is one: it takes pieces until none
// is left. Returns whether it prepared any.
bool TakePieces(Pool& pool) {
  if (!pool.piecesOpen.load(std::memory_order_acquire)) return false;
  // Counted before the second look, which the recording thread's lowering then either
  // precedes (no pieces are taken) or follows (it waits for this taker).
  pool.pieceTakers.fetch_add(1);
  bool prepared = false;
  if (pool.piecesOpen.load()) {
    while (PrepareNextPiece(pool)) prepared = true;
  }
  pool.pieceTakers.fetch_sub(1);
  return prepared;
}

// One pass over the bands, starting at `first`: each band not held by another thread is
// painted up to what is published. Returns whether anything was painted.
bool AdvanceBands(Pool& pool, int first) {
  // Seen closed, the record is whole: every list's published count is then its last.
  const bool closed = pool.closed.load(std::memory_order_acquire);
  bool painted = false;
  for (int i = 0; i < pool.bandCount; ++i) {
    TakePieces(pool);  // the painters wait for what the pieces prepare
    Band& band = pool.bands[(first + i) % pool.bandCount];
    const std::unique_lock lock(band.lock, std::try_to_lock);
    if (!lock.owns_lock() || band.finished) continue;
    const uint32_t end = band.published.load(std::memory_order_acquire);
    if (band.cursor < end) {
      PaintRecords(band, band.cursor, end);
      band.cursor = end;
      painted = true;
    }
    if (closed) {
      band.finished = true;
      pool.bandsFinished.fetch_add(1, std::memory_order_release);
    }
  }
  return painted;
}

bool AllBandsFinished(const Pool& pool) {
  return pool.bandsFinished.load(std::memory_order_acquire) == pool.bandCount;
}

// Batches and generations follow each other within a fraction of a millisecond, and a
// worker leaves its generation moments after the last band: so a thread waiting for one of
// these looks again this many times (giving way to other threads) before it sleeps.
constexpr int LooksBeforeSleeping = 200;

// Sleeps until the signal is no longer `seen`. The count of sleepers lets a publish skip
// the lock and the wake when nobody sleeps: a sleeper counts itself before it looks at
// the signal a last time, the publisher changes the signal before it looks at the count
// (both sequentially consistent), so one of the two always sees the other. A publisher
// that sees a sleeper takes the lock before it wakes, so the sleeper is either asleep by
// then or has not yet looked. (Not std::atomic's wait: where the C++ library has no
// futex, as with MinGW's, its wait can miss a wake-up between its look and its sleep.)
void SleepUntilSignalChanges(Pool& pool, uint32_t seen) {
  std::unique_lock lock(pool.signalMutex);
  pool.signalSleepers.fetch_add(1);
  pool.signalChanged.wait(lock, [&] { return pool.signal.load() != seen; });
  pool.signalSleepers.fetch_sub(1);
}

void RaiseSignal(Pool& pool) {
  pool.signal.fetch_add(1);
  if (pool.signalSleepers.load() == 0) return;
  { const std::lock_guard lock(pool.signalMutex); }
  pool.signalChanged.notify_all();
}

// A worker's part of one generation: after every publish, a pass over the bands; with
// nothing new, a few looks, then sleep until the next. A thread that holds a band sees
// the publishes it missed on its next pass.
void PaintGeneration(Pool& pool, int firstBand) {
  uint32_t seen = pool.signal.load(std::memory_order_acquire);
  AdvanceBands(pool, firstBand);
  int looks = 0;
  while (!AllBandsFinished(pool)) {
    const uint32_t signal = pool.signal.load(std::memory_order_acquire);
    if (TakePieces(pool)) {
      looks = 0;
    } else if (signal != seen || pool.closed.load(std::memory_order_acquire)) {
      seen = signal;
      looks = 0;
      if (!AdvanceBands(pool, firstBand)) std::this_thread::yield();
    } else if (++looks < LooksBeforeSleeping) {
      std::this_thread::yield();
    } else {
      SleepUntilSignalChanges(pool, signal);
      looks = 0;
    }
  }
}

// Waits for a generation newer than `seen` that can still be joined, and joins it;
// false when the pool stops.
bool JoinNextGeneration(Pool& pool, uint32_t& seen) {
  for (int look = 0; look < LooksBeforeSleeping && pool.generation.load(std::memory_order_relaxed) == seen; ++look) {
    std::this_thread::yield();
  }
  std::unique_lock lock(pool.mutex);
  pool.wake.wait(lock, [&] { return pool.stopping || (pool.joinable && pool.generation.load() != seen); });
  if (pool.stopping) return false;
  seen = pool.generation.load();
  ++pool.painting;
  return true;
}

void Work(Pool& pool, int index) {
  common::UseExtendedPrecision();
  uint32_t seen = 0;
  while (JoinNextGeneration(pool, seen)) {
    PaintGeneration(pool, index * pool.bandCount / pool.threads);
    {
      const std::lock_guard lock(pool.mutex);
      --pool.painting;
    }
    pool.done.notify_one();
  }
}

void StopWorkers(Pool& pool) {
  {
    const std::lock_guard lock(pool.mutex);
    pool.stopping = true;
  }
  pool.wake.notify_all();
  for (std::thread& worker : pool.workers) worker.join();
  pool.workers.clear();
  pool.stopping = false;
}

Pool::~Pool() { StopWorkers(*this); }

// Equal bands, BandsPerThread for each thread; the first ones a row taller when the rows
// don't divide evenly. Each gets its list.
void DivideRows(Pool& pool) {
  pool.bandCount = std::min(pool.threads * BandsPerThread, WorkHeight);
  BandLists.assign(std::size_t{ListedPerBand} * pool.bandCount, 0);
  int first = 0;
  for (int b = 0; b < pool.bandCount; ++b) {
    const int rows = (WorkHeight - first) / (pool.bandCount - b);
    pool.bands[b].rows = {first, first + rows - 1};
    pool.bands[b].records = BandLists.data() + std::size_t{ListedPerBand} * b;
    for (int row = first; row < first + rows; ++row) BandOfRow[row] = static_cast<uint16_t>(b);
    first += rows;
  }
}

void PublishLists(Pool& pool) {
  for (int b = 0; b < pool.bandCount; ++b) pool.bands[b].published.store(Listed[b], std::memory_order_release);
}

void Publish(Pool& pool) {
  PublishLists(pool);
  RaiseSignal(pool);
  UnpublishedRecords = 0;
}

// Whether a record of `bytes` touching `rows` fits in the arena and in its bands' lists,
// with `followingBytes` more of the arena free after it.
bool RoomFor(std::size_t bytes, RowBand rows, std::size_t followingBytes = 0) {
  if (ArenaUsed + bytes + followingBytes > ArenaBytes) return false;
  for (int b = BandOfRow[rows.first]; b <= BandOfRow[rows.last]; ++b) {
    if (Listed[b] == ListedPerBand) return false;
  }
  return true;
}

// The first record after a flush starts a generation: the workers wake and paint along.
void OpenGeneration(Pool& pool) {
  {
    const std::lock_guard lock(pool.mutex);
    for (int b = 0; b < pool.bandCount; ++b) {
      pool.bands[b].cursor = 0;
      pool.bands[b].finished = false;
      pool.bands[b].published.store(0, std::memory_order_relaxed);
    }
    pool.closed.store(false, std::memory_order_relaxed);
    pool.bandsFinished.store(0, std::memory_order_relaxed);
    pool.joinable = true;
    pool.generation.fetch_add(1);
  }
  pool.open = true;
  pool.wake.notify_all();
}

// Appends a record's header and lists it in the bands it touches; the work's bytes follow.
RecordHeader* AppendRecord(std::size_t bytes, RowBand touched, PaintFunction paint) {
  Pool& pool = ThePool;
  if (!pool.open) OpenGeneration(pool);
  auto* header = reinterpret_cast<RecordHeader*>(Arena.data() + ArenaUsed);
  *header = {paint, static_cast<int16_t>(touched.first), static_cast<int16_t>(touched.last)};
  for (int b = BandOfRow[touched.first]; b <= BandOfRow[touched.last]; ++b) {
    pool.bands[b].records[Listed[b]++] = static_cast<uint32_t>(ArenaUsed);
  }
  ArenaUsed += sizeof(RecordHeader) + Aligned(bytes);
  return header;
}

}  // namespace

void SetPaintingThreads(int threads) {
  FinishPainting();
  Pool& pool = ThePool;
  StopWorkers(pool);
  pool.threads = std::clamp(threads, 1, MaxPaintingThreads);
  DivideRows(pool);
  pool.generation = 0;  // what a new worker has seen
  pool.joinable = false;
  for (int i = 1; i < pool.threads; ++i) pool.workers.emplace_back([i] { Work(ThePool, i); });
  painting_detail::Recording = pool.threads > 1;
}

int PaintingThreads() { return ThePool.threads; }

int DefaultPaintingThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, 8);
}

void FinishPainting() {
  Pool& pool = ThePool;
  if (!pool.open) {
    ArenaUsed = 0;  // kept room that no record followed
    return;
  }
  PublishLists(pool);
  pool.closed.store(true, std::memory_order_release);
  RaiseSignal(pool);
  UnpublishedRecords = 0;
  while (!AllBandsFinished(pool)) {
    if (!AdvanceBands(pool, 0)) std::this_thread::yield();
  }
  {
    const std::lock_guard lock(pool.mutex);
    pool.joinable = false;
  }
  // The workers inside let go within moments of the last band: look before sleeping.
  for (int look = 0; look < LooksBeforeSleeping && pool.painting.load() > 0; ++look) std::this_thread::yield();
  {
    std::unique_lock lock(pool.mutex);
    pool.done.wait(lock, [&] { return pool.painting.load() == 0; });
  }
  pool.open = false;
  ArenaUsed = 0;
  Listed.fill(0);
}

namespace painting_detail {

bool Recording = false;

void* Record(std::size_t bytes, RowBand touched, PaintFunction paint) {
  if (!RoomFor(sizeof(RecordHeader) + Aligned(bytes), touched)) FinishPainting();
  return AppendRecord(bytes, touched, paint) + 1;
}

void Recorded() {
  if (++UnpublishedRecords == RecordsPerBatch) Publish(ThePool);
}

void RunPieces(int pieces, const void* job, PrepareFunction prepare, FinishFunction finish) {
  Pool& pool = ThePool;
  if (!pool.open) OpenGeneration(pool);
  pool.pieceCount = pieces;
  pool.pieceJob = job;
  pool.prepare = prepare;
  pool.nextPiece.store(0, std::memory_order_relaxed);
  for (int piece = 0; piece < pool.pieceCount; ++piece) pool.piecePrepared[piece].store(false, std::memory_order_relaxed);
  pool.piecesOpen.store(true);
  Publish(pool);  // wakes the workers; what is recorded so far is theirs once no piece is left
  // Prepare pieces while any is left, and finish in order each one that is prepared.
  for (int finished = 0; finished < pool.pieceCount;) {
    if (!PrepareNextPiece(pool) && !pool.piecePrepared[finished].load(std::memory_order_acquire)) {
      std::this_thread::yield();  // a worker is preparing it
    }
    while (finished < pool.pieceCount && pool.piecePrepared[finished].load(std::memory_order_acquire)) {
      finish(job, finished++);
    }
  }
  pool.piecesOpen.store(false);
  while (pool.pieceTakers.load() > 0) std::this_thread::yield();
}

// Kept room is arena space that no list names, with room left after it (in the arena and
// in every band's list) for one more record, so the work that reads it is recorded without
// a flush. Painting at once, the room is free again by the next call.
void* Keep(std::size_t bytes) {
  if (!Recording) return Arena.data();
  if (!RoomFor(Aligned(bytes), AllWorkRows, sizeof(RecordHeader) + MaxWorkBytes)) FinishPainting();
  void* room = Arena.data() + ArenaUsed;
  ArenaUsed += Aligned(bytes);
  return room;
}

}  // namespace painting_detail

}  // namespace hm::engine
