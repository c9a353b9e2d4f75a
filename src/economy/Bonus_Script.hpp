#pragma once
// The bonus reel: a row of picture slots that scroll one step every tempSpeed seconds once the
// handle is pulled, stop after 3 to 5 s and pay the value named by the picture in the pay slot
// (slot 3). The payment counts as the day's wheel spin (the wheel's keys); then the reel returns to
// "Main". Once the day's spin is used, by the wheel or the reel, the handle refuses.
#include <cstdint>
#include <vector>

#include "economy/ReelPicture.hpp"
#include "flow/SceneNames.hpp"
#include "platform/core/Component.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace economy {

class Bonus_Script : public platform::Component {
 public:
  static constexpr std::size_t kPaySlot = 3;
  static constexpr const char* kReturnScene = flow::SceneNames::kMain;

  std::vector<ReelPicture> AllSprites;                    // scene: at least as many as slots
  std::vector<platform::Ref<platform::Image>> AllImages;  // scene: in scrolling order, at least 4
  int count = 0;
  std::int32_t EarnCoins = 0;
  float speed = 0.1f;  // scene
  float tempSpeed = 0.1f;
  float stopTime = 0.0f;
  bool check = false;
  bool check2 = false;
  bool isStart = false;
  platform::Ref<platform::Image> HandleSpin;  // scene: also carries the handle's button
  std::vector<platform::Picture> handles;     // scene: at rest, while spinning
  platform::Ref<platform::Text> errorUI;      // scene: the refusal once the day's spin is used

  void Start() override;
  void Update() override;
  void StartSpin();

 private:
  platform::Routine ScrollStep();
  platform::Routine StopTimer();
  platform::Routine Pay();
  // The slots move one picture towards slot 0; the last slot takes the picture slot `count` holds.
  void Scroll();
  bool SpinUsedToday();
  void Refuse();
  void DisableHandle();
  void ShowHandle(std::size_t index);
  void TintPaySlot(platform::Color color);
  // The name of the picture in the pay slot, or empty when it is not one of AllSprites.
  std::string PaySlotName() const;
};

}  // namespace economy
