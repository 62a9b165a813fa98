#include "engine/render/bitmap.h"
#include "engine/render/graphics.h"
#include "engine/scene/object.h"
#include "engine/storage/prefs.h"
#include "shell/paint_shop/skin_buttons.h"
#include "support/test_game.h"

namespace {

using engine::Object;

// The paint list as the player sees it.
std::string ShownCards() {
  const engine::Rect rect = Object::Find("Catalogue")->WorldRect();
  const engine::Bitmap shot = engine::Graphics::Capture();
  return shot
      .Crop(static_cast<int>(rect.min.x), shot.Height() - static_cast<int>(rect.max.y), static_cast<int>(rect.Size().x),
            static_cast<int>(rect.Size().y))
      .EncodePng();
}

// A paint too dear for the player goes into the cart; BUY opens the store. Coming back, by the store's back or by
// the top bar, shows the cards as they were left: the paint framed, with its cart and without its lock.
TEST(PaintShop, ComingBackShowsTheCardsAsTheyWereLeft) {
  TestGame game({.display = engine::Display::Offscreen});
  for (const char* key : {"PolicyAccepted", "tutorial show", "is_first_bonus aa", "UpgradeTutorialPanelShown"}) {
    engine::Prefs::SetInt(key, 1);
  }
  engine::Prefs::SetString("UserName", "Ana");
  engine::Prefs::SetInt("Coins", 1000);
  game.Do("wait scene Home");
  game.Do("call HomeManager.OpenGarage(true)");
  game.Do("tap \"PAINT SHOP\"");
  game.Do("wait \"DONE\"");
  Object::Find("Paint 3")->Get<PaintButton>()->OnClick();
  game.Do("wait 1");
  const engine::Ref<Object> cart = Object::Find("Paint 3")->FindChild("Cart");
  ASSERT_TRUE(cart->IsActive());
  const std::string left = ShownCards();

  for (const char* leave : {"tap SkinConfirm/Buy", "tap TopBar/StoreButton"}) {
    SCOPED_TRACE(leave);
    if (leave == std::string_view("tap SkinConfirm/Buy")) game.Do("tap Checkout");
    game.Do(leave);
    game.Do("wait 1");
    game.Do("expect no \"DONE\"");
    game.Do("key Escape");
    game.Do("wait \"BUY\"");
    game.Do("wait 1");
    const engine::Ref<Object> card = Object::Find("Paint 3");
    EXPECT_TRUE(card->FindChild("Cart")->IsActive());
    EXPECT_FALSE(card->FindChild("Lock")->IsActive());
    EXPECT_TRUE(card->FindChild("Frame")->IsActive());
    EXPECT_TRUE(ShownCards() == left);
  }
}

}  // namespace
