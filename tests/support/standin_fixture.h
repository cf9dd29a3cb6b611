// In-process stand-in for tests, with an IPC runtime folder of its own.
//
// While a StandinFixture lives, VELTRANE_IPC_DIR names its folder, so the link
// library (and anything else that looks for the interface module) finds this
// stand-in and no other; tests running in parallel never meet. The stand-in
// serves on its own thread; the test thread seeds offsets, injects faults and
// reads the exchange log, which holds every exchange by the time the client's
// call has returned.
//
//   vt_test::StandinFixture sim;                 // started, "UIPCMAIN"
//   sim.SeedValue<uint16_t>(0x1278, 1);
//   vt_test::LinkLibrary zq;                     // libzq.so, as the program loads it
//   auto init = zq.fn<int32_t(const double*)>("fsInitialize");
//   sim.Fault("timeout 1");
//   auto x = sim.LastExchange();                 // records, bytes, reply
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/library.h"
#include "standin/standin.h"
#include "tests/support/temp_folder.h"

namespace vt_test {

// A fresh IPC runtime folder named by VELTRANE_IPC_DIR for the object's life
// (the variable's old value comes back afterwards).
class IpcRuntimeFolder {
 public:
  IpcRuntimeFolder();
  ~IpcRuntimeFolder();
  IpcRuntimeFolder(const IpcRuntimeFolder&) = delete;
  IpcRuntimeFolder& operator=(const IpcRuntimeFolder&) = delete;
  const std::string& path() const { return dir_.path(); }

 private:
  TempFolder dir_;
  bool hadEnv_ = false;
  std::string oldEnv_;
};

class StandinFixture {
 public:
  struct Options {
    std::string endpoint = "UIPCMAIN";  // "FS98MAIN" for the fallback
    std::string title = "Veltrane stand-in";
    bool start = true;     // start serving at construction
    bool logBytes = true;  // keep record bytes in the log
  };

  StandinFixture();
  explicit StandinFixture(Options options);
  ~StandinFixture();
  StandinFixture(const StandinFixture&) = delete;
  StandinFixture& operator=(const StandinFixture&) = delete;

  // Starts (or restarts after Stop) serving; false when the endpoint could
  // not be taken (the reason goes to the test's output).
  bool Start();
  void Stop();
  standin::Standin& server() { return *standin_; }
  const std::string& runtimeDir() const { return dir_.path(); }
  // A further server in the same folder (e.g. "FS98MAIN" beside "UIPCMAIN"),
  // started, owned and stopped by the fixture.
  standin::Standin& AddServer(const std::string& endpoint, const std::string& title);

  // Offset space.
  void Seed(uint32_t offset, std::initializer_list<uint8_t> bytes);
  void Seed(uint32_t offset, const std::vector<uint8_t>& bytes);
  template <class T>
  void SeedValue(uint32_t offset, T value) {
    standin_->SetValue(offset, value);
  }
  std::vector<uint8_t> Read(uint32_t offset, uint32_t size) { return standin_->Get(offset, size); }
  template <class T>
  T ReadValue(uint32_t offset) {
    return standin_->GetValue<T>(offset);
  }

  // Exchange log.
  std::vector<standin::LoggedExchange> Log() const { return standin_->Log(); }
  standin::LoggedExchange LastExchange() const { return standin_->LastExchange(); }
  uint64_t ExchangeCount() const { return standin_->ExchangeCount(); }
  void ClearLog() { standin_->ClearLog(); }
  std::vector<std::string> BlockNames() const { return standin_->BlockNames(); }
  // The records of an exchange as short texts, in block order: "W 0BE8/2",
  // "R 0560/36"; with bytes, "W 0BE8/2=FF3F" (hex, in offset order).
  static std::vector<std::string> Records(const standin::LoggedExchange& x, bool withBytes = false);

  // Faults: "timeout 3", "late", "reply 0", "reply 2 4", "drop", "corrupt", "refuse 2".
  void Fault(const std::string& text);
  void Fault(standin::FaultKind kind, uint32_t count = 1, uint32_t value = 0);
  void DropConnections() { standin_->DropConnections(); }

 private:
  Options options_;
  IpcRuntimeFolder dir_;
  std::unique_ptr<standin::Standin> standin_;
  std::vector<std::unique_ptr<standin::Standin>> extra_;
};

// The link library loaded as the program loads it: "zq.dll", i.e. libzq.so
// from the executable's own folder. Unloaded with the object, so each
// LinkLibrary starts from the library's load-time state. Unless asked to
// keep them, the poll's fixed sleeps are switched off (VELTRANE_LINK_SLEEPS).
class LinkLibrary {
 public:
  explicit LinkLibrary(bool realSleeps = false);
  ~LinkLibrary() = default;
  bool ok() const { return lib_.loaded(); }
  const std::string& error() const { return lib_.Error(); }
  // The export of that name as a function pointer, or nullptr.
  template <class Sig>
  Sig* fn(const char* name) {
    return reinterpret_cast<Sig*>(lib_.Function(name));
  }
  void Unload() { lib_.Unload(); }
  const std::string& path() const { return lib_.Path(); }

 private:
  plat::SharedLibrary lib_;
};

}  // namespace vt_test
