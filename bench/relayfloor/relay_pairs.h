/* The bare relays' pairing (bench/loadtest/LoadBot.hpp): connections waiting for their room's
 * second player, by the room's key. Keys are unique per room. */
#ifndef BREAKSHOT_RELAY_PAIRS_H
#define BREAKSHOT_RELAY_PAIRS_H

enum { kRelayKeyBytes = 128 };

/* The connection waiting under `key`, taken off the list; none: `self` waits there instead. */
void* RelayPairsMeet(const char* key, void* self);
/* `self` stops waiting under `key` (it closed before its partner came). */
void RelayPairsForget(const char* key, void* self);

#endif
