/*
 * Words the question at the moment of asking; the back key opens or withdraws it.
 */
#include "match/LeaveQuestion.hpp"

#include "platform/App.hpp"
#include "platform/ui/Text.hpp"

namespace match {

void LeaveQuestion::Ask() {
  const bool withFee = feeTaken && feeTaken();
  if (question) question->SetText(withFee ? kWithFee : kWithoutFee);
  if (panel) panel->SetActive(true);
}

void LeaveQuestion::Update() {
  // While an advertisement card shows, the back key does not reach the question.
  if (GetApp().Ads().Stage().CardShowing()) return;
  if (!GetApp().GetInput().GetKeyDown(kBackKey)) return;
  if (Asking()) {
    panel->SetActive(false);
  } else {
    Ask();
  }
}

}  // namespace match
