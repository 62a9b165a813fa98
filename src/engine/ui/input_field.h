#pragma once

#include "engine/ui/widget.h"

namespace engine {

class Text;

// One line of typed text. Taking the focus selects all of it, so that typing replaces it.
class InputField : public Control {
 public:
  static void Describe(Schema<InputField>& schema);

  // The field that gets the keyboard, if any.
  static Ref<InputField> Focused();

  std::string GetText() const { return EncodeUtf8(characters); }
  // Raises onChange when the text differs.
  void SetText(std::string_view text);
  // In UTF-16 units; 0 is no limit.
  void SetCharacterLimit(int units) { limit = units; }
  void Focus();
  // Applies this frame's keys and typed text.
  void ReadKeyboard();

  void Paint(Painter& painter, const Appearance& appearance) const override;
  void Press(Vec2 point) override;

  Event<const std::string&> onChange;
  Event<> onSubmit;

 private:
  void OnEnable() override;
  void OnDisable() override;

  // Puts as much of `text` as the limit allows in the place of the characters from `begin` to `end`.
  void Replace(int begin, int end, std::string_view text);
  void MoveCaret(int index);
  void Show();

  Ref<Text> label;
  Ref<Object> placeholder;
  Color selectionColor;
  int limit = 0;
  bool takesFocus = false;
  std::u32string characters;
  int caret = 0;
  bool allSelected = false;
  double blinkStart = 0;
};

}  // namespace engine
