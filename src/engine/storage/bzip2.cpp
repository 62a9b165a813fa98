/*
 * Runs the bzip2 library over memory: compression fills one buffer of the largest size needed and
 * then trims it, while decompression unpacks pieces of up to 16384 bytes until the stream ends or
 * the limit is reached.
 */
#include "engine/storage/bzip2.h"

#include <bzlib.h>

#include <algorithm>
#include <memory>

#include "engine/storage/bytes.h"

namespace engine {

std::string CompressBzip2(std::string_view bytes) {
  std::string input(bytes);
  // The library's documented worst case.
  auto size = static_cast<unsigned>(input.size() + input.size() / 100 + 600);
  std::string stream(size, '\0');
  const int status = BZ2_bzBuffToBuffCompress(stream.data(), &size, input.data(), input.size(), 9, 0, 0);
  if (status != BZ_OK) throw Error("bzip2 cannot compress: error {}", status);
  stream.resize(size);
  return stream;
}

std::string DecompressBzip2(std::string_view stream, size_t limit) {
  bz_stream state{.next_in = const_cast<char*>(stream.data()), .avail_in = static_cast<unsigned>(stream.size())};
  if (BZ2_bzDecompressInit(&state, 0, 0) != BZ_OK) throw Error("bzip2 cannot start");
  const std::unique_ptr<bz_stream, decltype(&BZ2_bzDecompressEnd)> cleanup(&state, BZ2_bzDecompressEnd);
  std::string bytes;
  char buffer[16384];
  for (int status = BZ_OK; status == BZ_OK && bytes.size() < limit;) {
    state.next_out = buffer;
    // With a limit of 20000, a full first piece leaves room for 3616 bytes in the second.
    state.avail_out = std::min(sizeof buffer, limit - bytes.size());
    status = BZ2_bzDecompress(&state);
    if (status != BZ_OK && status != BZ_STREAM_END) throw DamagedStream("it is not sound bzip2");
    // The whole input is there from the start, so success without output means that it ran out
    // before the end of the stream.
    if (status == BZ_OK && state.next_out == buffer) throw DamagedStream("it ends too early");
    bytes.append(buffer, state.next_out);
  }
  return bytes;
}

}  // namespace engine
