/*
 * Defines the shared volume in bar pixels, starting at 50.
 */
#include "playback/volume.h"

int Volume = 50;
