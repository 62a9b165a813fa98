#include "platform/analytics_sink.h"

#include <fstream>

#include "engine/core/date.h"
#include "engine/core/paths.h"
#include "engine/storage/json.h"

namespace platform {
namespace {

// A full file becomes "<name>.old", in place of the one before.
constexpr std::streamoff kFullSize = 256 << 10;

class FileSink : public AnalyticsSink {
 public:
  explicit FileSink(const char* fileName) : fileName(fileName) {}

  void Start(const Options& options) override {
    const auto flag = [](bool on) { return on ? "True" : "False"; };
    Record("Session_start", {{"crashReports", flag(options.crashReports)},
                             {"logLevel", options.logLevel},
                             {"location", flag(options.location)}});
  }

  // Usage figures are not worth an error: a line that cannot be written is dropped.
  void Record(std::string_view event, const Parameters& parameters) override {
    const std::filesystem::path file = engine::Paths::Data() / fileName;
    std::ofstream out(file, std::ios::app);
    out << engine::Date::UtcNow().ToString() << ' ' << event;
    for (const auto& [name, value] : parameters) out << ' ' << name << '=' << engine::ToJson(value);
    out << std::endl;
    std::error_code ignored;
    if (out.tellp() >= kFullSize) std::filesystem::rename(file, file.string() + ".old", ignored);
  }

 private:
  const char* fileName;
};

}  // namespace

AnalyticsSink& AnalyticsSink::First() {
  static FileSink sink("analytics-1.log");
  return sink;
}

AnalyticsSink& AnalyticsSink::Second() {
  static FileSink sink("analytics-2.log");
  return sink;
}

}  // namespace platform
