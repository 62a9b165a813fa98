#pragma once

#include <string>
#include <string_view>

namespace engine {

// One bzip2 stream with blocks of 900 k.
std::string CompressBzip2(std::string_view bytes);
// At most `limit` bytes; fewer when the stream holds fewer. Throws DamagedStream.
std::string DecompressBzip2(std::string_view stream, size_t limit);

}  // namespace engine
