#include "forms/main_window_form.h"

MainWindowForm MainWindow;

void MainWindowForm::load(bool showIt) {
  tk::FormSpec spec;
  spec.left = kLeft;
  spec.top = kTop;
  spec.width = kWidth;
  spec.height = kHeight;
  spec.caption = "Lyrafen";
  spec.frame = tk::FrameStyle::None;
  spec.taskbarButton = true;
  tk::Form::load(spec, showIt);
}

void MainWindowForm::buildControls() {
  using tk::Align;
  using S = tk::ControlSpec;
  titleLabel.create(*this, S{20, 21, 260, 16, "Lyrafen"}, Align::Centre);
  trackNumberLabel.create(*this, S{20, 48, 48, 16, "0/0"}, Align::Left);
  elapsedTimeLabel.create(*this, S{232, 48, 48, 16, "00:00"}, Align::Right);
  频谱画板.create(*this, S{75, 52, 147, 35, ""});
  playModeLabel.create(*this, S{20, 73, 48, 16, "全部循环"}, Align::Centre);
  playStateLabel.create(*this, S{228, 73, 52, 16, "状态:停止"}, Align::Right);
  位置钮底图.create(*this, S{20, 101, 260, 3, ""});
  seekFill.create(*this, S{20, 101, 1, 3, ""});
  位置钮.create(*this, S{20, 101, 15, 3, "", false});
  previousButton.create(*this, S{98, 123, 23, 23, "上一曲"});
  playButton.create(*this, S{133, 118, 33, 33, "播放"});
  pauseButton.create(*this, S{133, 118, 33, 33, "暂停", false});
  nextButton.create(*this, S{178, 123, 23, 23, "下一曲"});
  showPlaylistButton.create(*this, S{20, 126, 17, 17, "显示"});
  hidePlaylistButton.create(*this, S{20, 126, 17, 17, "隐藏", false});
  循环钮1.create(*this, S{47, 127, 15, 15, "按钮", false});
  循环钮2.create(*this, S{47, 127, 15, 15, "按钮", false});
  单曲钮.create(*this, S{47, 127, 15, 15, "按钮", false});
  随机钮1.create(*this, S{71, 127, 15, 15, "", false});
  随机钮2.create(*this, S{71, 127, 15, 15, "", false});
  // The mode buttons have no text a user could read: a tip names the mode each stands for,
  // and it is also what a screen reader says for the button.
  for (tk::ImageButton* loopAll : {&循环钮1, &循环钮2}) loopAll->setToolTip("全部循环");
  单曲钮.setToolTip("单曲循环");
  for (tk::ImageButton* shuffle : {&随机钮1, &随机钮2}) shuffle->setToolTip("随机循环");
  muteButton.create(*this, S{215, 129, 10, 12, "音量开"});
  unmuteButton.create(*this, S{215, 129, 10, 12, "音量关", false});
  音量钮底图.create(*this, S{229, 134, 51, 3, ""});
  volumeFill.create(*this, S{229, 134, 1, 3, ""});
  // A later sibling is not above an earlier one everywhere: lift both fills over their
  // tracks, so a press on a fill reaches the fill.
  for (HWND fill : {seekFill.handle(), volumeFill.handle()})
    SetWindowPos(fill, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  音量钮.create(*this, S{229, 134, 15, 3, "", false});
  minimizeButton.create(*this, S{267, 1, 15, 15, "最小化"});
  closeButton.create(*this, S{283, 2, 15, 15, "关闭"});
  progressTimer.attach(*this);
  spectrumTimer.attach(*this);
  其他.setTitle("其他");
}
