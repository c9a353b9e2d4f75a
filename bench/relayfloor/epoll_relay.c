/* breakshot-epoll-relay PORT
 * The floor for the load test's side-by-side table: a minimal WebSocket relay in C on one thread
 * and epoll, with nothing a relay could leave out. It speaks the load test's bare pairing (see
 * bench/loadtest/LoadBot.hpp): a connection's first message is its room's key; the second
 * connection with the same key is paired with the first, each is sent its seat (one byte, 1 or
 * 2), and from then on every data frame is passed to the partner unchanged but for the mask. */
#define _GNU_SOURCE
#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "relay_pairs.h"

/* Runs a single-threaded epoll loop in which received bytes gather in a connection's buffer, pass
   through the HTTP upgrade once, and are then cut into WebSocket frames. A connection's first data
   frame becomes its key; later ones are appended to the partner's output buffer, which is sent at
   once or when epoll reports room. Reading handlers pass a -1 up to the event loop, the one place
   that frees a connection. The epoll descriptor is shared state and must exist before a socket is
   registered. */
enum { kReadBytes = 65536, kEvents = 256 };

/* Partner links are set and cleared on both sides together, so a live connection never points at a
   freed one. */
struct conn {
  int fd;
  int upgraded;
  struct conn* partner;
  char key[kRelayKeyBytes];
  int keyed;
  unsigned char in[kReadBytes];
  size_t inUsed;
  unsigned char* out;
  size_t outUsed, outCap;
  /* Mirrors whether EPOLLOUT is registered for this socket; SendFrame and Flush decide by it. */
  int wantsWrite;
};

static int epollFd;

static void Watch(struct conn* c, int write) {
  struct epoll_event event = {.events = EPOLLIN | (write ? EPOLLOUT : 0), .data.ptr = c};
  epoll_ctl(epollFd, EPOLL_CTL_MOD, c->fd, &event);
  c->wantsWrite = write;
}

/* Sends until the buffer is empty or the socket takes no more, then moves the rest to the front. A
   failed send is not reported: the bytes stay queued, and the connection's end is noticed by the
   reading side. */
static void Flush(struct conn* c) {
  size_t sent = 0;
  while (sent < c->outUsed) {
    ssize_t n = send(c->fd, c->out + sent, c->outUsed - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += (size_t)n;
  }
  memmove(c->out, c->out + sent, c->outUsed - sent);
  c->outUsed -= sent;
  /* Epoll is level-triggered here, so EPOLLOUT left on with nothing to send would wake the loop
     without pause. */
  if ((c->outUsed > 0) != c->wantsWrite) Watch(c, c->outUsed > 0);
}

/* Queues one server frame (unmasked) and writes what the socket takes now. */
static void SendFrame(struct conn* c, unsigned char first, const unsigned char* payload, size_t length) {
  /* Ten bytes is the longest header built below: two bytes plus an eight-byte length. */
  size_t need = c->outUsed + length + 10;
  if (need > c->outCap) {
    c->outCap = need * 2;
    c->out = realloc(c->out, c->outCap);
  }
  unsigned char* at = c->out + c->outUsed;
  *at++ = first;
  /* A 300-byte payload takes the second form: 126, then 1 and 44, as 1 * 256 + 44 = 300. */
  if (length < 126) {
    *at++ = (unsigned char)length;
  } else if (length < 65536) {
    *at++ = 126;
    *at++ = (unsigned char)(length >> 8);
    *at++ = (unsigned char)length;
  } else {
    *at++ = 127;
    for (int shift = 56; shift >= 0; shift -= 8) *at++ = (unsigned char)((uint64_t)length >> shift);
  }
  memcpy(at, payload, length);
  c->outUsed = (size_t)(at - c->out) + length;
  /* While EPOLLOUT is awaited the frame just waits behind the earlier bytes, and the event loop
     flushes them in order. */
  if (!c->wantsWrite) Flush(c);
}

static void Drop(struct conn* c) {
  if (c->partner) c->partner->partner = NULL;
  /* A connection whose partner left first also gets here; its key went from the table at pairing,
     so RelayPairsForget finds no entry of its own. */
  if (c->keyed && !c->partner) RelayPairsForget(c->key, c);
  close(c->fd);
  free(c->out);
  free(c);
}

static void Pair(struct conn* c, const unsigned char* message, size_t length) {
  c->keyed = 1;
  struct conn* first = RelayPairsMeet(c->key, message, length, c);
  if (!first) return;
  first->partner = c;
  c->partner = first;
  const unsigned char one = 1, two = 2;
  /* The earlier arrival always gets seat 1, the later one seat 2. */
  SendFrame(first, 0x82, &one, 1);
  SendFrame(c, 0x82, &two, 1);
}

/* The client's opening request; 0 while incomplete, -1 when unusable. */
static int Upgrade(struct conn* c) {
  /* strstr needs a terminated string, and recv does not write one. */
  c->in[c->inUsed < kReadBytes ? c->inUsed : kReadBytes - 1] = 0;
  char* end = strstr((char*)c->in, "\r\n\r\n");
  if (!end) return c->inUsed >= kReadBytes - 1 ? -1 : 0;
  char* key = strcasestr((char*)c->in, "Sec-WebSocket-Key:");
  if (!key) return -1;
  key += strlen("Sec-WebSocket-Key:");
  while (*key == ' ') ++key;
  size_t keyLength = strcspn(key, "\r\n");
  char joined[128];
  /* 64 key characters, the 36 of the fixed string and the terminator make 101 bytes, which fit in
     joined. */
  if (keyLength > 64) return -1;
  memcpy(joined, key, keyLength);
  strcpy(joined + keyLength, "258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1((const unsigned char*)joined, strlen(joined), digest);
  char accept[64];
  EVP_EncodeBlock((unsigned char*)accept, digest, SHA_DIGEST_LENGTH);
  char reply[256];
  int n = snprintf(reply, sizeof reply,
                   "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Accept: %s\r\n\r\n",
                   accept);
  if (send(c->fd, reply, (size_t)n, MSG_NOSIGNAL) != n) return -1;
  /* Bytes after the blank line are already frames; they move to the front, where Readable has
     Frames parse them in the same pass. */
  size_t used = (size_t)(end + 4 - (char*)c->in);
  memmove(c->in, c->in + used, c->inUsed - used);
  c->inUsed -= used;
  c->upgraded = 1;
  return 1;
}

/* Handles every whole frame read so far; -1 when the connection is to end. */
static int Frames(struct conn* c) {
  size_t at = 0;
  while (c->inUsed - at >= 2) {
    unsigned char* frame = c->in + at;
    /* The low seven bits are the length itself or a marker. For 300 bytes they hold 126, the next
       two bytes 1 and 44, and the whole frame takes 4 + 4 + 300 = 308 bytes. */
    size_t length = frame[1] & 0x7f, header = 2;
    if (length == 126) {
      if (c->inUsed - at < 4) break;
      length = (size_t)frame[2] << 8 | frame[3];
      header = 4;
    } else if (length == 127) {
      return -1;
    }
    if (!(frame[1] & 0x80)) return -1;
    /* Nothing of a partial frame is changed before this check, so it can be parsed again from its
       first byte after the next read. */
    if (c->inUsed - at < header + 4 + length) break;
    unsigned char* mask = frame + header;
    unsigned char* payload = mask + 4;
    /* Unmasking is done in place and must happen once per frame, since a second pass would restore
       the mask. */
    for (size_t i = 0; i < length; ++i) payload[i] ^= mask[i & 3];
    unsigned opcode = frame[0] & 0x0f;
    if (opcode == 0x8) return -1;
    if (opcode == 0x9) {
      SendFrame(c, 0x8a, payload, length);
    } else if (opcode < 0x8) {
      if (!c->keyed) {
        Pair(c, payload, length);
      } else if (c->partner) {
        /* The first byte is passed on as received, so text, binary and fragmented messages keep
           their type and final flag. Without a partner the frame is discarded. */
        SendFrame(c->partner, frame[0], payload, length);
      }
    }
    at += header + 4 + length;
  }
  /* Keeps the unfinished tail at the start of the buffer, leaving the most room for the next recv. */
  memmove(c->in, c->in + at, c->inUsed - at);
  c->inUsed -= at;
  return 0;
}

/* Reads until the socket is drained, parsing after each recv so that the buffer empties before the
   next one. */
static int Readable(struct conn* c) {
  for (;;) {
    ssize_t n = recv(c->fd, c->in + c->inUsed, kReadBytes - c->inUsed, 0);
    if (n == 0) return -1;
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    c->inUsed += (size_t)n;
    if (!c->upgraded && Upgrade(c) < 0) return -1;
    if (c->upgraded && Frames(c) < 0) return -1;
    /* Still full after parsing means the pending frame can never fit; going on would call recv
       with a size of 0, whose result looks like a closed peer. */
    if (c->inUsed == kReadBytes) return -1;
  }
}

static void Accept(int listener) {
  for (;;) {
    int fd = accept4(listener, NULL, NULL, SOCK_NONBLOCK);
    if (fd < 0) return;
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    /* Zeroed memory is the starting state: not upgraded, no key, no partner, and a null out that
       realloc treats as a first allocation. */
    struct conn* c = calloc(1, sizeof *c);
    c->fd = fd;
    struct epoll_event event = {.events = EPOLLIN, .data.ptr = c};
    epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
  }
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: breakshot-epoll-relay PORT\n");
    return 2;
  }
  RelayPrepareProcess();
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
  int one = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  struct sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons((uint16_t)atoi(argv[1])),
                                .sin_addr.s_addr = htonl(INADDR_LOOPBACK)};
  if (bind(listener, (struct sockaddr*)&address, sizeof address) != 0 || listen(listener, 4096) != 0) {
    perror("breakshot-epoll-relay");
    return 1;
  }
  epollFd = epoll_create1(0);
  /* The null pointer marks the listener; connections carry their own struct. */
  struct epoll_event event = {.events = EPOLLIN, .data.ptr = NULL};
  epoll_ctl(epollFd, EPOLL_CTL_ADD, listener, &event);
  struct epoll_event events[kEvents];
  for (;;) {
    int ready = epoll_wait(epollFd, events, kEvents, -1);
    for (int i = 0; i < ready; ++i) {
      struct conn* c = events[i].data.ptr;
      if (!c) {
        Accept(listener);
        continue;
      }
      if ((events[i].events & EPOLLOUT) && c->outUsed > 0) Flush(c);
      /* Errors and hang-ups go through Readable too, where recv reports them. Drop comes last
         because it frees c; epoll lists a descriptor once per wait, so no later entry in this
         batch refers to it. */
      if ((events[i].events & (EPOLLIN | EPOLLERR | EPOLLHUP)) && Readable(c) < 0) Drop(c);
    }
  }
}
