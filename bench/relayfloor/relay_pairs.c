/*
 * Matches connections by key through a fixed hash table holding those still waiting for a partner.
 * The first arrival is stored, the second takes it out, and one that leaves early is removed by
 * its owner. The table has no lock, so its callers must stay on one thread.
 */
#include "relay_pairs.h"

#include <signal.h>
#include <string.h>
#include <sys/resource.h>

/* A power of two, so that masking with kTableSize - 1 wraps an index. */
enum { kTableSize = 1 << 16 };

struct waiter {
  char key[kRelayKeyBytes];
  void* connection;
};

/* Open addressing with linear probing; an empty key is a free slot. */
static struct waiter table[kTableSize];

static unsigned Hash(const char* key) {
  unsigned h = 2166136261u;
  for (; *key; ++key) h = (h ^ (unsigned char)*key) * 16777619u;
  return h & (kTableSize - 1);
}

/* Returns the key's slot, or the free slot where it belongs. */
static unsigned Find(const char* key) {
  unsigned i = Hash(key);
  while (table[i].key[0] && strcmp(table[i].key, key) != 0) i = (i + 1) & (kTableSize - 1);
  return i;
}

/* Backward-shift deletion: every key after the freed slot stays reachable from its home. */
static void Free(unsigned i) {
  for (unsigned j = (i + 1) & (kTableSize - 1); table[j].key[0]; j = (j + 1) & (kTableSize - 1)) {
    unsigned home = Hash(table[j].key);
    /* With two keys of home 5 in slots 5 and 6, freeing 5 moves the second there, as 5 < 5 is
       false. The other case handles runs that wrap past the table's end. */
    int stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (stays) continue;
    table[i] = table[j];
    i = j;
  }
  table[i].key[0] = 0;
  table[i].connection = 0;
}

void* RelayPairsMeet(char key[kRelayKeyBytes], const void* message, size_t length, void* self) {
  /* Longer keys are cut, so they match on their leading bytes. */
  if (length >= kRelayKeyBytes) length = kRelayKeyBytes - 1;
  memcpy(key, message, length);
  key[length] = 0;
  unsigned i = Find(key);
  if (!table[i].key[0]) {
    strncpy(table[i].key, key, kRelayKeyBytes - 1);
    table[i].connection = self;
    return 0;
  }
  void* first = table[i].connection;
  Free(i);
  return first;
}

void RelayPairsForget(const char* key, void* self) {
  unsigned i = Find(key);
  /* The same key may by now belong to another waiter, which must stay. */
  if (table[i].key[0] && table[i].connection == self) Free(i);
}

unsigned RelayPrepareProcess(void) {
  /* Writing to a closed socket then returns an error instead of ending the process. */
  signal(SIGPIPE, SIG_IGN);
  struct rlimit limit;
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  return (unsigned)limit.rlim_cur;
}
