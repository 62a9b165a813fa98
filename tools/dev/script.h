#pragma once

#include "dev/game.h"
#include "dev/registry.h"

// Scripts play the game one step a line; docs/testing.md lists the steps.
namespace dev {

// A line's words after the step's name. Asking for one that is missing or of the wrong kind throws.
class Words {
 public:
  struct Word {
    std::string text;
    bool quoted = false;
  };

  explicit Words(std::vector<Word> words) : words(std::move(words)) {}

  int Count() const { return static_cast<int>(words.size()); }
  const std::string& operator[](int index) const;
  bool IsQuoted(int index) const { return index < Count() && words[index].quoted; }
  // The bare word `keyword` stands at `index`.
  bool Is(int index, std::string_view keyword) const;
  float Number(int index) const;
  // "on" or "off".
  bool Switch(int index) const;
  Words Rest() const { return Words({words.begin() + 1, words.end()}); }

 private:
  std::vector<Word> words;
};

using Step = std::function<void(Game&, const Words&)>;

Words SplitWords(std::string_view line);
void RunStep(Game& game, const Words& line);

// Plays a script from app start, in child processes. Without a folder for them, `shot` steps are passed over.
void PlayScript(const std::filesystem::path& file, GameOptions options,
                const std::optional<std::filesystem::path>& shotFolder);

}  // namespace dev
