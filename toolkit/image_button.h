// An image button: a push button whose face is one of four images (normal, hover, pressed,
// disabled), which may carry an alpha channel, laid over a snapshot of what lies beneath it
// on its form. Clicks, mouse capture, the keyboard and the click event stay the button's
// own; the image button takes over painting and follows the state a user sees. Its images
// and state are its own members.
#pragma once
#include <optional>
#include <string>

#include "toolkit/button.h"
#include "toolkit/gdiplus_api.h"

namespace tk {

// How an image button places its image.
enum class ImagePlacement {
  Natural = 0,  // its own size at the top-left corner, cut at the button's edges
  Stretch = 1,  // over the whole button
  Fit = 2,      // shrunk (never enlarged) to fit, aspect kept, centred
};

// Which image an image button shows.
enum class ButtonState { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

struct FittedSize {
  int width, height;
};
// Shrinks (never enlarges) iw × ih to fit maxWidth × maxHeight, keeping the aspect ratio.
FittedSize FitSize(int iw, int ih, int maxWidth, int maxHeight);
// Where an image of iw × ih goes in a w × h button.
RECT ImageRect(ImagePlacement placement, float iw, float ih, int w, int h);

class ImageButton : public Button {
 public:
  ~ImageButton() override;

  // A visible push button (unless made hidden) that draws no face and no caption
  // until it has images: only what lies beneath shows, and it still clicks.
  void create(Form& form, const ControlSpec& spec);

  // Each image given replaces that state's image, a given null clears it, one not given is
  // left alone. A state without its own image shows the normal one. The images are not
  // the button's: whoever made them keeps them alive while the button shows them. Nothing
  // is redrawn until the next paint.
  void setImages(std::optional<GpImageHandle> normal, std::optional<GpImageHandle> hover = {},
                 std::optional<GpImageHandle> pressed = {},
                 std::optional<GpImageHandle> disabled = {});
  // The image stored for a state (null for none: the state then shows the normal image).
  GpImageHandle image(ButtonState state) const { return images_[static_cast<int>(state)]; }
  ImagePlacement placement() const { return placement_; }
  void setPlacement(ImagePlacement placement) { placement_ = placement; }
  ButtonState state() const { return state_; }
  bool hasFocus() const { return focused_; }

  // A tooltip through the one tooltip window of the process; a later call replaces the
  // text. The tip is also the button's accessible name (its caption until it has a tip),
  // and its accessible role is a push button's. Placement 0 centres the tip under the button; any
  // even placement does.
  void setToolTip(const std::string& text, int placement = 1);
  // Moves or resizes the button, keeping what is not given.
  void move(std::optional<int> x, std::optional<int> y = {}, std::optional<int> width = {},
            std::optional<int> height = {}, bool noRedraw = false);
  // Paints the button anew from a fresh snapshot at the next paint.
  void redraw();

  // The tooltip window every image button shares; null before the first tooltip.
  static HWND ToolTipWindow();

  // Any window, in any process, can be asked which images it holds: bit 0 set means it is
  // an image button, bit 1 + n that state n (ButtonState) has its own image. A window that
  // is no image button answers 0.
  static constexpr UINT kImagesQuery = WM_APP + 0x1B0;
  // Sent by a form that moved the focus here from the keyboard (Tab): the button shows a
  // focus mark until it loses the focus or is clicked. A focus a click gave shows none.
  static constexpr UINT kFocusByKeyboard = WM_APP + 0x1B1;
  bool showsFocusMark() const { return focusMark_ && focused_; }

  bool onNotify(NMHDR* hdr, LRESULT* result) override;
  HBRUSH onColor(HDC dc) override;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  bool paintsItself() const override { return true; }
  void paint(HDC dc) override;

 private:
  // Draws the snapshot and the state's image into dc, or into the window's own DC for
  // none. Draws nothing before the first paint.
  void draw(HDC dc = nullptr);
  void takeSnapshot(HDC paintDc);
  void setState(ButtonState state, bool forced);
  GpImageHandle imageForState() const;
  // Asks the form to paint beneath the button, then the button, so the next snapshot shows
  // the form and not the button's old face.
  void invalidateUnder();

  GpImageHandle images_[4] = {};
  ImagePlacement placement_ = ImagePlacement::Natural;
  HBITMAP snapshot_ = nullptr;
  ButtonState state_ = ButtonState::Normal;
  bool focused_ = false;
  bool focusMark_ = false;
  bool hasToolTip_ = false;
  std::string toolTipText_;  // also the button's name to a screen reader
};

}  // namespace tk
