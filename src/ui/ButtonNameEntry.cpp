/*
 * Passes the click to the NameEntry that GetComponentInParent finds, where the flag picks Cancel
 * or Confirm; without one nothing happens.
 */
#include "ui/ButtonNameEntry.h"

#include "engine/core/GameObject.h"
#include "ui/NameEntry.h"

namespace Zolta {

void ButtonNameEntry::ClickMe() {
  NameEntry* entry = GetComponentInParent<NameEntry>();
  if (!entry) return;
  if (cancel) entry->Cancel();
  else entry->Confirm();
}

}  // namespace Zolta
