/*
 * Runs request and reply exchanges over one serial port, driven by polling. Each CommTime_Tick
 * adds what arrived to RxBuffer; the first tick that adds nothing ends the burst, which either
 * raises DataArrived or is searched for the awaited text. WriteAndWaitFor starts an exchange and
 * the ticks carry it on, through Repeat if need be, until SendAndReceived reports the end. InitCom
 * has to succeed first, since reads and writes need its handle.
 */
#include "app/core/serial_port_control.h"

#include <cerrno>

#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "platform/message_box.h"
#include "platform/serial_port.h"

namespace {

constexpr int32_t kPiece = 255;  // bytes per write

int16_t StoredInt(const ARCComm::StoredProperties& stored, const char* key, int16_t fallback) {
  auto it = stored.find(key);
  if (it == stored.end()) return fallback;
  auto v = CIntChecked(Val(it->second));
  return v ? *v : fallback;
}

std::string StoredText(const ARCComm::StoredProperties& stored, const char* key,
                       const char* fallback) {
  auto it = stored.find(key);
  return it == stored.end() ? fallback : it->second;
}

void Message(const std::string& text) {
  plat::MessageBox(text, BaseName.empty() ? "Veltrane" : BaseName, plat::kMbOk);
}

}  // namespace

ARCComm::ARCComm() = default;

ARCComm::ARCComm(const StoredProperties& stored)
    : PortName(StoredText(stored, "ComName", "Com2:")),
      PortSettings(StoredText(stored, "ComSettings", "38400,N,8,1")),
      PollInterval(StoredInt(stored, "IntervalValue", 500)),
      RetryLimit(StoredInt(stored, "SendAndWaitRetries", 10)),
      RxLimit(StoredInt(stored, "MaxChars", 255)) {}

ARCComm::~ARCComm() { FinCom(); }

// Taking the text also makes room again under RxLimit.
std::string ARCComm::GetData() {
  std::string out;
  out.swap(RxBuffer);
  return out;
}

bool ARCComm::WriteData(const std::string& textWrite) { return WritePort(textWrite); }

bool ARCComm::WriteAndWaitFor(const std::string& textToWrite, const std::string& textToWaitFor) {
  // Copies first: the repetition passes this control's own fields.
  const std::string awaited = textToWaitFor;
  LastSent = textToWrite;
  AwaitedText = awaited;
  if (WritePort(LastSent)) {
    Waiting = true;
  } else {
    // A failed write ends the exchange here, without waiting for a tick. The fields are cleared
    // before the event, so a handler may start a new exchange from within it.
    Waiting = false;
    LastSent.clear();
    AwaitedText.clear();
    if (SendAndReceived) SendAndReceived("", "", awaited);
  }
  return false;
}

bool ARCComm::InitCom(std::string& comNumber, std::string& comSettings) {
  if (PortOpen) FinCom();
  if (comNumber == "ComX:") comNumber = PortName;
  if (comSettings == "X") comSettings = PortSettings;
  // The last character is cut whatever it is, so the name must end in its colon. The caller's
  // string is overwritten even when opening fails; set it again before another call.
  std::string device = "\\\\.\\" + comNumber.substr(0, comNumber.empty() ? 0 : comNumber.size() - 1);
  comNumber = device;

  int error = 0;
  PortHandle = plat::SerialOpen(device, &error);
  if (PortHandle < 0) {
    PortHandle = -1;
    return false;
  }
  // Captures error by reference, so the message shows the code of the step that has just failed.
  auto fail = [&](const std::string& text) {
    Message(text + " Error: " + std::to_string(error));
    plat::SerialClose(PortHandle);
    PortHandle = -1;
    return false;
  };
  plat::SerialTimeouts timeouts;
  timeouts.readIntervalMs = 100;
  timeouts.readPerByteMs = 1;
  timeouts.readConstantMs = 1;
  timeouts.writePerByteMs = 1;
  timeouts.writeConstantMs = 1;
  if (!plat::SerialSetTimeouts(PortHandle, timeouts, &error)) {
    return fail("Unable to set timeouts for port " + device);
  }
  plat::SerialSettings settings;
  if (!plat::ParseSerialSettings(comSettings, settings)) {
    // The parser hands back no error code, so one is supplied for the message.
    error = EINVAL;
    return fail("Unable to build Comm DCB " + comSettings);
  }
  if (!plat::SerialApplySettings(PortHandle, settings, &error)) {
    return fail("Unable to set Comm DCB " + comSettings);
  }
  DeviceName = device;
  PortLost = false;
  PortOpen = true;
  return true;
}

void ARCComm::CommTime_Tick() {
  std::string chunk = ReadPort();
  // Tested before the chunk is added, so the buffer may pass the limit: with RxLimit 255 and 254
  // bytes held, a whole chunk still goes in. At the limit the next chunk is dropped and the tick
  // continues as if the burst had ended. Zero or less means no limit.
  bool room = RxLimit <= 0 || RxBuffer.size() < static_cast<size_t>(RxLimit);
  if (!chunk.empty() && room) {
    RxBuffer += chunk;
    Receiving = true;
    return;
  }
  if (Receiving) {
    // The burst has ended: evaluate it.
    FlushPort();
    Receiving = false;
    if (!Waiting) {
      if (DataArrived) DataArrived();
    } else if (RxBuffer.find(AwaitedText) != std::string::npos) {
      RetryCount = 0;
      Waiting = false;
      // Copies, because a handler that starts the next exchange overwrites these fields while it
      // still holds the references.
      const std::string sent = LastSent, received = RxBuffer, awaited = AwaitedText;
      if (SendAndReceived) SendAndReceived(sent, received, awaited);
      RxBuffer.clear();
    } else {
      // RxBuffer is kept, so an answer split over two bursts can still match.
      Repeat();
    }
  } else if (Waiting) {
    Repeat();
  }
}

// The count is checked after sending: with RetryLimit 10 and a count from 0, the eleventh repeat
// still goes out and the exchange then fails at once, without a tick to answer it.
void ARCComm::Repeat() {
  ++RetryCount;
  WriteAndWaitFor(std::string(LastSent), std::string(AwaitedText));
  if (RetryCount > RetryLimit) {
    RetryCount = 0;
    Waiting = false;
    const std::string awaited = AwaitedText;
    if (SendAndReceived) SendAndReceived("", "", awaited);
  }
}

int32_t ARCComm::FinCom() {
  PortOpen = false;
  if (PortHandle < 0) return 0;
  bool closed = plat::SerialClose(PortHandle);
  PortHandle = -1;  // forgotten: a second close must not hit a reused descriptor
  return closed ? 1 : 0;
}

// An open port is not touched; the new name counts when InitCom is next called with "ComX:".
void ARCComm::ComPort(const std::string& value) {
  PortName = value;
  if (PropertyChanged) PropertyChanged("ComPort");
}

void ARCComm::ComSettings(const std::string& value) {
  PortSettings = value;
  if (PropertyChanged) PropertyChanged("ComSettings");
}

void ARCComm::IntervalVal(int16_t value) {
  PollInterval = value;
  if (PropertyChanged) PropertyChanged("IntervalVal");
}

std::string ARCComm::ReadPort() {
  std::string out;
  if (PortHandle < 0) return out;
  char buf[6];
  int error = 0;
  int32_t n = plat::SerialRead(PortHandle, buf, 1, &error);
  // Reads on until a call gives nothing or fails; bytes gathered before a failure are still
  // returned.
  while (n > 0) {
    out.append(buf, static_cast<size_t>(n));
    n = plat::SerialRead(PortHandle, buf, 5, &error);
  }
  if (n < 0) ReportLost(error);
  return out;
}

bool ARCComm::WritePort(const std::string& text) {
  if (text.size() > static_cast<size_t>(kPiece)) {
    bool first = WritePort(text.substr(0, kPiece));
    // Sent even when the first piece failed. 600 bytes go out as 255, 255 and 90.
    bool rest = WritePort(text.substr(kPiece));
    return first && rest;
  }
  int32_t written = 0;
  if (PortHandle >= 0 && !text.empty()) {
    int error = 0;
    written = plat::SerialWrite(PortHandle, text.data(), static_cast<int32_t>(text.size()), &error);
    if (written < 0) {
      ReportLost(error);
      written = 0;
    }
  }
  // A partial write counts as failure, while empty text succeeds even without a port, 0 being its
  // size.
  return written == static_cast<int32_t>(text.size());
}

void ARCComm::FlushPort() {
  if (PortHandle >= 0) plat::SerialFlush(PortHandle);
}

void ARCComm::FitToPicture() {
  Width = Pic.Width;
  Height = Pic.Height;
}

// Only logs: the handle stays and IsOpen remains true until FinCom.
void ARCComm::ReportLost(int error) {
  if (PortLost) return;
  PortLost = true;
  WriteLog("serial port " + DeviceName + " failed, error " + std::to_string(error));
}
