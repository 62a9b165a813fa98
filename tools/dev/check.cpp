#include "engine/core/text.h"
