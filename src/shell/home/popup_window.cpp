/*
 * Registers PopupWindow as a component; the counting is in its header.
 */
#include "shell/home/popup_window.h"

#include "engine/content/schema.h"

ENGINE_COMPONENT(PopupWindow);
