// Starting playback of the selected playlist row.
#pragma once

// Plays row SelectedRow from its start and shows it as the current track.
void PlaySelected();
