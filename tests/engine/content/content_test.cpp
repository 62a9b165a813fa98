/*
 * Checks the path from YAML text to live objects: expressions are filled in, templates are
 * expanded with parameters, children and changes, and fields and actions are bound to components.
 * Gadget is a component made for these tests, with one field for most kinds of value a schema can
 * read. Templates are offered under made-up paths, which also serve as file names in error
 * messages.
 */
#include "engine/content/schema.h"
#include "engine/content/substitute.h"
#include "engine/content/template.h"
#include "support/test_game.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Gadget : public Component {
 public:
  enum class Mode { Off, FullSpeed };

  static void Describe(Schema<Gadget>& schema) {
    schema.Optional("label", &Gadget::label)
        .Optional("mode", &Gadget::mode)
        .Optional("friend", &Gadget::other)
        .Optional("parts", &Gadget::parts)
        .Optional("pattern", &Gadget::pattern)
        .Optional("changed", &Gadget::changed)
        .Action("Add", &Gadget::Add);
  }
  // Takes one whole number, either written in the action's brackets or passed on from the event
  // that was raised.
  void Add(int amount) { total += amount; }

  std::string label;
  Mode mode = Mode::Off;
  Ref<Gadget> other;
  std::vector<Ref<Object>> parts;
  Ref<Template> pattern;
  Event<int> changed;
  int total = 0;
};
ENGINE_COMPONENT(Gadget);

// The text is parsed only when the template is asked for, so a syntax error appears at that point
// and not here. The lambda copies both strings because it outlives this call.
void Offer(const std::string& path, const std::string& yaml) {
  Assets::Offer(path, [=] { return std::make_unique<Template>(Node::Parse(yaml, path + ".yaml")); });
}

std::vector<std::string> NamesOf(const std::vector<Ref<Object>>& objects) {
  std::vector<std::string> names;
  for (const Ref<Object>& object : objects) names.push_back(object->Name());
  return names;
}

TEST(Content, Expressions) {
  const Scope scope{nullptr, {{"car", Node::Parse("{name: Scout, paints: [red, blue]}")}, {"n", Node::Parse("7")}}};
  // Row one: a text has no member Close, so ".Close" stays as written; "$$" gives one dollar sign
  // and "$4.99" is no name. Row two: 7 // 2 is 3, times -1.5 is -4.5, and the remainder of -1 by 4
  // is 3, not -1. Row three: index 7 - 6 picks the second paint. The last two rows show that a
  // missing member counts as false instead of failing, and that the branch not taken does no harm.
  const std::pair<const char*, const char*> cases[] = {
      {"$car.name.Close costs $$n or $4.99", "Scout.Close costs $n or $4.99"},
      {"$(n // 2 * -(1 + 0.5)) $(-1 % 4)", "-4.5 3"},
      {"$car.paints.(n - 6)/$(len(car.paints))", "blue/2"},
      {"$(car.extra.size or upper('none'))", "NONE"},
      {"$(car.extra if n != 7 or not car.name else max(n, 9))", "9"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Interpolate(Node().WithText(text), scope).Text(), expected);
}

// A copy would cost the memory of the whole tree for each object that a template stamps out.
TEST(Content, SubstitutionSharesWhatItLeavesAlone) {
  const Node source = Node::Parse("{fixed: {a: [1, 2], b: text}, given: [$n, 3]}");
  const Node done = Substitute(source, {nullptr, {{"n", Node::Parse("7")}}});
  EXPECT_FALSE(done.IsSame(source));
  // IsSame asks for the very same node, not an equal one. Only the path down to $n is rebuilt; its
  // untouched neighbours are shared, even inside the list that changed.
  EXPECT_TRUE(done["fixed"].IsSame(source["fixed"]));
  EXPECT_EQ(done["given"].Items()[0].Text(), "7");
  EXPECT_TRUE(done["given"].Items()[1].IsSame(source["given"].Items()[1]));
  EXPECT_TRUE(Substitute(source["fixed"], {}).IsSame(source["fixed"]));
  EXPECT_TRUE(WithoutKeys(source, {"other"}).IsSame(source));
}

TEST(Content, TemplatesTakeParametersChildrenAndChanges) {
  EmptyGame game;
  // Lid gives its Gadget a bare text, which is taken as the label. Children passed by the user of
  // the template land in Inside, the slot, and parts collects them together with the repeated
  // ones.
  Offer("test/box", R"(
params: {label: required, count: 2}
Gadget: {label: $label, parts: Inside/*}
children:
  - {name: Lid, Gadget: lid}
  - name: Inside
    slot: true
    children: [{repeat: {count: $count}, if: $(i != 1), name: Item$i}]
)");
  const Ref<Object> box = Spawn(
      "{use: test/box, with: {label: Hi, count: 3}, Gadget: {mode: full-speed}, children: [{name: Extra}],"
      " change: {Lid: {at: [1, 2], Gadget: {friend: ..}}}}");
  const Ref<Gadget> gadget = box->Get<Gadget>();
  EXPECT_EQ(gadget->label, "Hi");
  EXPECT_EQ(gadget->mode, Gadget::Mode::FullSpeed);
  // The given count 3 replaces the default 2, so i runs from 0 to 2 and the condition drops Item1.
  // Extra comes after the template's own children.
  EXPECT_THAT(NamesOf(gadget->parts), ElementsAre("Item0", "Item2", "Extra"));

  const Ref<Object> lid = Clone(*box->FindChild("Lid"), {});
  EXPECT_EQ(lid->Position(), (Vec2{1, 2}));
  EXPECT_EQ(lid->Get<Gadget>()->label, "lid");
  // The clone still points at the gadget of the original box, since that object lies outside the
  // copied tree.
  EXPECT_EQ(lid->Get<Gadget>()->other, gadget);
}

TEST(Content, ActionsReachTheNearestComponent) {
  EmptyGame game;
  const Ref<Object> root = Spawn(
      "children: [{name: A, Gadget: {changed: [Gadget.Add(100), B/Gadget.Add, hide(B)]}}, {name: B, Gadget: {}}]");
  // The written 100 takes the place of the raised 5 for A, while B's action has no argument and
  // receives the 5. Hiding B comes last in the list.
  root->Child(0)->Get<Gadget>()->changed.Raise(5);
  EXPECT_EQ(root->Child(0)->Get<Gadget>()->total, 100);
  EXPECT_EQ(root->Child(1)->Get<Gadget>()->total, 5);
  EXPECT_FALSE(root->Child(1)->IsActive());
}

TEST(Content, FaultsNameTheirFileAndLine) {
  EmptyGame game;
  Offer("test/strict", "params: {label: required}");
  // The empty message in the last case checks only the place of the error, not the parser's
  // wording.
  const std::pair<std::string, std::string> cases[] = {
      {"Widget: {}", "unknown component \"Widget\""},
      {"Gadget: {colour: red}", "unknown field \"colour\""},
      {"Gadget: {mode: slow}", "\"slow\" is none of Off, FullSpeed"},
      {"Gadget: {friend: Nobody}", "there is no object \"Nobody\""},
      {"Gadget: {friend: Twin}", "\"Twin\" could be"},
      {"Gadget: {pattern: no/such}", "there is no resource \"no/such\""},
      {"Gadget: {changed: Gadget.Explode}", "Gadget has no action \"Explode\""},
      {"Gadget: {changed: Gadget.Add(x)}", "\"x\" is not a whole number"},
      {"at: $where", "unknown name \"where\""},
      {"use: test/strict", "test/strict needs the parameter \"label\""},
      {"name: Again", "\"name\" is given twice"},
      {"layer: nowhere", "there is no layer \"nowhere\""},
      {"at: [1, }", ""},
  };
  for (int number = 0; const auto& [line, message] : cases) {
    const std::string path = Format("test/fault{}", number++);
    // The faulty line is the second one, which is why each message must say ":2:". The name above
    // it makes "name: Again" a duplicate, and the two Twins make that reference ambiguous.
    Offer(path, "name: Root\n" + line + "\nchildren: [{name: Twin}, {name: Twin}]");
    EXPECT_THAT([&] { Instantiate(path); }, ThrowsMessage<ContentError>(HasSubstr(path + ".yaml:2: " + message)));
  }
  // A failed template must leave no half-built objects behind in the scene.
  EXPECT_EQ(Object::Root().ChildCount(), 0);
}

}  // namespace
}  // namespace engine
