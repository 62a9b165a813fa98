#pragma once

#include <cstdlib>
#include <fstream>

#include "dev/process.h"
#include "engine/core/paths.h"
#include "engine/core/text.h"

// A content folder of a test's own, and the real baker to bake it.
class TestArt {
 public:
  std::filesystem::path Content() const { return folder.Path() / "content"; }
  std::filesystem::path Baked() const { return folder.Path() / "baked"; }

  void Write(const std::string& file, const std::string& text) const {
    std::filesystem::create_directories((Content() / file).parent_path());
    std::ofstream(Content() / file) << text;
  }
  void Svg(const std::string& path, const std::string& attributes, const std::string& shapes) const {
    Write(path + ".svg", engine::Format("<svg xmlns='http://www.w3.org/2000/svg' {}>{}</svg>", attributes, shapes));
  }

  // Ground of one dark red, repeating both ways, with blue pebbles: one in the middle of its 200 pixels, and one that
  // lies across its left and right edges.
  void PebbledGround(const std::string& path) const {
    Svg(path, "width='200' height='200' data-repeat='xy'",
        "<rect width='200' height='200' fill='#800000'/><circle cx='100' cy='100' r='20' fill='#00F'/>"
        "<circle cy='50' r='15' fill='#00F'/><circle cx='200' cy='50' r='15' fill='#00F'/>");
  }

  // What the baker complained of; empty when it succeeded.
  std::string Bake() const {
    const std::string command =
        engine::Format("cd '{0}' && XDG_CACHE_HOME='{0}' '{1}/../gravelo-bake' pictures content baked 2>errors",
                       folder.Path().string(), std::filesystem::canonical(engine::Paths::Baked()).string());
    if (std::system(command.c_str()) == 0) return "";
    std::ifstream errors(folder.Path() / "errors");
    return "failed: " + std::string(std::istreambuf_iterator<char>(errors), {});
  }

 private:
  dev::TemporaryFolder folder;
};
