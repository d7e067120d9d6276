// The virtual board's protocol reader on any bytes at any pace: it never
// crashes, uploads carry only the letters "p" and "e", reports stay short,
// and after anything at all a good upload, following a pause long enough to
// give up a half-received one, is read as sent.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/BoardProtocol.h"
#include "fuzz/FuzzCheck.h"

using namespace tarnwick::board;

// The input is the byte stream itself, except that 0xFF and k stands for a
// pause of k * 20 ms (k = 0: the byte 0xFF itself), so seeds stay readable.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BoardProtocol protocol;
    std::vector<BoardEvent> events;
    int64_t now = 0;
    for (size_t i = 0; i < size; ++i) {
        uint8_t byte = data[i];
        if (byte == 0xFF && i + 1 < size) {
            const uint8_t k = data[++i];
            if (k != 0) {
                now += int64_t(k) * 20;
                protocol.Tick(now, events);
                continue;
            }
        }
        protocol.Feed(byte, now, events);
    }
    for (const BoardEvent& e : events) {
        if (e.kind == BoardEvent::Kind::Upload) FUZZ_CHECK(e.letter == 'p' || e.letter == 'e');
        if (e.kind == BoardEvent::Kind::Error) FUZZ_CHECK(!e.message.empty() && e.message.size() < 300);
    }

    events.clear();
    now += kUploadSilenceMs;
    protocol.Tick(now, events);
    for (uint8_t b : {'\r', 'e', '2', '\r', '2', '6', '1', '\r', '6', '5', '5', '3', '5', '\r'})
        protocol.Feed(b, now, events);
    FUZZ_CHECK(!events.empty());
    const BoardEvent& last = events.back();
    FUZZ_CHECK(last.kind == BoardEvent::Kind::Upload && last.letter == 'e');
    FUZZ_CHECK((last.words == std::vector<uint16_t>{261, 65535}));
    return 0;
}
