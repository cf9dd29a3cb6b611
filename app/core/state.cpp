// Definitions of the process-wide variables declared in state.h, one
// section per topic in the order of the header.
#include "app/core/state.h"

#include "app/core/settings_read_state.h"

// ---- Settings.
std::string BaseName;
bool InstructorStation = false;
SettingsRecord Settings;

std::string SimulatorName, LocationName, zqVideoServer;
std::string LastScreen;
bool ForceFlightFreeze = false, FullScreenMode = false, InstBlack = false;
double iMenuXFull = 0, iMenuYFull = 0, iMenuZFull = 0;
bool AllowEdit = false, ThreeDButton = false, ScratchPadFull = false, WeightKG = false;
int32_t FillRate = 0;
int16_t FillSequence = 0;
bool UnlimitedDots = false, AllowSetFrq = false, RemoveEngStart = false, RemoveEngStop = false;
bool DisableTCAS = false, DisableTCASCallSigns = false;
int32_t MinRwyLen = 0;
bool ShowTraceDots = false, AircraftSymbol = false;
// Seven elements, so that channels 1 to 6 are indexed by their own number without an offset.
std::array<std::string, 7> LogChannel;
int16_t FirstRun = 0;
bool PhaseMonitor = false, DisableCrosshair = false;
std::string InhibitMenus;
bool DisableMenu = false, DisableExit = false, DisableSimRate = false, DisableView = false,
     HideInstructorCommand = false;
double CommandbarFactor = 0;
double CommandbarY = 0;
bool FSPlansCheck = false;
bool DAVAzedede = false, ShowOffsets = false, ConfirmReposition = false;
std::string AtaType;
int32_t ScreenSelect = 0;
double MenuX = 0, MenuY = 0, MenuZ = 0, iMenuX = 0, iMenuY = 0, iMenuZ = 0;
bool CommandView = false, AutohideCommand = false;
double CommandX = 0, CommandY = 0, CommandZ = 0;
bool BackGroundWhite = false, BackGroundBlue = false, BackGroundWorld = false,
     DisableFKeyPositioning = false;
std::string FontName;
bool DisableVoice = false;

// Resets by a hand-kept list: a variable added to the section above needs a line here too, or its
// value carries over from one test to the next.
void ResetSettingsState() {
  // The settings-read variables have their own reset; calling it here lets one call cover both
  // groups.
  ResetSettingsReadState();
  BaseName.clear();
  // Only this edition flag is cleared here. InstructorProgram, the start-up section's flag for the
  // same edition, is cleared by ResetStartupState, so a test that changes both needs both resets.
  InstructorStation = false;
  // Replaces the whole record, so a field added to SettingsRecord needs no line of its own here.
  Settings = SettingsRecord{};
  SimulatorName.clear();
  LocationName.clear();
  zqVideoServer.clear();
  LastScreen.clear();
  ForceFlightFreeze = FullScreenMode = InstBlack = false;
  iMenuXFull = iMenuYFull = iMenuZFull = 0;
  AllowEdit = ThreeDButton = ScratchPadFull = WeightKG = false;
  FillRate = 0;
  FillSequence = 0;
  UnlimitedDots = AllowSetFrq = RemoveEngStart = RemoveEngStop = false;
  DisableTCAS = DisableTCASCallSigns = false;
  MinRwyLen = 0;
  ShowTraceDots = AircraftSymbol = false;
  // Empties all seven strings, element 0 included.
  LogChannel = {};
  FirstRun = 0;
  PhaseMonitor = DisableCrosshair = false;
  InhibitMenus.clear();
  DisableMenu = DisableExit = DisableSimRate = DisableView = HideInstructorCommand = false;
  CommandbarFactor = 0;
  CommandbarY = 0;
  FSPlansCheck = false;
  DAVAzedede = ShowOffsets = ConfirmReposition = false;
  AtaType.clear();
  ScreenSelect = 0;
  MenuX = MenuY = MenuZ = iMenuX = iMenuY = iMenuZ = 0;
  CommandView = AutohideCommand = false;
  CommandX = CommandY = CommandZ = 0;
  BackGroundWhite = BackGroundBlue = BackGroundWorld = DisableFKeyPositioning = false;
  FontName.clear();
  DisableVoice = false;
}

// ---- Start-up: command line, edition and loading screen.
std::string CommandLine;
std::string CommandLinePage;
int32_t PresetDC = 0;
int32_t HostWnd = 0;
bool HostEmbedded = false;
bool InstructorProgram = false;
int16_t RepositionSpeed = 0;
int16_t PresetSpeed = 0;
bool WorldShapesFound = false;
int16_t LoggerActive = 0;

// ---- Main window: start-up sequence, surface, wheel hook and shutdown.
bool SetupDone = false;
bool ProgramEnding = false;
uint8_t WorldReady = 0;
bool HostParented = false;
bool InstructorAtStart = false;
int16_t TcasChanges = 0;
double ExpPitch = 0, ExpYaw = 0, MapRotation = 0, MapCentreX = 0, MapCentreY = 0;
std::string CurrentPage;
std::string PrivateFontFile;
uintptr_t PaletteHandle = 0;
InfoTextBox InfoText;
bool WheelHooked = false;
uintptr_t HookedWnd = 0;
std::array<int32_t, 16> FaultBlock{};
int32_t CduMode6 = 0;
std::string NetDir;

// Only the variables change: no window is closed and no wheel hook or font is removed, so a test
// that really set these up has to undo them itself.
void ResetStartupState() {
  CommandLine.clear();
  CommandLinePage.clear();
  PresetDC = HostWnd = 0;
  HostEmbedded = InstructorProgram = false;
  RepositionSpeed = PresetSpeed = 0;
  WorldShapesFound = false;
  LoggerActive = 0;
  SetupDone = ProgramEnding = false;
  WorldReady = 0;
  HostParented = InstructorAtStart = false;
  TcasChanges = 0;
  ExpPitch = ExpYaw = MapRotation = MapCentreX = MapCentreY = 0;
  CurrentPage.clear();
  PrivateFontFile.clear();
  PaletteHandle = 0;
  // A fresh box brings back the defaults of the struct (left 5, top 0, height 45), which setting
  // its fields to zero would lose.
  InfoText = InfoTextBox{};
  WheelHooked = false;
  HookedWnd = 0;
  // All sixteen slots go to 0, which marks a slot as free.
  FaultBlock = {};
  CduMode6 = 0;
  NetDir.clear();
}

// ---- Link and aircraft state.
bool FsConnected = false;
float LastConnectTry = 0;
bool MouseHeld = false;
double MapLat = 0, MapLon = 0;
double PanAcftLat = 0, PanAcftLon = 0;
double AcftLat = 0, AcftLon = 0;
double AcftAlt = 0, AcftHdg = 0, AcftPitch = 0, AcftBank = 0, AcftIAS = 0, AcftTAS = 0,
       AcftVS = 0, AcftRadAlt = 0, AcftMach = 0, AcftThrottle = 0, AcftMagVar = 0;
double AcftAltCopy = 0;
double Control1 = 0, Control2 = 0, Control3 = 0, Control4 = 0, Control5 = 0, Control6 = 0,
       Control7 = 0, Control8 = 0, Control9 = 0, Control10 = 0, Control11 = 0, Control12 = 0;
double ControlIn1 = 0, ControlIn2 = 0, ControlIn3 = 0, ControlIn4 = 0, ControlIn5 = 0,
       ControlIn6 = 0, ControlIn7 = 0, ControlIn8 = 0, ControlIn9 = 0, ControlIn10 = 0,
       ControlIn11 = 0, ControlIn12 = 0;
double AxisIn1 = 0, AxisIn2 = 0, AxisIn3 = 0, AxisIn4 = 0, AxisIn5 = 0;
double SimVersion = 0, InterfaceVersion = 0, InterfaceVersionWord = 0;
double SimIdentity3 = 0, SimModeWord = 0, SimIdentity5 = 0, SimIdentity6 = 0;
bool SimModeBit = false;
double WindDirNow = 0, WindSpeedNow = 0;
double FixLat = 0, FixLon = 0, FixAlt = 0;
double AcftGS = 0;
double AcftTrack = 0;
bool TerrainTile = false;
bool MapDragging = false;

// Assigns the variables only; a link that is open is not closed by this.
void ResetLinkState() {
  FsConnected = false;
  // 0 stands for no attempt yet, not for an attempt at midnight.
  LastConnectTry = 0;
  MouseHeld = false;
  // The aircraft goes to 0/0 here, not to the 45.0/10.0 it has while the link is down.
  MapLat = MapLon = PanAcftLat = PanAcftLon = AcftLat = AcftLon = 0;
  AcftAlt = AcftHdg = AcftPitch = AcftBank = AcftIAS = AcftTAS = AcftVS = AcftRadAlt = 0;
  AcftMach = AcftThrottle = AcftMagVar = AcftAltCopy = 0;
  Control1 = Control2 = Control3 = Control4 = Control5 = Control6 = 0;
  Control7 = Control8 = Control9 = Control10 = Control11 = Control12 = 0;
  ControlIn1 = ControlIn2 = ControlIn3 = ControlIn4 = ControlIn5 = ControlIn6 = 0;
  // CtlInBrakeLeft is a reference to ControlIn8, so it reads 0 as well and needs no line.
  ControlIn7 = ControlIn8 = ControlIn9 = ControlIn10 = ControlIn11 = ControlIn12 = 0;
  AxisIn1 = AxisIn2 = AxisIn3 = AxisIn4 = AxisIn5 = 0;
  SimVersion = InterfaceVersion = InterfaceVersionWord = 0;
  SimIdentity3 = SimModeWord = SimIdentity5 = SimIdentity6 = 0;
  SimModeBit = false;
  WindDirNow = WindSpeedNow = FixLat = FixLon = FixAlt = AcftGS = AcftTrack = 0;
  TerrainTile = MapDragging = false;
}

// ---- Simulator value cache.
std::array<uint8_t, kCachePages * 256> PageBuf{};
std::array<int16_t, kCachePages> PageWanted{};
// The braces make one element of value 0, the placeholder, so subscribed pages start at index 1
// and the size is one more than their number.
std::vector<int16_t> PageList{0};
int16_t PageCursor = 0;
// 64 values of 4 bytes are 256 bytes, exactly one page.
std::array<int32_t, 64> PageBlock{};
bool PageChanged = false;
std::string PreviousPage;

void ResetValueCache() {
  PageBuf.fill(0);
  // PageWanted and PageList describe the same subscriptions and are reset together; clearing just
  // one would leave pages flagged but not listed, or listed but not flagged.
  PageWanted.fill(0);
  // Count first, then value: one element holding 0. A plain clear() would lose the placeholder and
  // let the first subscribed page land at index 0.
  PageList.assign(1, 0);
  // The list now has a single element, so 0 is the only index still inside it; an older cursor
  // could point past the end.
  PageCursor = 0;
  PageBlock.fill(0);
  PageChanged = false;
  // CurrentPage belongs to ResetStartupState and is left alone, so after this call by itself the
  // two page names can differ.
  PreviousPage.clear();
}
