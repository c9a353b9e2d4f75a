#pragma once
// Secrets for the service (seat tokens, tickets): bytes from the system's random source, written
// as hex digits, two a byte. Nothing when the source cannot be read: a guessable secret is worse
// than none.
#include <cstddef>
#include <optional>
#include <string>

namespace server {

std::optional<std::string> RandomHex(std::size_t bytes);

}  // namespace server
