#pragma once
// The login screen: the player names themselves (kept without the blanks around it; an empty or
// all-blank name is refused), receives the starting gift once per install, and plays online
// (connect; the connected notice moves on) or offline (the client's offline mode, and "Main" at
// once).
#include <cstdint>
#include <string>

#include "platform/core/Component.hpp"

namespace platform {
enum class DisconnectCause;
class InputField;
class Text;
}  // namespace platform

namespace front {

class Login : public platform::Component {
 public:
  static constexpr const char* kEmptyNameRefusal = "Put your username";
  static constexpr const char* kConnectingNote = "Connecting...";
  static constexpr const char* kDisconnectedNote = "Could not reach the game service.";
  static constexpr const char* kLostNote = "Lost the game service";
  static constexpr const char* kClosedByServicePrefix = "the service closed the connection: ";
  static constexpr const char* kClosedNote = "The game service closed the connection: ";
  static constexpr std::int32_t kStartingGift = 1200;
  static constexpr std::int32_t kCueOwnedAndInUse = 3;

  void Start() override;
  void LoginToMaster(bool offline);
  void DeleteAll();
  // What the status line says after the service was lost with this reason: the service's own
  // reason when it closed the connection itself (a game too old to play is told to update).
  static std::string NoteFor(platform::DisconnectCause cause, const std::string& reason);

  platform::Ref<platform::InputField> usernameInput;
  platform::Ref<platform::Text> errorUI;
  // Where "Connecting..." shows while an online login waits for the service, and why it
  // came back here when the service was lost.
  platform::Ref<platform::Text> statusUI;

 private:
  void PayStartingGiftOnce();
  void Show(const platform::Ref<platform::Text>& field, const std::string& text);
};

}  // namespace front
