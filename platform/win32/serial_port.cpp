// Serial ports by the Windows communications calls: the port opened by
// CreateFile on its device name, its line settings in a DCB, its waits in
// the port's own time-outs (COMMTIMEOUTS), so that a read or write returns
// within them and a device that stops answering never holds the UI thread
// longer. The program's handles are small numbers standing for the system
// handles, as on POSIX.
#include <windows.h>

#include <map>
#include <mutex>

#include "platform/serial_port.h"

namespace plat {
namespace {

std::mutex gMutex;
std::map<int32_t, HANDLE> gPorts;  // the program's handle -> the system's

// The longest a flush waits for the output to leave, ms (as on POSIX).
constexpr DWORD kFlushLimitMs = 10;

HANDLE SystemHandle(int32_t handle) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = gPorts.find(handle);
  return it == gPorts.end() ? INVALID_HANDLE_VALUE : it->second;
}

HANDLE Port(int32_t handle, int* error) {
  HANDLE h = SystemHandle(handle);
  if (h == INVALID_HANDLE_VALUE && error) *error = ERROR_INVALID_HANDLE;
  return h;
}

int32_t Remember(HANDLE h) {
  std::lock_guard<std::mutex> lock(gMutex);
  // The lowest free number from 0 on, as descriptors are handed out; a
  // number is free again once its port is closed.
  int32_t id = 0;
  while (gPorts.count(id)) ++id;
  gPorts[id] = h;
  return id;
}

void Fail(int* error) {
  if (error) *error = int(GetLastError());
}

}  // namespace

int32_t SerialOpen(std::string_view portName, int* error) {
  const std::string device = SerialDevicePath(portName);
  if (device.empty()) {
    if (error) *error = ERROR_FILE_NOT_FOUND;
    return -1;
  }
  // No sharing: another program that holds the port (or a later one that
  // tries) is refused.
  HANDLE h = CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    Fail(error);
    return -1;
  }
  // A communications device only.
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (GetFileType(h) != FILE_TYPE_CHAR || !GetCommState(h, &dcb)) {
    if (error) *error = ERROR_NOT_SUPPORTED;
    CloseHandle(h);
    return -1;
  }
  // Until the caller sets its own: take only what is there, at once.
  COMMTIMEOUTS now{MAXDWORD, 0, 0, 0, 1};
  SetCommTimeouts(h, &now);
  return Remember(h);
}

bool SerialSetTimeouts(int32_t handle, const SerialTimeouts& t, int* error) {
  HANDLE h = Port(handle, error);
  if (h == INVALID_HANDLE_VALUE) return false;
  COMMTIMEOUTS ct{};
  if (t.readPerByteMs == 0 && t.readConstantMs == 0) {
    // A total of 0 takes what has arrived and waits for nothing; the
    // system's zero would wait for the whole count instead.
    ct.ReadIntervalTimeout = MAXDWORD;
  } else {
    ct.ReadIntervalTimeout = t.readIntervalMs;
    ct.ReadTotalTimeoutMultiplier = t.readPerByteMs;
    ct.ReadTotalTimeoutConstant = t.readConstantMs;
  }
  // Likewise for writes: the system's zero would wait without a limit, so
  // "nothing" becomes the shortest wait it has.
  ct.WriteTotalTimeoutMultiplier = t.writePerByteMs;
  ct.WriteTotalTimeoutConstant =
      t.writePerByteMs == 0 && t.writeConstantMs == 0 ? 1 : t.writeConstantMs;
  if (!SetCommTimeouts(h, &ct)) {
    Fail(error);
    return false;
  }
  return true;
}

bool SerialApplySettings(int32_t handle, const SerialSettings& s, int* error) {
  HANDLE h = Port(handle, error);
  if (h == INVALID_HANDLE_VALUE) return false;
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(h, &dcb)) {
    Fail(error);
    return false;
  }
  if (s.baud <= 0 || s.dataBits < 5 || s.dataBits > 8) {
    if (error) *error = ERROR_INVALID_PARAMETER;
    return false;
  }
  dcb.BaudRate = DWORD(s.baud);
  dcb.ByteSize = BYTE(s.dataBits);
  switch (s.parity) {
    case 'E': dcb.Parity = EVENPARITY; break;
    case 'O': dcb.Parity = ODDPARITY; break;
    case 'M': dcb.Parity = MARKPARITY; break;
    case 'S': dcb.Parity = SPACEPARITY; break;
    default: dcb.Parity = NOPARITY; break;
  }
  dcb.fParity = dcb.Parity != NOPARITY;
  dcb.StopBits = s.stopTenths == 15 ? ONE5STOPBITS : s.stopTenths == 20 ? TWOSTOPBITS : ONESTOPBIT;
  // A raw line, as on POSIX: binary, no flow control, no character rules.
  dcb.fBinary = TRUE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fErrorChar = FALSE;
  dcb.fNull = FALSE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fAbortOnError = FALSE;
  if (!SetCommState(h, &dcb)) {
    Fail(error);
    return false;
  }
  return true;
}

int32_t SerialRead(int32_t handle, void* buffer, int32_t size, int* error) {
  if (size <= 0) return 0;
  HANDLE h = Port(handle, error);
  if (h == INVALID_HANDLE_VALUE) return -1;
  DWORD got = 0;
  if (!ReadFile(h, buffer, DWORD(size), &got, nullptr)) {
    // The device failed or disappeared (a pulled adapter).
    if (got > 0) return int32_t(got);
    Fail(error);
    return -1;
  }
  return int32_t(got);  // 0 when nothing arrived in time
}

int32_t SerialWrite(int32_t handle, const void* data, int32_t size, int* error) {
  if (size <= 0) return 0;
  HANDLE h = Port(handle, error);
  if (h == INVALID_HANDLE_VALUE) return -1;
  DWORD put = 0;
  if (!WriteFile(h, data, DWORD(size), &put, nullptr)) {
    if (put > 0) return int32_t(put);
    Fail(error);
    return -1;
  }
  return int32_t(put);  // fewer than size when the time-out ran out
}

bool SerialFlush(int32_t handle) {
  HANDLE h = SystemHandle(handle);
  if (h == INVALID_HANDLE_VALUE) return false;
  const ULONGLONG deadline = GetTickCount64() + kFlushLimitMs;
  for (;;) {
    DWORD errors = 0;
    COMSTAT stat{};
    if (!ClearCommError(h, &errors, &stat)) return false;
    if (stat.cbOutQue == 0) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(1);
  }
}

bool SerialClose(int32_t handle) {
  HANDLE h = INVALID_HANDLE_VALUE;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    auto it = gPorts.find(handle);
    if (it == gPorts.end()) return false;
    h = it->second;
    gPorts.erase(it);
  }
  return CloseHandle(h) != 0;
}

}  // namespace plat
