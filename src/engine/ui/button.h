#pragma once

#include "engine/input/input.h"
#include "engine/ui/widget.h"

namespace engine {

class Button : public Control {
 public:
  static void Describe(Schema<Button>& schema);

  // Raised before the click of every button that is not silent.
  static inline Event<> onClickSound;
  // The running buttons that name a key.
  static std::span<Button* const> WithKeys();

  // Replaces the click handlers with one that lasts as long as `owner`.
  void SetOnClick(const Referent* owner, std::function<void()> handler);
  // What a tap does.
  void Click();
  bool IsPressed() const { return holders > 0; }
  bool HasKey(Key key) const { return std::ranges::count(keys, key) > 0; }
  std::span<const Key> Keys() const { return keys; }
  // Whether it sinks when pressed and swells under the mouse.
  void SetMoves(bool value) { Change(moves, value); }
  void SetSilent(bool value) { silent = value; }

  void Adjust(Appearance& appearance) const override;
  Rect HitArea() const override;
  void Hover(bool over) override;
  void Press(Vec2 point) override;
  void Release(bool tapped) override;

  Event<> onClick;
  // When the first finger or key takes hold, and when the last lets go.
  Event<> onPress;
  Event<> onRelease;

 private:
  // A value that eases between 0 and 1 on real time.
  class Glide {
   public:
    void To(float value, float seconds);
    float Value() const;

   private:
    float from = 0;
    float to = 0;
    float length = 1;
    double start = 0;
  };

  void OnEnable() override;
  void OnDisable() override;

  std::vector<Key> keys;
  Vec2 hitPadding;
  bool moves = true;
  bool greys = true;
  bool silent = false;
  int holders = 0;
  Glide sunk;
  Glide hovered;
};

}  // namespace engine
