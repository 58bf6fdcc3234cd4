/*
 * Binds the settings window's controls to the stored settings. The creation handler fills every
 * swatch, check box and list from the state. Each control's change handler writes its new value
 * back to the store at once. A picked color is also put into its global and painted on the windows
 * before it is stored. OpenSettingsWindow attaches these handlers only on its first call, then
 * loads the window, or raises the window that is already open.
 */
#include "settings_window/settings_window.h"

#include "forms/settings_window_form.h"
#include "settings_window/color_painting.h"
#include "state/colors.h"
#include "state/settings.h"
#include "state/settings_store.h"

// Reads the globals, so the swatches show the colors last applied; every color handler below calls
// it after changing a global.
void ShowCurrentColors() {
  SettingsWindow.backgroundSwatch.setBackgroundColor(static_cast<COLORREF>(BackgroundColor));
  SettingsWindow.fontSwatch.setBackgroundColor(static_cast<COLORREF>(FontColor));
  SettingsWindow.spectrumSwatch.setBackgroundColor(static_cast<COLORREF>(SpectrumColor));
}

static void OnBackgroundPicked() {
  // The global is set before ApplyBackgroundColor, because that routine reads the global instead
  // of taking a parameter.
  BackgroundColor = static_cast<int32_t>(SettingsWindow.backgroundPicker.color());
  ApplyBackgroundColor();
  state::SetColorSetting(state::PlayerColor::Background, BackgroundColor);
  ShowCurrentColors();
}

static void OnFontPicked() {
  FontColor = static_cast<int32_t>(SettingsWindow.fontPicker.color());
  ApplyFontColor();
  state::SetColorSetting(state::PlayerColor::Font, FontColor);
  ShowCurrentColors();
}

static void OnSpectrumPicked() {
  // The spectrum takes the color at its next drawing; nothing to repaint here.
  SpectrumColor = static_cast<int32_t>(SettingsWindow.spectrumPicker.color());
  state::SetColorSetting(state::PlayerColor::Spectrum, SpectrumColor);
  ShowCurrentColors();
}

// The order is: set all three globals, repaint the windows, refresh the swatches, then write one
// setting per color.
static void RestoreDefaultColors() {
  BackgroundColor = state::kDefaultBackgroundColor;
  FontColor = state::kDefaultFontColor;
  SpectrumColor = state::kDefaultSpectrumColor;
  ApplyBackgroundColor();
  ApplyFontColor();
  ShowCurrentColors();
  state::SetColorSetting(state::PlayerColor::Background, BackgroundColor);
  state::SetColorSetting(state::PlayerColor::Font, FontColor);
  state::SetColorSetting(state::PlayerColor::Spectrum, SpectrumColor);
}

static void ConnectSettingsWindow() {
  SettingsWindowForm& w = SettingsWindow;
  // Fills the controls from the stored state when the form reports its creation, so the window
  // shows the saved values and not leftovers from an earlier window.
  w.onCreated = [] {
    ShowCurrentColors();
    // The boxes as the settings file has them.
    SettingsWindow.resumeCheck.setChecked(state::ResumeOnStart());
    SettingsWindow.mediaKeysCheck.setChecked(state::GlobalMediaKeys());
    SettingsWindow.titlesFromTagsCheck.setChecked(state::TitlesFromTags());
    SettingsWindow.trayCheck.setChecked(state::MinimiseToTray());
    SettingsWindow.gainModeList.setSelected(static_cast<int>(state::ReplayGainMode()));
    // The stored decibel value becomes a list position through GainStepIndex; the change handlers
    // below map positions back with GainStepDb.
    SettingsWindow.preampList.setSelected(
        SettingsWindowForm::GainStepIndex(state::ReplayGainPreampDb()));
    SettingsWindow.untaggedList.setSelected(
        SettingsWindowForm::GainStepIndex(state::UntaggedGainDb()));
    SettingsWindow.preventClippingCheck.setChecked(state::PreventClipping());
  };
  w.backgroundPicker.onColorChanged = OnBackgroundPicked;
  w.fontPicker.onColorChanged = OnFontPicked;
  w.spectrumPicker.onColorChanged = OnSpectrumPicked;
  w.restoreDefaultsButton.onClick = RestoreDefaultColors;
  // Stored the moment they change, as the colors are.
  w.resumeCheck.onClick = [] { state::SetResumeOnStart(SettingsWindow.resumeCheck.checked()); };
  w.mediaKeysCheck.onClick = [] {
    state::SetGlobalMediaKeys(SettingsWindow.mediaKeysCheck.checked());
  };
  // Read at every addition of rows and before names read are shown: what follows obeys it.
  w.titlesFromTagsCheck.onClick = [] {
    state::SetTitlesFromTags(SettingsWindow.titlesFromTagsCheck.checked());
  };
  // ReplayGain: stored the moment it changes, as the boxes are.
  w.gainModeList.onChange = [] {
    const int index = SettingsWindow.gainModeList.selected();
    // A negative index means nothing is selected, and then nothing is stored; the two gain lists
    // below follow the same rule.
    if (index >= 0) state::SetReplayGainMode(static_cast<state::GainMode>(index));
  };
  w.preampList.onChange = [] {
    const int index = SettingsWindow.preampList.selected();
    if (index >= 0) state::SetReplayGainPreampDb(SettingsWindowForm::GainStepDb(index));
  };
  w.untaggedList.onChange = [] {
    const int index = SettingsWindow.untaggedList.selected();
    if (index >= 0) state::SetUntaggedGainDb(SettingsWindowForm::GainStepDb(index));
  };
  w.preventClippingCheck.onClick = [] {
    state::SetPreventClipping(SettingsWindow.preventClippingCheck.checked());
  };
  w.trayCheck.onClick = [] { state::SetMinimiseToTray(SettingsWindow.trayCheck.checked()); };
}

void OpenSettingsWindow() {
  // An open window is only shown and brought forward, and its controls keep their current values.
  if (SettingsWindow.exists()) {
    SettingsWindow.show();
    SetForegroundWindow(SettingsWindow.handle());
    return;
  }
  // The handlers are assigned to the single SettingsWindow object once; later opens reuse them.
  static bool connected = false;
  if (!connected) {
    ConnectSettingsWindow();
    connected = true;
  }
  SettingsWindow.load();
}
