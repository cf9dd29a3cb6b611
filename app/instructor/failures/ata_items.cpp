/*
 * Raises and dismisses entries of the shared AtaItems table. Dismissing drops the flag alone, so
 * the texts and numbers stay until the next AddAtaItem overwrites them.
 */
#include "app/instructor/failures/ata_items.h"

#include <string>

#include "app/instructor/failures/failure_items_state.h"
#include "app/ui/pointer_state.h"

bool AddAtaItem(int16_t slot, std::string_view title, std::string_view choices,
                std::string_view message, double num1, double num2, double num3, double num4,
                int16_t arg1, int16_t arg2, double arg3, double value) {
  // Checked while still signed: cast to size_t first, -1 would become a huge index.
  if (slot < 0 || slot >= kAtaSlots) return false;
  AtaItem& item = AtaItems[static_cast<size_t>(slot)];
  item.Active = true;
  item.Title = std::string(title);
  item.Choices = std::string(choices);
  item.Message = std::string(message);
  item.Num1 = num1;
  item.Num2 = num2;
  item.Num4 = num3;
  item.Num3 = num4;
  item.Arg1 = arg1;
  item.Arg2 = arg2;
  item.Arg3 = arg3;
  item.Value = value;
  item.MouseX = MouseX;
  item.MouseY = MouseY;
  return true;
}

bool DismissAtaItem() {
  if (!AtaItems[1].Active) return false;
  AtaItems[1].Active = false;
  return true;
}
