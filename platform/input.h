// Platform service: keyboard, joystick and mouse. Each device is examined once per pass; the
// queries answer from that examination.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Keyboard scan codes (DirectInput numbering), the ones the engine names.
enum KeyCode : int32_t {
  kKeyEscape = 0x01,
  kKey1 = 0x02,
  kKey2 = 0x03,
  kKey3 = 0x04,
  kKey4 = 0x05,
  kKey5 = 0x06,
  kKey6 = 0x07,
  kKey7 = 0x08,
  kKey8 = 0x09,
  kKey9 = 0x0A,
  kKey0 = 0x0B,
  kKeyMinus = 0x0C,
  kKeyEquals = 0x0D,
  kKeyBackspace = 0x0E,
  kKeyTab = 0x0F,
  kKeyQ = 0x10,
  kKeyW = 0x11,
  kKeyE = 0x12,
  kKeyR = 0x13,
  kKeyT = 0x14,
  kKeyY = 0x15,
  kKeyU = 0x16,
  kKeyI = 0x17,
  kKeyO = 0x18,
  kKeyP = 0x19,
  kKeyLeftBracket = 0x1A,
  kKeyRightBracket = 0x1B,
  kKeyReturn = 0x1C,
  kKeyLeftControl = 0x1D,
  kKeyA = 0x1E,
  kKeyS = 0x1F,
  kKeyD = 0x20,
  kKeyF = 0x21,
  kKeyG = 0x22,
  kKeyH = 0x23,
  kKeyJ = 0x24,
  kKeyK = 0x25,
  kKeyL = 0x26,
  kKeySemicolon = 0x27,
  kKeyApostrophe = 0x28,
  kKeyGrave = 0x29,
  kKeyLeftShift = 0x2A,
  kKeyBackslash = 0x2B,
  kKeyZ = 0x2C,
  kKeyX = 0x2D,
  kKeyC = 0x2E,
  kKeyV = 0x2F,
  kKeyB = 0x30,
  kKeyN = 0x31,
  kKeyM = 0x32,
  kKeyComma = 0x33,
  kKeyPeriod = 0x34,
  kKeySlash = 0x35,
  kKeyRightShift = 0x36,
  kKeyNumpadMultiply = 0x37,
  kKeyLeftAlt = 0x38,
  kKeySpace = 0x39,
  kKeyCapsLock = 0x3A,
  kKeyF1 = 0x3B,
  kKeyF2 = 0x3C,
  kKeyF3 = 0x3D,
  kKeyF4 = 0x3E,
  kKeyF5 = 0x3F,
  kKeyF6 = 0x40,
  kKeyF7 = 0x41,
  kKeyF8 = 0x42,
  kKeyF9 = 0x43,
  kKeyF10 = 0x44,
  kKeyNumLock = 0x45,
  kKeyScrollLock = 0x46,
  kKeyNumpad7 = 0x47,
  kKeyNumpad8 = 0x48,
  kKeyNumpad9 = 0x49,
  kKeyNumpadMinus = 0x4A,
  kKeyNumpad4 = 0x4B,
  kKeyNumpad5 = 0x4C,
  kKeyNumpad6 = 0x4D,
  kKeyNumpadPlus = 0x4E,
  kKeyNumpad1 = 0x4F,
  kKeyNumpad2 = 0x50,
  kKeyNumpad3 = 0x51,
  kKeyNumpad0 = 0x52,
  kKeyNumpadPeriod = 0x53,
  kKeyF11 = 0x57,
  kKeyF12 = 0x58,
  kKeyNumpadEnter = 0x9C,
  kKeyRightControl = 0x9D,
  kKeyNumpadDivide = 0xB5,
  kKeyRightAlt = 0xB8,
  kKeyHome = 0xC7,
  kKeyUp = 0xC8,
  kKeyPageUp = 0xC9,
  kKeyLeft = 0xCB,
  kKeyRight = 0xCD,
  kKeyEnd = 0xCF,
  kKeyDown = 0xD0,
  kKeyPageDown = 0xD1,
  kKeyInsert = 0xD2,
  kKeyDelete = 0xD3,
};

// Number of scan codes (0..255).
constexpr int32_t kKeyCount = 256;

// Start the devices; each reports success. The joystick reports failure when none is attached;
// its layer stays up all the same, so that a joystick plugged in later is seen (joystickAttached).
bool startMouse();
bool startKeyboard();
bool startJoystick();

// Adds the joystick mappings (pad layouts by device) in the text file at `path` (an engine path)
// to the platform's own; a missing or unreadable file, or a platform without mappings, changes
// nothing. Call before startJoystick.
void loadJoystickMappings(const std::string& path);

// True while a joystick is attached: takes joysticks plugged in or pulled out since the last call
// into account and, when the one in use is gone, moves on to another attached one. False when the
// joystick layer could not start. Call once per pass, before examineJoystick.
bool joystickAttached();

// Keyboard: examine, then ask. A key is held when it is down at this examination. It is released
// when it went up at this examination, or at an earlier one since the last examination whose
// releases were asked for: the player control examines the keyboard without asking for releases,
// and a release it saw is still reported, once, to the next examination that asks.
void examineKeyboard();
bool keyDown(int32_t scanCode);
bool keyReleased(int32_t scanCode);

// Joystick (the first attached device): axes -1, 0 or +1; buttons numbered from 1 (up to 10).
// A pad the platform knows the layout of reports its left stick and directional pad as the axes
// and its buttons by role (south face button 2, start button 10); other devices report their
// first two axes and first ten buttons as they are numbered.
void examineJoystick();
int32_t joystickX();
int32_t joystickY();
bool joystickButton(int32_t button);

// Mouse: the left button, and while it is held (the window drag is what movement is for) the
// movement since the previous examination in desktop pixels; 0 while the button is up.
void examineMouse();
int32_t mouseDeltaX();
int32_t mouseDeltaY();
bool mouseLeftButton();

}  // namespace platform
