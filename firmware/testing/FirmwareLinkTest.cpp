// The board's side of the link, on the simulated chip.
#include <gtest/gtest.h>

#include "firmware/testing/SimulatedBoard.h"

namespace tarnwick::firmware::testing {
namespace {

TEST(FirmwareLink, UploadRunsAndPrints) {
    SimulatedBoard board;
    board.RunMs(1);
    board.Send("p3\r261\r16896\r18688\r");
    board.RunUntilSent();
    board.RunMs(1);
    EXPECT_EQ(board.Output(), "5\r");
    EXPECT_EQ(board.Overruns(), 0u);
}

}  // namespace
}  // namespace tarnwick::firmware::testing
