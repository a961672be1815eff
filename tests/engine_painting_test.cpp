// Painting in bands: work recorded on any number of threads leaves every row as painting it
// in order on one thread does, through many small rounds, batches of every size, kept room,
// a record larger than the arena and more records on one row than a band's list holds; and
// pieces prepared on any thread, handed over in order.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <numeric>
#include <thread>
#include <cstdint>
#include <vector>

#include "engine/frame_buffers.h"
#include "engine/painting.h"

namespace hm::engine {
namespace {

// Order matters: each piece of work mixes its own number into every pixel of its rows, so
// a piece painted twice, skipped or out of turn on any row shows.
void Mix(RowBand rows, uint8_t number) {
  for (int i = rows.first * FrameWidth; i < (rows.last + 1) * FrameWidth; ++i) {
    WorkBuffer[i] = static_cast<uint8_t>(WorkBuffer[i] * 31 + number);
  }
}

struct Piece {
  RowBand rows;
  uint8_t number;
};

// Pieces over rows that start and end anywhere, some one row tall, some the whole picture.
std::vector<Piece> Pieces(int count, uint32_t seed) {
  std::vector<Piece> pieces;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525 + 1013904223;
    const int first = static_cast<int>(seed >> 8) % WorkHeight;
    const int height = i % 7 == 0 ? WorkHeight : 1 + static_cast<int>(seed >> 20) % 40;
    pieces.push_back({{first, first + height - 1}, static_cast<uint8_t>(seed >> 24)});
  }
  return pieces;
}

std::array<uint8_t, WorkPixels> PaintedInOrder(const std::vector<std::vector<Piece>>& rounds) {
  WorkBuffer.fill(1);
  for (const auto& round : rounds) {
    for (const Piece& piece : round) Mix({piece.rows.first, std::min(piece.rows.last, WorkHeight - 1)}, piece.number);
  }
  return WorkBuffer;
}

class PaintingOnThreads : public testing::TestWithParam<int> {
 protected:
  void TearDown() override { SetPaintingThreads(1); }
};

TEST_P(PaintingOnThreads, EveryRowGetsTheWorkInOrder) {
  // Rounds of 1 to 400 pieces: fewer than a batch, several batches, a flush mid-batch.
  std::vector<std::vector<Piece>> rounds;
  for (int round = 0; round < 60; ++round) rounds.push_back(Pieces(1 + round * round % 400, round + 1));
  const auto expected = PaintedInOrder(rounds);

  SetPaintingThreads(GetParam());
  WorkBuffer.fill(1);
  for (const auto& round : rounds) {
    for (const Piece& piece : round) PaintRows(piece.rows, [piece](RowBand rows) { Mix(rows, piece.number); });
    FinishPainting();
  }
  EXPECT_EQ(WorkBuffer, expected);
}

TEST_P(PaintingOnThreads, KeptRoomAndAFullArena) {
  SetPaintingThreads(GetParam());
  WorkBuffer.fill(0);
  // Over 8 MiB of records with kept room among them: the record is painted when full.
  struct Large {
    std::array<uint8_t, 3000> levels;
    void operator()(RowBand rows) const {
      for (int y = rows.first; y <= rows.last; ++y) WorkBuffer[y * FrameWidth] += levels[y];
    }
  };
  Large large{};
  large.levels.fill(1);
  for (int i = 0; i < 3000; ++i) {
    const std::span<uint16_t> kept = KeepUntilPainted<uint16_t>(100);
    for (uint16_t& value : kept) value = static_cast<uint16_t>(i);
    PaintRows({0, 0}, [kept = kept.data()](RowBand) { WorkBuffer[1] = static_cast<uint8_t>(kept[99]); });
    PaintRows(AllWorkRows, large);
  }
  FinishPainting();
  EXPECT_EQ(WorkBuffer[1], static_cast<uint8_t>(2999));
  for (int y = 0; y < WorkHeight; ++y) ASSERT_EQ(WorkBuffer[y * FrameWidth], static_cast<uint8_t>(3000)) << y;
}

TEST_P(PaintingOnThreads, KeptRoomAndFullBandLists) {
  // More records on one row than a band lists at once, each reading room kept just before.
  constexpr int records = 100000;
  uint8_t expected = 1;
  for (int i = 0; i < records; ++i) expected = static_cast<uint8_t>(expected * 31 + i % 251);
  SetPaintingThreads(GetParam());
  WorkBuffer.fill(1);
  for (int i = 0; i < records; ++i) {
    const std::span<uint8_t> kept = KeepUntilPainted<uint8_t>(1);
    kept[0] = static_cast<uint8_t>(i % 251);
    PaintRows({200, 200}, [kept = kept.data()](RowBand) {
      WorkBuffer[200 * FrameWidth] = static_cast<uint8_t>(WorkBuffer[200 * FrameWidth] * 31 + kept[0]);
    });
  }
  FinishPainting();
  EXPECT_EQ(WorkBuffer[200 * FrameWidth], expected);
}

TEST_P(PaintingOnThreads, PreparedPiecesAreHandedOverInOrder) {
  // Sets of 1, a few, the most that are shared out, and one more (prepared in order on the
  // caller); each piece prepares its own list of work, and handing a piece over records it.
  // The last piece of each set records more than the arena holds, so painting flushes
  // while the set's pieces are being prepared.
  struct Wide {
    std::array<uint8_t, 4000> bulk;
    uint8_t number;
    void operator()(RowBand rows) const { Mix(rows, number); }
  };
  SetPaintingThreads(GetParam());
  for (int pieces : {1, 3, MaxPieces, MaxPieces + 1}) {
    std::vector<std::vector<Piece>> prepared(pieces);
    std::vector<std::atomic<int>> timesPrepared(pieces);
    std::vector<int> handedOver;
    const auto listFor = [&](int piece) {
      const int count = piece == pieces - 1 ? 2500 : 1 + piece % 40;
      return Pieces(count, static_cast<uint32_t>(piece + 7 * pieces));
    };
    WorkBuffer.fill(1);
    const std::thread::id caller = std::this_thread::get_id();
    PrepareInPieces(
        pieces,
        [&](int piece) {
          prepared[piece] = listFor(piece);
          ++timesPrepared[piece];
        },
        [&](int piece) {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          handedOver.push_back(piece);
          for (const Piece& p : prepared[piece]) PaintRows(p.rows, Wide{{}, p.number});
        });
    FinishPainting();

    std::vector<std::vector<Piece>> inOrder;
    for (int piece = 0; piece < pieces; ++piece) {
      EXPECT_EQ(timesPrepared[piece], 1) << pieces << " pieces, piece " << piece;
      inOrder.push_back(listFor(piece));
    }
    const auto painted = WorkBuffer;
    EXPECT_EQ(painted, PaintedInOrder(inOrder)) << pieces << " pieces";
    std::vector<int> expectedOrder(pieces);
    std::iota(expectedOrder.begin(), expectedOrder.end(), 0);
    EXPECT_EQ(handedOver, expectedOrder) << pieces << " pieces";
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, PaintingOnThreads, testing::Values(1, 2, 3, 8),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Threads"; });

}  // namespace
}  // namespace hm::engine
