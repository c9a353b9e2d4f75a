// node relay.js PORT
// A peer for the load test's side-by-side table: the load test's bare pairing (as
// ../epoll_relay.c) on ws 8. A connection's first message is its room's key; the second one with
// the same key is paired with the first, each is sent its seat (one byte, 1 or 2), and from then
// on every message goes to the partner unchanged.
'use strict';
const { WebSocketServer } = require('ws');

const port = Number(process.argv[2]);
if (!Number.isInteger(port) || port <= 0) {
  console.error('usage: node relay.js PORT');
  process.exit(2);
}
const waiting = new Map();
const server = new WebSocketServer({ host: '127.0.0.1', port, perMessageDeflate: false, maxPayload: 65536 });
server.on('connection', (socket) => {
  let key = null;
  let partner = null;
  socket.on('message', (data, isBinary) => {
    if (partner) return partner.send(data, { binary: isBinary });
    if (key !== null) return;
    key = data.toString();
    const first = waiting.get(key);
    if (!first) return waiting.set(key, socket);
    waiting.delete(key);
    partner = first;
    first.pair(socket);
    first.send(Buffer.from([1]));
    socket.send(Buffer.from([2]));
  });
  socket.pair = (other) => { partner = other; };
  socket.on('close', () => {
    if (waiting.get(key) === socket) waiting.delete(key);
    if (partner) partner.pair(null);
  });
});
