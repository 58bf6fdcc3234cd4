// The volume in volume-bar pixels, 0 to 50.
#pragma once

extern int Volume;
