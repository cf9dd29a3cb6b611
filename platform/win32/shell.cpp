// Opening a document with the program Windows associates with it. The path
// goes to the shell as the one file to open, with no parameters and no
// command line built from it, so no character of it is interpreted.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "platform/shell.h"

namespace plat {
namespace {
std::vector<std::vector<std::string>>* gRecord = nullptr;

std::wstring Wide(const std::string& s) {
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), int(s.size()), nullptr, 0);
  std::wstring w(size_t(n > 0 ? n : 0), L'\0');
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, s.data(), int(s.size()), w.data(), n);
  return w;
}
}  // namespace

void SetShellOpenRecorder(std::vector<std::vector<std::string>>* record) { gRecord = record; }

bool ShellOpen(const std::string& path) {
  if (gRecord) {
    gRecord->push_back({"open", path});
    return true;
  }
  if (path.empty()) return false;
  // Shell extensions that open the file may need COM on this thread.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // Returns once the program is started, without a dialog of the shell's
  // own when no program is associated (the caller reports that).
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  const std::wstring file = Wide(path);
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  const bool ok = ShellExecuteExW(&info) != 0;
  if (SUCCEEDED(com)) CoUninitialize();
  return ok;
}

}  // namespace plat
