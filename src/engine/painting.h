// Painting by bands of rows: the one place that knows about threads. A frame's pixel work
// (triangles, points, flares, clears, whole-frame passes, the afterimage blend) is recorded
// here in the order the frame asks for it and painted on a small pool of threads, started
// once, while the recording goes on: each band of rows replays every record over its own
// rows, and FinishPainting returns when every band is painted to the end. So
// every pixel receives the same writes in the same order as on one thread, and a frame's
// bytes never depend on the number of threads. With one thread nothing is recorded: each
// piece of work paints all its rows at once, on the caller.
//
// The rule for code that draws: a write to WorkBuffer, DepthBuffer or VisibleFrame goes
// through PaintRows; code that reads pixels back, or a pass that needs the whole finished
// picture, calls FinishPainting first (a flush point). Scene logic, random draws and the
// camera stay on the calling thread, in order; the transform and the faces' culling,
// projection and splitting are shared out in pieces (PrepareInPieces), their results
// recorded in order.
#pragma once

#include <concepts>
#include <cstddef>
#include <new>
#include <span>
#include <type_traits>

#include "engine/frame_buffers.h"

namespace hm::engine {

inline constexpr int MaxPaintingThreads = 64;

// How many threads paint (1..MaxPaintingThreads; other values are brought into range):
// 1 stops the pool. Call between frames (nothing recorded); the program's start does.
void SetPaintingThreads(int threads);
int PaintingThreads();

// The default for the command line: the machine's cores, at most 8.
int DefaultPaintingThreads();

// Paints everything recorded so far and returns when every row is done.
void FinishPainting();

namespace painting_detail {

using PaintFunction = void (*)(const void* work, RowBand rows);
inline constexpr std::size_t MaxWorkBytes = 4096;  // the largest piece of work a record holds

extern bool Recording;  // more than one painting thread: work is recorded
// Room for a record of `bytes` (aligned to 16) that paints `touched` with `paint`; the
// work's bytes go there. Paints what is recorded first when the room is used up.
void* Record(std::size_t bytes, RowBand touched, PaintFunction paint);
// The work's bytes are in place: the painters may see the record (in batches).
void Recorded();
void* Keep(std::size_t bytes);

}  // namespace painting_detail

// Paints the rows `touched` of some piece of work: paint(RowBand rows) paints the part of
// its work that lies on rows (a sub-range of touched), and nothing else. paint is copied
// into the record, so it must hold its data by value (pointers to storage that outlives
// the frame, or to KeepUntilPainted room, are values too).
template <class Paint>
void PaintRows(RowBand touched, const Paint& paint) {
  static_assert(std::is_trivially_copyable_v<Paint> && std::is_trivially_destructible_v<Paint>,
                "painting work is copied as bytes and never destroyed");
  static_assert(alignof(Paint) <= 16 && sizeof(Paint) <= painting_detail::MaxWorkBytes);
  if (touched.first < 0) touched.first = 0;
  if (touched.last > WorkHeight - 1) touched.last = WorkHeight - 1;
  if (touched.first > touched.last) return;
  if (!painting_detail::Recording) {
    paint(touched);
    return;
  }
  void* room = painting_detail::Record(sizeof(Paint), touched, [](const void* work, RowBand rows) {
    (*static_cast<const Paint*>(work))(rows);
  });
  new (room) Paint(paint);
  painting_detail::Recorded();
}

// The same for work whose rows cost something to find: touchedRows() is asked only when
// the work is recorded; painting at once, the work is given all rows.
template <std::invocable TouchedRows, class Paint>
void PaintRows(const TouchedRows& touchedRows, const Paint& paint) {
  if (!painting_detail::Recording) {
    paint(AllWorkRows);
    return;
  }
  PaintRows(touchedRows(), paint);
}

// Work that runs before the drawing it feeds and whose results don't depend on which thread
// forms them (the transform; culling, projection and splitting of faces): prepare(piece)
// runs for every piece in 0..pieces-1, shared out among the painting threads, the caller
// among them, in any order and at once; finish(piece) runs on the calling thread in piece
// order, each as soon as its piece is prepared (the recording of its triangles, in the
// scene's order). A piece's prepare writes only what that piece owns. With one painting
// thread, or more than MaxPieces pieces: prepare(0), finish(0), prepare(1), ... on the
// caller.
inline constexpr int MaxPieces = 64;

namespace painting_detail {
using PrepareFunction = void (*)(const void* job, int piece);
using FinishFunction = void (*)(const void* job, int piece);
void RunPieces(int pieces, const void* job, PrepareFunction prepare, FinishFunction finish);
}  // namespace painting_detail

template <class Prepare, class Finish>
void PrepareInPieces(int pieces, const Prepare& prepare, const Finish& finish) {
  if (!painting_detail::Recording || pieces > MaxPieces) {
    for (int piece = 0; piece < pieces; ++piece) {
      prepare(piece);
      finish(piece);
    }
    return;
  }
  struct Job {
    const Prepare& prepare;
    const Finish& finish;
  } job{prepare, finish};
  painting_detail::RunPieces(
      pieces, &job, [](const void* j, int piece) { static_cast<const Job*>(j)->prepare(piece); },
      [](const void* j, int piece) { static_cast<const Job*>(j)->finish(piece); });
}

// Room for `count` values (at most 4 MiB of them) that stay untouched until the work
// recorded after them has been painted (a point pass's projected points). Reserve it just
// before recording the work that reads it.
template <class T>
std::span<T> KeepUntilPainted(std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 16);
  return {static_cast<T*>(painting_detail::Keep(count * sizeof(T))), count};
}

}  // namespace hm::engine
