#include "app/core/settings_read_state.h"

bool SettingsRecordRead = false;
bool SettingsFileRead = false;

void ResetSettingsReadState() {
  SettingsRecordRead = false;
  SettingsFileRead = false;
}
