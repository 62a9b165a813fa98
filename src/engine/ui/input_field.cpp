/*
 * Edits one line of text, held as code points, with either a caret or everything selected. One
 * field at a time is the focused one, and only that one paints a caret or selection. ReadKeyboard
 * and SetText change the text through Replace, which filters and limits it, updates caret and
 * label, and then raises onChange.
 */
#include "engine/ui/input_field.h"

#include "engine/content/schema.h"
#include "engine/input/input.h"
#include "engine/render/painter.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kCaretWidth = 4;

Ref<InputField> focused;

}  // namespace

ENGINE_COMPONENT(InputField);

void InputField::Describe(Schema<InputField>& schema) {
  schema.Field("label", &InputField::label)
      .Optional("placeholder", &InputField::placeholder)
      .Optional("selectionColor", &InputField::selectionColor)
      .Optional("limit", &InputField::limit)
      .Optional("takesFocus", &InputField::takesFocus)
      .Optional("onChange", &InputField::onChange)
      .Optional("onSubmit", &InputField::onSubmit)
      .Inherit<Control>();
}

Ref<InputField> InputField::Focused() { return focused; }

void InputField::OnEnable() {
  Show();
  if (takesFocus) Focus();
}

void InputField::OnDisable() {
  // Another field may have taken the focus already, and must keep it.
  if (focused == this) focused = nullptr;
  MarkOwnerChanged();
}

void InputField::Focus() {
  // The field that loses the focus has to be painted again without its caret.
  if (focused) focused->MarkOwnerChanged();
  focused = this;
  // The caret blinks: while it has the focus it is painted afresh.
  RepaintFor(std::numeric_limits<double>::infinity());
  MoveCaret(Count(characters));
  // Set after MoveCaret, which clears it.
  allSelected = true;
}

void InputField::Press(Vec2 point) { focused == this ? MoveCaret(label->CaretAt(point)) : Focus(); }

void InputField::SetText(std::string_view text) {
  Replace(0, Count(characters), text);
  allSelected = true;
}

void InputField::MoveCaret(int index) {
  caret = Clamp(index, 0, Count(characters));
  allSelected = false;
  // Restarting the blink shows the caret at once after a move.
  blinkStart = Time::Real();
}

void InputField::Replace(int begin, int end, std::string_view text) {
  const std::u32string before = characters;
  characters.erase(begin, end - begin);
  std::u32string added = DecodeUtf8(text);
  std::erase_if(added, [](char32_t character) { return character < ' ' || character == 0x7F; });
  // The replaced text is already erased, so only what stays counts: with a limit of 10 and 8 units
  // kept, 5 typed letters are cut to 2.
  if (limit > 0) added = DecodeUtf8(CutToUtf16Length(EncodeUtf8(added), limit - Utf16Length(GetText())));
  characters.insert(begin, added);
  MoveCaret(begin + Count(added));
  Show();
  if (characters != before) onChange.Raise(GetText());
}

void InputField::ReadKeyboard() {
  const int length = Count(characters);
  // Without a selection both ends are the caret. In "abc" with the caret at 1, Backspace erases 0
  // to 1 and Delete 1 to 2; with all selected, either erases 0 to 3.
  const int begin = allSelected ? 0 : caret, end = allSelected ? length : caret;
  if (Input::WasStruckWithControl(Key::A)) {
    allSelected = true;
  } else if (!Input::TypedText().empty()) {
    Replace(begin, end, Input::TypedText());
  } else if (Input::WasStruck(Key::Backspace)) {
    Replace(std::max(begin - 1, 0), end, "");
  } else if (Input::WasStruck(Key::Delete)) {
    Replace(begin, std::min(end + 1, length), "");
  } else if (Input::WasStruck(Key::Left)) {
    MoveCaret(begin - 1);
  } else if (Input::WasStruck(Key::Right)) {
    MoveCaret(end + 1);
  } else if (Input::WasStruck(Key::Home)) {
    MoveCaret(0);
  } else if (Input::WasStruck(Key::End)) {
    MoveCaret(length);
  }
  // Outside the chain, so that text typed in the same frame is in place before onSubmit.
  if (Input::WentDown(Key::Enter)) onSubmit.Raise();
}

void InputField::Show() {
  label->SetText(GetText());
  if (placeholder) placeholder->SetActive(characters.empty());
}

void InputField::Paint(Painter& painter, const Appearance& appearance) const {
  if (focused != this) return;
  // The label gives the caret's rectangles in its own space, hence its transform and not this
  // object's.
  const Affine transform = appearance.motion * label->Owner().WorldTransform();
  const Vec2 margin{kCaretWidth / 2, 0};
  if (allSelected && !characters.empty()) {
    const Rect selection{label->Caret(0).min, label->Caret(Count(characters)).max};
    painter.Fill(transform, selection.Grown(margin), selectionColor * appearance.tint);
  } else if (std::fmod(Time::Real() - blinkStart, 1) < 0.6) {
    painter.Fill(transform, label->Caret(caret).Grown(margin), label->GetColor() * appearance.tint);
  }
}

}  // namespace engine
