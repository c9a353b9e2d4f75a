/* The bare relays' pairing (bench/loadtest/LoadBot.hpp): connections waiting for their room's
 * second player, by the room's key. Keys are unique per room. */
#ifndef BREAKSHOT_RELAY_PAIRS_H
#define BREAKSHOT_RELAY_PAIRS_H

#include <stddef.h>

enum { kRelayKeyBytes = 128 };

/* Keeps the first message a connection sent as its room's key (cut to fit `key`) and looks for
 * the connection waiting under it: taken off the list and returned; none: `self` waits there. */
void* RelayPairsMeet(char key[kRelayKeyBytes], const void* message, size_t length, void* self);
/* `self` stops waiting under `key` (it closed before its partner came). */
void RelayPairsForget(const char* key, void* self);

/* Readies the relay's process: descriptors up to the hard limit (two sockets a room), which it
 * returns, and no SIGPIPE from a partner that has gone. */
unsigned RelayPrepareProcess(void);

#endif
