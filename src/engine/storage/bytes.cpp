/*
 * A text is stored as its length in groups of seven bits and then its bytes; reading goes through
 * Take, which returns views into the source, not copies.
 */
#include "engine/storage/bytes.h"

namespace engine {

std::string_view ByteReader::ReadText() {
  size_t length = 0;
  for (int shift = 0; shift <= 28; shift += 7) {
    const auto group = Read<uint8_t>();
    length |= size_t{group & 0x7Fu} << shift;
    if (group < 0x80) return Take(length);
  }
  throw DamagedStream("the length of a text does not end");
}

std::string_view ByteReader::Take(size_t count) {
  if (count > rest.size()) throw DamagedStream("it ends too early");
  const std::string_view taken = rest.substr(0, count);
  rest.remove_prefix(count);
  return taken;
}

void ByteWriter::WriteText(std::string_view text) {
  size_t length = text.size();
  // The high bit says that another group follows: 300 becomes 0xAC 0x02.
  for (; length >= 0x80; length >>= 7) Write<uint8_t>(length | 0x80);
  Write<uint8_t>(length);
  bytes += text;
}

}  // namespace engine
