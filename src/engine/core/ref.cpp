/*
 * Allocates and frees the shared state, which outlives its Referent until the last handle lets go.
 */
#include "engine/core/ref.h"

#include "engine/core/error.h"

namespace engine::detail {

Lifeline Lifeline::New() {
  Lifeline lifeline;
  lifeline.state = new State;
  return lifeline;
}

void Lifeline::Free(State* state) { delete state; }

void ThrowEmptyRef() { throw Error("use of a reference that is empty or whose target is destroyed"); }

}  // namespace engine::detail
