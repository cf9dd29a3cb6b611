/*
 * Replaces the current page name without checking that the page exists.
 */
#include "app/core/page_change.h"

#include "app/core/startup_state.h"

void GoToPage(std::string name) {
  CurrentPage = std::move(name);
}
