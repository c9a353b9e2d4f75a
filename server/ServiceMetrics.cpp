/*
 * Turns one snapshot of the service's figures into the text a Prometheus scrape reads.
 * PrometheusText appends block after block to a single string: Metric writes a lone figure with
 * its help and type lines, while the lobby counts have their own loop because they share one name
 * and differ by label. Nothing is summed, timed or reset here, so totals, rates and quantiles must
 * be up to date in the struct before the call.
 */
#include "server/ServiceMetrics.hpp"

#include <cstdio>

namespace server {

namespace {
// Appends one metric without labels. The format wants the HELP and TYPE lines ahead of the sample
// and a line feed after each, so the three go out together. Name, type and help are written
// unescaped: the callers here pass plain literals, and a new one must hold no line break or
// backslash.
void Metric(std::string& text, const char* name, const char* type, const char* help, double value) {
  char line[64];
  // Seventeen significant digits let a double be read back exactly, at the price of forms such as
  // 0.10000000000000001 for 0.1; a count of 20000 still prints as 20000. The longest finite value
  // takes 24 characters, well inside the buffer.
  std::snprintf(line, sizeof line, "%.17g", value);
  text +=
      std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n" + name + " " + line + "\n";
}

// Lobby names come from clients: a label value escapes its backslashes and quotes.
std::string LabelValue(const std::string& text) {
  std::string escaped;
  // The loop reads the original text and writes to a copy, so an added backslash is not escaped
  // again: a"b becomes a\"b, and a\b becomes a\\b.
  for (char c : text) {
    if (c == '\\' || c == '"') escaped += '\\';
    escaped += c;
  }
  return escaped;
}
}  // namespace

// The counts are cast to double, which is exact up to 2^53. The type given with each figure
// matters to whoever queries it: a gauge may fall between two scrapes, while Prometheus takes a
// fall in a counter for a restart of the process.
std::string ServiceMetrics::PrometheusText() const {
  std::string text;
  Metric(text, "breakshot_rooms", "gauge", "Rooms open.", static_cast<double>(rooms));
  Metric(text, "breakshot_players", "gauge", "Players connected (every game version).", static_cast<double>(players));
  Metric(text, "breakshot_connections", "gauge", "WebSocket connections open.", static_cast<double>(connections));
  Metric(text, "breakshot_buffered_calls", "gauge", "Buffered calls kept for later entrants.",
         static_cast<double>(bufferedCalls));
  Metric(text, "breakshot_messages_total", "counter", "Messages received from clients.",
         static_cast<double>(messagesTotal));
  // A gauge because it is already a rate and may fall; the total above lets a query work out the
  // rate over a window of its own.
  Metric(text, "breakshot_messages_per_second", "gauge", "Messages received per second, last interval.",
         messagesPerSecond);
  Metric(text, "breakshot_dropped_messages_total", "counter",
         "Messages dropped: malformed, unknown, refused, over the size cap or the rate limit.",
         static_cast<double>(droppedTotal));
  Metric(text, "breakshot_refusals_total", "counter", "Requests refused with a failure reply.",
         static_cast<double>(refusalsTotal));
  Metric(text, "breakshot_cut_offs_total", "counter",
         "Connections cut off: too slow a reader, a message over the size cap, a text frame.",
         static_cast<double>(cutOffsTotal));
  Metric(text, "breakshot_refused_calls_total", "counter",
         "Room calls not relayed: an unknown method, outside a room, the buffered store full.",
         static_cast<double>(refusedCallsTotal));
  Metric(text, "breakshot_handoffs_total", "counter", "Players sent to the node that holds their room.",
         static_cast<double>(handoffsTotal));
  Metric(text, "breakshot_matches_started_total", "counter", "Matches started in this node's rooms.",
         static_cast<double>(matches.started));
  Metric(text, "breakshot_matches_finished_total", "counter", "Matches that reached their outcome.",
         static_cast<double>(matches.finished));
  Metric(text, "breakshot_match_departures_total", "counter",
         "Running matches a player left while the other stayed (a win by departure).",
         static_cast<double>(matches.departures));
  Metric(text, "breakshot_matches_abandoned_total", "counter",
         "Running matches whose room closed with no outcome and no departure.", static_cast<double>(matches.abandoned));
  Metric(text, "breakshot_match_rooms_unfilled_total", "counter",
         "Match rooms closed before a second player came (the fall-back to the computer, or leaving the wait).",
         static_cast<double>(matches.unfilled));
  // The field starts out true, so a service that never touches it reports 1.
  Metric(text, "breakshot_directory_reachable", "gauge", "1 while the shared directory answers (always 1 alone).",
         directoryReachable ? 1.0 : 0.0);
  // The help and type lines may appear only once per name, so they stand before the loop instead
  // of going through Metric. With no lobbies they are left without a sample.
  text += "# HELP breakshot_lobby_players Players in a lobby.\n# TYPE breakshot_lobby_players gauge\n";
  // The map is ordered by name, so the lobbies keep the same order from one scrape to the next.
  // Twelve players in a lobby called main give breakshot_lobby_players{lobby="main"} 12.
  for (const auto& [lobby, count] : playersByLobby) {
    text += "breakshot_lobby_players{lobby=\"" + LabelValue(lobby) + "\"} " + std::to_string(count) + "\n";
  }
  Metric(text, "breakshot_resident_bytes", "gauge", "Resident memory of the service process.",
         static_cast<double>(residentBytes));
  Metric(text, "breakshot_draining", "gauge", "1 while the service drains before exiting.", draining ? 1.0 : 0.0);
  // Both lag figures are in seconds, while the setting they are compared with is in milliseconds:
  // the default limit of 50 ms corresponds to 0.05 here.
  Metric(text, "breakshot_loop_lag_p50_seconds", "gauge", "How late the loop ran what was ready: median, last 10 s.",
         loopLag.p50Seconds);
  Metric(text, "breakshot_loop_lag_p99_seconds", "gauge",
         "How late the loop ran what was ready: 99th percentile, last 10 s.", loopLag.p99Seconds);
  Metric(text, "breakshot_outbox_messages", "gauge", "Messages waiting to be written to peers.",
         static_cast<double>(outbox.messages));
  Metric(text, "breakshot_outbox_bytes", "gauge", "Bytes waiting to be written to peers.",
         static_cast<double>(outbox.bytes));
  Metric(text, "breakshot_overloaded", "gauge", "1 while the loop lag passes its limit: new rooms are refused.",
         overloaded ? 1.0 : 0.0);
  Metric(text, "breakshot_busy_refusals_total", "counter", "New rooms refused while overloaded.",
         static_cast<double>(busyRefusalsTotal));
  Metric(text, "breakshot_outdated_clients_total", "counter", "Clients of an older game version told to update.",
         static_cast<double>(outdatedClientsTotal));
  Metric(text, "breakshot_match_rooms", "gauge", "Match rooms open, each with its referee.",
         static_cast<double>(referees.rooms));
  Metric(text, "breakshot_referee_shots_total", "counter", "Shots the referees accepted.",
         static_cast<double>(referees.shots));
  Metric(text, "breakshot_referee_rulings_total", "counter", "Shots ruled on.", static_cast<double>(referees.rulings));
  Metric(text, "breakshot_referee_capped_shots_total", "counter", "Shots stopped by their simulation's limits.",
         static_cast<double>(referees.capped));
  Metric(text, "breakshot_referee_turns_timed_out_total", "counter", "Turns passed when the clock ran out unplayed.",
         static_cast<double>(referees.turnsTimedOut));
  Metric(text, "breakshot_referee_refused_calls_total", "counter",
         "Calls in match rooms refused for their sender, their moment or their values.",
         static_cast<double>(referees.refusedCalls));
  Metric(text, "breakshot_aim_previews_relayed_total", "counter", "Aim previews relayed to the other seat.",
         static_cast<double>(referees.previewsRelayed));
  Metric(text, "breakshot_aim_previews_dropped_total", "counter",
         "Aim previews dropped: too soon after the last, out of turn or while the balls roll.",
         static_cast<double>(referees.previewsDropped));
  // Taken from the shot runner's statistics, not from the referees' totals around it. It is thread
  // time, so with two workers busy it can grow by up to two seconds each second.
  Metric(text, "breakshot_referee_shot_cpu_seconds_total", "counter", "CPU time the shots' simulations took.",
         shotsPlayed.cpuSeconds);
  // A sum, so that dividing its growth by that of the rulings counter gives the mean delay: 2 s
  // over 400 rulings is 5 ms. The worst case cannot be had from a sum, hence the separate maximum
  // below.
  Metric(text, "breakshot_referee_ruling_late_seconds_total", "counter",
         "How much later than their shots' simulated time the rulings went out, summed.", referees.lateSeconds);
  Metric(text, "breakshot_referee_ruling_late_max_seconds", "gauge", "The latest ruling's delay past its time.",
         referees.latestSeconds);
  return text;
}

}  // namespace server
