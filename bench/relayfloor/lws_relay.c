/* breakshot-lws-relay PORT
 * A peer for the load test's side-by-side table: the load test's bare pairing (as
 * epoll_relay.c) on libwebsockets, run on a libev loop of one thread, written as that library
 * asks: messages queue per connection and each goes out when the socket is writable. */
#include <ev.h>
#include <libwebsockets.h>
#include <stdlib.h>
#include <string.h>

#include "relay_pairs.h"

/* Relays messages through libwebsockets callbacks: received pieces gather in the session until the
   message is whole, then it either serves as the key or is copied to the partner's queue. Each
   queue is emptied one message per writable callback, and closing frees what is left. Sessions
   live in memory the library provides, so only queued messages are freed here. */
enum { kMaxMessage = 65536 };

/* The bytes begin with LWS_PRE spare bytes, which lws_write needs for the frame header, and length
   counts the payload alone. */
struct message {
  struct message* next;
  size_t length;
  unsigned char bytes[];
};

struct session {
  struct lws* wsi;
  struct session* partner;
  char key[kRelayKeyBytes];
  int keyed;
  struct message *head, *tail;
  unsigned char gathered[kMaxMessage];
  size_t gatheredLength;
};

/* Copies the payload, since the sender's gathering buffer is reused for its next message. */
static void Queue(struct session* to, const unsigned char* bytes, size_t length) {
  struct message* m = malloc(sizeof *m + LWS_PRE + length);
  m->next = NULL;
  m->length = length;
  memcpy(m->bytes + LWS_PRE, bytes, length);
  if (to->tail) {
    to->tail->next = m;
  } else {
    to->head = m;
  }
  to->tail = m;
  lws_callback_on_writable(to->wsi);
}

static void Pair(struct session* s) {
  s->keyed = 1;
  struct session* first = RelayPairsMeet(s->key, s->gathered, s->gatheredLength, s);
  if (!first) return;
  first->partner = s;
  s->partner = first;
  const unsigned char one = 1, two = 2;
  Queue(first, &one, 1);
  Queue(s, &two, 1);
}

/* Sends one message, then asks for another callback if more wait. On failure the message stays
   queued for Closed to free. */
static int Write(struct session* s) {
  struct message* m = s->head;
  if (!m) return 0;
  if (lws_write(s->wsi, m->bytes + LWS_PRE, m->length, LWS_WRITE_BINARY) < (int)m->length) return -1;
  s->head = m->next;
  /* A tail left pointing at the freed message would make the next Queue write into it. */
  if (!s->head) s->tail = NULL;
  free(m);
  if (s->head) lws_callback_on_writable(s->wsi);
  return 0;
}

static void Closed(struct session* s) {
  if (s->partner) s->partner->partner = NULL;
  /* Only a session without a partner can still be waiting in the table. */
  if (s->keyed && !s->partner) RelayPairsForget(s->key, s);
  while (s->head) {
    struct message* m = s->head;
    s->head = m->next;
    free(m);
  }
}

static int Relay(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t length) {
  struct session* s = user;
  switch (reason) {
    case LWS_CALLBACK_ESTABLISHED:
      memset(s, 0, sizeof *s);
      s->wsi = wsi;
      return 0;
    case LWS_CALLBACK_RECEIVE:
      if (s->gatheredLength + length > kMaxMessage) return -1;
      memcpy(s->gathered + s->gatheredLength, in, length);
      s->gatheredLength += length;
      /* A message may come in several pieces: one of 3000 bytes arriving as 2000 and 1000 returns
         here after the first and is relayed after the second. */
      if (!lws_is_final_fragment(wsi) || lws_remaining_packet_payload(wsi) > 0) return 0;
      if (!s->keyed) {
        Pair(s);
      } else if (s->partner) {
        Queue(s->partner, s->gathered, s->gatheredLength);
      }
      s->gatheredLength = 0;
      return 0;
    case LWS_CALLBACK_SERVER_WRITEABLE:
      return Write(s);
    case LWS_CALLBACK_CLOSED:
      Closed(s);
      return 0;
    default:
      return 0;
  }
}

/* The library allocates a struct session per connection and hands it to Relay as user; the zeroed
   entry ends the list. */
static const struct lws_protocols kProtocols[] = {
    {.name = "relay", .callback = Relay, .per_session_data_size = sizeof(struct session), .rx_buffer_size = 65536},
    {0}};

int main(int argc, char** argv) {
  if (argc != 2) {
    lwsl_err("usage: breakshot-lws-relay PORT\n");
    return 2;
  }
  const unsigned descriptors = RelayPrepareProcess();
  lws_set_log_level(LLL_ERR, NULL);
  struct ev_loop* loop = ev_default_loop(0);
  void* foreign[] = {loop};
  struct lws_context_creation_info info;
  memset(&info, 0, sizeof info);
  info.port = atoi(argv[1]);
  info.iface = "127.0.0.1";
  info.protocols = kProtocols;
  info.options = LWS_SERVER_OPTION_LIBEV;
  /* Makes the library run on the loop created above instead of its own, so ev_run drives all
     callbacks. */
  info.foreign_loops = foreign;
  info.fd_limit_per_thread = descriptors;
  struct lws_context* context = lws_create_context(&info);
  if (!context) {
    lwsl_err("breakshot-lws-relay: cannot start\n");
    return 1;
  }
  ev_run(loop, 0);
  lws_context_destroy(context);
  return 0;
}
