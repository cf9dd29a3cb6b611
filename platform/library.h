// Shared libraries and the program's own executable: where it lies, its
// name, its command line, and loading a library that ships beside it.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The build for Windows: texts that tell the user what to do name that
// system's ways.
#ifdef _WIN32
inline constexpr bool kWindowsBuild = true;
#else
inline constexpr bool kWindowsBuild = false;
#endif

// Full path of the running executable (symbolic links resolved), e.g.
// "/opt/veltrane/bin/zqInst".
std::string ExePath();
// Its folder without a trailing "/", e.g. "/opt/veltrane/bin".
std::string ExeFolder();
// Its file name, e.g. "zqInst" (or "Name.exe" for a program named so): the
// name it was started by when SetInvokedName was given one, so that a link
// named after an edition starts that edition; the folder stays the real one.
std::string ExeName();
void SetInvokedName(std::string_view argv0);
// Its file name without the extension (after the last "."), e.g. "zqInst";
// the program's base name for its run log and its edition.
std::string ExeBaseName();
// Makes the functions above report path instead of the real executable
// (tests of the edition choice and the run log's name); "" undoes it.
void SetExePathOverride(std::string path);

// The command line as one text: the arguments after the program name,
// joined by single blanks ("hwnd=3412 hdc=77").
std::string CommandLineText(int argc, const char* const* argv);

// File name a Windows library name stands for here: "zq.dll" -> "libzq.so".
// A name without ".dll" gets "lib" and ".so" around it as it stands.
std::string LibraryFileName(std::string_view windowsName);

// A shared library loaded from the executable's own folder only: never the
// working folder, never a search path, so that a file dropped into the
// working folder can not stand in for it.
class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&& other) noexcept;

  // Loads ExeFolder() + "/" + LibraryFileName(windowsName). False when it is
  // missing or cannot be loaded; Error() then says why.
  bool Load(std::string_view windowsName);
  // Loads a library by its full path (tests; the exe-folder rule is Load's).
  bool LoadPath(const std::string& path);
  // The address of an exported function, or nullptr (Error() says why).
  void* Function(const char* name);
  template <class Fn>
  Fn FunctionAs(const char* name) {
    return reinterpret_cast<Fn>(Function(name));
  }
  void Unload();
  bool loaded() const { return handle_ != nullptr; }
  const std::string& Error() const { return error_; }
  // The file that was loaded (or tried last).
  const std::string& Path() const { return path_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
  std::string path_;
};

}  // namespace plat
