/*
 * Forwards the exit button's press to the app's quit call.
 */
#include "front/Quit.hpp"

#include "platform/App.hpp"

namespace front {

void Quit::ExitButton() { GetApp().Quit(); }

}  // namespace front
