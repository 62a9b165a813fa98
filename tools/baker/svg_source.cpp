/*
 * Turns an SVG file into one or more pictures to bake and draws them to pixels on request.
 * SvgSource::Read parses the root tag into a map, and the Take helpers remove the attributes they
 * understand, so a data- attribute still there at the end is a mistake in the file. The hash made
 * on the way covers the SVG, the files it links to and a variant's stylesheet. Render passes that
 * hash to Cached as the key and has rsvg-convert draw the PNG.
 */
#include "baker/svg_source.h"

#include <map>
#include <sstream>

#include "engine/core/error.h"

namespace baker {
namespace {

using engine::Error;
using Attributes = std::map<std::string, std::string>;

constexpr int kLargestSide = 4000;

// Reads a name up to the equals sign, then a quote character, then the value up to the same
// character, so either kind of quote works: width="64" height='32' gives 64 and 32. The loop ends
// when no quote follows.
Attributes RootAttributes(const std::string& svg) {
  const size_t start = svg.find("<svg");
  if (start == std::string::npos) throw Error("no <svg> element");
  std::istringstream tag(svg.substr(start + 4, svg.find('>', start) - start - 4));
  Attributes attributes;
  char quote = 0;
  for (std::string name; std::getline(tag, name, '=') >> quote;) {
    std::getline(tag, attributes[std::string(engine::Trim(name))], quote);
  }
  return attributes;
}

// Takes an attribute of `count` numbers out of `attributes`; none when it is absent.
std::vector<float> TakeNumbers(Attributes& attributes, const std::string& name, size_t count) {
  const auto found = attributes.extract(name);
  if (!found) return {};
  std::istringstream text(engine::Replace(engine::Replace(found.mapped(), ",", " "), "px", ""));
  std::vector<float> numbers(count);
  for (float& number : numbers) text >> number;
  // Too few numbers fail the stream, and anything left over counts as an error too, such as the %
  // of "100%".
  if (std::string rest; !text || text >> rest) throw Error("{} needs {} number(s)", name, count);
  return numbers;
}

float TakePositive(Attributes& attributes, const std::string& name, float fallback) {
  const std::vector<float> numbers = TakeNumbers(attributes, name, 1);
  const float value = numbers.empty() ? fallback : numbers[0];
  // The fallback is tested as well: with neither width nor viewBox it is the 0 that TakeFacts pads
  // the box with, and the file is refused.
  if (value <= 0) throw Error("needs a {} above 0", name);
  return value;
}

void TakeFacts(Attributes& attributes, SvgSource& source) {
  engine::BakedPicture& facts = source.facts;
  std::vector<float> box = TakeNumbers(attributes, "viewBox", 4);
  box.resize(4);
  facts.size = {TakePositive(attributes, "width", box[2]), TakePositive(attributes, "height", box[3])};
  facts.pixelsPerUnit = TakePositive(attributes, "data-ppu", facts.pixelsPerUnit);
  source.scale = TakePositive(attributes, "data-scale", 1);
  if (std::max(facts.size.x, facts.size.y) * source.scale > kLargestSide) {
    throw Error("bakes to more than {} pixels a side", kLargestSide);
  }
  if (const auto n = TakeNumbers(attributes, "data-slice", 4); !n.empty()) facts.slice = {n[0], n[1], n[2], n[3]};
  if (const auto n = TakeNumbers(attributes, "data-pivot", 2); !n.empty()) {
    // The file measures the pivot in units from the top left; the facts hold fractions with y
    // upwards. In a 200 by 100 picture, "50 25" becomes 0.25, 0.75.
    facts.pivot = {n[0] / facts.size.x, 1 - n[1] / facts.size.y};
  }
  if (const auto repeat = attributes.extract("data-repeat")) {
    if (repeat.mapped() != "x" && repeat.mapped() != "xy") throw Error("data-repeat is \"x\" or \"xy\"");
    facts.repeatX = true;
    facts.repeatY = repeat.mapped() == "xy";
  }
}

// The other files that `svg` draws from, joined.
std::string LinkedFiles(const fs::path& folder, const std::string& svg) {
  constexpr std::string_view kLink = "href=\"";
  std::set<std::string> names;
  for (size_t at = 0; (at = svg.find(kLink, at)) != std::string::npos;) {
    at += kLink.size();
    // Cuts off the fragment: "parts.svg#wheel" names parts.svg, and "#wheel" an empty name, which
    // is skipped below. The set reads a file once however often it is linked, in an order that
    // does not depend on the SVG.
    names.insert(svg.substr(at, svg.find_first_of("#\"", at) - at));
  }
  std::string joined;
  for (const std::string& name : names) {
    if (!name.empty() && !name.starts_with("data:")) joined += ReadFile(folder / name);
  }
  return joined;
}

}  // namespace

std::vector<SvgSource> SvgSource::Read(const fs::path& content, const fs::path& file) try {
  const std::string svg = ReadFile(file);
  Attributes attributes = RootAttributes(svg);
  SvgSource source{.file = file, .hash = Hash(svg + LinkedFiles(file.parent_path(), svg))};
  source.facts.path = file.lexically_relative(content).replace_extension().generic_string();
  TakeFacts(attributes, source);
  const auto styles = attributes.extract("data-variants");
  for (const auto& [name, value] : attributes) {
    if (name.starts_with("data-")) throw Error("unknown attribute {}", name);
  }
  if (!styles) return {source};

  std::vector<SvgSource> variants;
  for (const fs::path& stylesheet : FindFiles(content / styles.mapped(), ".css")) {
    SvgSource& variant = variants.emplace_back(source);
    variant.stylesheet = stylesheet;
    // Chained onto the shared hash, so a change to the SVG renews every variant and a change to
    // one stylesheet renews only its own.
    variant.hash = Hash(source.hash + ReadFile(stylesheet));
    variant.facts.path += "/" + stylesheet.stem().string();
  }
  if (variants.empty()) throw Error("no .css file in {}", styles.mapped());
  return variants;
} catch (const std::exception& error) {
  throw Error("{}: {}", file.string(), error.what());
}

Canvas SvgSource::Render() const try {
  return Canvas::LoadPng(Cached(hash, ".png", [&](const fs::path& png) {
    // At least one pixel: a side of 0.4 at scale 1 would otherwise round to 0.
    const auto pixels = [&](float side) { return std::to_string(std::max(1, engine::RoundToInt(side * scale))); };
    std::vector<std::string> command{"rsvg-convert", "-w", pixels(facts.size.x), "-h", pixels(facts.size.y),
                                     "-o",           png,  fs::absolute(file)};
    if (!stylesheet.empty()) command.insert(command.end(), {"--stylesheet", stylesheet});
    Run(command);
  }));
} catch (const std::exception& error) {
  throw Error("{}: {}", file.string(), error.what());
}

}  // namespace baker
