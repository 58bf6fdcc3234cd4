// What the running copy does with a path handed over by a later copy.
#pragma once

// Plays the received path: the first row whose path contains its file name (without
// regard to case) or, when none does, a new first row.
void OnHandoffReceived();
