/*
 * Exercises the engine's basic pieces without a running game: references, events, text, enum
 * names, numbers, dates and curves. The reference and event tests use a listener that writes into
 * a vector owned by the test, so the order of calls can be compared.
 */
#include <gmock/gmock.h>

#include "engine/core/curve.h"
#include "engine/core/enum.h"
#include "engine/core/event.h"
#include "engine/core/time.h"

namespace engine {
namespace {

using testing::ElementsAre;

// The record is held by reference, so it outlives a destroyed listener and keeps the calls of
// several listeners in one order.
struct Listener : Referent {
  explicit Listener(std::vector<int>& heard) : heard(heard) {}
  void Hear(int value) { heard.push_back(value); }
  void HearTwice(int value) { heard.push_back(2 * value); }
  std::vector<int>& heard;
};

TEST(Ref, TurnsFalseAndThrowsOnceItsTargetIsGone) {
  std::vector<int> heard;
  auto listener = std::make_unique<Listener>(heard);
  const Ref<Listener> ref = listener.get();
  EXPECT_TRUE(ref);
  listener.reset();
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->Hear(1), Error);
}

TEST(Event, RemovesByOwnerAndMethod) {
  std::vector<int> heard;
  Listener first(heard), second(heard);
  Event<int> event;
  event.Add(&first, &Listener::Hear);
  event.Add(&first, &Listener::HearTwice);
  event.Add(&second, &Listener::Hear);
  event.Remove(&first, &Listener::Hear);
  event.Raise(3);
  EXPECT_THAT(heard, ElementsAre(6, 3));
}

TEST(Event, SurvivesWhatItsHandlersDoDuringARaise) {
  std::vector<int> heard;
  Listener late(heard), steady(heard);
  auto doomed = std::make_unique<Listener>(heard);
  Event<int> event;
  event.Add([&](int) {
    event.Clear();
    event.Add(&late, &Listener::HearTwice);
    doomed.reset();
    throw Error("ends this handler only");
  });
  event.Add(doomed.get(), &Listener::HearTwice);
  event.Add(&steady, &Listener::Hear);
  // The steady listener still hears 1 although the list was cleared during the raise. The
  // destroyed one is passed over, and the late one joins only at the next raise, where it alone
  // turns 10 into 20.
  event.Raise(1);
  event.Raise(10);
  EXPECT_THAT(heard, ElementsAre(1, 20));
}

TEST(Text, CountsAndCutsInUtf16UnitsWithoutSplittingACharacter) {
  EXPECT_EQ(Utf16Length("Zoë😀"), 5);
  // The emoji takes two units, numbers 4 and 5, so a cut at 4 has to drop it whole.
  EXPECT_EQ(CutToUtf16Length("Zoë😀", 4), "Zoë");
  EXPECT_EQ(ToUpper("zoë дима"), "ZOË ДИМА");
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("a\xC3(\xED\xA0\x80")), "a\uFFFD(\uFFFD");
}

TEST(Enum, SpellsANameWhateverItsCaseAndDashes) {
  const std::tuple<std::string_view, std::string_view, bool> cases[] = {
      {"top-left", "TopLeft", true},
      {"top_left", "TopLeft", true},
      {"TOPLEFT", "TopLeft", true},
      {"-top-left-", "TopLeft", true},
      {"top", "TopLeft", false},
      {"top-left-x", "TopLeft", false},
      {"", "TopLeft", false},
      {"", "", false},
      {"-", "_", true},
  };
  for (const auto& [text, name, spells] : cases) EXPECT_EQ(detail::SpellsName(text, name), spells) << text;
}

TEST(Numbers, RoundToEvenAndSaturate) {
  EXPECT_EQ(RoundToInt(2.5f), 2);
  EXPECT_EQ(RoundToInt(3.5f), 4);
  EXPECT_EQ(RoundToInt(NAN), 0);
  EXPECT_EQ(TruncateToInt(-1e30f), INT_MIN);
  EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(Date::Max() + Duration::FromDays(1e30), Date::Max());
}

TEST(Date, ParsesZonesAndRefusesWhatIsNoDate) {
  Time::Start(Date(2024, 3, 5));
  Time::SetZone(Duration::FromHours(-8));
  EXPECT_EQ(Date::Parse("2024-03-05T10:00:00Z")->Ticks(), 638452296000000000);
  // 03:00 at +01:00 is 02:00 UTC, which is 18:00 on the day before at -8 hours.
  EXPECT_EQ(Date::Parse("2024-03-05T03:00:00.25+01:00")->ToString(), "2024-03-04T18:00:00");
  // Midnight UTC on Tuesday is still Monday afternoon in the zone set above.
  EXPECT_EQ(Date::Now().DayOfWeek(), 1);
  EXPECT_EQ(Date::Now().ToUtc(), Date(2024, 3, 5));
  for (const char* text : {"", "2023-02-29", "2024-03-05T24:00:00", "2024-03-05T10:00:00+1", "2024-3-5"}) {
    EXPECT_FALSE(Date::Parse(text)) << text;
  }
}

TEST(Curve, PassesThroughItsKeysWithoutOvershooting) {
  const Curve curve({{0, 0}, {0.2f, 1.2f}, {1, 1}});
  EXPECT_FLOAT_EQ(curve.Evaluate(0.2f), 1.2f);
  EXPECT_FLOAT_EQ(curve.Evaluate(7), 1);
  // The curve climbs steeply to 1.2 and then falls, where a plain smooth spline would swing above
  // the key.
  for (int step = 0; step <= 100; ++step) EXPECT_LE(curve.Evaluate(static_cast<float>(step) / 100), 1.2f);
}

}  // namespace
}  // namespace engine
