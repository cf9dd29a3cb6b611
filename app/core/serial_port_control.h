// ARCComm, a reusable control that wraps one serial port for line-oriented
// request and reply exchanges with outside hardware: it opens and sets up
// the port from a mode text ("38400,N,8,1"), sends text, collects what
// arrives, and can send a request and wait for an expected answer,
// repeating the request, reporting the outcome through an event.
//
// The control keeps no timer: its owner calls CommTime_Tick periodically
// (IntervalVal holds a period in ms for that). Everything runs on the
// owner's thread; reads and writes wait a few ms at most (the port's
// time-outs). Texts are single-byte (Windows-1252), sent and received byte
// for byte.
//
// A port that fails or disappears while open (a USB adapter pulled, the
// other end of a pseudo-terminal closed) is reported once in the run log;
// reads then give nothing and writes fail, so a running exchange ends with
// its failure event. A closed port's handle is forgotten (-1): closing
// again, or destroying the control after FinCom, closes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class ARCComm {
 public:
  // Properties as the container stores them ("ComName", "ComSettings",
  // "IntervalValue", "SendAndWaitRetries", "MaxChars"; numbers as text,
  // read by their leading number); a missing one takes its default
  // ("Com2:", "38400,N,8,1", 500, 10, 255), one beyond 16 bits too.
  using StoredProperties = std::map<std::string, std::string>;

  // A newly placed control: nothing stored, retry limit 10, no receive limit.
  ARCComm();
  // A control created with stored properties.
  explicit ARCComm(const StoredProperties& stored);
  ~ARCComm();  // FinCom
  ARCComm(const ARCComm&) = delete;
  ARCComm& operator=(const ARCComm&) = delete;

  // What has been received and not taken yet; the buffer is emptied.
  std::string GetData();
  // Writes the text (in pieces of 255 bytes); true when every byte went.
  bool WriteData(const std::string& textWrite);
  // Sends textToWrite and waits, over the following polls, for
  // textToWaitFor to appear among what arrives, sending again when a burst
  // ends without it or nothing arrives, up to the retry limit. Always
  // false: the outcome comes through SendAndReceived.
  bool WriteAndWaitFor(const std::string& textToWrite, const std::string& textToWaitFor);
  // Opens and sets up the port. "ComX:" stands for ComPort and "X" for
  // ComSettings; comNumber is given back as the device name ("Com3:" ->
  // "\\.\Com3"). False when the port is missing or in use (no message), or
  // when its time-outs or line settings cannot be set (a message box says
  // which, and the port is closed).
  bool InitCom(std::string& comNumber, std::string& comSettings);
  // One polling step: takes what has arrived; the first poll without new
  // characters ends the burst and evaluates it.
  void CommTime_Tick();
  // Closes the port: 1 when a port was closed, 0 when none was open or the
  // close failed (ignored otherwise).
  int32_t FinCom();

  int16_t MaximumChars() const { return RxLimit; }
  void MaximumChars(int16_t value) { RxLimit = value; }
  int16_t WriteAndWaitForRetries() const { return RetryLimit; }
  void WriteAndWaitForRetries(int16_t value) { RetryLimit = value; }
  const std::string& ComPort() const { return PortName; }
  void ComPort(const std::string& value);
  const std::string& ComSettings() const { return PortSettings; }
  void ComSettings(const std::string& value);
  int16_t IntervalVal() const { return PollInterval; }
  void IntervalVal(int16_t value);
  bool Enabled() const { return false; }  // reads false; setting it does nothing
  void Enabled(bool) {}

  // Events. SendAndReceived(sent, received, awaited): an exchange ended;
  // on failure sent and received are empty. DataArrived: a burst arrived
  // while no exchange runs (fetch it with GetData). PropertyChanged: a
  // stored property (ComPort, ComSettings, IntervalVal) was set.
  std::function<void(const std::string& sent, const std::string& received,
                     const std::string& awaited)>
      SendAndReceived;
  std::function<void()> DataArrived;
  std::function<void(const char* name)> PropertyChanged;

  // The visible face: the control takes the size of its picture box
  // whenever it is resized.
  struct Face {
    int32_t Width = 0, Height = 0;  // twips
  };
  Face Pic;
  int32_t Width = 0, Height = 0;
  void Resize() { FitToPicture(); }

  // State, for the owner's and the tests' eyes.
  int32_t Handle() const { return PortHandle; }
  bool IsOpen() const { return PortOpen; }
  bool IsWaiting() const { return Waiting; }
  const std::string& Received() const { return RxBuffer; }

 private:
  std::string ReadPort();
  bool WritePort(const std::string& text);
  void FlushPort();
  void FitToPicture();
  void Repeat();
  void ReportLost(int error);

  int32_t PortHandle = -1;
  std::string PortName;
  std::string PortSettings;
  int16_t PollInterval = 0;
  std::string RxBuffer;
  bool PortOpen = false;
  bool Receiving = false;
  std::string LastSent;
  std::string AwaitedText;
  bool Waiting = false;
  int16_t RetryLimit = 10;
  int16_t RxLimit = 0;
  int16_t RetryCount = 0;
  std::string DeviceName;  // of the open port, for the run log
  bool PortLost = false;   // reported once per open
};
