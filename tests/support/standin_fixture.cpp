#include "tests/support/standin_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/ipc/runtime_dir.h"

namespace vt_test {
namespace {

void SetEnv(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

void UnsetEnv(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

}  // namespace

IpcRuntimeFolder::IpcRuntimeFolder() {
  const char* old = std::getenv(plat::ipc::kRuntimeDirVariable);
  // Kept apart from the value, so that a variable that was set but empty is not taken for one that
  // was unset.
  hadEnv_ = old != nullptr;
  // Copied before the change below, since setting the variable may invalidate the pointer from
  // getenv.
  if (old) oldEnv_ = old;
  SetEnv(plat::ipc::kRuntimeDirVariable, dir_.path());
}

IpcRuntimeFolder::~IpcRuntimeFolder() {
  if (hadEnv_)
    SetEnv(plat::ipc::kRuntimeDirVariable, oldEnv_);
  else
    UnsetEnv(plat::ipc::kRuntimeDirVariable);
}

StandinFixture::StandinFixture() : StandinFixture(Options{}) {}

StandinFixture::StandinFixture(Options options) : options_(std::move(options)) {
  standin_ = std::make_unique<standin::Standin>(
      standin::StandinOptions{options_.endpoint, options_.title, options_.logBytes});
  if (options_.start) Start();
}

StandinFixture::~StandinFixture() {
  // The servers are stopped here, while the members, the runtime folder among them, are all still
  // alive.
  for (auto& s : extra_) s->Stop();
  standin_->Stop();
}

bool StandinFixture::Start() {
  std::string error;
  if (standin_->Start(&error)) return true;
  ADD_FAILURE() << "stand-in did not start: " << error;
  return false;
}

void StandinFixture::Stop() { standin_->Stop(); }

standin::Standin& StandinFixture::AddServer(const std::string& endpoint, const std::string& title) {
  // The servers are held by pointer, so a reference returned earlier stays valid when extra_
  // grows. A server that failed to start is kept and returned as well.
  extra_.push_back(std::make_unique<standin::Standin>(
      standin::StandinOptions{endpoint, title, options_.logBytes}));
  std::string error;
  if (!extra_.back()->Start(&error)) ADD_FAILURE() << "second stand-in did not start: " << error;
  return *extra_.back();
}

void StandinFixture::Seed(uint32_t offset, std::initializer_list<uint8_t> bytes) {
  Seed(offset, std::vector<uint8_t>(bytes));
}

void StandinFixture::Seed(uint32_t offset, const std::vector<uint8_t>& bytes) {
  standin_->Set(offset, bytes.data(), uint32_t(bytes.size()));
}

std::vector<std::string> StandinFixture::Records(const standin::LoggedExchange& x, bool withBytes) {
  std::vector<std::string> out;
  for (const auto& r : x.records) {
    char head[40];
    // An id of 1 is shown as R and any other as W. Offset 0x1278 with size 2 and id 1 gives "R
    // 1278/2"; the offset is hex, the size decimal.
    std::snprintf(head, sizeof head, "%c %04X/%u", r.id == 1 ? 'R' : 'W', r.offset, r.size);
    std::string s = head;
    if (withBytes) s += "=" + standin::HexBytes(r.bytes.data(), r.bytes.size());
    out.push_back(s);
  }
  return out;
}

void StandinFixture::Fault(const std::string& text) {
  auto f = standin::ParseFault(text);
  if (!f) {
    ADD_FAILURE() << "not a fault: " << text;
    return;
  }
  standin_->InjectFault(*f);
}

void StandinFixture::Fault(standin::FaultKind kind, uint32_t count, uint32_t value) {
  standin_->InjectFault({kind, count, value});
}

LinkLibrary::LinkLibrary(bool realSleeps) {
  const char* old = std::getenv("VELTRANE_LINK_SLEEPS");
  // The old value is saved first, then put back after the load whether or not that worked, so the
  // setting covers just the Load call.
  std::string saved = old ? old : "";
  if (!realSleeps) SetEnv("VELTRANE_LINK_SLEEPS", "off");
  if (!lib_.Load("zq.dll")) ADD_FAILURE() << "link library not loaded: " << lib_.Error();
  if (old)
    SetEnv("VELTRANE_LINK_SLEEPS", saved);
  else
    UnsetEnv("VELTRANE_LINK_SLEEPS");
}

}  // namespace vt_test
