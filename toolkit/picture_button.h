// A picture given as image-file bytes, drawn at its own size from the control's top-left
// corner and cut at the control's edges; reports left-button presses with their x.
#pragma once
#include <functional>
#include <string>

#include "toolkit/control.h"
#include "toolkit/image.h"

namespace tk {

class PictureButton : public Control {
 public:
  void create(Form& form, const ControlSpec& spec);
  // Bytes that do not decode (or none) leave the control without a picture.
  void setPicture(const std::string& imageFileBytes);
  bool hasPicture() const { return picture_.handle() != nullptr; }
  std::function<void(int x)> onLeftButtonDown;

  static constexpr const char* kClassName = "LyrafenPictureButton";

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool paintsItself() const override { return true; }
  void paint(HDC dc) override;

 private:
  Image picture_;
};

}  // namespace tk
