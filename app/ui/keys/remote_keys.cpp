// Keys sent by the product family's other cockpit programs through the
// link's key channel: the word at 0x542C, its low byte the key code and
// bits 8 to 10 the shift state. A key is delivered once per change of the
// word; a sender repeats a key by sending another word (0) in between.
#include "app/ui/keys/remote_keys.h"

#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/ui/input_handlers.h"
#include "app/ui/keys/keys_state.h"

void DeliverRemoteKeyWord(double word) {
  KeyWord = word;
  if (KeyWord == LastKeyWord) return;
  const auto k = static_cast<int64_t>(RoundHalfEven(KeyWord));
  const auto key = static_cast<int16_t>(k & 255);
  const auto shift = static_cast<int16_t>((k >> 8) & 7);
  LastKeyWord = KeyWord;  // first: the key may end the program or run a cycle
  // A key word types no character: a key typed meanwhile keeps its state.
  FeedKeyDown(key, shift);
}

void RemoteKeyInput() {
  zq::zqKeyIn(KeyWord, KeyWord2, KeyWord3);
  DeliverRemoteKeyWord(KeyWord2);
}
